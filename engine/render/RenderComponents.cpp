// The renderer's components: live lists, fields, camera matrices, static batching, settings.
#include "engine/render/RenderComponents.h"
#include "engine/render/VideoPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingCells.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

namespace engine {

namespace {

// Holds the state that drawing works from and the sums done on it. Enabled mesh renderers, cameras
// and lights enter file-wide lists of raw pointers in onEnable and must leave them in onDisable,
// or a list would keep a dangling pointer. A shared counter rises when static renderers change, so
// a holder of merged batches can compare one number instead of meshes. Batching copies geometry
// into world space, which is why such changes need a rebuild. Camera matrices, fog and quality
// levels are worked out on request, and post effects copy their fields into a shader material for
// each image.
template <typename T>
void removeFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    // Erasing shifts later entries down, which keeps the order of enabling that batch order and
    // camera ties rest on. An item that is not listed changes nothing.
    if (it != list.end()) list.erase(it);
}

std::vector<MeshRenderer*>& liveRenderers() {
    static std::vector<MeshRenderer*> list;
    return list;
}
// Starts at 1 and is only ever incremented, so a remembered 0 differs from it from the start.
std::uint64_t staticVersionCounter = 1;

std::vector<Camera*>& liveCameras() {
    static std::vector<Camera*> list;
    return list;
}

std::vector<Light*>& liveLights() {
    static std::vector<Light*> list;
    return list;
}

// Index into QualitySettings::levels(), here "High". It must stay within that list, because
// current() uses it unchecked.
int qualityIndex = 2;

} // namespace

// ---- MeshRenderer

const std::shared_ptr<const MeshData>& shapeMesh(MeshShape shape) {
    // One slot for each of the nine MeshShape values, indexed by the enum's order. A shape added
    // to the enum without a larger array would fall into the box case below.
    static std::array<std::shared_ptr<const MeshData>, 9> cache;
    auto index = static_cast<std::size_t>(shape);
    if (index >= cache.size()) index = 0; // a value outside the shapes draws a box
    auto& slot = cache[index];
    if (!slot) slot = std::make_shared<const MeshData>(makeMesh(static_cast<MeshShape>(index)));
    return slot;
}

void MeshRenderer::setCustomMesh(std::shared_ptr<const MeshData> data) {
    custom_ = std::move(data);
    // Batches hold copies of the vertices, so a new mesh shows in them only after a rebuild.
    if (isStatic) ++staticVersionCounter;
}

const std::shared_ptr<const MeshData>& MeshRenderer::sharedMesh() const {
    // Both branches are lvalues of the same type, so this returns a reference to a lasting pointer
    // and not to a temporary.
    return custom_ ? custom_ : shapeMesh(mesh);
}

const MeshData& MeshRenderer::meshData() const {
    return *sharedMesh();
}

void MeshRenderer::describe(Describe<MeshRenderer>& d) {
    d.field(ENGINE_MEMBER(mesh)).doc("the built-in shape drawn while no custom mesh is set");
    d.field(ENGINE_MEMBER(material)).doc("how the surface looks");
    d.field(ENGINE_MEMBER(castShadows)).doc("throws shadows from the directional light");
    d.field(ENGINE_MEMBER(receiveShadows)).doc("shows the shadows that fall on it");
    d.field(ENGINE_MEMBER(isStatic)).doc("merged into the static batch; never moved while enabled");
    d.field(ENGINE_MEMBER(navWalkable)).doc("its triangles are floor in the navmesh");
}

void MeshRenderer::collectNavGeometry(NavInputGeometry& out, NavArea) const {
    if (!navWalkable) return;
    const MeshData& data = meshData();
    const glm::mat4& world = transform().localToWorldMatrix();
    // Adding 2 to i, rather than taking 2 from the unsigned size, avoids wrapping round on an
    // empty list. One or two leftover indices are ignored.
    for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
        glm::vec3 corner[3];
        for (int k = 0; k < 3; ++k)
            corner[k] =
                glm::vec3(world * glm::vec4(data.vertices[data.indices[i + k]].position, 1.0f));
        // The area the caller passes is ignored: a renderer marked navWalkable is floor.
        out.addTriangle(corner[0], corner[1], corner[2], NavArea::Walkable);
    }
}

void MeshRenderer::onFieldsChanged() {
    // Counted without testing isStatic, since the edit may just have cleared that flag and batches
    // built earlier would still contain this mesh.
    ++staticVersionCounter;
}

const std::vector<MeshRenderer*>& MeshRenderer::live() {
    return liveRenderers();
}

std::uint64_t MeshRenderer::staticVersion() {
    return staticVersionCounter;
}

