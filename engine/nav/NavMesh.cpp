// The navmesh backend on Recast (voxel build) and Detour (queries). One tile covers the level;
// cuts switch polygon flags, and connected regions are a flood fill over polygon links.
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
#include <cmath>
#include <cstring>

namespace engine {

namespace {

constexpr unsigned short kFlagExists = 1;   // every polygon
constexpr unsigned short kFlagWalkable = 2; // not covered by a cut
constexpr int kMaxSearchNodes = 8192;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 512;
constexpr std::uint32_t kSaveMagic = 0x56'4E'41'56; // "VNAV"
constexpr std::uint32_t kSaveVersion = 1;

// Recast reports through a context object: its errors go to the engine log.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) {}

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        const std::string_view text(msg, static_cast<std::size_t>(std::max(len, 0)));
        if (category == RC_LOG_ERROR)
            Log::error("navmesh build: {}", text);
        else if (category == RC_LOG_WARNING)
            Log::warning("navmesh build: {}", text);
    }
};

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
    for (std::size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 1e-9f)
            --k;
        h[k++] = pts[i];
    }
    h.resize(k > 1 ? k - 1 : k);
    return h;
}

// Whether two convex polygons of the xz plane overlap (separating axis test); touching edges
// do not count as overlap.
bool convexOverlap(const std::vector<glm::vec2>& a, const std::vector<glm::vec2>& b) {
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
            const float eps = 1e-5f * std::max(1.0f, glm::length(axis));
            if (pmax <= qmin + eps || qmax <= pmin + eps) return true;
        }
        return false;
    };
    if (a.size() < 3 || b.size() < 3) return false;
    return !separated(a, b) && !separated(b, a);
}

} // namespace

float NavPath::length() const {
    float total = 0.0f;
    for (std::size_t i = 1; i < corners.size(); ++i)
        total += glm::distance(corners[i - 1], corners[i]);
    return total;
}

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
    if (!(detailSampleDistance >= 0.0f))
        return bad("detailSampleDistance", detailSampleDistance, ">= 0");
    if (!(detailSampleMaxError >= 0.0f))
        return bad("detailSampleMaxError", detailSampleMaxError, ">= 0");
    return true;
}

struct NavMesh::Impl {
    NavBuildSettings settings;
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query;
    std::vector<std::uint8_t> data; // the baked tile, kept for save()
    dtQueryFilter anyFilter;
    dtQueryFilter walkableFilter;
    const dtMeshTile* tile = nullptr;
    std::vector<int> region;           // per polygon: 0 blocked, else 1..regionCount
    std::vector<std::uint8_t> blocked; // per polygon
    std::vector<float> area;           // per polygon, square metres (xz)
    int regionCount = 0;
    int blockedCount = 0;

    Impl() {
        anyFilter.setIncludeFlags(kFlagExists);
        walkableFilter.setIncludeFlags(kFlagWalkable);
    }

    int polyCount() const { return tile ? tile->header->polyCount : 0; }

    // The polygon index of a reference of this mesh, or -1.
    int indexOf(std::uint64_t id) const {
        if (!mesh || id == 0 || id > 0xFFFFFFFFull) return -1;
        const auto ref = static_cast<dtPolyRef>(id);
        if (!mesh->isValidPolyRef(ref)) return -1;
        return static_cast<int>(mesh->decodePolyIdPoly(ref));
    }
    dtPolyRef refOf(int index) const {
        return mesh->getPolyRefBase(tile) | static_cast<dtPolyRef>(index);
    }

