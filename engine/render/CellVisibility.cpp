// Cells and portals: the walk through the open portals a camera sees, and the test of what in
// a cell shows through them.
#include "engine/render/CellVisibility.h"

#include "engine/render/Frustum.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {

// How far a box may stick out of the cells and still count as inside (a floor's underside, a
// wall's plaster): metres.
constexpr float kInsideSlack = 0.02f;
// Portals further than this from the first cell are not followed (a chain of rooms that long
// is hidden by the ones before it anyway, and cycles end).
constexpr int kMaxDepth = 12;

bool inside(const Bounds& box, const glm::vec3& p, float slack) {
    return glm::all(glm::greaterThanEqual(p, box.min - slack)) &&
           glm::all(glm::lessThanEqual(p, box.max + slack));
}

bool overlap(const Bounds& a, const Bounds& b, float slack) {
    return glm::all(glm::lessThan(a.min, b.max + slack)) &&
           glm::all(glm::lessThan(b.min - slack, a.max));
}

ScreenRect intersect(const ScreenRect& a, const ScreenRect& b) {
    return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

ScreenRect unite(const ScreenRect& a, const ScreenRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

bool holds(const ScreenRect& outer, const ScreenRect& inner) {
    return !outer.empty() && glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
           glm::all(glm::greaterThanEqual(outer.max, inner.max));
}

// Where points land on screen; the whole screen when some of them are at or behind the eye
// (the projection would fold over), nothing when all of them are.
template <std::size_t N>
ScreenRect project(const glm::mat4& viewProj, const std::array<glm::vec3, N>& points) {
    ScreenRect r{glm::vec2(std::numeric_limits<float>::max()),
                 glm::vec2(std::numeric_limits<float>::lowest())};
    std::size_t behind = 0;
    for (const glm::vec3& p : points) {
        const glm::vec4 clip = viewProj * glm::vec4(p, 1.0f);
        if (clip.w <= 1e-3f) {
            ++behind;
            continue;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        r.min = glm::min(r.min, ndc);
        r.max = glm::max(r.max, ndc);
    }
    if (behind == N) return ScreenRect{};
    if (behind > 0) return ScreenRect::whole();
    // A sliver still counts as seen.
    r.min -= 1e-4f;
    r.max += 1e-4f;
    return r;
}

// How far the eye may stand on the far side of a portal's plane and still look through it
// (an eye in a doorway, rooms whose boxes overlap by a wall's thickness): metres.
constexpr float kBehindPortalSlack = 0.5f;

struct Walk {
    const CellSpace& space;
    const Frustum frustum;
    const glm::mat4& viewProj;
    const glm::vec3 eye;
    int cellCount;
    std::vector<ScreenRect>& seen;
    std::vector<std::size_t> path; // portals crossed to reach the cell being looked from

    // Whether the eye stands on the far side of the portal already, where `to` lies: a window
    // in the far wall of a house seen from the yard leads back out, not into the house behind
    // the near wall. Sides are told by the cells' boxes (the outdoors lies opposite its room);
    // a portal whose rooms do not lie one on each side of it is never ruled out.
    bool seenFromBehind(const CellPortal& p, const glm::vec3& centre, int from, int to) const {
        const glm::vec3 normal =
            glm::cross(p.corners[1] - p.corners[0], p.corners[3] - p.corners[0]);
        const float length = glm::length(normal);
        if (length < 1e-6f) return false;
        const glm::vec3 n = normal / length;
        // The signed distance of a cell's centre from the plane (index 1 and up), or 0 when its
        // box reaches across the plane by more than a wall's thickness.
        auto side = [&](int index) {
            const Bounds& box = space.cells[static_cast<std::size_t>(index - 1)];
            const float d = glm::dot(n, box.center() - centre);
            const float reach = glm::dot(box.size() * 0.5f, glm::abs(n));
            return std::abs(d) + kBehindPortalSlack >= reach ? d : 0.0f;
        };
        float toSide = 0.0f;
        if (to > 0) {
            // An eye inside the room's own box is in that room, whatever the plane says.
            if (inside(space.cells[static_cast<std::size_t>(to - 1)], eye, kInsideSlack))
                return false;
            toSide = side(to);
            if (from > 0 && side(from) * toSide >= 0.0f) return false;
        } else {
            toSide = -side(from);
        }
        if (std::abs(toSide) < 1e-3f) return false;
        const float eyeSide = glm::dot(n, eye - centre);
        return toSide > 0.0f ? eyeSide > kBehindPortalSlack : eyeSide < -kBehindPortalSlack;
    }

    void from(int index, const ScreenRect& rect, int depth) {
        seen[static_cast<std::size_t>(index)] = unite(seen[static_cast<std::size_t>(index)], rect);
        if (depth >= kMaxDepth) return;
        for (std::size_t i = 0; i < space.portals.size(); ++i) {
            const CellPortal& p = space.portals[i];
            if (!p.open) continue;
            const int a = p.cellA < cellCount ? p.cellA + 1 : -1;
            const int b = p.cellB < cellCount ? p.cellB + 1 : -1;
            if (a < 0 || b < 0 || a == b || (a != index && b != index)) continue;
            if (std::find(path.begin(), path.end(), i) != path.end()) continue;
            const glm::vec3 centre =
                (p.corners[0] + p.corners[1] + p.corners[2] + p.corners[3]) * 0.25f;
            float radius = 0.0f;
            for (const glm::vec3& c : p.corners)
                radius = std::max(radius, glm::distance(c, centre));
            if (!frustum.intersectsSphere(centre, radius)) continue;
            const int other = a == index ? b : a;
            if (seenFromBehind(p, centre, index, other)) continue;
            const ScreenRect through = intersect(project(viewProj, p.corners), rect);
            if (through.empty()) continue;
            if (holds(seen[static_cast<std::size_t>(other)], through)) continue;
            path.push_back(i);
            from(other, through, depth + 1);
            path.pop_back();
        }
    }
};

} // namespace

int CellSpace::cellAt(const glm::vec3& point) const {
    int best = -1;
    float bestVolume = std::numeric_limits<float>::max();
    const int count = std::min(static_cast<int>(cells.size()), kMaxCells);
    for (int i = 0; i < count; ++i) {
        const Bounds& c = cells[static_cast<std::size_t>(i)];
        if (!inside(c, point, 0.0f)) continue;
        const glm::vec3 s = c.size();
        if (s.x * s.y * s.z < bestVolume) {
            bestVolume = s.x * s.y * s.z;
            best = i;
        }
    }
    return best;
}

CellMask CellSpace::cellsOf(const Bounds& box) const {
    CellMask mask = 0;
    const int count = std::min(static_cast<int>(cells.size()), kMaxCells);
    for (int i = 0; i < count; ++i)
        if (overlap(box, cells[static_cast<std::size_t>(i)], kInsideSlack))
            mask |= CellMask{1} << (i + 1);
    // Outdoors too when a corner or the middle of the box lies outside every cell.
    const glm::vec3 lo = box.min, hi = box.max;
    const glm::vec3 samples[9] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {lo.x, hi.y, lo.z},
                                  {hi.x, hi.y, lo.z}, {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z},
                                  {lo.x, hi.y, hi.z}, {hi.x, hi.y, hi.z}, (lo + hi) * 0.5f};
    for (const glm::vec3& p : samples) {
        bool covered = false;
        for (int i = 0; i < count && !covered; ++i)
            covered = inside(cells[static_cast<std::size_t>(i)], p, kInsideSlack);
        if (!covered) return mask | CellMask{1};
    }
    return mask != 0 ? mask : CellMask{1};
}

bool CellView::shows(CellMask cells, const BoundingSphere& bounds) const {
    if (everything) return true;
    const ScreenRect where = screenRectOf(viewProj, bounds);
    for (std::size_t i = 0; i < seen.size(); ++i)
        if ((cells >> i) & 1u && where.overlaps(seen[i])) return true;
    return false;
}

ScreenRect screenRectOf(const glm::mat4& viewProj, const BoundingSphere& bounds) {
    const glm::vec3 c = bounds.centre;
    const float r = bounds.radius;
    std::array<glm::vec3, 8> corners;
    for (int i = 0; i < 8; ++i)
        corners[static_cast<std::size_t>(i)] =
            c + glm::vec3(i & 1 ? r : -r, i & 2 ? r : -r, i & 4 ? r : -r);
    return project(viewProj, corners);
}

CellView seeCells(const CellSpace& space, const glm::mat4& viewProj, const glm::vec3& eye) {
    CellView view;
    view.viewProj = viewProj;
    if (space.empty()) return view;
    view.everything = false;
    const int count = std::min(static_cast<int>(space.cells.size()), kMaxCells);
    view.seen.assign(static_cast<std::size_t>(count) + 1, ScreenRect{});
    Walk walk{space, Frustum::fromMatrix(viewProj), viewProj, eye, count, view.seen, {}};
    walk.from(space.cellAt(eye) + 1, ScreenRect::whole(), 0);
    return view;
}

} // namespace engine
