// The navmesh backend on Recast (voxel build, tile by tile) and Detour (queries). Cuts switch
// polygon flags, and connected regions are a flood fill over polygon links.
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace engine {

namespace {

// A polygon under a cut keeps the first flag and loses the second. Queries through anyFilter
// therefore still find it, while those through walkableFilter pass it by, and paths go round it.
constexpr unsigned short kFlagExists = 1;   // every polygon
constexpr unsigned short kFlagWalkable = 2; // not covered by a cut
// Size of the node pool the query searches with. When a search uses it up, Detour returns the best
// path so far and marks it partial.
constexpr int kMaxSearchNodes = 8192;
// A longer corridor is cut off here. Its last polygon is then not the goal's, which findPath
// reports as a partial path.
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 512;
constexpr std::uint32_t kSaveMagic = 0x56'4E'41'56; // "VNAV"
// save writes the settings and mesh parameters as raw structs, so a change to either layout needs
// a new number; load then refuses the older files and NavGraph builds again.
constexpr std::uint32_t kSaveVersion = 2;

// Threads of builds that leave the count open; 0: the machine decides. Set at start-up.
int defaultBuildThreads = 0;

// Recast reports through a context object: its errors go to the engine log.
class BuildContext final : public rcContext {
public:
    // The argument turns Recast's logging on; without it doLog would not be called.
    BuildContext() : rcContext(true) {}

protected:
    // The text is taken by the length given, with a negative one treated as zero. Progress
    // messages are dropped; errors and warnings go on to the log.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        const std::string_view text(msg, static_cast<std::size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR)
            Log::error("navmesh build: {}", text);
        else if (category == RC_LOG_WARNING)
            Log::warning("navmesh build: {}", text);
    }
};

// Detour's objects come from its own allocator, so they must go back through its free functions,
// not through delete.
struct MeshDeleter {
    void operator()(dtNavMesh* m) const { dtFreeNavMesh(m); }
};
struct QueryDeleter {
    void operator()(dtNavMeshQuery* q) const { dtFreeNavMeshQuery(q); }
};

glm::vec3 toVec(const float* p) {
    return {p[0], p[1], p[2]};
}

// Convex hull in the xz plane (monotone chain), counter-clockwise, no repeated points.
std::vector<glm::vec2> hullXZ(std::vector<glm::vec2> pts) {
    // The monotone chain needs the points ordered by x, then by the second coordinate, which holds
    // z here. Sorting also puts equal points side by side, where their zero cross product removes
    // the repeats. The list must not be empty. An upright unit box gives eight points, four of
    // them repeats, and the hull comes out as (0,0), (1,0), (1,1), (0,1).
    std::sort(pts.begin(), pts.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<glm::vec2> h(pts.size() * 2);
    std::size_t k = 0;
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 1e-9f)
            --k;
        h[k++] = pts[i];
    }
    // Walks back from the last point but one, as the last already ends the first chain. Because t
    // is one more than that chain's length, the pops here cannot reach into it.
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 1e-9f)
            --k;
        h[k++] = pts[i];
    }
    // The second chain ends on the point the first began with, so the final entry is a repeat and
    // is dropped.
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

// Whether two convex polygons of the xz plane overlap (separating axis test); touching edges
// do not count as overlap.
bool convexOverlap(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
    // Projects both polygons on the normals of p's edges and looks for a gap. It covers p's edges
    // alone, so the caller runs it both ways; a gap found in either direction settles it.
    auto separated = [](const std::vector<glm::vec2>& p, const std::vector<glm::vec2>& q) {
        for (std::size_t i = 0; i < p.size(); ++i) {
            const glm::vec2 e = p[(i + 1) % p.size()] - p[i];
            const glm::vec2 axis{-e.y, e.x};
            float pmin = INFINITY, pmax = -INFINITY, qmin = INFINITY, qmax = -INFINITY;
            for (const glm::vec2& v : p) {
                const float d = glm::dot(axis, v);
                pmin = std::min(pmin, d);
                pmax = std::max(pmax, d);
            }
            for (const glm::vec2& v : q) {
                const float d = glm::dot(axis, v);
                qmin = std::min(qmin, d);
                qmax = std::max(qmax, d);
            }
            // The axis is not normalised, so projections grow with the edge's length and the
            // tolerance grows with them. Spans of 0 to 1 and 1 to 2 on a unit axis count as
            // separate, while 0 to 1 and 0.9 to 2 overlap.
            const float eps = 1e-5f * std::max(1.0f, glm::length(axis));
            if (pmax <= qmin + eps || qmax <= pmin + eps) return true;
        }
        return false;
    };
    // Fewer than three points enclose no area; a box with no width projects to a line and so
    // blocks nothing.
    if (a.size() < 3 || b.size() < 3) return false;
    return !separated(a, b) && !separated(b, a);
}

} // namespace

// Measured in three dimensions, so climbs count. Fewer than two corners give 0.
float NavPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

// Stops at the first bad value. The conditions are written as negated comparisons so that NaN,
// which fails every ordered comparison, is refused too. build runs this before dividing by the
// cell sizes, and load runs it on settings read from a file.
bool NavBuildSettings::validate() const {
    auto bad = [](const char* name, float value, const char* range) {
        Log::error("navmesh settings: {} = {} is out of range ({})", name, value, range);
        return false;
    };
    if (!(agentHeight > 0.0f)) return bad("agentHeight", agentHeight, "> 0");
    if (!(agentRadius >= 0.0f)) return bad("agentRadius", agentRadius, ">= 0");
    if (!(agentMaxClimb >= 0.0f)) return bad("agentMaxClimb", agentMaxClimb, ">= 0");
    if (!(agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f))
        return bad("agentMaxSlope", agentMaxSlope, "0 to 90");
    if (!(cellSize > 0.0f)) return bad("cellSize", cellSize, "> 0");
    if (!(cellHeight > 0.0f)) return bad("cellHeight", cellHeight, "> 0");
    if (!(maxEdgeLength >= 0.0f)) return bad("maxEdgeLength", maxEdgeLength, ">= 0");
    if (!(maxEdgeError >= 0.0f)) return bad("maxEdgeError", maxEdgeError, ">= 0");
    if (!(minRegionArea >= 0.0f)) return bad("minRegionArea", minRegionArea, ">= 0");
    if (!(mergeRegionArea >= 0.0f)) return bad("mergeRegionArea", mergeRegionArea, ">= 0");
    if (!(detailSampleDistance >= 1.0f))
        return bad("detailSampleDistance", detailSampleDistance, ">= 1");
    if (!(detailSampleMaxError >= 0.0f))
        return bad("detailSampleMaxError", detailSampleMaxError, ">= 0");
    if (!(buildThreads >= 0)) return bad("buildThreads", static_cast<float>(buildThreads), ">= 0");
    if (!(tileSize >= 16 && tileSize <= 1024))
        return bad("tileSize", static_cast<float>(tileSize), "16 to 1024");
    return true;
}