    bool attach(std::vector<std::uint8_t> bytes) {
        // Detour frees the tile data itself, so it gets its own copy.
        auto* copy =
            static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
        std::memcpy(copy, bytes.data(), bytes.size());
        mesh.reset(dtAllocNavMesh());
        if (dtStatusFailed(mesh->init(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
            dtFree(copy);
            Log::error("navmesh: the baked data is not a navmesh tile");
            reset();
            return false;
        }
        query.reset(dtAllocNavMeshQuery());
        if (dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
            Log::error("navmesh: the query could not be set up");
            reset();
            return false;
        }
        tile = static_cast<const dtNavMesh*>(mesh.get())->getTile(0);
        if (!tile || !tile->header) {
            Log::error("navmesh: the baked data holds no tile");
            reset();
            return false;
        }
        data = std::move(bytes);
        const int n = polyCount();
        blocked.assign(static_cast<std::size_t>(n), 0);
        area.assign(static_cast<std::size_t>(n), 0.0f);
        for (int i = 0; i < n; ++i) {
            const dtPoly& p = tile->polys[i];
            float a = 0.0f;
            const glm::vec3 v0 = toVec(&tile->verts[p.verts[0] * 3]);
            for (int j = 2; j < p.vertCount; ++j) {
                const glm::vec3 v1 = toVec(&tile->verts[p.verts[j - 1] * 3]);
                const glm::vec3 v2 = toVec(&tile->verts[p.verts[j] * 3]);
                a += std::abs((v1.x - v0.x) * (v2.z - v0.z) - (v2.x - v0.x) * (v1.z - v0.z)) * 0.5f;
            }
            area[static_cast<std::size_t>(i)] = a;
        }
        blockedCount = 0;
        computeRegions();
        return true;
    }

    void reset() {
        query.reset();
        mesh.reset();
        tile = nullptr;
        data.clear();
        region.clear();
        blocked.clear();
        area.clear();
        regionCount = 0;
        blockedCount = 0;
    }

    bool walkable(int i) const {
        return tile->polys[i].getType() == DT_POLYTYPE_GROUND &&
               !blocked[static_cast<std::size_t>(i)];
    }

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
                for (unsigned l = tile->polys[i].firstLink; l != DT_NULL_LINK;
                     l = tile->links[l].next) {
                    const int j = indexOf(tile->links[l].ref);
                    if (j < 0 || region[static_cast<std::size_t>(j)] != 0 || !walkable(j)) continue;
                    region[static_cast<std::size_t>(j)] = id;
                    stack.push_back(j);
                }
            }
        }
    }

    // Whether a box covers polygon i: their xz footprints overlap and the box reaches the
    // space an agent standing on the polygon takes up.
    bool covers(const NavBox& box, const glm::vec3 (&c)[8], const std::vector<glm::vec2>& footprint,
                int i) const {
        const dtPoly& p = tile->polys[i];
        std::vector<glm::vec2> poly;
        float ymin = INFINITY, ymax = -INFINITY;
        for (int j = 0; j < p.vertCount; ++j) {
            const float* v = &tile->verts[p.verts[j] * 3];
            poly.push_back({v[0], v[2]});
            ymin = std::min(ymin, v[1]);
            ymax = std::max(ymax, v[1]);
        }
        float bymin = INFINITY, bymax = -INFINITY;
        for (const glm::vec3& v : c) {
            bymin = std::min(bymin, v.y);
            bymax = std::max(bymax, v.y);
        }
        (void)box;
        const float below = settings.agentMaxClimb + settings.cellHeight;
        if (bymax < ymin - below || bymin > ymax + settings.agentHeight) return false;
        // Detour polygons wind clockwise seen from above; the test does not mind.
        return convexOverlap(poly, footprint);
    }
};

NavMesh::NavMesh() : impl_(std::make_unique<Impl>()) {}
NavMesh::~NavMesh() = default;
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;