void MeshRenderer::onEnable() {
    liveRenderers().push_back(this);
    if (isStatic) ++staticVersionCounter;
}

void MeshRenderer::onDisable() {
    removeFrom(liveRenderers(), this);
    if (isStatic) ++staticVersionCounter;
}

Bounds worldBox(const MeshRenderer& renderer) {
    const Bounds local = renderer.meshData().bounds();
    const glm::mat4& model = renderer.transform().localToWorldMatrix();
    Bounds out{glm::vec3(model[3]), glm::vec3(model[3])};
    // The bits of i pick min or max per axis: i = 5 (binary 101) gives max.x, min.y, max.z. All
    // eight corners are needed because a rotation can make any of them the outermost.
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner{i & 1 ? local.max.x : local.min.x, i & 2 ? local.max.y : local.min.y,
                               i & 4 ? local.max.z : local.min.z};
        const glm::vec3 p = glm::vec3(model * glm::vec4(corner, 1.0f));
        // The first corner replaces the starting value, so the object's origin does not stretch
        // the box when the mesh lies away from it.
        if (i == 0) out = {p, p};
        out.min = glm::min(out.min, p);
        out.max = glm::max(out.max, p);
    }
    return out;
}

std::vector<StaticBatch> buildStaticBatches(const std::vector<MeshRenderer*>& renderers,
                                            const CellSpace& space) {
    std::vector<StaticBatch> batches;
    for (MeshRenderer* r : renderers) {
        // Null entries and renderers not marked static are passed over, so the full live list can
        // be given.
        if (!r || !r->isStatic) continue;
        const MeshData& mesh = r->meshData();
        if (mesh.vertices.empty()) continue;
        const glm::mat4& model = r->transform().localToWorldMatrix();
        // The centre alone decides the block, so a mesh reaching over a border still goes whole
        // into one batch. A centre at x = 10 falls in block 1 and one at x = -3 in block -1;
        // floor, unlike truncation, keeps the blocks either side of zero apart.
        const glm::vec3 centre = glm::vec3(model * glm::vec4(mesh.bounds().center(), 1.0f));
        const CellMask rooms = space.empty() ? CellMask{1} : space.cellsOf(worldBox(*r));
        // Indoors the rooms do the culling, so a room's pieces of a material make one batch.
        const glm::ivec3 cell = rooms == CellMask{1}
                                    ? glm::ivec3(glm::floor(centre / StaticBatch::kCellSize))
                                    : glm::ivec3(0);
        // The colour goes into the vertices, so that pieces that differ only in colour share
        // a batch (the shaders multiply the two).
        Material look = r->material;
        // Alpha stays in the material, so pieces of different opacity do not share a batch; the
        // tint below therefore has alpha 1.
        look.color = {1.0f, 1.0f, 1.0f, r->material.color.a};
        auto it = std::find_if(batches.begin(), batches.end(), [&](const StaticBatch& b) {
            return b.material == look && b.castShadows == r->castShadows && b.cell == cell &&
                   b.rooms == rooms;
        });
        if (it == batches.end()) {
            batches.push_back({look, r->castShadows, cell, rooms, {}});
            // push_back may move the whole vector, so the iterator has to be taken again.
            it = batches.end() - 1;
        }
        // Marks where this renderer's vertices begin, so that the tint does not touch those merged
        // earlier.
        const std::size_t first = it->mesh.vertices.size();
        it->mesh.append(mesh, model);
        const glm::vec4 tint{r->material.color.r, r->material.color.g, r->material.color.b, 1.0f};
        for (std::size_t i = first; i < it->mesh.vertices.size(); ++i)
            it->mesh.vertices[i].color *= tint;
    }
    return batches;
}

// ---- Camera

glm::mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // Only rotation and position go in, so the object's scale cannot stretch the view.
    glm::mat4 world = glm::mat4_cast(t.rotation());
    world[3] = glm::vec4(t.position(), 1.0f);
    return glm::inverse(world);
}

glm::mat4 Camera::projectionMatrix(float aspect) const {
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    // A near plane of 0 would break the perspective division, and far must lie beyond near: with
    // both set to 0 they become 0.0001 and 0.0011.
    const float nearClip = std::max(nearClipPlane, 1e-4f);
    const float farClip = std::max(farClipPlane, nearClip + 1e-3f);
    return glm::perspectiveLH_NO(glm::radians(fov), std::max(aspect, 1e-4f), nearClip, farClip);
}

