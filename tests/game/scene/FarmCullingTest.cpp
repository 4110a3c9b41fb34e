// The farm's rooms as the renderer culls them: from inside a room whose doors are shut, the
// view reaches no other room and not the yard, whichever way the player looks; an open door
// lets the next room in again.
#include "LoadedGameScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/CellVisibility.h"
#include "engine/render/CullingCells.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class FarmCullingTest : public game_test::LoadedGameScene {
protected:
    // The index of a room in the rooms the renderer gathers (CellView::seen is one more).
    int cellIndex(const std::string& id) {
        const auto& cells = engine::CullingCell::live();
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (&cells[i]->gameObject() == find(id)) return static_cast<int>(i);
        return -2;
    }
    static bool joins(const engine::CullingPortal& p, const engine::GameObject* room) {
        return (p.cellA && &p.cellA->gameObject() == room) ||
               (p.cellB && &p.cellB->gameObject() == room);
    }
    // Every doorway of the room.
    std::vector<engine::CullingPortal*> portalsOf(const std::string& cellId) {
        std::vector<engine::CullingPortal*> out;
        for (engine::CullingPortal* p : engine::CullingPortal::live())
            if (joins(*p, find(cellId))) out.push_back(p);
        return out;
    }
    void setDoor(const engine::CullingPortal& portal, bool open) {
        engine::GameObject* hinge = find(portal.door);
        ASSERT_NE(hinge, nullptr) << portal.door;
        const glm::vec3 closed = portal.doorClosedRotation;
        hinge->transform().setLocalEulerAngles(open ? closed + glm::vec3(0, 90, 0) : closed);
    }
    // The rooms seen by the player's eye looking along `direction`, as mask indices.
    std::vector<int> seenLooking(const glm::vec3& eye, const glm::vec3& direction) {
        const glm::mat4 view = glm::lookAtLH(eye, eye + direction, glm::vec3(0, 1, 0));
        const glm::mat4 proj =
            glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.05f, 200.0f);
        const engine::CellView v = engine::seeCells(engine::gatherCellSpace(), proj * view, eye);
        std::vector<int> seen;
        for (std::size_t i = 0; i < v.seen.size(); ++i)
            if (!v.seen[i].empty()) seen.push_back(static_cast<int>(i));
        return seen;
    }
};

TEST_F(FarmCullingTest, AShutBathroomShowsNothingBeyondItsDoors) {
    ASSERT_TRUE(loaded);
    const int bath = cellIndex("celdas/celda_bano");
    const int kitchen = cellIndex("celdas/celda_cocina");
    ASSERT_GE(bath, 0);
    ASSERT_GE(kitchen, 0);
    // The bathroom's three ways out (the hall, the kitchen, the back door) all have doors.
    const std::vector<engine::CullingPortal*> doorways = portalsOf("celdas/celda_bano");
    ASSERT_EQ(doorways.size(), 3u);
    for (const engine::CullingPortal* p : doorways) {
        ASSERT_FALSE(p->door.empty()) << p->gameObject().id() << " has no door";
        setDoor(*p, false);
    }
    const glm::vec3 eye{3.75f, 1.6f, 11.5f}; // the middle of the bathroom, at eye height
    const glm::vec3 directions[] = {{1, 0, 0},        {-1, 0, 0},      {0, 0, 1},
                                    {0, 0, -1},       {0.7f, 0, 0.7f}, {-0.7f, 0, -0.7f},
                                    {0, -0.9f, 0.3f}, {0, 0.9f, 0.3f}};
    for (const glm::vec3& d : directions)
        EXPECT_EQ(seenLooking(eye, d), std::vector<int>{bath + 1})
            << "looking along " << d.x << "," << d.y << "," << d.z;

    // The door to the kitchen opens: looking that way, the kitchen shows.
    const auto toKitchen = std::find_if(doorways.begin(), doorways.end(), [&](auto* p) {
        return joins(*p, find("celdas/celda_cocina"));
    });
    ASSERT_NE(toKitchen, doorways.end());
    setDoor(**toKitchen, true);
    const std::vector<int> seen = seenLooking(eye, {0, 0, -1});
    EXPECT_NE(std::find(seen.begin(), seen.end(), kitchen + 1), seen.end());
}

} // namespace
