// Openings of the farm that its props close: the barn's two door leaves fill its 2.6 m doorway
// and swing together; the shed's roof is open under its metal hatch, which alone closes it.
#include "LoadedGameScene.h"

#include "engine/core/Layers.h"
#include "world/ContainerBehaviour.h"

namespace {

using State = game::ContainerBehaviour::containerState;

class FarmOpeningsTest : public game_test::LoadedGameScene {
protected:
    // Whether a level ray across the barn's doorway, from the yard, meets a door leaf at this z.
    bool leafAcross(float z) {
        static const engine::LayerMask leaves = engine::LayerMask::getMask({"ElementoConColision"});
        return static_cast<bool>(
            engine::Physics::raycast({-14.5f, 1.3f, z}, {-1, 0, 0}, 3.0f, {leaves}));
    }
};

TEST_F(FarmOpeningsTest, TheBarnsTwoLeavesFillItsDoorwayAndSwingTogether) {
    ASSERT_TRUE(loaded);
    engine::GameObject* southObject = find("granero/puerta_granero/hoja_sur");
    engine::GameObject* northObject = find("granero/puerta_granero/hoja_norte");
    ASSERT_TRUE(southObject && northObject);
    auto* south = southObject->getComponent<game::ContainerBehaviour>();
    auto* north = northObject->getComponent<game::ContainerBehaviour>();
    engine.runFor(0.2, 1.0 / 60.0);
    world.step(0.02f);
    EXPECT_EQ(south->state, State::OPENED);
    EXPECT_EQ(north->state, State::OPENED);
    // The doorway is z 6.7..9.3; open, the leaves stand out of it.
    const float across[] = {6.8f, 7.4f, 7.95f, 8.05f, 8.6f, 9.2f};
    for (float z : across)
        EXPECT_FALSE(leafAcross(z)) << "open, a leaf stands in the doorway at z " << z;

    north->accion_comun_con_enemigo(false, false);
    engine.runFor(1.5, 1.0 / 60.0);
    world.step(0.02f);
    EXPECT_EQ(south->state, State::CLOSED) << "the other leaf swings with it";
    EXPECT_EQ(north->state, State::CLOSED);
    for (float z : across)
        EXPECT_TRUE(leafAcross(z)) << "shut, the doorway is open at z " << z;
}

TEST_F(FarmOpeningsTest, TheShedsRoofIsOpenUnderItsHatch) {
    ASSERT_TRUE(loaded);
    engine::GameObject* hatch = find("elementos_puzzle/trampilla");
    ASSERT_NE(hatch, nullptr);
    const glm::vec3 underHatch{-10.5f, 1.5f, -21.5f}, underRoof{-9.0f, 1.5f, -22.5f};
    // Up to just over the roof (the tree's branch hangs higher).
    auto up = [](const glm::vec3& from) { return engine::Physics::raycast(from, {0, 1, 0}, 1.5f); };
    auto hatchHit = up(underHatch);
    ASSERT_TRUE(hatchHit);
    EXPECT_EQ(&hatchHit->collider->gameObject(), hatch) << "the hatch closes the opening";
    hatch->setActive(false);
    world.step(0.02f);
    EXPECT_FALSE(up(underHatch)) << "with the hatch gone the roof is open there";
    EXPECT_TRUE(up(underRoof)) << "elsewhere the roof is whole";
}

} // namespace