// Holds the Detour objects together with tables that share one dense polygon index: refs, region,
// blocked and area must stay equally long. query is declared after mesh so that it is destroyed
// first, since it points into the mesh.
struct NavMesh::Impl {
    NavBuildSettings settings;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    dtNavMeshParams params{};
    std::vector<std::vector<std::uint8_t>> tiles; // the baked tiles, kept for save()
    dtQueryFilter anyFilter;
    dtQueryFilter walkableFilter;
    // Polygons by a dense index: tile by tile, in the order of the mesh's tile slots.
    std::vector<dtPolyRef> refs;
    std::vector<int> tileBase;         // per tile slot: index of its first polygon, -1 if empty
    std::vector<int> region;           // per polygon: 0 blocked, else 1..regionCount
    std::vector<std::uint8_t> blocked; // per polygon
    std::vector<float> area;           // per polygon, square metres (xz)
    int regionCount = 0;
    int blockedCount = 0;

    Impl() {
        anyFilter.setIncludeFlags(kFlagExists);
        walkableFilter.setIncludeFlags(kFlagWalkable);
    }

    int polyCount() const { return static_cast<int>(refs.size()); }

    // The dense index of a reference of this mesh, or -1.
    int indexOf(std::uint64_t id) const {
        // References here are 32 bits wide. A larger id is refused, because the cast would shorten
        // it into what may be another polygon's reference.
        if (!mesh || id == 0 || id > 0xFFFFFFFFull) return -1;
        const auto ref = static_cast<dtPolyRef>(id);
        if (!mesh->isValidPolyRef(ref)) return -1;
        const unsigned it = mesh->decodePolyIdTile(ref);
        if (it >= tileBase.size() || tileBase[it] < 0) return -1;
        // A tile's polygons are numbered without gaps from its base: polygon 3 of a tile whose
        // base is 40 has index 43.
        return tileBase[it] + static_cast<int>(mesh->decodePolyIdPoly(ref));
    }
    void polyAt(int i, const dtMeshTile*& tile, const dtPoly*& poly) const {
        // Detour's unchecked lookup does here because refs holds just references taken from this
        // mesh. The caller must keep i within 0 and polyCount() - 1.
        mesh->getTileAndPolyByRefUnsafe(refs[static_cast<std::size_t>(i)], &tile, &poly);
    }
    static glm::vec3 vertex(const dtMeshTile* tile, const dtPoly* poly, int j) {
        return toVec(&tile->verts[poly->verts[j] * 3]);
    }

    // The shared last step of build and load. It appends to refs without clearing it, so reset
    // must have run before. The callers set the settings themselves, as setBlockers reads them
    // later. On the failures handled here it resets again and leaves an empty mesh.
    bool attach(const dtNavMeshParams& meshParams, std::vector<std::vector<std::uint8_t>> blobs) {
        mesh.reset(dtAllocNavMesh());
        if (dtStatusFailed(mesh->init(&meshParams))) {
            Log::error("navmesh: bad mesh parameters ({} tiles)", meshParams.maxTiles);
            reset();
            return false;
        }
        for (const std::vector<std::uint8_t>& blob : blobs) {
            // Detour frees the tile data itself, so it gets its own copy.
            auto* copy =
                static_cast<unsigned char*>(dtAlloc(static_cast<int>(blob.size()), DT_ALLOC_PERM));
            std::memcpy(copy, blob.data(), blob.size());
            if (dtStatusFailed(mesh->addTile(copy, static_cast<int>(blob.size()), DT_TILE_FREE_DATA,
                                             0, nullptr))) {
                // The flag passes ownership to Detour only when the tile is added; after a refusal
                // the copy still belongs to this function and must be freed here.
                dtFree(copy);
                Log::error("navmesh: the baked data holds a damaged tile");
                reset();
                return false;
            }
        }
        query.reset(dtAllocNavMeshQuery());
        if (dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
            Log::error("navmesh: the query could not be set up");
            reset();
            return false;
        }
        params = meshParams;
        tiles = std::move(blobs);
        // Detour's public getTile is the const one, and its other overload is private, so the mesh
        // has to be reached through a const reference.
        const dtNavMesh& constMesh = *mesh;
        tileBase.assign(static_cast<std::size_t>(constMesh.getMaxTiles()), -1);
        for (int t = 0; t < constMesh.getMaxTiles(); ++t) {
            const dtMeshTile* tile = constMesh.getTile(t);
            if (!tile || !tile->header) continue;
            // Taken before the tile's polygons are added: if the first tile holds 40, the second
            // starts at 40. Slots without a tile keep -1, which indexOf checks.
            tileBase[static_cast<std::size_t>(t)] = polyCount();
            const dtPolyRef base = constMesh.getPolyRefBase(tile);
            // The polygon's number sits in the lowest bits of a reference, which are zero in the
            // tile's base, so the two can be joined with an or.
            for (int p = 0; p < tile->header->polyCount; ++p)
                refs.push_back(base | static_cast<dtPolyRef>(p));
        }
        const int n = polyCount();
        blocked.assign(static_cast<std::size_t>(n), 0);
        area.assign(static_cast<std::size_t>(n), 0.0f);
        for (int i = 0; i < n; ++i) {
            const dtMeshTile* tile;
            const dtPoly* p;
            polyAt(i, tile, p);
            float a = 0.0f;
            const glm::vec3 v0 = vertex(tile, p, 0);
            for (int j = 2; j < p->vertCount; ++j) {
                const glm::vec3 v1 = vertex(tile, p, j - 1), v2 = vertex(tile, p, j);
                // Half the cross product of two edges, for each triangle of a fan from vertex 0.
                // Corners (0,0), (2,0) and (2,3) give |2*3 - 2*0| / 2 = 3. The absolute value
                // makes the winding irrelevant. randomPoint repeats this formula and the two must
                // agree.
                a += std::abs((v1.x - v0.x) * (v2.z - v0.z) - (v2.x - v0.x) * (v1.z - v0.z)) * 0.5f;
            }
            area[static_cast<std::size_t>(i)] = a;
        }
        blockedCount = 0;
        computeRegions();
        return true;
    }

