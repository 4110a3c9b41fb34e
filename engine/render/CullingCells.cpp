// Rooms and openings for the renderer's culling: their fields, live lists and the cell space
// the renderer reads each picture.
#include "engine/render/CullingCells.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Keeps the enabled rooms and openings in two lists and turns them into the plain cell space used
// for culling. Components join their list in onEnable and leave it in onDisable, so disabled ones
// take no part. A cell's place in its list becomes its index in the gathered space, and the
// portals name their two sides by that index. gatherCellSpace rebuilds everything on each call, so
// indices from one result must not be carried over to another. A counter beside the lists records
// changes to cells.
std::vector<CullingCell*>& liveCells() {
    static std::vector<CullingCell*> list;
    return list;
}

std::vector<CullingPortal*>& livePortals() {
    static std::vector<CullingPortal*> list;
    return list;
}

// Only cells raise this counter; portals coming, going or opening leave it alone.
std::uint64_t cellVersion = 1;

template <typename T>
void removeFrom(std::vector<T*>& list, T* item) {
    // Erasing keeps the order of the rest, so every later cell moves down one index. An item that
    // is not listed is ignored.
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

} // namespace

// ---- CullingCell

void CullingCell::describe(Describe<CullingCell>& d) {
    d.field(ENGINE_MEMBER(size))
        .unit("m")
        .range(0, std::nullopt)
        .doc("the room's box along the world axes, centred on the object");
}

Bounds CullingCell::box() const {
    // A negative size counts as zero, so min never passes max. A size of (4, 3, 4) at x = 10 spans
    // 8 to 12 in x.
    const glm::vec3 half = glm::max(size, glm::vec3(0.0f)) * 0.5f;
    const glm::vec3 c = transform().position();
    return {c - half, c + half};
}

const std::vector<CullingCell*>& CullingCell::live() {
    return liveCells();
}

std::uint64_t CullingCell::version() {
    return cellVersion;
}

void CullingCell::onFieldsChanged() {
    ++cellVersion;
}

void CullingCell::onEnable() {
    liveCells().push_back(this);
    ++cellVersion;
}

void CullingCell::onDisable() {
    removeFrom(liveCells(), this);
    ++cellVersion;
}

// ---- CullingPortal

void CullingPortal::describe(Describe<CullingPortal>& d) {
    d.field(ENGINE_MEMBER(size))
        .unit("m")
        .range(0, std::nullopt)
        .doc("width (local x) and height (local y) of the opening");
    d.field(ENGINE_MEMBER(cellA)).doc("the room on one side; empty for the outdoors");
    d.field(ENGINE_MEMBER(cellB)).doc("the room on the other side; empty for the outdoors");
    d.field(ENGINE_MEMBER(door))
        .doc("stable id of the hinge of the door that shuts it; empty: always open");
    d.field(ENGINE_MEMBER(doorClosedRotation))
        .unit("degrees")
        .doc("the hinge's local rotation when the door is shut");
    d.field(ENGINE_MEMBER(closedWithin))
        .unit("degrees")
        .range(0, 180)
        .doc("how near its closed rotation the hinge must be to shut the opening");
}

std::vector<std::string> CullingPortal::validate() const {
    std::vector<std::string> warnings = Base::validate();
    // Two unset sides also compare equal; the second test keeps a portal with no rooms assigned
    // from being reported.
    if (cellA.handle() == cellB.handle() && cellA.handle() != Handle{})
        warnings.emplace_back("cellA and cellB are the same room");
    return warnings;
}

std::array<glm::vec3, 4> CullingPortal::corners() const {
    const glm::mat4& m = transform().localToWorldMatrix();
    const glm::vec2 h = size * 0.5f;
    std::array<glm::vec3, 4> out;
    const glm::vec2 local[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    for (int i = 0; i < 4; ++i)
        out[static_cast<std::size_t>(i)] = glm::vec3(m * glm::vec4(local[i], 0.0f, 1.0f));
    return out;
}

bool CullingPortal::isOpen() {
    if (door.empty()) return true;
    // The search by id runs only while no hinge is held, and a failed search is tried again on the
    // next call.
    if (!hinge_) {
        GameObject* found = gameObject().scene().findById(door);
        if (!found) return true; // a door that is not there cannot shut it
        hinge_ = &found->transform();
    }
    const glm::quat closed = eulerToQuat(doorClosedRotation);
    // A quaternion and its negative are the same rotation, hence the absolute value. The cap at 1
    // absorbs rounding: acos would otherwise give NaN, and the comparison below would then report
    // the portal as shut.
    const float cosHalf = std::min(std::abs(glm::dot(hinge_->localRotation(), closed)), 1.0f);
    // The dot product of unit quaternions is the cosine of half the angle between them. A hinge 90
    // degrees from shut gives 0.707, so acos yields 45 and doubling restores 90.
    const float degrees = glm::degrees(2.0f * std::acos(cosHalf));
    return degrees > closedWithin;
}

const std::vector<CullingPortal*>& CullingPortal::live() {
    return livePortals();
}

void CullingPortal::onEnable() {
    livePortals().push_back(this);
}

void CullingPortal::onDisable() {
    removeFrom(livePortals(), this);
}

CellSpace gatherCellSpace() {
    CellSpace space;
    const std::vector<CullingCell*>& cells = liveCells();
    // The mask has 64 bits and the outdoors takes one, which leaves room for 63 cells.
    const std::size_t count = std::min(cells.size(), static_cast<std::size_t>(kMaxCells));
    space.cells.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        space.cells.push_back(cells[i]->box());
    // Gives -1 for an unset side and otherwise the position among the counted cells, matching the
    // order in which the boxes were pushed above.
    auto indexOf = [&](const Ref<CullingCell>& cell) {
        if (!cell) return -1;
        auto it = std::find(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(count),
                            cell.get());
        // A room beyond the ones counted cannot be reached: the portal leads nowhere.
        return it == cells.begin() + static_cast<std::ptrdiff_t>(count)
                   ? kMaxCells
                   : static_cast<int>(it - cells.begin());
    };
    for (CullingPortal* p : livePortals())
        space.portals.push_back({p->corners(), indexOf(p->cellA), indexOf(p->cellB), p->isOpen()});
    return space;
}

} // namespace engine
