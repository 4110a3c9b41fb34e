// NavGraph: the scene's navigation graph. One per scene; the last one to wake is the active
// graph that agents, cuts and the way tests use. It builds its navmesh when it wakes (from the
// scene's geometry sources, or from a baked cache keyed by the geometry's hash), applies the
// navmesh cuts, and answers the graph queries in world positions.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/DebugLines.h"
#include "engine/nav/NavMesh.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class ComponentRegistry;
class NavmeshCut;

class NavGraph : public Behaviour {
    ENGINE_COMPONENT(NavGraph, Behaviour)
public:
    // The graph agents use, or null when there is none ("no active graph").
    static NavGraph* active();

    NavBuildSettings settings;
    NavLayerMasks layers;
    bool scanOnAwake = true; // build from the scene when it wakes
    // A folder for baked navmeshes ("" for none). A missing or damaged file is rebuilt.
    std::string cacheFolder;
    // Keeps the baked navmesh in the run's cache folder when no folder of its own is given.
    bool useRunCache = false;
    // The run's cache folder (the application sets it in the user data folder); empty: none.
    static void setRunCacheFolder(std::string folder);
    static const std::string& runCacheFolder();
    // Draws the navmesh's edges every frame while on (boundary, inner and blocked edges in
    // their own colours). Runs without a renderer ignore it.
    bool showDebug = false;
    static constexpr Color kBoundaryColor{1.0f, 0.75f, 0.1f, 1.0f};
    static constexpr Color kInnerColor{0.1f, 0.8f, 1.0f, 1.0f};
    static constexpr Color kBlockedColor{1.0f, 0.15f, 0.15f, 1.0f};
    // Height the lines are drawn above the polygons, metres (they would sink into the floor).
    static constexpr float kDebugLift = 0.05f;

    // Builds from the scene's geometry sources. False (logged) leaves an empty graph.
    bool scan();
    // Builds from given geometry (tools and tests), using the cache folder when set.
    bool build(const NavInputGeometry& geometry);

    NavMesh& mesh() { return mesh_; }
    const NavMesh& mesh() const { return mesh_; }
    // Whether the last build came from the cache folder.
    bool loadedFromCache() const { return loadedFromCache_; }

    // ---- queries in world positions (the characters' way test and nearest walkable point)
    NavNode nearestNode(const glm::vec3& p) const { return mesh_.nearestNode(p); }
    // Both positions have a nearest node and a path joins them.
    bool isWay(const glm::vec3& from, const glm::vec3& to) const;
    std::optional<glm::vec3> nearestWalkablePoint(const glm::vec3& p) const;
    NavPath findPath(const glm::vec3& from, const glm::vec3& to) const {
        return mesh_.findPath(from, to);
    }
    // What the console's `nav path <from> <to>` prints.
    std::string pathJson(const glm::vec3& from, const glm::vec3& to) const {
        return navPathToJson(findPath(from, to));
    }

    // ---- cuts
    // Re-applies the boxes every cut captured at its last refresh; recomputes the regions.
    void applyCuts();
    const std::vector<NavmeshCut*>& cuts() const { return cuts_; }

    static void describe(Describe<NavGraph>& d);

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    friend class NavmeshCut;
    void addCut(NavmeshCut& cut);
    void removeCut(NavmeshCut& cut);

    NavMesh mesh_;
    std::vector<NavmeshCut*> cuts_;
    bool loadedFromCache_ = false;
    // The debug view's lines, made again when the mesh or its blocked polygons change.
    std::vector<DebugLine> debugLines_;
    bool debugStale_ = true;
    int debugPolygons_ = -1, debugBlocked_ = -1;
};

// Registers NavGraph, NavmeshCut and AIPath for scene files and the console.
void registerNavComponents(ComponentRegistry& registry);

} // namespace engine