    // The query goes before the mesh it points to. The settings are kept; build and load replace
    // them.
    void reset() {
        query.reset();
        mesh.reset();
        params = {};
        tiles.clear();
        refs.clear();
        tileBase.clear();
        region.clear();
        blocked.clear();
        area.clear();
        regionCount = 0;
        blockedCount = 0;
    }

    bool walkable(int i) const {
        const dtMeshTile* tile;
        const dtPoly* p;
        polyAt(i, tile, p);
        return p->getType() == DT_POLYTYPE_GROUND && !blocked[static_cast<std::size_t>(i)];
    }

    // Flood fill from each polygon that has no region yet, so ids run from 1 and 0 is left for
    // polygons that can't be walked. In a row of five with the third blocked, the regions are 1,
    // 1, 0, 2, 2. It reads blocked, so it has to run again after each change to that table.
    void computeRegions() {
        const int n = polyCount();
        region.assign(static_cast<std::size_t>(n), 0);
        regionCount = 0;
        std::vector<int> stack;
        for (int seed = 0; seed < n; ++seed) {
            if (region[static_cast<std::size_t>(seed)] != 0 || !walkable(seed)) continue;
            const int id = ++regionCount;
            region[static_cast<std::size_t>(seed)] = id;
            stack.push_back(seed);
            while (!stack.empty()) {
                const int i = stack.back();
                stack.pop_back();
                const dtMeshTile* tile;
                const dtPoly* p;
                polyAt(i, tile, p);
                for (unsigned l = p->firstLink; l != DT_NULL_LINK; l = tile->links[l].next) {
                    const int j = indexOf(tile->links[l].ref);
                    if (j < 0 || region[static_cast<std::size_t>(j)] != 0 || !walkable(j)) continue;
                    // Marked when pushed, not when popped, so a polygon reached from several
                    // neighbours enters the stack once.
                    region[static_cast<std::size_t>(j)] = id;
                    stack.push_back(j);
                }
            }
        }
    }

    // Whether a box covers polygon i: their xz footprints overlap and the box reaches the
    // space an agent standing on the polygon takes up.
    bool covers(float boxMinY, float boxMaxY, const std::vector<glm::vec2>& footprint,
                int i) const {
        const dtMeshTile* tile;
        const dtPoly* p;
        polyAt(i, tile, p);
        std::vector<glm::vec2> poly;
        float ymin = INFINITY, ymax = -INFINITY;
        for (int j = 0; j < p->vertCount; ++j) {
            const glm::vec3 v = vertex(tile, p, j);
            poly.push_back({v.x, v.z});
            ymin = std::min(ymin, v.y);
            ymax = std::max(ymax, v.y);
        }
        // The slack of one cell makes up for floor heights being rounded to voxels. With a climb
        // of 0.4, a cell height of 0.2 and an agent height of 2, a level floor at 0 is covered by
        // a box whose top is at -0.6 or higher and whose bottom is at 2 or lower.
        const float below = settings.agentMaxClimb + settings.cellHeight;
        if (boxMaxY < ymin - below || boxMinY > ymax + settings.agentHeight) return false;
        // Detour polygons wind clockwise seen from above; the test does not mind.
        return convexOverlap(poly, footprint);
    }
};