bool NavMesh::build(const NavInputGeometry& geometry, const NavBuildSettings& s) {
    Impl& m = *impl_;
    m.reset();
    m.settings = s;
    if (!s.validate()) return false;
    if (geometry.indices.size() != geometry.areas.size() * 3) {
        Log::error("navmesh build: {} indices for {} triangle areas", geometry.indices.size(),
                   geometry.areas.size());
        return false;
    }

    // Triangles that stay (not inside an exclusion box), with their Recast areas.
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;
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
        const bool excluded = std::any_of(
            geometry.exclusions.begin(), geometry.exclusions.end(), [&](const NavBox& b) {
                return b.contains(v[0]) && b.contains(v[1]) && b.contains(v[2]);
            });
        if (excluded) continue;
        const glm::vec3 n = glm::cross(v[1] - v[0], v[2] - v[0]);
        const float len = glm::length(n);
        if (!(len > 1e-12f)) continue; // degenerate
        // Either winding counts: mesh colliders do not agree on one.
        const bool flat = std::abs(n.y) / len >= minUp;
        areas.push_back(geometry.areas[t] == NavArea::Walkable && flat ? RC_WALKABLE_AREA
                                                                       : RC_NULL_AREA);
        for (int k = 0; k < 3; ++k) {
            tris.push_back(static_cast<int>(verts.size() / 3));
            verts.push_back(v[k].x);
            verts.push_back(v[k].y);
            verts.push_back(v[k].z);
        }
    }
    if (areas.empty()) {
        Log::error("navmesh build: no input triangles");
        return false;
    }

    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = s.maxEdgeError;
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    const int nverts = static_cast<int>(verts.size() / 3);
    const int ntris = static_cast<int>(areas.size());
    rcCalcBounds(verts.data(), nverts, cfg.bmin, cfg.bmax);
    // Room above the highest floor for an agent to stand.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    if (static_cast<long long>(cfg.width) * cfg.height > 40'000'000LL) {
        Log::error("navmesh build: {} x {} cells is too large; raise cellSize", cfg.width,
                   cfg.height);
        return false;
    }

    BuildContext ctx;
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
    auto fail = [](const char* step) {
        Log::error("navmesh build: {} failed", step);
        return false;
    };
    if (!rcCreateHeightfield(&ctx, *o.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs,
                             cfg.ch))
        return fail("heightfield");
    if (!rcRasterizeTriangles(&ctx, verts.data(), nverts, tris.data(), areas.data(), ntris,
                              *o.solid, cfg.walkableClimb))
        return fail("rasterisation");
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *o.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *o.solid);
    if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *o.solid, *o.chf))
        return fail("compact heightfield");
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *o.chf)) return fail("erosion");
    if (!rcBuildDistanceField(&ctx, *o.chf)) return fail("distance field");
    if (!rcBuildRegions(&ctx, *o.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return fail("regions");
    if (!rcBuildContours(&ctx, *o.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *o.cset))
        return fail("contours");
    if (!rcBuildPolyMesh(&ctx, *o.cset, cfg.maxVertsPerPoly, *o.pmesh)) return fail("polygons");
    if (!rcBuildPolyMeshDetail(&ctx, *o.pmesh, *o.chf, cfg.detailSampleDist,
                               cfg.detailSampleMaxError, *o.dmesh))
        return fail("detail mesh");
    if (o.pmesh->npolys == 0) {
        Log::error("navmesh build: no walkable surface in the input");
        return false;
    }
    if (o.pmesh->nverts >= 0xFFFF) {
        Log::error("navmesh build: {} vertices is more than one tile holds", o.pmesh->nverts);
        return false;
    }
    for (int i = 0; i < o.pmesh->npolys; ++i) {
        o.pmesh->flags[i] =
            o.pmesh->areas[i] == RC_WALKABLE_AREA ? kFlagExists | kFlagWalkable : kFlagExists;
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
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, o.pmesh->bmin);
    rcVcopy(params.bmax, o.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* navData = nullptr;
    int navDataSize = 0;
    if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) return fail("navmesh data");
    std::vector<std::uint8_t> bytes(navData, navData + navDataSize);
    dtFree(navData);
    return m.attach(std::move(bytes));
}

void NavMesh::clear() {
    impl_->reset();
}

bool NavMesh::empty() const {
    return impl_->tile == nullptr;
}

int NavMesh::polygonCount() const {
    return impl_->polyCount();
}

const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}