glm::vec3 Camera::worldToScreenPoint(const glm::vec3& world, const glm::vec2& screen) const {
    // Size of the viewport in pixels. With rect (0.5, 0, 0.5, 1) on an 800 by 600 screen it is 400
    // by 600, and a point straight ahead lands at x = 400 + 0.5 * 400 = 600, y = 300.
    const glm::vec2 size{screen.x * rect.z, screen.y * rect.w};
    const glm::vec4 view = viewMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix(size.x / std::max(size.y, 1.0f)) * view;
    // w is 0 for a point in the camera's own plane, so a tiny value stands in to avoid dividing by
    // zero. Behind the camera w is negative and x and y come out mirrored; callers can tell by the
    // negative z returned, which is the distance along the view axis.
    const float w = std::abs(clip.w) > 1e-6f ? clip.w : 1e-6f;
    const glm::vec2 ndc{clip.x / w, clip.y / w};
    return {screen.x * rect.x + (ndc.x * 0.5f + 0.5f) * size.x,
            screen.y * rect.y + (ndc.y * 0.5f + 0.5f) * size.y, view.z};
}

void Camera::describe(Describe<Camera>& d) {
    d.field(ENGINE_MEMBER(fieldOfView)).unit("degrees").range(1, 179).doc("vertical angle of view");
    d.field(ENGINE_MEMBER(nearClipPlane))
        .unit("m")
        .range(0, std::nullopt)
        .doc("nothing nearer is drawn");
    d.field(ENGINE_MEMBER(farClipPlane))
        .unit("m")
        .range(0, std::nullopt)
        .doc("nothing further is drawn");
    d.field(ENGINE_MEMBER(clearFlags)).doc("what fills the image before drawing");
    d.field(ENGINE_MEMBER(backgroundColor)).doc("the fill of SolidColor");
    d.field(ENGINE_MEMBER(rect)).doc("viewport x, y, width, height as shares of the screen");
    d.field(ENGINE_MEMBER(depth)).doc("cameras draw from lowest to highest");
}