namespace {

// The Recast pipeline for one tile: triangles in, Detour tile data out (empty when the tile
// holds no walkable surface). False (logged) on failure.
bool buildTile(rcContext& ctx, const rcConfig& cfg, const NavBuildSettings& s, int tx, int ty,
               const std::vector<float>& verts, const std::vector<int>& tris,
               const std::vector<unsigned char>& areas, std::vector<std::uint8_t>& out) {
    // An empty result together with true means a tile without floor, which build leaves out; false
    // is kept for steps that failed.
    out.clear();
    // Ties the intermediate results to the scope, so the many early returns below free them.
    struct Owned {
        rcHeightfield* solid = rcAllocHeightfield();
        rcCompactHeightfield* chf = rcAllocCompactHeightfield();
        rcContourSet* cset = rcAllocContourSet();
        rcPolyMesh* pmesh = rcAllocPolyMesh();
        rcPolyMeshDetail* dmesh = rcAllocPolyMeshDetail();
        ~Owned() {
            rcFreeHeightField(solid);
            rcFreeCompactHeightfield(chf);
            rcFreeContourSet(cset);
            rcFreePolyMesh(pmesh);
            rcFreePolyMeshDetail(dmesh);
        }
    } o;
    auto fail = [tx, ty](const char* step) {
        Log::error("navmesh build: {} failed in tile {},{}", step, tx, ty);
        return false;
    };
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(areas.size());
    if (!rcCreateHeightfield(&ctx, *o.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return fail("heightfield");
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris,
                              *o.solid, cfg.walkableClimb))
        return fail("rasterisation");
    // The filters work on the solid field and must run before it is compacted, because the compact
    // field keeps just the walkable spans. The first makes low steps walkable, such as kerbs and
    // stairs; the next two take away ledges and places without headroom, including any the first
    // has added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *o.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *o.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.solid, *o.chf))
        return fail("compact heightfield");
    if (o.chf->spanCount == 0) return true;
    // Shrinks the floor by the agent's radius before regions are formed, so that paths can treat
    // the agent as a point and still keep clear of walls.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *o.chf)) return fail("erosion");
    // Watershed needs the distance field built first; the other two do without. The layer
    // partition takes no merge size, so mergeRegionArea has no effect on it.
    switch (s.partition) {
    case NavPartition::Watershed:
        if (!rcBuildDistanceField(&ctx, *o.chf)) return fail("distance field");
        if (!rcBuildRegions(&ctx, *o.chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
            return fail("regions");
        break;
    case NavPartition::Layers:
        if (!rcBuildLayerRegions(&ctx, *o.chf, cfg.borderSize, cfg.minRegionArea))
            return fail("regions");
        break;
    case NavPartition::Monotone:
        if (!rcBuildRegionsMonotone(&ctx, *o.chf, cfg.borderSize, cfg.minRegionArea,
                                    cfg.mergeRegionArea))
            return fail("regions");
        break;
    }
    if (!rcBuildContours(&ctx, *o.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *o.cset))
        return fail("contours");
    if (o.cset->nconts == 0) return true;
    if (!rcBuildPolyMesh(&ctx, *o.cset, cfg.maxVertsPerPoly, *o.pmesh)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *o.pmesh, *o.chf, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *o.dmesh))
        return fail("detail mesh");
    if (o.pmesh->npolys == 0) return true;
    // Vertices are indexed with 16 bits and the highest value is reserved, so a tile with this
    // many cannot be stored. Checking here names the cause, where dtCreateNavMeshData would just
    // return false.
    if (o.pmesh->nverts >= 0xFFFF) return fail("vertex count");
    for (int i = 0; i < o.pmesh->npolys; ++i) {
        o.pmesh->flags[i] =
            o.pmesh->areas[i] == RC_WALKABLE_AREA ? kFlagExists | kFlagWalkable : kFlagExists;
        // The flags already say what can be walked on. With one area number for every polygon,
        // searches weigh ground by its length alone.
        o.pmesh->areas[i] = 0;
    }
    dtNavMeshCreateParams params{};
    params.verts = o.pmesh->verts;
    params.vertCount = o.pmesh->nverts;
    params.polys = o.pmesh->polys;
    params.polyAreas = o.pmesh->areas;
    params.polyFlags = o.pmesh->flags;
    params.polyCount = o.pmesh->npolys;
    params.nvp = o.pmesh->nvp;
    params.detailMeshes = o.dmesh->meshes;
    params.detailVerts = o.dmesh->verts;
    params.detailVertsCount = o.dmesh->nverts;
    params.detailTris = o.dmesh->tris;
    params.detailTriCount = o.dmesh->ntris;
    // These three are in metres, unlike the voxel counts of the same names in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.tileX = tx;
    params.tileY = ty;
    params.tileLayer = 0;
    // The bounds come from the polygon mesh, not from cfg: the contour step has already taken the
    // border off them. They must meet the neighbouring tile's bounds for Detour to link polygons
    // across the edge.
    rcVcopy(params.bmin, o.pmesh->bmin);
    rcVcopy(params.bmax, o.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) return fail("navmesh data");
    // The data is copied out so that its Detour allocation can be released at once; attach makes a
    // Detour-owned copy again.
    out.assign(navData, navData + navDataSize);
    dtFree(navData);
    return true;
}

} // namespace

// The special members are defined here because Impl is complete only in this file. A mesh that has
// been moved from has no Impl, so its other methods must not be called until something is assigned
// to it.
NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

// A negative count becomes 0, which leaves the choice to the machine. The value is a plain int
// read by build, so it must not be set while another thread builds.
void NavMesh::setDefaultBuildThreads(int threads) {
    defaultBuildThreads = std::max(threads, 0);
}

bool NavMesh::build(const NavInputGeometry& geometry, const NavBuildSettings& s) {
    Impl& m = *impl_;
    // The old mesh goes first, so a build that fails at any of the checks below leaves an empty
    // mesh rather than the previous one.
    m.reset();
    m.settings = s;
    if (!s.validate()) return false;
    if (geometry.indices.size() != geometry.areas.size() * 3) {
        Log::error("navmesh build: {} indices for {} triangle areas", geometry.indices.size(),
                   geometry.areas.size());
        return false;
    }

    // Triangles that stay (not inside an exclusion box), with their Recast areas.
    std::vector<glm::vec3> tri;
    std::vector<unsigned char> triArea;
    // A triangle's slope is compared through the upward part of its unit normal. With a limit of
    // 45 degrees the bound is about 0.707; a triangle sloping 60 degrees has 0.5 and is not floor.
    const float minUp = std::cos(glm::radians(s.agentMaxSlope));
    for (std::size_t t = 0; t < geometry.areas.size(); ++t) {
        glm::vec3 v[3];
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t index = geometry.indices[t * 3 + static_cast<std::size_t>(k)];
            if (index >= geometry.vertices.size()) {
                Log::error("navmesh build: triangle {} uses vertex {} of {}", t, index,
                           geometry.vertices.size());
                return false;
            }
            v[k] = geometry.vertices[index];
        }
        // A triangle is dropped when one box holds all three of its corners. One that reaches out
        // of the box stays whole.
        const bool excluded = std::any_of(
            geometry.exclusions.begin(), geometry.exclusions.end(), [&](const NavBox& b) {
                return b.contains(v[0]) && b.contains(v[1]) && b.contains(v[2]);
            });
        if (excluded) continue;
        const glm::vec3 n = glm::cross(v[1] - v[0], v[2] - v[0]);
        const float len = glm::length(n);
        // The length is twice the triangle's area and is divided by next. The negated test also
        // drops a triangle whose coordinates are NaN.
        if (!(len > 1e-12f)) continue; // degenerate
        // Either winding counts: mesh colliders do not agree on one.
        const bool flat = std::abs(n.y) / len >= minUp;
        // Steep triangles and those not meant as floor stay in the input with the null area: they
        // still fill voxels, and so act as walls and take headroom from the floor below.
        triArea.push_back(geometry.areas[t] == NavArea::Walkable && flat ? RC_WALKABLE_AREA
                                                                         : RC_NULL_AREA);
        tri.insert(tri.end(), v, v + 3);
    }
    if (triArea.empty()) {
        Log::error("navmesh build: no input triangles");
        return false;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Height and radius are rounded up and the climb down, so the voxel agent is not smaller or
    // nimbler than the real one. With cells 0.25 high, a height of 1.8 is 7.2 cells and becomes 8,
    // while a climb of 0.4 is 1.6 cells and becomes 1.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    // Areas are given in square metres but counted in cells: 2 square metres with cells of 0.5 are
    // 8 cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    cfg.tileSize = s.tileSize;
    // The border lets a tile see its neighbours' geometry, so erosion doesn't treat the tile's
    // edge as a wall and the floors on both sides meet. A tile of 64 cells with a radius of 2 has
    // a border of 5 and a grid 74 cells wide.
    cfg.borderSize = cfg.walkableRadius + 3;
    cfg.width = cfg.height = cfg.tileSize + cfg.borderSize * 2;
    float bmin[3], bmax[3];
    rcCalcBounds(&tri[0].x, static_cast<int>(tri.size()), bmin, bmax);
    bmax[1] += s.agentHeight; // room above the highest floor for an agent to stand
    // The tile count in doubles first: a large walkable area overflows int in cells (the grid
    // size) and in tiles (their product).
    constexpr double kMaxTiles = 1 << 14;
    const double tileWorldSize = static_cast<double>(cfg.tileSize) * cfg.cs;
    const double tilesX = std::ceil((static_cast<double>(bmax[0]) - bmin[0]) / tileWorldSize);
    const double tilesZ = std::ceil((static_cast<double>(bmax[2]) - bmin[2]) / tileWorldSize);
    // Written as a negated comparison so that bounds which give NaN are refused too, before
    // anything is converted to int.
    if (!(tilesX * tilesZ <= kMaxTiles)) {
        Log::error("navmesh build: {} x {} tiles is too many (at most {}); raise tileSize or "
                   "cellSize",
                   tilesX, tilesZ, kMaxTiles);
        return false;
    }
    int gw = 0, gh = 0;
    rcCalcGridSize(bmin, bmax, cfg.cs, &gw, &gh);
    // Rounds up to whole tiles: 130 cells with tiles of 64 give (130 + 63) / 64 = 3.
    const int tw = (gw + cfg.tileSize - 1) / cfg.tileSize;
    const int th = (gh + cfg.tileSize - 1) / cfg.tileSize;
    int tileBits = 0;
    // Finds the smallest power of two that holds the tiles: 3 x 3 tiles are 9, which need 4 bits,
    // or 16 slots.
    while ((1 << tileBits) < tw * th)
        ++tileBits;
    if (tileBits > 14) {
        Log::error("navmesh build: {} x {} tiles is too many; raise tileSize or cellSize", tw, th);
        return false;
    }
    dtNavMeshParams meshParams{};
    rcVcopy(meshParams.orig, bmin);
    meshParams.tileWidth = meshParams.tileHeight = static_cast<float>(cfg.tileSize) * cfg.cs;
    meshParams.maxTiles = 1 << tileBits;
    // Tile and polygon numbers share 22 bits of a 32-bit reference; the ten left are the fewest
    // Detour accepts for its salt. With 4 tile bits, a tile may have 2^18 = 262144 polygons.
    meshParams.maxPolys = 1 << (22 - tileBits);

    // Each tile gets the triangles whose bounds reach into it (with its border).
    const float tileWorld = meshParams.tileWidth;
    const float border = static_cast<float>(cfg.borderSize) * cfg.cs;
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(tw * th));
    for (std::size_t t = 0; t < triArea.size(); ++t) {
        const glm::vec3 lo = glm::min(glm::min(tri[t * 3], tri[t * 3 + 1]), tri[t * 3 + 2]);
        const glm::vec3 hi = glm::max(glm::max(tri[t * 3], tri[t * 3 + 1]), tri[t * 3 + 2]);
        // Clamped because the border reaches past the outer tiles. With tiles of 10 m and a border
        // of 1 m, a triangle from x 9.5 to 10.5 is widened to 8.5 to 11.5 and goes to tiles 0 and
        // 1.
        auto cell = [&](float v, float origin, int count) {
            return std::clamp(static_cast<int>(std::floor((v - origin) / tileWorld)), 0, count - 1);
        };
        const int x0 = cell(lo.x - border, bmin[0], tw), x1 = cell(hi.x + border, bmin[0], tw);
        const int z0 = cell(lo.z - border, bmin[2], th), z1 = cell(hi.z + border, bmin[2], th);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                buckets[static_cast<std::size_t>(z * tw + x)].push_back(static_cast<int>(t));
    }

