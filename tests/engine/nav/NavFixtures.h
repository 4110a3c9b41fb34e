// Levels for the navigation tests and benchmarks, built directly as input geometry.
//
// The house: a two-storey house (10 x 10 m, floors at 0 and 3 m) in a 40 x 40 m yard. A front
// door in the south wall; on the ground floor a wall with a doorway splits a south room from a
// north room; stairs along +z (x 7..9) climb to the upper floor, where a wall at x = 5 with a
// doorway splits the east room (with the stairwell) from the west room.
#pragma once

#include "engine/core/NavGeometry.h"

#include <cmath>

namespace navfixture {

using engine::NavArea;
using engine::NavBox;
using engine::NavInputGeometry;

// A box from its two opposite corners.
inline NavBox span(glm::vec3 lo, glm::vec3 hi) {
    NavBox b;
    b.center = (lo + hi) * 0.5f;
    b.halfExtents = (hi - lo) * 0.5f;
    return b;
}

inline const glm::vec3 kYard{-10.0f, 0.0f, -10.0f};
inline const glm::vec3 kSouthRoom{4.0f, 0.0f, 3.0f};
inline const glm::vec3 kNorthRoom{3.0f, 0.0f, 8.0f};
inline const glm::vec3 kUpstairsEast{8.0f, 3.0f, 9.0f};
inline const glm::vec3 kUpstairsWest{2.0f, 3.0f, 8.0f};
// The doorway between the upstairs rooms, and a cut that fills it (the wall's thickness).
inline const NavBox kUpstairsDoorCut = span({4.9f, 3.0f, 4.0f}, {5.1f, 5.0f, 5.2f});
// The leaf of the front door, closed.
inline const NavBox kFrontDoorLeaf = span({1.0f, 0.0f, 0.06f}, {2.2f, 2.2f, 0.14f});

// The house and the yard around it, offset by `at`.
inline void addHouse(NavInputGeometry& g, glm::vec3 at = {0, 0, 0}) {
    auto solid = [&](glm::vec3 lo, glm::vec3 hi, NavArea area) {
        g.addBox(span(lo + at, hi + at), area);
    };
    const NavArea wall = NavArea::Obstacle;
    const NavArea floor = NavArea::Walkable;
    // Outer walls, 6 m high; the front door is 1.2 m wide and 2.2 m high.
    solid({0, 0, 0}, {1, 6, 0.2f}, wall);
    solid({2.2f, 0, 0}, {10, 6, 0.2f}, wall);
    solid({1, 2.2f, 0}, {2.2f, 6, 0.2f}, wall);
    solid({0, 0, 9.8f}, {10, 6, 10}, wall);
    solid({0, 0, 0.2f}, {0.2f, 6, 9.8f}, wall);
    solid({9.8f, 0, 0.2f}, {10, 6, 9.8f}, wall);
    // Ground floor: a wall at z = 6 from the west wall to the stairs, doorway at x 3..4.2.
    solid({0.2f, 0, 5.9f}, {3, 2.8f, 6.1f}, wall);
    solid({4.2f, 0, 5.9f}, {7, 2.8f, 6.1f}, wall);
    solid({3, 2.2f, 5.9f}, {4.2f, 2.8f, 6.1f}, wall);
    // Stairs: 12 steps of 0.25 m by 0.5 m from z = 2 to z = 8.
    for (int i = 0; i < 12; ++i) {
        const float z = 2.0f + 0.5f * static_cast<float>(i);
        solid({7, 0, z}, {9, 0.25f * static_cast<float>(i + 1), z + 0.5f}, floor);
    }
    // The upper floor slab (2.8..3 m) with the stairwell open above the stairs.
    solid({0.2f, 2.8f, 0.2f}, {7, 3, 9.8f}, floor);
    solid({9, 2.8f, 0.2f}, {9.8f, 3, 9.8f}, floor);
    solid({7, 2.8f, 0.2f}, {9, 3, 2}, floor);
    solid({7, 2.8f, 8}, {9, 3, 9.8f}, floor);
    // Upper floor: a wall at x = 5 with a doorway at z 4..5.2.
    solid({4.9f, 3, 0.2f}, {5.1f, 6, 4}, wall);
    solid({4.9f, 3, 5.2f}, {5.1f, 6, 9.8f}, wall);
    solid({4.9f, 5.2f, 4}, {5.1f, 6, 5.2f}, wall);
}

inline NavInputGeometry houseLevel() {
    NavInputGeometry g;
    g.addBox(span({-20, -0.2f, -20}, {20, 0, 20}), NavArea::Walkable);
    addHouse(g);
    return g;
}

// A farm of about 20,000 triangles: 150 x 150 m of gently rolling ground as a grid, three
// houses, and rows of fence posts and crates.
inline NavInputGeometry farmLevel() {
    NavInputGeometry g;
    const int cells = 90;
    const float size = 150.0f, step = size / cells, origin = -size * 0.5f;
    auto height = [](float x, float z) { return 0.4f * std::sin(x * 0.05f) * std::cos(z * 0.04f); };
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const float x0 = origin + step * static_cast<float>(i), x1 = x0 + step;
            const float z0 = origin + step * static_cast<float>(j), z1 = z0 + step;
            const glm::vec3 a{x0, height(x0, z0), z0}, b{x1, height(x1, z0), z0};
            const glm::vec3 c{x1, height(x1, z1), z1}, d{x0, height(x0, z1), z1};
            g.addTriangle(a, d, c, NavArea::Walkable);
            g.addTriangle(a, c, b, NavArea::Walkable);
        }
    }
    // The houses stand on plinths level with the highest ground.
    const glm::vec3 houses[] = {{-40, 0.4f, -30}, {20, 0.4f, 25}, {45, 0.4f, -45}};
    for (const glm::vec3& at : houses) {
        g.addBox(span(at + glm::vec3(-2, -1, -2), at + glm::vec3(12, 0, 12)), NavArea::Walkable);
        addHouse(g, at);
    }
    // Fence posts along two lines, and crates scattered in the fields.
    for (int k = 0; k < 120; ++k) {
        const float t = -70.0f + 140.0f * static_cast<float>(k) / 120.0f;
        g.addBox(span({t, -0.5f, 60}, {t + 0.2f, 1.5f, 60.2f}), NavArea::Obstacle);
        g.addBox(span({-60, -0.5f, t}, {-59.8f, 1.5f, t + 0.2f}), NavArea::Obstacle);
    }
    for (int k = 0; k < 60; ++k) {
        const float x = -65.0f + static_cast<float>((k * 37) % 130);
        const float z = -65.0f + static_cast<float>((k * 53) % 125);
        g.addBox(span({x, -0.5f, z}, {x + 1.2f, 1.0f, z + 1.2f}), NavArea::Obstacle);
    }
    return g;
}

} // namespace navfixture
