// MeshRenderer: draws a mesh with a material at its object's transform. The mesh is one of
// the procedural shapes, or a mesh built by code (puppets, level pieces). Static renderers are
// merged into one batch per material and block of the world while they stay enabled (they must
// not move).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/NavGeometry.h"
#include "engine/render/CellVisibility.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace engine {

class MeshRenderer : public Behaviour, public NavGeometrySource {
    ENGINE_COMPONENT(MeshRenderer, Behaviour)
public:
    MeshShape mesh = MeshShape::Box; // used while no custom mesh is set
    Material material;
    bool castShadows = true;
    bool receiveShadows = true;
    bool isStatic = false; // merged into the static batch; do not move it while enabled
    // Walked on by the characters: its triangles go into the navmesh as floor (for ground that
    // has no collider of its own, such as decoration the player never touches).
    bool navWalkable = false;

    // A mesh built by code instead of the shape; null goes back to the shape.
    void setCustomMesh(std::shared_ptr<const MeshData> data);
    const std::shared_ptr<const MeshData>& customMesh() const { return custom_; }
    // The mesh that is drawn (the custom one or the shared mesh of the shape).
    const MeshData& meshData() const;
    const std::shared_ptr<const MeshData>& sharedMesh() const;

    static void describe(Describe<MeshRenderer>& d);
    void onFieldsChanged() override;
    // The drawn mesh in world space, when marked walkable; nothing otherwise.
    void collectNavGeometry(NavInputGeometry& out, NavArea area) const override;

    // Renderers that are active and enabled, in the order they were enabled.
    static const std::vector<MeshRenderer*>& live();
    // Grows whenever a static renderer starts or stops drawing or changes its look.
    static std::uint64_t staticVersion();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    std::shared_ptr<const MeshData> custom_;
};

// The shared mesh of a shape (built once).
const std::shared_ptr<const MeshData>& shapeMesh(MeshShape shape);

// A merged mesh of static renderers that share a look and a block of the world (outdoors) or a
// set of rooms (indoors), so that a camera skips the blocks and rooms it cannot see.
struct StaticBatch {
    static constexpr float kCellSize = 8.0f; // metres, the side of a block
    Material material;
    bool castShadows = true;
    glm::ivec3 cell{0}; // the block the renderers' centres fall in (0 indoors)
    CellMask rooms = 1; // the rooms (CellVisibility.h) its renderers stand in; 1: the outdoors
    MeshData mesh;      // world space
};
// Merges renderers by material (their colours go into the vertices, the batch's material is
// white), block and the rooms of `space` they stand in (only those marked static), so that a
// batch is never split between a room and what lies behind its walls. Order of batches follows
// the first renderer of each.
std::vector<StaticBatch> buildStaticBatches(const std::vector<MeshRenderer*>& renderers,
                                            const CellSpace& space = {});
// A renderer's mesh bounds in the world (a box round the transformed corners).
Bounds worldBox(const MeshRenderer& renderer);

} // namespace engine