    // Tiles are independent: worker threads take them in turn, each with its own context.
    std::vector<std::vector<std::uint8_t>> slots(buckets.size());
    // Handing out tile numbers through one counter gives each tile to a single worker, which
    // writes to that tile's slot alone. No lock is needed, and the order of the tiles doesn't
    // depend on which thread finishes first.
    std::atomic<std::size_t> nextTile{0};
    std::atomic<bool> failed{false};
    auto work = [&] {
        BuildContext ctx;
        std::vector<float> verts;
        std::vector<int> tris;
        std::vector<unsigned char> areas;
        // Once a tile fails, workers stop taking new ones but finish the one in hand.
        for (std::size_t k = nextTile++; k < buckets.size() && !failed; k = nextTile++) {
            const std::vector<int>& bucket = buckets[k];
            if (bucket.empty()) continue;
            const int tx = static_cast<int>(k) % tw, ty = static_cast<int>(k) / tw;
            verts.clear();
            tris.clear();
            areas.clear();
            for (int t : bucket) {
                for (int c = 0; c < 3; ++c) {
                    // Triangles don't share vertices here, so the index is just the number of
                    // vertices written so far.
                    tris.push_back(static_cast<int>(verts.size() / 3));
                    const glm::vec3& v = tri[static_cast<std::size_t>(t * 3 + c)];
                    verts.insert(verts.end(), {v.x, v.y, v.z});
                }
                areas.push_back(triArea[static_cast<std::size_t>(t)]);
            }
            rcConfig tc = cfg;
            rcVcopy(tc.bmin, bmin);
            rcVcopy(tc.bmax, bmax);
            // Widens x and z by the border and keeps the full height of the input. With tiles of
            // 10 m, a border of 1 m and an origin of 0, tile 1 spans 9 to 21.
            tc.bmin[0] = bmin[0] + static_cast<float>(tx) * tileWorld - border;
            tc.bmin[2] = bmin[2] + static_cast<float>(ty) * tileWorld - border;
            tc.bmax[0] = bmin[0] + static_cast<float>(tx + 1) * tileWorld + border;
            tc.bmax[2] = bmin[2] + static_cast<float>(ty + 1) * tileWorld + border;
            if (!buildTile(ctx, tc, s, tx, ty, verts, tris, areas, slots[k])) failed = true;
        }
    };
    // The standard allows this call to return 0 when the number is unknown, hence the floor of
    // one. The build's own count goes before the default, and without either at most eight threads
    // are used. There are never more threads than tiles: 16 hardware threads and 5 tiles give 5.
    const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
    const int asked = s.buildThreads > 0 ? s.buildThreads : defaultBuildThreads;
    const unsigned threads =
        std::min<unsigned>(asked > 0 ? static_cast<unsigned>(asked) : std::min(hardware, 8u),
                           static_cast<unsigned>(buckets.size()));
    // An exception out of a worker (memory running out in a huge tile) would end the program;
    // it fails the build instead.
    auto guardedWork = [&] {
        try {
            work();
        } catch (const std::exception& e) {
            Log::error("navmesh build: {}", e.what());
            failed = true;
        }
    };
    {
        // The calling thread works as well, so the pool starts one fewer. Leaving this block joins
        // the threads, which must happen before failed and the slots are read below.
        std::vector<std::jthread> pool;
        for (unsigned i = 1; i < threads; ++i)
            pool.emplace_back(guardedWork);
        guardedWork();
    }
    if (failed) return false;
    std::vector<std::vector<std::uint8_t>> blobs;
    // Tiles without floor are left out. Their place in the list carries no meaning, because a
    // tile's data records its own coordinates.
    for (auto& slot : slots)
        if (!slot.empty()) blobs.push_back(std::move(slot));
    if (blobs.empty()) {
        Log::error("navmesh build: no walkable surface in the input");
        return false;
    }
    return m.attach(meshParams, std::move(blobs));
}

