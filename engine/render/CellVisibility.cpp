// Cells and portals: the walk through the open portals a camera sees, and the test of what in
// a cell shows through them.
#include "engine/render/CellVisibility.h"

#include "engine/render/Frustum.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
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

struct Walk {
    const CellSpace& space;
    const Frustum frustum;
    const glm::mat4& viewProj;
    int cellCount;
    std::vector<ScreenRect>& seen;
    std::vector<std::size_t> path; // portals crossed to reach the cell being looked from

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
            const ScreenRect through = intersect(project(viewProj, p.corners), rect);
            if (through.empty()) continue;
            const int other = a == index ? b : a;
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
    Walk walk{space, Frustum::fromMatrix(viewProj), viewProj, count, view.seen, {}};
    walk.from(space.cellAt(eye) + 1, ScreenRect::whole(), 0);
    return view;
}

} // namespace engine
