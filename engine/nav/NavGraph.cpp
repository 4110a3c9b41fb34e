// The scene's navigation graph: building (with an optional baked cache), the active graph and
// the cuts applied to it.
#include "engine/nav/NavGraph.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/AIPath.h"
#include "engine/nav/NavmeshCut.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>

namespace engine {

namespace {

// A plain pointer that owns nothing: awake sets it to the graph that woke last, and that graph's
// onDestroy sets it back to null. The functions here that use it do so without a lock.
NavGraph* activeGraph = nullptr;
std::string runCache;

// A cache file is the saved mesh followed by this hash of it: a file damaged anywhere, not only
// where the mesh's own checks look, is caught and built again.
std::uint64_t bytesHash(std::span<const std::uint8_t> bytes) {
    // This is 64-bit FNV-1a: xor the byte in, then multiply. Swapping the two steps or changing a
    // constant makes existing cache files fail their check, so they are built again. An empty span
    // gives the start value.
    std::uint64_t h = 14695981039346656037ull;
    for (std::uint8_t b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

// Carries on from the geometry's hash through the raw bytes of the settings, so a change to either
// names another cache file. The bytes cover the whole struct, buildThreads included. The layer
// masks are not hashed here; they act through the geometry that scan collects with them.
std::uint64_t cacheKey(const NavInputGeometry& geometry, const NavBuildSettings& settings) {
    std::uint64_t h = geometry.contentHash();
    const auto* bytes = reinterpret_cast<const unsigned char*>(&settings);
    for (std::size_t i = 0; i < sizeof settings; ++i) {
        h ^= bytes[i];
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

NavGraph* NavGraph::active() {
    return activeGraph;
}

void NavGraph::setRunCacheFolder(std::string folder) {
    runCache = std::move(folder);
}

const std::string& NavGraph::runCacheFolder() {
    return runCache;
}

void NavGraph::awake() {
    activeGraph = this;
    // Cuts of the scene that woke before the graph; later ones register themselves.
    for (NavmeshCut* cut : gameObject().scene().findAll<NavmeshCut>(true))
        addCut(*cut);
    // Must follow the loop above: build ends in applyCuts, which sees just the cuts already listed
    // in cuts_. With scanOnAwake off, the mesh stays empty until scan or build is called.
    if (scanOnAwake) scan();
}

void NavGraph::update() {
    if (!showDebug || !DebugLines::active()) return;
    // Builds and cuts through this graph mark the lines stale; the counts catch changes made
    // to the mesh directly.
    if (debugStale_ || debugPolygons_ != mesh_.polygonCount() ||
        debugBlocked_ != mesh_.blockedPolygonCount()) {
        // The lines are kept between frames because making them walks every polygon and its links;
        // on an unchanged mesh a frame just submits the stored list again.
        debugLines_.clear();
        const glm::vec3 lift{0.0f, kDebugLift, 0.0f};
        for (const NavDebugLine& l : mesh_.debugLines()) {
            const Color c = l.kind == NavDebugLine::Kind::Blocked    ? kBlockedColor
                            : l.kind == NavDebugLine::Kind::Boundary ? kBoundaryColor
                                                                     : kInnerColor;
            debugLines_.push_back({l.a + lift, l.b + lift, c});
        }
        debugStale_ = false;
        debugPolygons_ = mesh_.polygonCount();
        debugBlocked_ = mesh_.blockedPolygonCount();
    }
    for (const DebugLine& l : debugLines_)
        DebugLines::add(l);
}

// Another graph may have woken since and taken over as the active one, so the pointer is cleared
// only while it still names this graph.
void NavGraph::onDestroy() {
    cuts_.clear();
    if (activeGraph == this) activeGraph = nullptr;
}

bool NavGraph::scan() {
    return build(collectSceneGeometry(gameObject().scene(), layers));
}

// Tries the cache file first and falls back to a real build, whose result it then writes to the
// cache. Both ways of succeeding end in applyCuts. A cache that can't be written gives a warning,
// not a failed build.
bool NavGraph::build(const NavInputGeometry& geometry) {
    loadedFromCache_ = false;
    debugStale_ = true;
    std::filesystem::path file;
    // The last branch is reached when cacheFolder is empty and useRunCache is off, so it yields an
    // empty string and caching is skipped. Naming a member there lets the reference bind to an
    // existing string in each case.
    const std::string& folder = !cacheFolder.empty() ? cacheFolder
                                : useRunCache        ? runCache
                                                     : cacheFolder;
    if (!folder.empty()) {
        // The key is part of the name, so changed geometry or settings simply miss the old file. A
        // key of 0x2a gives navmesh-000000000000002a.bin.
        file = std::filesystem::path(folder) /
               fmt::format("navmesh-{:016x}.bin", cacheKey(geometry, settings));
        std::ifstream in(file, std::ios::binary);
        if (in) {
            std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                            std::istreambuf_iterator<char>());
            // The last eight bytes are the hash of what precedes them: a file of 108 bytes is 100
            // bytes of mesh and 8 of hash. They must be cut off before hashing and loading, as
            // load refuses trailing bytes.
            std::uint64_t stored = 0;
            const bool whole = bytes.size() > sizeof stored;
            if (whole) {
                std::memcpy(&stored, bytes.data() + bytes.size() - sizeof stored, sizeof stored);
                bytes.resize(bytes.size() - sizeof stored);
            }
            if (whole && stored == bytesHash(bytes) && mesh_.load(bytes)) {
                loadedFromCache_ = true;
                applyCuts();
                return true;
            }
            Log::warning("navmesh cache {} is damaged; building again", file.string());
        }
    }
    // A failed build returns before the cache is touched, and mesh_ is left empty because
    // NavMesh::build resets it first.
    if (!mesh_.build(geometry, settings)) return false;
    if (!file.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        std::vector<std::uint8_t> bytes = mesh_.save();
        const std::uint64_t hash = bytesHash(bytes);
        const auto* hashBytes = reinterpret_cast<const std::uint8_t*>(&hash);
        bytes.insert(bytes.end(), hashBytes, hashBytes + sizeof hash);
        // Written beside and renamed, so a cut-short write never leaves a damaged cache file.
        const std::filesystem::path temp = file.string() + ".tmp";
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the buffered bytes, so the test of the stream after it also sees a write
        // that fails this late. It also has to come before the rename, while the file is still
        // under its temporary name.
        out.close();
        if (!out) {
            Log::warning("navmesh cache {} could not be written", temp.string());
            std::filesystem::remove(temp, ec);
        } else {
            std::filesystem::rename(temp, file, ec);
            if (ec) Log::warning("navmesh cache {}: {}", file.string(), ec.message());
        }
    }
    // The cache holds no cuts, since save writes the tiles as they were baked. A fresh build
    // therefore needs them applied here, just as a loaded one does above.
    applyCuts();
    return true;
}

// nearestNode also finds polygons covered by a cut, and those have region 0. A position on a
// blocked polygon therefore gives false, even where findPath would start from an open polygon
// nearby.
bool NavGraph::isWay(const glm::vec3& from, const glm::vec3& to) const {
    return mesh_.isPathPossible(mesh_.nearestNode(from), mesh_.nearestNode(to));
}

// Looks up the nearest polygon first and tests it afterwards, so a point over a blocked polygon
// gives nothing rather than the nearest open spot. NavMesh::nearestPoint does the latter.
std::optional<glm::vec3> NavGraph::nearestWalkablePoint(const glm::vec3& p) const {
    const NavNode node = mesh_.nearestNode(p);
    if (!mesh_.isWalkable(node)) return std::nullopt;
    return node.position;
}

// Hands the complete list of boxes to setBlockers, which replaces the earlier set; a cut without
// an applied box blocks nothing. Lines are marked stale because polygons may change state while
// the two counts stay equal.
void NavGraph::applyCuts() {
    std::vector<NavBox> boxes;
    for (const NavmeshCut* cut : cuts_)
        if (cut->appliedBox()) boxes.push_back(*cut->appliedBox());
    mesh_.setBlockers(boxes);
    debugStale_ = true;
}

// A cut can arrive twice, from the search in awake and by registering itself, so a listed one is
// ignored and not captured again.
void NavGraph::addCut(NavmeshCut& cut) {
    if (std::find(cuts_.begin(), cuts_.end(), &cut) != cuts_.end()) return;
    cuts_.push_back(&cut);
    cut.capture();
}

// Drops the pointer alone. Polygons the cut covered keep their state until the next applyCuts.
void NavGraph::removeCut(NavmeshCut& cut) {
    std::erase(cuts_, &cut);
}

// A build setting's name and member, the name written once.
#define NAV_SETTING(member) #member, &NavBuildSettings::member

void NavGraph::describe(Describe<NavGraph>& d) {
    // The build settings and layer masks are nested structs, written flat in scene files.
    auto setting = [&d](std::string name, float NavBuildSettings::*member) {
        // The accessors hold the member pointer by value, so they don't depend on this function's
        // locals. Setting a value changes the settings alone; the mesh follows at the next scan or
        // build.
        return d.property(
            std::move(name), [member](const NavGraph& g) { return g.settings.*member; },
            [member](NavGraph& g, float value) { g.settings.*member = value; });
    };
    auto layerMask = [&d](std::string name, int NavLayerMasks::*member) {
        return d.property(
            std::move(name), [member](const NavGraph& g) { return g.layers.*member; },
            [member](NavGraph& g, int value) { g.layers.*member = value; });
    };
    setting(NAV_SETTING(agentHeight))
        .unit("m")
        .range(0, std::nullopt)
        .doc("free height the tallest character needs above the floor");
    setting(NAV_SETTING(agentRadius))
        .unit("m")
        .range(0, std::nullopt)
        .doc("how far paths keep from walls");
    setting(NAV_SETTING(agentMaxClimb))
        .unit("m")
        .range(0, std::nullopt)
        .doc("the highest step walked up");
    setting(NAV_SETTING(agentMaxSlope))
        .unit("degrees")
        .range(0, 90)
        .doc("the steepest walkable floor");
    setting(NAV_SETTING(cellSize))
        .unit("m")
        .range(0, std::nullopt)
        .doc("horizontal size of the voxels the floor is traced in");
    setting(NAV_SETTING(cellHeight))
        .unit("m")
        .range(0, std::nullopt)
        .doc("vertical size of the voxels");
    setting(NAV_SETTING(maxEdgeLength))
        .unit("m")
        .range(0, std::nullopt)
        .doc("longest polygon edge along walls; 0 for no limit");
    setting(NAV_SETTING(maxEdgeError))
        .unit("cells")
        .range(0, std::nullopt)
        .doc("how far a simplified wall edge may stray");
    setting(NAV_SETTING(minRegionArea))
        .unit("m2")
        .range(0, std::nullopt)
        .doc("smaller islands of floor are dropped");
    setting(NAV_SETTING(mergeRegionArea))
        .unit("m2")
        .range(0, std::nullopt)
        .doc("smaller regions merge with a neighbour");
    setting(NAV_SETTING(detailSampleDistance))
        .unit("cells")
        .range(1, std::nullopt)
        .doc("spacing of the height samples");
    setting(NAV_SETTING(detailSampleMaxError))
        .unit("cells")
        .range(0, std::nullopt)
        .doc("height error allowed on the detail mesh");
    layerMask("walkableLayers", &NavLayerMasks::walkable)
        .doc("bits of the layers whose surfaces are floor; -1 for every layer");
    layerMask("ignoredLayers", &NavLayerMasks::ignored).doc("bits of the layers left out entirely");
    d.field(ENGINE_MEMBER(scanOnAwake)).doc("builds the navmesh from the scene when it wakes");
    d.field(ENGINE_MEMBER(cacheFolder)).doc("folder of baked navmeshes; empty for none");
    d.field(ENGINE_MEMBER(useRunCache))
        .doc("keeps the baked navmesh in the run's cache folder when no folder is given");
    d.readOnly("loadedFromCache", [](const NavGraph& g) {
         return g.loadedFromCache_;
     }).doc("whether the last build was read from the cache");
    d.field(ENGINE_MEMBER(showDebug)).doc("draws the navmesh's edges every frame");
    d.readOnly("polygonCount", [](const NavGraph& g) {
         return g.mesh_.polygonCount();
     }).doc("polygons of the built navmesh");
    d.readOnly("regionCount", [](const NavGraph& g) {
         return g.mesh_.regionCount();
     }).doc("connected areas of the built navmesh");
    d.method(ENGINE_MEMBER(scan)).doc("rebuilds the navmesh from the scene");
    d.method(ENGINE_MEMBER(applyCuts)).doc("re-applies every cut's last box");
    d.method(ENGINE_MEMBER(isWay)).doc("whether a path joins the two positions");
    d.method(ENGINE_MEMBER(pathJson))
        .doc("the path between two positions, as the console prints it");
}

#undef NAV_SETTING

void registerNavComponents(ComponentRegistry& registry) {
    registry.add<NavGraph>();
    registry.add<NavmeshCut>();
    registry.add<AIPath>();
}

} // namespace engine