void NavMesh::clear() {
    impl_->reset();
}

bool NavMesh::empty() const {
    return impl_->refs.empty();
}

int NavMesh::polygonCount() const {
    return impl_->polyCount();
}

const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}

std::vector<std::uint8_t> NavMesh::save() const {
    const Impl& m = *impl_;
    // An empty mesh saves as no bytes, which load refuses. The tiles written are the baked ones:
    // setBlockers changes flags in Detour's copies, so the cuts are not saved.
    if (m.tiles.empty()) return {};
    // Magic, version, the settings it was built with, the mesh parameters, the tile count;
    // then each tile as its size and its bytes.
    std::size_t total = sizeof kSaveMagic + sizeof kSaveVersion + sizeof m.settings +
                        sizeof m.params + sizeof(std::uint32_t);
    for (const auto& t : m.tiles)
        total += sizeof(std::uint64_t) + t.size();
    std::vector<std::uint8_t> out(total);
    std::size_t at = 0;
    // The calls to this must keep the order in which load takes the parts. Structs and numbers are
    // copied as they lie in memory, so the data suits builds with the same layout and byte order.
    auto put = [&](const void* p, std::size_t n) {
        std::memcpy(out.data() + at, p, n);
        at += n;
    };
    const auto count = static_cast<std::uint32_t>(m.tiles.size());
    put(&kSaveMagic, sizeof kSaveMagic);
    put(&kSaveVersion, sizeof kSaveVersion);
    put(&m.settings, sizeof m.settings);
    put(&m.params, sizeof m.params);
    put(&count, sizeof count);
    for (const auto& t : m.tiles) {
        const auto size = static_cast<std::uint64_t>(t.size());
        put(&size, sizeof size);
        put(t.data(), t.size());
    }
    return out;
}

bool NavMesh::load(std::span<const std::uint8_t> bytes) {
    Impl& m = *impl_;
    // The current mesh is dropped before the data is checked, so a refused load leaves an empty
    // mesh, which NavGraph then builds anew.
    m.reset();
    std::size_t at = 0;
    auto take = [&](void* p, std::size_t n) {
        // The position never passes the end, so this subtraction cannot wrap. A failed take copies
        // nothing.
        if (bytes.size() - at < n) return false;
        std::memcpy(p, bytes.data() + at, n);
        at += n;
        return true;
    };
    auto refuse = [&](const char* why) {
        Log::error("navmesh load: {} ({} bytes)", why, bytes.size());
        m.reset();
        return false;
    };
    std::uint32_t magic = 0, version = 0, count = 0;
    NavBuildSettings settings;
    dtNavMeshParams params{};
    if (!take(&magic, sizeof magic) || !take(&version, sizeof version) || magic != kSaveMagic ||
        version != kSaveVersion)
        return refuse("not a baked navmesh of this version");
    if (!take(&settings, sizeof settings) || !take(&params, sizeof params) ||
        !take(&count, sizeof count))
        return refuse("cut short in the header");
    if (!settings.validate()) return refuse("bad settings");
    // The limit comes from the same data, so this checks that the two agree; a mesh also needs at
    // least one tile, as save writes nothing for an empty one.
    if (count == 0 || params.maxTiles <= 0 || static_cast<int>(count) > params.maxTiles)
        return refuse("bad tile count");
    std::vector<std::vector<std::uint8_t>> blobs;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint64_t size = 0;
        // The size is compared with what is left instead of being added to the position, since a
        // huge value could wrap the sum and pass.
        if (!take(&size, sizeof size) || size == 0 || size > bytes.size() - at)
            return refuse("cut short in a tile");
        blobs.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                           bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
    }
    if (at != bytes.size()) return refuse("trailing bytes");
    // attach leaves the settings alone, and setBlockers needs the climb, height and cell height
    // the tiles were built with.
    m.settings = settings;
    return m.attach(params, std::move(blobs));
}