Camera* Camera::main() {
    // When several cameras carry the tag, the one enabled first wins; null when none does.
    for (Camera* c : liveCameras())
        if (c->gameObject().compareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorts a copy, so the live list keeps its order of enabling, and the stable sort lets cameras
    // of equal depth follow that order.
    std::vector<Camera*> out = liveCameras();
    std::stable_sort(out.begin(), out.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

void Camera::onEnable() {
    liveCameras().push_back(this);
}

void Camera::onDisable() {
    removeFrom(liveCameras(), this);
}

// ---- Light

void Light::describe(Describe<Light>& d) {
    d.field("type", &Self::lightType).doc("spot, directional or point");
    d.field(ENGINE_MEMBER(color)).doc("colour of the light");
    d.field(ENGINE_MEMBER(intensity)).range(0, std::nullopt).doc("brightness");
    d.field(ENGINE_MEMBER(range))
        .unit("m")
        .range(0, std::nullopt)
        .doc("where a point or spot light fades to nothing");
    d.field(ENGINE_MEMBER(spotAngle))
        .unit("degrees")
        .range(0, 179)
        .doc("full cone angle of a spot light");
    d.field(ENGINE_MEMBER(shadows)).doc("only a directional light casts them");
}

const std::vector<Light*>& Light::live() {
    return liveLights();
}

void Light::onEnable() {
    liveLights().push_back(this);
}

void Light::onDisable() {
    removeFrom(liveLights(), this);
}

// ---- settings

float RenderSettings::fogAmount(float distance) const {
    if (!fog) return 0.0f;
    // An empty or reversed range would divide by zero or a negative number, so it becomes a hard
    // step at the end distance. Otherwise fog from 10 to 50 gives 0.25 at distance 20.
    if (fogEndDistance <= fogStartDistance) return distance >= fogEndDistance ? 1.0f : 0.0f;
    return std::clamp((distance - fogStartDistance) / (fogEndDistance - fogStartDistance), 0.0f,
                      1.0f);
}

RenderSettings& renderSettings() {
    static RenderSettings settings;
    return settings;
}

namespace {
float brightness_ = 1.0f;
}

float displayBrightness() {
    return brightness_;
}

void setDisplayBrightness(float brightness) {
    brightness_ = std::clamp(brightness, 0.25f, 4.0f);
}

float brightened(float value, float brightness) {
    // A power curve: brightness 2 lifts 0.25 to 0.5, while 0 and 1 stay put. Clamping the
    // brightness also keeps the exponent's divisor away from zero.
    return std::pow(std::clamp(value, 0.0f, 1.0f), 1.0f / std::clamp(brightness, 0.25f, 4.0f));
}

const std::vector<QualityLevel>& QualitySettings::levels() {
    // Ordered from lowest to highest: suggestedLevel takes the first entry for software renderers
    // and the last for others.
    static const std::vector<QualityLevel> list{
        // name, shadows, scale, nearest, per pixel, pre-pass, effects, detail, trilinear
        {"Low", false, 0.5f, true, false, false, false, 1, false},
        {"Medium", false, 0.75f, false, false, false, true, 1, true},
        {"High", true, 1.0f, false, true, true, true, 2, true},
    };
    return list;
}

int QualitySettings::level() {
    return qualityIndex;
}

void QualitySettings::setLevel(int index) {
    // Out-of-range indices settle on the nearest level, which is what lets current() index without
    // a check.
    qualityIndex = std::clamp(index, 0, static_cast<int>(levels().size()) - 1);
}

const QualityLevel& QualitySettings::current() {
    return levels()[static_cast<std::size_t>(qualityIndex)];
}

int QualitySettings::suggestedLevel(std::string_view glRenderer) {
    std::string name(glRenderer);
    // Lowercasing makes the search ignore case. The unsigned char parameter matters because
    // tolower is undefined for negative values.
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Mesa's llvmpipe and softpipe, its old swrast, Google's SwiftShader, Microsoft's WARP.
    for (const char* software :
         {"llvmpipe", "softpipe", "software", "swrast", "swiftshader", "basic render"})
        if (name.find(software) != std::string::npos) return 0;
    // An unrecognised name, even an empty one, gets the highest level.
    return static_cast<int>(levels().size()) - 1;
}

// ---- post effects

void ShaderMaterial::setFloat(std::string_view name, float value) {
    floats_.insert_or_assign(std::string(name), value);
}

float ShaderMaterial::getFloat(std::string_view name) const {
    // The map's std::less<> lets it search by string_view without building a string.
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool ShaderMaterial::hasFloat(std::string_view name) const {
    return floats_.find(name) != floats_.end();
}

void ShaderMaterial::setColor(std::string_view name, Color value) {
    colors_.insert_or_assign(std::string(name), value);
}

Color ShaderMaterial::getColor(std::string_view name) const {
    auto it = colors_.find(name);
    return it == colors_.end() ? Color::clear() : it->second;
}

void ShaderMaterial::setTexture(std::string_view name, std::shared_ptr<const Bitmap> image) {
    if (!image) {
        // Clearing removes the entry, so textures() never lists a null picture.
        if (auto it = textures_.find(name); it != textures_.end()) textures_.erase(it);
        return;
    }
    textures_.insert_or_assign(std::string(name), std::move(image));
}

std::shared_ptr<const Bitmap> ShaderMaterial::getTexture(std::string_view name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second;
}

const ShaderMaterial* PostEffect::renderImage() {
    if (shader.empty()) return nullptr;
    // Copied again on every call, so edits to the shader name or property values show in the next
    // image. Values set through material() last unless a property of the same name overwrites
    // them.
    material_.setShader(shader);
    for (const ShaderProperty& p : properties) {
        if (p.isColor)
            material_.setColor(p.name, p.color);
        else
            material_.setFloat(p.name, p.value);
    }
    // Points into this component, so it is valid only as long as the component lives.
    return &material_;
}

void PostEffect::describe(Describe<PostEffect>& d) {
    d.field(ENGINE_MEMBER(shader)).doc("the shader the camera's image is drawn through");
    d.field(ENGINE_MEMBER(properties)).doc("fixed values handed to the shader");
}

std::vector<std::string> PostEffect::validate() const {
    std::vector<std::string> warnings = Base::validate();
    if (shader.empty()) warnings.emplace_back("shader is not set");
    return warnings;
}

std::shared_ptr<const Bitmap> makeNoiseTexture(int size, std::uint32_t seed) {
    auto image = std::make_shared<Bitmap>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Coordinates advance a quarter per pixel, so 128 pixels span 32 units, the same
            // number passed as size / 4. A size that is not a multiple of four would make the two
            // disagree.
            const float n = tileableNoise(static_cast<float>(x) * 0.25f,
                                          static_cast<float>(y) * 0.25f, size / 4, seed);
            image->setPixel(x, y, {n, n, n, 1.0f});
        }
    return image;
}

void registerRenderComponents(ComponentRegistry& registry) {
    registry.add<MeshRenderer>();
    registry.add<SkinnedMeshRenderer>();
    registry.add<Camera>();
    registry.add<Light>();
    // ImageEffect has a pure virtual renderImage, so this entry is for a base type of which no
    // plain object can exist.
    registry.add<ImageEffect>();
    registry.add<PostEffect>();
    registry.add<VideoPlayer>();
    registry.add<CullingCell>();
    registry.add<CullingPortal>();
}

} // namespace engine
