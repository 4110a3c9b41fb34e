// CullingCell and CullingPortal: the rooms of a level and the openings between them, which the
// renderer uses to skip what is behind walls and closed doors (CellVisibility.h). A cell is a
// box round its object; a portal is a rectangle in its object's local x-y plane joining two
// cells, or a cell and the outdoors (no cell). A portal with a door shuts while the door's
// hinge stands at its closed rotation.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/CellVisibility.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <string>
#include <vector>

namespace engine {

class CullingCell : public Behaviour {
    ENGINE_COMPONENT(CullingCell, Behaviour)
public:
    glm::vec3 size{4.0f, 3.0f, 4.0f}; // metres along the world axes, centred on the object

    static void describe(Describe<CullingCell>& d);
    Bounds box() const;

    static const std::vector<CullingCell*>& live();
    // Grows whenever a cell comes, goes or changes (the renderer then sorts its batches again).
    static std::uint64_t version();

    void onFieldsChanged() override;

protected:
    void onEnable() override;
    void onDisable() override;
};

class CullingPortal : public Behaviour {
    ENGINE_COMPONENT(CullingPortal, Behaviour)
public:
    glm::vec2 size{1.2f, 2.2f}; // metres: width along local x, height along local y
    Ref<CullingCell> cellA;     // null: the outdoors
    Ref<CullingCell> cellB;
    // Stable id of the door's hinge ("casa/puerta_cocina/bisagra"); empty: always open.
    std::string door;
    glm::vec3 doorClosedRotation{0.0f}; // the hinge's local rotation when shut, degrees
    // A hinge within this of its closed rotation shuts the portal.
    float closedWithin = 2.0f;

    static void describe(Describe<CullingPortal>& d);
    std::vector<std::string> validate() const override;

    // Corners in the world, counter-clockwise seen from local +z.
    std::array<glm::vec3, 4> corners() const;
    // Open unless its door is found and stands shut.
    bool isOpen();

    static const std::vector<CullingPortal*>& live();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    Ref<Transform> hinge_; // the door, once found
};

// The cells and portals of the running scenes, as the renderer's culling reads them.
CellSpace gatherCellSpace();

} // namespace engine