// Searches blocked polygons as well, so the node tells what really lies nearest, and isWalkable or
// regionOf then says whether it is open. Detour reports success with a zero reference when nothing
// is inside the extent, so both are checked.
NavNode NavMesh::nearestNode(const glm::vec3& p, const glm::vec3& extent) const {
    const Impl& m = *impl_;
    if (!m.query) return {};
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(m.query->findNearestPoly(&p.x, &extent.x, &m.anyFilter, &ref, pt)) || !ref)
        return {};
    return {ref, toVec(pt)};
}

// Unlike nearestNode it passes over blocked polygons, so beside a cut the answer is the closest
// open floor within the extent.
std::optional<glm::vec3> NavMesh::nearestPoint(const glm::vec3& p, const glm::vec3& extent) const {
    const Impl& m = *impl_;
    if (!m.query) return std::nullopt;
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(m.query->findNearestPoly(&p.x, &extent.x, &m.walkableFilter, &ref, pt)) ||
        !ref)
        return std::nullopt;
    return toVec(pt);
}

bool NavMesh::isWalkable(const NavNode& node) const {
    return regionOf(node) != 0;
}

// Gives 0 for a node that isn't in this mesh as well as for a blocked one, so callers can treat
// both as not walkable.
int NavMesh::regionOf(const NavNode& node) const {
    const int i = impl_->indexOf(node.id);
    return i < 0 ? 0 : impl_->region[static_cast<std::size_t>(i)];
}

int NavMesh::regionCount() const {
    return impl_->regionCount;
}

bool NavMesh::isPathPossible(const NavNode& a, const NavNode& b) const {
    const int ra = regionOf(a);
    // The test against 0 is needed: two blocked or unknown nodes both have region 0 and would
    // otherwise seem connected. No search is run, as the regions already hold the answer.
    return ra != 0 && ra == regionOf(b);
}

std::optional<glm::vec3> NavMesh::randomPoint(Random& random, int region) const {
    const Impl& m = *impl_;
    float total = 0.0f;
    for (int i = 0; i < m.polyCount(); ++i) {
        const int r = m.region[static_cast<std::size_t>(i)];
        if (r != 0 && (region == 0 || r == region)) total += m.area[static_cast<std::size_t>(i)];
    }
    if (!(total > 0.0f)) return std::nullopt;
    // A polygon by area, then a triangle of its fan by area, then a point of the triangle.
    float pick = random.range(0.0f, total);
    for (int i = 0; i < m.polyCount(); ++i) {
        const int r = m.region[static_cast<std::size_t>(i)];
        if (r == 0 || (region != 0 && r != region)) continue;
        const float a = m.area[static_cast<std::size_t>(i)];
        // Walks through the areas until the pick falls inside one: with areas 2, 3 and 5 a pick of
        // 4 passes the first, leaving 2, and lands in the second. The last polygon is taken
        // without this test, since rounding may leave a little over.
        if (pick > a && i + 1 < m.polyCount()) {
            pick -= a;
            continue;
        }
        const dtMeshTile* tile;
        const dtPoly* poly;
        m.polyAt(i, tile, poly);
        const dtPoly& p = *poly;
        const glm::vec3 v0 = Impl::vertex(tile, poly, 0);
        float triPick = random.range(0.0f, a);
        glm::vec3 v1{}, v2{};
        for (int j = 2; j < p.vertCount; ++j) {
            v1 = Impl::vertex(tile, poly, j - 1);
            v2 = Impl::vertex(tile, poly, j);
            const float ta =
                std::abs((v1.x - v0.x) * (v2.z - v0.z) - (v2.x - v0.x) * (v1.z - v0.z)) * 0.5f;
            // If rounding lets the pick run past the last triangle, the loop ends with v1 and v2
            // still holding that triangle, which is then used.
            if (triPick <= ta) break;
            triPick -= ta;
        }
        float u = random.value(), w = random.value();
        // The two numbers fill a parallelogram, half of which lies outside the triangle. Folding
        // that half back keeps the points evenly spread: 0.8 and 0.7 become 0.2 and 0.3.
        if (u + w > 1.0f) {
            u = 1.0f - u;
            w = 1.0f - w;
        }
        glm::vec3 point = v0 + u * (v1 - v0) + w * (v2 - v0);
        // The polygon is a coarse, flat approximation; the height is taken from the detail mesh
        // where that works and stays on the fan triangle otherwise.
        float h = point.y;
        if (dtStatusSucceed(
                m.query->getPolyHeight(m.refs[static_cast<std::size_t>(i)], &point.x, &h)))
            point.y = h;
        return point;
    }
    return std::nullopt;
}

NavPath NavMesh::findPath(const glm::vec3& from, const glm::vec3& to,
                          const glm::vec3& extent) const {
    const Impl& m = *impl_;
    NavPath path;
    if (!m.query) return path;
    dtPolyRef startRef = 0, endRef = 0;
    float startPt[3], endPt[3];
    // Both ends snap to open floor within the extent, so an agent standing on a blocked polygon
    // can still get a path off it. The references start at 0, so a failed lookup shows in the test
    // below without reading the status.
    m.query->findNearestPoly(&from.x, &extent.x, &m.walkableFilter, &startRef, startPt);
    m.query->findNearestPoly(&to.x, &extent.x, &m.walkableFilter, &endRef, endPt);
    if (!startRef || !endRef) return path;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status = m.query->findPath(startRef, endRef, startPt, endPt, &m.walkableFilter,
                                              polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return path;
    // Partial covers a goal that cannot be reached, a search that ran out of nodes and a corridor
    // cut off at kMaxPathPolys. In these cases the polygons lead towards the goal but do not end
    // at it.
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    float target[3];
    dtVcopy(target, endPt);
    // The corners must end on the corridor's last polygon, so the goal is moved to the point of it
    // closest to the one asked for.
    if (partial) m.query->closestPointOnPoly(polys[count - 1], endPt, target, nullptr);
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(m.query->findStraightPath(startPt, target, polys, count, corners, nullptr,
                                                 nullptr, &cornerCount, kMaxCorners, 0)) ||
        cornerCount == 0)
        return path;
    // Set only when there are corners; the earlier returns hand back the path as it was
    // constructed.
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(toVec(&corners[i * 3]));
    return path;
}

