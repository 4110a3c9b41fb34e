// Rooms and openings without GL: which rooms a camera reaches through open portals, what a
// wall or a piece of furniture belongs to, and what shows through the part of the screen a
// portal covers.
#include "engine/render/CellVisibility.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using namespace engine;

namespace {

// Three rooms in a row along +x, each 4 m wide and 3 m high: A (0..4), B (4..8), C (8..12),
// with a doorway 1.2 m wide in the middle of the walls between them, and one from A to the
// yard in A's west wall (x 0).
struct Row {
    CellSpace space;
    Row() {
        space.cells = {{{0, 0, 0}, {4, 3, 4}}, {{4, 0, 0}, {8, 3, 4}}, {{8, 0, 0}, {12, 3, 4}}};
        space.portals = {doorway(4, 0, 1), doorway(8, 1, 2), doorway(0, 0, -1)};
    }
    static CellPortal doorway(float x, int a, int b) {
        CellPortal p;
        p.corners = {glm::vec3{x, 0, 1.4f}, {x, 0, 2.6f}, {x, 2.2f, 2.6f}, {x, 2.2f, 1.4f}};
        p.cellA = a;
        p.cellB = b;
        return p;
    }
};

glm::mat4 looking(glm::vec3 eye, glm::vec3 at) {
    const glm::mat4 view = glm::lookAtLH(eye, at, glm::vec3(0, 1, 0));
    return glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.1f, 100.0f) * view;
}

bool sees(const CellView& v, int cell) {
    return !v.seen[static_cast<std::size_t>(cell + 1)].empty();
}

TEST(CellVisibility, OpenPortalsLeadOnClosedOnesAndWallsStop) {
    Row row;
    const glm::vec3 eye{1, 1.6f, 2};
    const glm::mat4 downTheRow = looking(eye, {12, 1.6f, 2});
    CellView v = seeCells(row.space, downTheRow, eye);
    EXPECT_TRUE(sees(v, 0));
    EXPECT_TRUE(sees(v, 1)) << "through the open doorway";
    EXPECT_TRUE(sees(v, 2)) << "through both doorways, lined up";
    EXPECT_FALSE(sees(v, -1)) << "the yard's doorway is behind the eye";

    row.space.portals[0].open = false; // the door from A to B shuts
    v = seeCells(row.space, downTheRow, eye);
    EXPECT_FALSE(sees(v, 1));
    EXPECT_FALSE(sees(v, 2)) << "C lies only beyond the shut door";

    // Looking at the wall beside the doorway: the doorway is outside the view.
    row.space.portals[0].open = true;
    v = seeCells(row.space, looking(eye, {4, 1.6f, -6}), eye);
    EXPECT_FALSE(sees(v, 1));
}

TEST(CellVisibility, FromTheYardOnlyThroughTheOpenings) {
    Row row;
    const glm::vec3 eye{-6, 1.6f, 2};
    CellView v = seeCells(row.space, looking(eye, {6, 1.6f, 2}), eye);
    EXPECT_TRUE(sees(v, -1)) << "the eye's own space";
    EXPECT_TRUE(sees(v, 0));
    row.space.portals[2].open = false;
    v = seeCells(row.space, looking(eye, {6, 1.6f, 2}), eye);
    EXPECT_FALSE(sees(v, 0)) << "the only way in is shut";
    EXPECT_FALSE(sees(v, 1));
    // Without rooms nothing is culled.
    EXPECT_TRUE(seeCells(CellSpace{}, looking(eye, {6, 1.6f, 2}), eye).everything);
}

TEST(CellVisibility, WhatShowsIsWhatLiesInsideThePortalsPartOfTheScreen) {
    Row row;
    const glm::vec3 eye{1, 1.6f, 2};
    const glm::mat4 proj = looking(eye, {12, 1.6f, 2});
    const CellView v = seeCells(row.space, proj, eye);
    const CellMask inB = CellMask{1} << 2;
    // A crate in B straight through the doorway shows; one in B's corner, behind the wall
    // beside the doorway, does not.
    EXPECT_TRUE(v.shows(inB, {{6, 1, 2}, 0.3f}));
    EXPECT_FALSE(v.shows(inB, {{5, 1, 0.4f}, 0.3f}));
    // Anything of A, where the eye stands, shows wherever it is in the view.
    EXPECT_TRUE(v.shows(CellMask{1} << 1, {{3, 1, 0.4f}, 0.3f}));
    // A wall between A and B belongs to both, so it shows from A.
    EXPECT_TRUE(v.shows((CellMask{1} << 1) | inB, {{4, 1, 0.4f}, 0.3f}));
}

TEST(CellVisibility, ThingsBelongToTheRoomsTheyTouch) {
    Row row;
    struct Case {
        const char* what;
        Bounds box;
        CellMask rooms;
    };
    const CellMask a = CellMask{1} << 1, b = CellMask{1} << 2, outdoors = 1;
    const Case cases[] = {
        {"a chair in A", {{1, 0, 1}, {1.5f, 1, 1.5f}}, a},
        {"the wall between A and B", {{3.9f, 0, 0}, {4.1f, 3, 4}}, a | b},
        {"A's outer wall", {{-0.1f, 0, 0}, {0.1f, 3, 4}}, a | outdoors},
        {"a tree in the yard", {{-5, 0, 1}, {-4, 4, 2}}, outdoors},
        {"a rug sticking out of the floor by a hair", {{1, -0.01f, 1}, {3, 0, 3}}, a},
    };
    for (const Case& c : cases)
        EXPECT_EQ(row.space.cellsOf(c.box), c.rooms) << c.what;
    EXPECT_EQ(row.space.cellAt({6, 1.6f, 2}), 1);
    EXPECT_EQ(row.space.cellAt({-3, 1.6f, 2}), -1);
}

TEST(CellVisibility, AnOpeningInTheFarWallLeadsNowhere) {
    // A second way into the row, from the yard through C's east wall (x 12). From the yard on
    // the west side it lies behind the rooms: looking at its back, the view does not enter C.
    Row row;
    row.space.portals.push_back(Row::doorway(12, 2, -1));
    row.space.portals[0].open = false; // A to B shut: C only through the far opening
    const glm::vec3 west{-6, 1.6f, 2};
    CellView v = seeCells(row.space, looking(west, {12, 1.6f, 2}), west);
    EXPECT_TRUE(sees(v, 0)) << "through the near opening";
    EXPECT_FALSE(sees(v, 2)) << "the far opening faces away";
    // From the yard on the east side the same opening leads into C.
    const glm::vec3 east{18, 1.6f, 2};
    v = seeCells(row.space, looking(east, {0, 1.6f, 2}), east);
    EXPECT_TRUE(sees(v, 2));
    EXPECT_FALSE(sees(v, 0)) << "A lies beyond the shut door";
}

TEST(CellVisibility, AnEyeInTheDoorwaySeesBothSides) {
    // Standing in the doorway the portal folds round the eye: it is taken as the whole screen.
    Row row;
    const glm::vec3 eye{4.0f, 1.6f, 2};
    const CellView v = seeCells(row.space, looking(eye, {4, 1.6f, 8}), eye);
    EXPECT_TRUE(sees(v, 0));
    EXPECT_TRUE(sees(v, 1));
}

} // namespace