std::vector<std::uint8_t> NavMesh::save() const {
    const Impl& m = *impl_;
    std::vector<std::uint8_t> out;
    if (m.data.empty()) return out;
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    const auto size = static_cast<std::uint64_t>(m.data.size());
    put(&kSaveMagic, sizeof kSaveMagic);
    put(&kSaveVersion, sizeof kSaveVersion);
    put(&m.settings, sizeof m.settings);
    put(&size, sizeof size);
    put(m.data.data(), m.data.size());
    return out;
}

bool NavMesh::load(std::span<const std::uint8_t> bytes) {
    Impl& m = *impl_;
    m.reset();
    const std::size_t head = sizeof(kSaveMagic) + sizeof(kSaveVersion) + sizeof(NavBuildSettings) +
                             sizeof(std::uint64_t);
    std::uint32_t magic = 0, version = 0;
    std::uint64_t size = 0;
    if (bytes.size() >= head) {
        std::memcpy(&magic, bytes.data(), sizeof magic);
        std::memcpy(&version, bytes.data() + 4, sizeof version);
        std::memcpy(&size, bytes.data() + head - sizeof size, sizeof size);
    }
    if (bytes.size() < head || magic != kSaveMagic || version != kSaveVersion ||
        size != bytes.size() - head || size == 0) {
        Log::error("navmesh load: not a baked navmesh of this version ({} bytes)", bytes.size());
        return false;
    }
    NavBuildSettings settings;
    std::memcpy(&settings, bytes.data() + 8, sizeof settings);
    if (!settings.validate()) return false;
    m.settings = settings;
    return m.attach(
        std::vector<std::uint8_t>(bytes.begin() + static_cast<std::ptrdiff_t>(head), bytes.end()));
}

NavNode NavMesh::nearestNode(const glm::vec3& p, const glm::vec3& extent) const {
    const Impl& m = *impl_;
    if (!m.query) return {};
    dtPolyRef ref = 0;
    float pt[3];
    if (dtStatusFailed(m.query->findNearestPoly(&p.x, &extent.x, &m.anyFilter, &ref, pt)) || !ref)
        return {};
    return {ref, toVec(pt)};
}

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

int NavMesh::regionOf(const NavNode& node) const {
    const int i = impl_->indexOf(node.id);
    return i < 0 ? 0 : impl_->region[static_cast<std::size_t>(i)];
}

int NavMesh::regionCount() const {
    return impl_->regionCount;
}