void NavMesh::setBlockers(std::span<const NavBox> boxes) {
    Impl& m = *impl_;
    if (m.refs.empty()) return;
    const int n = m.polyCount();
    // The boxes are the complete new set, not an addition: polygons the earlier ones blocked are
    // open again unless covered anew, and an empty span opens the whole mesh.
    std::fill(m.blocked.begin(), m.blocked.end(), 0);
    std::vector<dtPolyRef> found(static_cast<std::size_t>(n));
    for (const NavBox& box : boxes) {
        if (box.isEmpty()) continue;
        glm::vec3 c[8];
        box.corners(c);
        // These bounds serve the rough query and the height test. For a turned box they are wider
        // than the box itself, so the footprint's hull decides which polygons it really covers.
        glm::vec3 lo = c[0], hi = c[0];
        std::vector<glm::vec2> pts;
        for (const glm::vec3& v : c) {
            lo = glm::min(lo, v);
            hi = glm::max(hi, v);
            pts.push_back({v.x, v.z});
        }
        const std::vector<glm::vec2> footprint = hullXZ(std::move(pts));
        // Polygons stand below the box by up to a step and above it by an agent's height.
        const glm::vec3 center =
            (lo + hi) * 0.5f +
            glm::vec3(0, (m.settings.agentMaxClimb - m.settings.agentHeight) * 0.5f, 0);
        // Works out to the box's height range extended down by the agent's height and up by the
        // climb, plus a cell each way. For a box from 0 to 2 with a height of 2, a climb of 0.4
        // and a cell of 0.2, the centre is at 0.2 and the half height is 2.4, so the query spans
        // -2.2 to 2.6.
        const glm::vec3 half =
            (hi - lo) * 0.5f +
            glm::vec3(0,
                      (m.settings.agentMaxClimb + m.settings.agentHeight) * 0.5f +
                          m.settings.cellHeight,
                      0);
        int count = 0;
        // The query compares bounds and may return polygons the box misses, so covers checks each
        // one. The buffer has room for every polygon of the mesh, so the result cannot be cut
        // short.
        m.query->queryPolygons(&center.x, &half.x, &m.anyFilter, found.data(), &count, n);
        for (int k = 0; k < count; ++k) {
            const int i = m.indexOf(found[static_cast<std::size_t>(k)]);
            if (i >= 0 && m.covers(lo.y, hi.y, footprint, i))
                m.blocked[static_cast<std::size_t>(i)] = 1;
        }
    }
    m.blockedCount = 0;
    for (int i = 0; i < n; ++i) {
        const bool isBlocked = m.blocked[static_cast<std::size_t>(i)] != 0;
        m.blockedCount += isBlocked ? 1 : 0;
        // The table and Detour's flags must say the same: regions are computed from the table,
        // while path searches read the flags. If they differed, isPathPossible and findPath would
        // contradict each other.
        const unsigned short flags = isBlocked ? kFlagExists : kFlagExists | kFlagWalkable;
        const dtMeshTile* tile;
        const dtPoly* poly;
        m.polyAt(i, tile, poly);
        if (poly->flags != flags) m.mesh->setPolyFlags(m.refs[static_cast<std::size_t>(i)], flags);
    }
    // Blocking may split a region and opening may join two, so the ids are numbered afresh. A
    // region number kept from before this call may mean another area now.
    m.computeRegions();
}

int NavMesh::blockedPolygonCount() const {
    return impl_->blockedCount;
}

std::vector<NavDebugLine> NavMesh::debugLines() const {
    const Impl& m = *impl_;
    std::vector<NavDebugLine> lines;
    for (int i = 0; i < m.polyCount(); ++i) {
        const dtMeshTile* tile;
        const dtPoly* p;
        m.polyAt(i, tile, p);
        const bool isBlocked = m.blocked[static_cast<std::size_t>(i)] != 0;
        for (int j = 0; j < p->vertCount; ++j) {
            // The polygon across edge j, if any (inside the tile or in the next one).
            int across = -1;
            // Detour keeps neighbours as a linked list for the polygon, not per edge, so the list
            // is searched for edge j. An edge without a link stays at -1 and is drawn as a
            // boundary.
            for (unsigned l = p->firstLink; l != DT_NULL_LINK; l = tile->links[l].next)
                if (tile->links[l].edge == j) across = m.indexOf(tile->links[l].ref);
            // Shared edges are drawn once, from the polygon with the lower index.
            if (across >= 0 && across < i) continue;
            NavDebugLine line;
            line.a = Impl::vertex(tile, p, j);
            line.b = Impl::vertex(tile, p, (j + 1) % p->vertCount);
            // The kind follows the polygon that draws the edge: between open polygon 3 and blocked
            // polygon 7 it is drawn by 3, as an inner edge.
            line.kind = isBlocked    ? NavDebugLine::Kind::Blocked
                        : across < 0 ? NavDebugLine::Kind::Boundary
                                     : NavDebugLine::Kind::Inner;
            lines.push_back(line);
        }
    }
    return lines;
}

std::string navPathToJson(const NavPath& path) {
    const char* status = path.status == NavPathStatus::Complete  ? "complete"
                         : path.status == NavPathStatus::Partial ? "partial"
                                                                 : "none";
    // Doubled braces print as single ones in fmt. A complete path from (0,0,0) to (3,0,4) begins
    // {"status":"complete","length":5.000,"corners":[[0.000,0.000,0.000], and the console command
    // parses this text again, so it must remain valid JSON.
    std::string out =
        fmt::format(R"({{"status":"{}","length":{:.3f},"corners":[)", status, path.length());
    for (std::size_t i = 0; i < path.corners.size(); ++i) {
        const glm::vec3& c = path.corners[i];
        out += fmt::format("{}[{:.3f},{:.3f},{:.3f}]", i ? "," : "", c.x, c.y, c.z);
    }
    out += "]}";
    return out;
}

} // namespace engine
