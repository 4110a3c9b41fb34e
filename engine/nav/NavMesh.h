// NavMesh: a navigation mesh built from NavInputGeometry, with the graph queries the characters
// use: nearest node and point, walkable flag, connected regions ("is a path possible", constant
// time), path search to a list of corners, blocking boxes (cuts) and debug lines.
// The Recast/Detour backend stays inside NavMesh.cpp.
#pragma once

#include "engine/core/NavGeometry.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Random;

// How the walkable area is split before it becomes polygons.
enum class NavPartition : std::int32_t {
    Watershed, // the best polygons for paths; slowest on wide open ground
    Layers,    // nearly as good and much faster on big levels
    Monotone,  // fastest; long thin polygons
};

// How the navmesh is built. Agent sizes are the largest character that must fit.
struct NavBuildSettings {
    float agentHeight = 1.8f;          // metres, free height needed above the floor (> 0)
    float agentRadius = 0.3f;          // metres, kept clear of walls (>= 0)
    float agentMaxClimb = 0.4f;        // metres, highest step walked up
    float agentMaxSlope = 45.0f;       // degrees, steepest walkable floor, in [0, 90)
    float cellSize = 0.15f;            // metres, horizontal voxel size (> 0)
    float cellHeight = 0.1f;           // metres, vertical voxel size (> 0)
    float maxEdgeLength = 8.0f;        // metres, longest polygon edge along walls (0: unbounded)
    float maxEdgeError = 1.3f;         // cells, how far a simplified wall edge may stray
    float minRegionArea = 1.0f;        // square metres, smaller islands are dropped
    float mergeRegionArea = 20.0f;     // square metres, smaller regions merge with a neighbour
    float detailSampleDistance = 6.0f; // cells, spacing of height samples (>= 1)
    float detailSampleMaxError = 1.0f; // cells, height error allowed on the detail mesh
    NavPartition partition = NavPartition::Watershed;
    int tileSize = 64;    // cells along a tile's side, 16..1024
    int buildThreads = 0; // threads that build tiles (0: NavMesh::setDefaultBuildThreads)

    // Logs and returns false for a value out of range.
    bool validate() const;
};

// A polygon of the navmesh; id 0 is "none".
struct NavNode {
    std::uint64_t id = 0;
    glm::vec3 position{0.0f}; // the point of the polygon nearest to the query, metres

    bool valid() const { return id != 0; }
};

enum class NavPathStatus {
    None,     // no path: no polygon near the start or the end
    Complete, // reaches the polygon of the end
    Partial,  // ends at the reachable point nearest to the end
};

struct NavPath {
    NavPathStatus status = NavPathStatus::None;
    std::vector<glm::vec3> corners; // start first, end last; empty for None

    bool found() const { return status != NavPathStatus::None; }
    float length() const; // metres along the corners
};

struct NavDebugLine {
    enum class Kind { Boundary, Inner, Blocked };
    glm::vec3 a{0.0f}, b{0.0f};
    Kind kind = Kind::Boundary;
};

class NavMesh {
public:
    // Half size of the box searched around a position for its nearest polygon, metres.
    static constexpr glm::vec3 kDefaultExtent{2.0f, 4.0f, 2.0f};

    NavMesh();
    ~NavMesh();
    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;

    // Builds from `geometry`, replacing what was there. On failure (logged) the mesh is empty.
    bool build(const NavInputGeometry& geometry, const NavBuildSettings& settings);
    // The thread count of builds whose settings leave it open (buildThreads 0), for the whole
    // process (the executable's `--nav-threads`); 0, the default, is one per core, at most 8. The mesh
    // is the same whatever the count.
    static void setDefaultBuildThreads(int threads);
    // Drops the mesh; every query then answers "none".
    void clear();
    bool empty() const;
    int polygonCount() const;
    const NavBuildSettings& settings() const;

    // The baked mesh as bytes (for a cache keyed by NavInputGeometry::contentHash) and back.
    // Loading bad bytes logs, leaves the mesh empty and returns false.
    std::vector<std::uint8_t> save() const;
    bool load(std::span<const std::uint8_t> bytes);

    // ---- graph queries
    // The polygon nearest to `p` within `extent`, blocked ones included; invalid when none.
    NavNode nearestNode(const glm::vec3& p, const glm::vec3& extent = kDefaultExtent) const;
    // The nearest point on a walkable (not blocked) polygon within `extent`.
    std::optional<glm::vec3> nearestPoint(const glm::vec3& p,
                                          const glm::vec3& extent = kDefaultExtent) const;
    // False for an invalid node and for one covered by a blocking box.
    bool isWalkable(const NavNode& node) const;
    // The connected region of a walkable node (1..n), 0 for a blocked or invalid one.
    int regionOf(const NavNode& node) const;
    int regionCount() const;
    // Whether a path joins the two nodes: both walkable and in one region. Constant time.
    bool isPathPossible(const NavNode& a, const NavNode& b) const;
    // A random point on the walkable mesh, in `region` when it is not 0; none when there is no
    // such polygon.
    std::optional<glm::vec3> randomPoint(Random& random, int region = 0) const;

    // The shortest path over walkable polygons, as corners.
    NavPath findPath(const glm::vec3& from, const glm::vec3& to,
                     const glm::vec3& extent = kDefaultExtent) const;

    // ---- blocking boxes (navmesh cuts)
    // Replaces the set of blocking boxes: every polygon that a non-empty box overlaps becomes
    // unwalkable, and the connected regions are recomputed.
    void setBlockers(std::span<const NavBox> boxes);
    int blockedPolygonCount() const;

    // Every polygon edge, once, for the renderer's debug view.
    std::vector<NavDebugLine> debugLines() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// A path as one JSON object: {"status":"complete","length":12.5,"corners":[[x,y,z],...]}.
std::string navPathToJson(const NavPath& path);

} // namespace engine
