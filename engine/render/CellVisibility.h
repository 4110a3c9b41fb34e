// CellVisibility: which rooms a camera can see, kept apart from GL so that tests can check it.
// Rooms are cells (boxes in world space) joined by portals (the rectangles of doorways, windows
// and stairwells); everything outside every cell is the outdoors. From the cell the eye stands
// in, the view flows through each open portal it sees, narrowed to the part of the screen the
// portal covers, so a room behind a wall or a closed door is never reached. What lies in a cell
// is drawn only when it shows inside the part of the screen through which that cell is seen.
#pragma once

#include "engine/render/DrawOrder.h"
#include "engine/render/Mesh.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <cstdint>
#include <vector>

namespace engine {

// A part of the screen in normalised device coordinates (-1..1 both ways).
struct ScreenRect {
    glm::vec2 min{1.0f}, max{-1.0f}; // empty until grown
    bool empty() const { return min.x >= max.x || min.y >= max.y; }
    bool overlaps(const ScreenRect& o) const {
        return !empty() && !o.empty() && min.x < o.max.x && o.min.x < max.x && min.y < o.max.y &&
               o.min.y < max.y;
    }
    static ScreenRect whole() { return {{-1.0f, -1.0f}, {1.0f, 1.0f}}; }
};

struct CellPortal {
    std::array<glm::vec3, 4> corners{}; // world space, round the opening
    int cellA = -1, cellB = -1;         // cell indices; -1 is the outdoors
    bool open = true;                   // a closed door shuts it
};

// Index 0 of a mask and of `CellView::seen` is the outdoors; cell i is index i + 1.
using CellMask = std::uint64_t;
constexpr int kMaxCells = 63;

struct CellSpace {
    std::vector<Bounds> cells; // at most kMaxCells; later ones are left out
    std::vector<CellPortal> portals;

    bool empty() const { return cells.empty(); }
    // The cell the point stands in (the smallest box holding it), or -1 outdoors.
    int cellAt(const glm::vec3& point) const;
    // The cells a box touches, and the outdoors when part of it lies outside every cell. A wall
    // between a room and the yard belongs to both.
    CellMask cellsOf(const Bounds& box) const;
};

struct CellView {
    std::vector<ScreenRect> seen; // per mask index: where on screen that space shows
    glm::mat4 viewProj{1.0f};
    bool everything = true; // no cells: nothing is culled

    // Whether something in these cells with this bounding sphere can show.
    bool shows(CellMask cells, const BoundingSphere& bounds) const;
};

// Where a sphere lands on screen (the whole screen when it reaches behind the eye).
ScreenRect screenRectOf(const glm::mat4& viewProj, const BoundingSphere& bounds);

// What the camera at `eye` with this view-projection sees of the cells.
CellView seeCells(const CellSpace& space, const glm::mat4& viewProj, const glm::vec3& eye);

} // namespace engine
