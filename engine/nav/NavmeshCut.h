// NavmeshCut: a box that, while enabled, makes the navmesh polygons it covers unwalkable (a
// barred doorway, a closed bunker door). Changes take effect on refresh(): disable it, or
// shrink it to zero size, and refresh to open the way again.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/NavGeometry.h"

#include <optional>

namespace engine {

class NavmeshCut : public Behaviour {
    ENGINE_COMPONENT(NavmeshCut, Behaviour)
public:
    glm::vec3 center{0.0f}; // metres, in the object's local space
    glm::vec3 size{1.0f};   // metres, in the object's local space (scaled by the transform);
                            // any zero component covers nothing

    // Takes the box as it is now (nothing when disabled or inactive) and has the active graph
    // re-apply every cut, so "is a path possible" is up to date at once.
    void refresh();
    // The box applied at the last refresh (none when it covers nothing).
    const std::optional<NavBox>& appliedBox() const { return applied_; }
    // The box as the transform and fields give it now.
    NavBox worldBox() const;

    static void describe(Describe<NavmeshCut>& d);

protected:
    void awake() override;
    void onDestroy() override;

private:
    friend class NavGraph;
    void capture();

    std::optional<NavBox> applied_;
};

} // namespace engine