bool NavMesh::isPathPossible(const NavNode& a, const NavNode& b) const {
    const int ra = regionOf(a);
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
        if (pick > a && i + 1 < m.polyCount()) {
            pick -= a;
            continue;
        }
        const dtPoly& p = m.tile->polys[i];
        const glm::vec3 v0 = toVec(&m.tile->verts[p.verts[0] * 3]);
        float triPick = random.range(0.0f, a);
        glm::vec3 v1{}, v2{};
        for (int j = 2; j < p.vertCount; ++j) {
            v1 = toVec(&m.tile->verts[p.verts[j - 1] * 3]);
            v2 = toVec(&m.tile->verts[p.verts[j] * 3]);
            const float ta =
                std::abs((v1.x - v0.x) * (v2.z - v0.z) - (v2.x - v0.x) * (v1.z - v0.z)) * 0.5f;
            if (triPick <= ta) break;
            triPick -= ta;
        }
        float u = random.value(), w = random.value();
        if (u + w > 1.0f) {
            u = 1.0f - u;
            w = 1.0f - w;
        }
        glm::vec3 point = v0 + u * (v1 - v0) + w * (v2 - v0);
        float h = point.y;
        if (dtStatusSucceed(m.query->getPolyHeight(m.refOf(i), &point.x, &h))) point.y = h;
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
    m.query->findNearestPoly(&from.x, &extent.x, &m.walkableFilter, &startRef, startPt);
    m.query->findNearestPoly(&to.x, &extent.x, &m.walkableFilter, &endRef, endPt);
    if (!startRef || !endRef) return path;
    dtPolyRef polys[kMaxPathPolys];
    int count = 0;
    const dtStatus status = m.query->findPath(startRef, endRef, startPt, endPt, &m.walkableFilter,
                                              polys, &count, kMaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return path;
    const bool partial = dtStatusDetail(status, DT_PARTIAL_RESULT) || polys[count - 1] != endRef;
    float target[3];
    dtVcopy(target, endPt);
    if (partial) m.query->closestPointOnPoly(polys[count - 1], endPt, target, nullptr);
    float corners[kMaxCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(m.query->findStraightPath(startPt, target, polys, count, corners, nullptr,
                                                 nullptr, &cornerCount, kMaxCorners, 0)) ||
        cornerCount == 0)
        return path;
    path.status = partial ? NavPathStatus::Partial : NavPathStatus::Complete;
    for (int i = 0; i < cornerCount; ++i)
        path.corners.push_back(toVec(&corners[i * 3]));
    return path;
}

void NavMesh::setBlockers(std::span<const NavBox> boxes) {
    Impl& m = *impl_;
    if (!m.tile) return;
    const int n = m.polyCount();
    std::fill(m.blocked.begin(), m.blocked.end(), 0);
    std::vector<dtPolyRef> found(static_cast<std::size_t>(n));
    for (const NavBox& box : boxes) {
        if (box.isEmpty()) continue;
        glm::vec3 c[8];
        box.corners(c);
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
        const glm::vec3 half =
            (hi - lo) * 0.5f +
            glm::vec3(0,
                      (m.settings.agentMaxClimb + m.settings.agentHeight) * 0.5f +
                          m.settings.cellHeight,
                      0);
        int count = 0;
        m.query->queryPolygons(&center.x, &half.x, &m.anyFilter, found.data(), &count, n);
        for (int k = 0; k < count; ++k) {
            const int i = m.indexOf(found[static_cast<std::size_t>(k)]);
            if (i >= 0 && m.covers(box, c, footprint, i))
                m.blocked[static_cast<std::size_t>(i)] = 1;
        }
    }
    m.blockedCount = 0;
    for (int i = 0; i < n; ++i) {
        const bool isBlocked = m.blocked[static_cast<std::size_t>(i)] != 0;
        m.blockedCount += isBlocked ? 1 : 0;
        const unsigned short flags = isBlocked ? kFlagExists : kFlagExists | kFlagWalkable;
        if (m.tile->polys[i].flags != flags) m.mesh->setPolyFlags(m.refOf(i), flags);
    }
    m.computeRegions();
}

int NavMesh::blockedPolygonCount() const {
    return impl_->blockedCount;
}

std::vector<NavDebugLine> NavMesh::debugLines() const {
    const Impl& m = *impl_;
    std::vector<NavDebugLine> lines;
    for (int i = 0; i < m.polyCount(); ++i) {
        const dtPoly& p = m.tile->polys[i];
        const bool isBlocked = m.blocked[static_cast<std::size_t>(i)] != 0;
        for (int j = 0; j < p.vertCount; ++j) {
            const unsigned short nei = p.neis[j];
            // Shared edges are drawn once, from the polygon with the lower index.
            if (nei != 0 && !(nei & DT_EXT_LINK) && static_cast<int>(nei) - 1 < i) continue;
            NavDebugLine line;
            line.a = toVec(&m.tile->verts[p.verts[j] * 3]);
            line.b = toVec(&m.tile->verts[p.verts[(j + 1) % p.vertCount] * 3]);
            line.kind = isBlocked  ? NavDebugLine::Kind::Blocked
                        : nei == 0 ? NavDebugLine::Kind::Boundary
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
