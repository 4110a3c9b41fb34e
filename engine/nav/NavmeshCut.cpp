// Navmesh cuts: the box a cut covers and its refresh on the active graph.
#include "engine/nav/NavmeshCut.h"

#include "engine/core/GameObject.h"
#include "engine/nav/NavGraph.h"

namespace engine {

// Computes a cut's oriented world box from its transform and keeps a snapshot of it in applied_.
// Joining, refreshing and leaving each update the active graph's list of cuts first, then have it
// re-apply them.
NavBox NavmeshCut::worldBox() const {
    const Transform& t = transform();
    NavBox box;
    box.center = t.transformPoint(center);
    box.rotation = t.rotation();
    // The absolute value keeps extents positive under a mirrored scale: size 2 at scale -3 gives
    // 3.
    box.halfExtents = glm::abs(size * t.lossyScale()) * 0.5f;
    return box;
}

void NavmeshCut::capture() {
    const bool on = enabled() && gameObject().activeInHierarchy();
    const NavBox box = worldBox();
    if (on && !box.isEmpty())
        applied_ = box;
    else
        applied_.reset();
}

void NavmeshCut::refresh() {
    NavGraph* graph = NavGraph::active();
    if (graph) graph->addCut(*this); // a cut made after the graph
    // Runs even without a graph, so appliedBox() stays current; with one, it must precede
    // applyCuts().
    capture();
    if (graph) graph->applyCuts();
}

void NavmeshCut::awake() {
    if (NavGraph* graph = NavGraph::active()) {
        graph->addCut(*this);
        graph->applyCuts();
    }
}

void NavmeshCut::onDestroy() {
    if (NavGraph* graph = NavGraph::active()) {
        // Leaves the list first, so the re-apply runs without this cut.
        graph->removeCut(*this);
        graph->applyCuts();
    }
}

void NavmeshCut::describe(Describe<NavmeshCut>& d) {
    d.field(ENGINE_MEMBER(center)).unit("m").doc("middle of the box, in the object's space");
    d.field(ENGINE_MEMBER(size))
        .unit("m")
        .range(0, std::nullopt)
        .doc("edges of the box before scale; a zero edge covers nothing");
    d.method(ENGINE_MEMBER(refresh)).doc("takes the box as it is now and re-applies every cut");
}

} // namespace engine
