// Pictures of a closed room seen from outside: what is in it is not drawn until an opening
// with an open door lets the camera see in, for moving renderers and static batches alike.
#include "GlHarness.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingCells.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

using namespace engine;

namespace {

class CellCulling : public test::RenderTest {
protected:
    void SetUp() override {
        test::RenderTest::SetUp();
        renderSettings() = RenderSettings{};
        renderSettings().ambientLight = {1, 1, 1, 1};
        QualitySettings::setLevel(0);
        Scene& scene = engine.scenes().activeScene();
        GameObject& cam = scene.createObject("Camera");
        cam.setTag("MainCamera");
        auto& camera = cam.addComponent<Camera>();
        camera.clearFlags = CameraClearFlags::SolidColor;
        camera.backgroundColor = background;
        // The room: a box 4 m ahead of the camera, 2 m a side. Its walls are left out so that
        // only the culling can hide what stands in it.
        GameObject& room = scene.createObject("Room");
        room.transform().setPosition({0, 0, 4});
        cell = &room.addComponent<CullingCell>();
        cell->size = {2, 2, 2};
    }
    MeshRenderer& crate(bool isStatic) {
        GameObject& g = engine.scenes().activeScene().createObject("Crate");
        g.transform().setPosition({0, 0, 4});
        g.transform().setLocalScale(glm::vec3(0.8f));
        auto& r = g.addComponent<MeshRenderer>();
        r.material.color = {0.9f, 0.1f, 0.1f, 1};
        r.isStatic = isStatic;
        return r;
    }
    // The room's near face, towards the camera, with a door hinge that shuts it.
    CullingPortal& doorway() {
        Scene& scene = engine.scenes().activeScene();
        GameObject& hinge = scene.createObject("Hinge");
        EXPECT_TRUE(hinge.setId("door_hinge"));
        this->hinge = &hinge.transform();
        GameObject& g = scene.createObject("Doorway");
        g.transform().setPosition({0, 0, 3});
        auto& p = g.addComponent<CullingPortal>();
        p.size = {1.6f, 1.6f};
        p.cellA = cell;
        p.door = "door_hinge";
        return p;
    }
    bool crateShows() {
        const Bitmap b = frame();
        const Color c = b.average(b.width / 2 - 4, b.height / 2 - 4, 8, 8);
        return c.r > 0.5f && c.g < 0.3f;
    }

    const Color background{0.05f, 0.05f, 0.1f, 1.0f};
    CullingCell* cell = nullptr;
    Transform* hinge = nullptr;
};

TEST_F(CellCulling, AClosedRoomIsNotDrawnFromOutsideAndAnOpenDoorShowsIt) {
    for (bool isStatic : {false, true}) {
        SCOPED_TRACE(isStatic ? "static batch" : "moving renderer");
        MeshRenderer& r = crate(isStatic);
        EXPECT_FALSE(crateShows()) << "a room without openings is never seen from outside";
        EXPECT_GE(renderer->stats().hiddenByRooms, 1);

        CullingPortal& p = doorway();
        EXPECT_FALSE(crateShows()) << "the door stands shut";
        hinge->setLocalEulerAngles({0, 90, 0});
        EXPECT_TRUE(crateShows()) << "the open door shows the room";
        EXPECT_EQ(renderer->stats().hiddenByRooms, 0);

        // Without the room the culling is off and everything in view is drawn.
        cell->setEnabled(false);
        hinge->setLocalEulerAngles({0, 0, 0});
        EXPECT_TRUE(crateShows());
        cell->setEnabled(true);

        destroy(&r.gameObject());
        destroy(&p.gameObject());
        destroy(&hinge->gameObject());
        engine.runFrame(0.0); // the destroyed objects go at the end of the frame
    }
}

TEST_F(CellCulling, FromInsideTheRoomItsContentShowsWithoutOpenings) {
    crate(true);
    GameObject* cam = engine.scenes().activeScene().find("Camera");
    ASSERT_NE(cam, nullptr);
    cam->transform().setPosition({0, 0, 3.2f}); // just inside the near face
    EXPECT_TRUE(crateShows());
}

} // namespace
