// Renderer: the OpenGL 3.3 backend. Cameras draw into an off-screen target (at the quality
// level's resolution scale), their post effects run through ping-pong targets, the result is
// scaled up to the window (blocky or smoothed) and the user interface is drawn over it at the
// window's full resolution. Static batches outside a camera's view are skipped; materials are
// set only when they change.
#include "engine/render/Renderer.h"

#include "engine/anim/BlendShapes.h"
#include "engine/core/Assert.h"
#include "engine/core/DebugLines.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/data/Assets.h"
#include "engine/render/Camera.h"
#include "engine/render/CullingCells.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/Frustum.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Png.h"
#include "engine/render/PostEffect.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Font.h"
#include "engine/ui/UiDrawList.h"

#include <epoxy/gl.h>
#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>
#include <unordered_map>

namespace engine {

namespace {

// Turns the live scene into a finished window picture. Renderer::create builds the shader programs
// and fixed GL objects; render() then refreshes shared resources, runs renderCamera for the
// cameras in turn, presents the result and draws the interface. Within a camera the order matters:
// culling comes before the depth pre-pass, and lighting is set up before a lit draw, because later
// steps read what earlier ones left in Gpu. Gpu also caches meshes and textures by address, with
// weak pointers to notice when an address is used again. GL names are freed by hand, not by
// destructors of the small structs.
Renderer* currentRenderer = nullptr;

// Reads the file whole, in binary mode so that line ends arrive unchanged. nullopt means it could
// not be opened; an empty file gives an empty string.
std::optional<std::string> readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// `prelude` goes right after the #version line (defines and shared code).
GLuint compile(GLenum kind, const std::string& path, const std::string& prelude = {}) {
    auto source = readText(path);
    if (!source) {
        Log::error("shader file {} cannot be read", path);
        return 0;
    }
    // GLSL wants #version before other code, so the prelude cannot simply go in front. With
    // "#version 330" as the first line, the line end is at index 12 and the prelude goes in at 13.
    if (!prelude.empty()) {
        const std::size_t version = source->find("#version");
        const std::size_t lineEnd =
            version == std::string::npos ? std::string::npos : source->find('\n', version);
        if (lineEnd == std::string::npos) {
            Log::error("shader {} has no #version line", path);
            return 0;
        }
        source->insert(lineEnd + 1, prelude);
    }
    GLuint shader = glCreateShader(kind);
    const char* text = source->c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    // 0 stands for failure, as GL does not use it as the name of a shader; link() tests for it.
    // The log is cut at 2048 bytes.
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::error("shader {} does not compile: {}", path, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A linked program with its uniform locations looked up once by name.
struct Program {
    // There is no destructor that frees the program, so whoever holds a Program must call
    // glDeleteProgram, as ~Renderer does.
    GLuint id = 0;
    std::unordered_map<std::string, GLint> locations;
    // Compared with Gpu::lightingStamp. 0 matches no camera, since setUpLighting raises that
    // counter before the first lit draw.
    std::uint64_t lightingStamp = 0; // the camera whose light it holds (lit programs)

    // Asks GL the first time a name is used and answers from the map afterwards. A name the linked
    // program lacks gives -1, which is cached too; glUniform calls ignore -1, so setting such a
    // uniform does nothing.
    GLint at(const std::string& name) {
        auto it = locations.find(name);
        if (it != locations.end()) return it->second;
        return locations[name] = glGetUniformLocation(id, name.c_str());
    }
    // The set() overloads write to the program now in use, not to `id`, so glUseProgram must come
    // first; otherwise the value lands in another program at this one's location.
    void set(const std::string& n, float v) { glUniform1f(at(n), v); }
    void set(const std::string& n, int v) { glUniform1i(at(n), v); }
    void set(const std::string& n, bool v) { glUniform1i(at(n), v ? 1 : 0); }
    void set(const std::string& n, const glm::vec2& v) { glUniform2fv(at(n), 1, &v.x); }
    void set(const std::string& n, const glm::vec3& v) { glUniform3fv(at(n), 1, &v.x); }
    void set(const std::string& n, const glm::vec4& v) { glUniform4fv(at(n), 1, &v.x); }
    void set(const std::string& n, const glm::mat3& m) {
        glUniformMatrix3fv(at(n), 1, GL_FALSE, glm::value_ptr(m));
    }
    void set(const std::string& n, const glm::mat4& m) {
        glUniformMatrix4fv(at(n), 1, GL_FALSE, glm::value_ptr(m));
    }
};

// `skinned` builds the vertex shader with the skinning code (shaders/skinning.glsl);
// `vertexDefines` and `fragmentDefines` go before each shader's code.
std::unique_ptr<Program> link(const std::string& vertex, const std::string& fragment,
                              bool skinned = false, const std::string& fragmentDefines = {},
                              const std::string& vertexDefines = {}) {
    // The skinning code is pasted in after the defines and goes to the vertex shader alone; the
    // fragment shader gets just fragmentDefines.
    std::string prelude = vertexDefines;
    if (skinned) {
        const std::string skinning = Assets::path("shaders/skinning.glsl").string();
        const auto code = readText(skinning);
        if (!code) {
            Log::error("shader file {} cannot be read", skinning);
            return nullptr;
        }
        prelude += "#define SKINNED\n" + *code + "\n";
    }
    GLuint vs = compile(GL_VERTEX_SHADER, Assets::path("shaders/" + vertex).string(), prelude);
    GLuint fs =
        compile(GL_FRAGMENT_SHADER, Assets::path("shaders/" + fragment).string(), fragmentDefines);
    // Both are compiled before the test, so one run logs the errors of both. A shader that did
    // compile must be deleted here, as no program will own it.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return nullptr;
    }
    auto p = std::make_unique<Program>();
    p->id = glCreateProgram();
    glAttachShader(p->id, vs);
    glAttachShader(p->id, fs);
    glLinkProgram(p->id);
    // GL keeps attached shaders until their program goes, so deleting them now just drops this
    // function's hold and they vanish with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p->id, GL_LINK_STATUS, &ok);
    // A failed link frees the program and returns null. create() then refuses to start, while
    // Gpu::effect() remembers the failure and goes on.
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p->id, sizeof log, nullptr, log);
        Log::error("shaders {} + {} do not link: {}", vertex, fragment, log);
        glDeleteProgram(p->id);
        return nullptr;
    }
    return p;
}

glm::vec3 rgb(const Color& c) {
    return {c.r, c.g, c.b};
}

// Makes a texture from 8-bit RGBA rows and leaves it bound on the active texture unit, which
// Gpu::pattern() relies on to change its filters next. The caller owns the returned name.
GLuint uploadTexture(const Bitmap& image, bool repeat, bool mipmaps, bool nearest = false) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    // Four bytes per pixel keep the rows a multiple of GL's default unpack alignment of 4, so odd
    // widths need no padding.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.data());
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Nearest keeps a model's small painted texture crisp.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    // GL's default minifying filter expects mipmaps and would leave a texture without them
    // incomplete, so a filter has to be set here. `nearest` wins over `mipmaps`.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    nearest ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    return t;
}

// GL copies of one mesh, as plain handles. Copying the struct copies names, not buffers, so a mesh
// needs one keeper (a cache entry, a batch or a depth block) that calls release().
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ebo = 0;
    GLuint skinVbo = 0;              // joints and weights of a skinned mesh
    // Set by drawInstances once it has wired the attributes. release() clears it with the rest,
    // since a new vao starts without them.
    bool instanceAttributes = false; // the per-instance placements are wired into its vao
    GLsizei indexCount = 0;
    glm::vec3 centre{0.0f}; // bounding sphere in the mesh's own space
    float radius = 0.0f;

    // Fills fresh buffers and records their layout in the vao. It does not free earlier ones, so a
    // used GpuMesh must be released first. Locations 0 to 3 are position, normal, uv and colour, 4
    // and 5 joints and weights; drawInstances adds 6 to 12.
    void upload(const MeshData& m) {
        const Bounds b = m.bounds();
        centre = b.center();
        // Half the box's diagonal: a 2 x 2 x 1 box has a diagonal of 3 and a radius of 1.5. The
        // sphere encloses the box, so culling by it errs towards drawing.
        radius = glm::length(b.size()) * 0.5f;
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ebo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(Vertex)),
                     m.vertices.data(), GL_STATIC_DRAW);
        // The vao stores this binding, which is why later draws bind the vao alone. Unbinding the
        // buffer before the vao would lose the indices.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, uv)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, color)));
        // Skin data is taken when both lists have one entry per vertex. Otherwise attributes 4 and
        // 5 stay off and skinVbo stays 0.
        if (m.joints.size() == m.vertices.size() && m.weights.size() == m.vertices.size()) {
            // Joints then weights, one block each.
            const std::size_t jointBytes = m.joints.size() * sizeof(glm::u16vec4);
            // A joint entry is 8 bytes and a weight entry 16: for 100 vertices the joints fill
            // bytes 0 to 799 and the weights begin at 800, the offset given to attribute 5.
            const std::size_t weightBytes = m.weights.size() * sizeof(glm::vec4);
            glGenBuffers(1, &skinVbo);
            glBindBuffer(GL_ARRAY_BUFFER, skinVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(jointBytes + weightBytes),
                         nullptr, GL_STATIC_DRAW);
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(jointBytes),
                            m.joints.data());
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(jointBytes),
                            static_cast<GLsizeiptr>(weightBytes), m.weights.data());
            glEnableVertexAttribArray(4);
            glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, sizeof(glm::u16vec4), nullptr);
            glEnableVertexAttribArray(5);
            glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, sizeof(glm::vec4),
                                  reinterpret_cast<void*>(jointBytes));
        }
        glBindVertexArray(0);
        indexCount = static_cast<GLsizei>(m.indices.size());
    }
    // New vertex positions and normals for the same triangles (a blended mesh).
    void updateVertices(const std::vector<Vertex>& vertices) {
        // Starts from the first vertex, so the list must not be empty; meshOf sends meshes without
        // vertices to mesh() instead. The sphere is worked out again because a blended shape can
        // outgrow the old one and would be culled while still in view.
        Bounds b{vertices[0].position, vertices[0].position};
        for (const Vertex& v : vertices) {
            b.min = glm::min(b.min, v.position);
            b.max = glm::max(b.max, v.position);
        }
        centre = b.center();
        radius = glm::length(b.size()) * 0.5f;
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Overwrites the buffer in place, so the vertex count must equal the one uploaded. The
        // vao, the indices and the skin data stay valid.
        glBufferSubData(GL_ARRAY_BUFFER, 0,
                        static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data());
    }
    // Names of 0 are skipped and the struct is reset afterwards, so a second release does nothing.
    void release() {
        if (skinVbo) glDeleteBuffers(1, &skinVbo);
        if (ebo) glDeleteBuffers(1, &ebo);
        if (vbo) glDeleteBuffers(1, &vbo);
        if (vao) glDeleteVertexArrays(1, &vao);
        *this = {};
    }
};

// An off-screen colour target with an optional depth buffer.
struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    glm::ivec2 size{0};

    // Keeps the target while the size is unchanged and builds a new one otherwise. A rebuild
    // leaves the new framebuffer and texture bound, so callers bind what they need after this
    // call.
    void ensure(const glm::ivec2& wanted, bool withDepth) {
        if (fbo && size == wanted) return;
        release();
        // release() resets the struct, size included, so the new size is stored after it.
        size = wanted;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glGenTextures(1, &color);
        glBindTexture(GL_TEXTURE_2D, color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Clamped edges keep a linear lookup at the border from blending in pixels of the opposite
        // side.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
        if (withDepth) {
            glGenRenderbuffers(1, &depth);
            glBindRenderbuffer(GL_RENDERBUFFER, depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::error("off-screen target {}x{} is incomplete", size.x, size.y);
    }
    void release() {
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (color) glDeleteTextures(1, &color);
        if (fbo) glDeleteFramebuffers(1, &fbo);
        *this = {};
    }
};

// Side of the square shadow map in texels. The texture, the viewport of shadowPass and the texel
// size given to the shaders all come from it, so they change together.
constexpr int kShadowSize = 1024;

} // namespace

namespace {

// One camera's part of the picture.
struct CameraView {
    Camera* camera = nullptr;
    glm::ivec2 origin{0}, size{1}; // pixels of the screen image
    glm::vec3 eye{0.0f};
    glm::mat4 viewProj{1.0f};
};

// A moving renderer a camera draws.
struct Visible {
    MeshRenderer* renderer;
    // Points into Gpu::meshes or Gpu::blended. Both maps keep an element's address while others
    // are added, and releaseUnused removes entries after the last pass, so the pointer holds for
    // the whole picture.
    GpuMesh* mesh;
    float distance; // metres from the camera
};

struct FrameLights;

// A post effect of a camera: its material and linked program.
using PostEffectStep = std::pair<const ShaderMaterial*, Program*>;

} // namespace

// The GL side of Renderer: programs, caches, off-screen targets and the working lists of the
// picture being drawn. Much of it is state handed from pass to pass, so the methods depend on the
// order in which render() and renderCamera call them.
struct Renderer::Gpu {
    std::unique_ptr<Program> depth, copy, sky, ui, line;
    std::unique_ptr<Program> brightCopy;   // the copy that also applies the player's brightness
    std::unique_ptr<Program> depthSkinned; // with the skinning code, for skinned meshes
    // The lit programs: per pixel (lit) or per vertex (litVertex); placed by a uniform, by
    // skinning or per instance; one for each mix of the material's maps (kPattern, kTextured).
    static constexpr int kPattern = 1, kTextured = 2;
    // Used as an index into litPrograms, so the values must stay 0 to 2 and agree with the loop in
    // create().
    enum Placement { Placed = 0, Skinned = 1, Instanced = 2 };
    std::unique_ptr<Program> litPrograms[2][3][4]; // [per pixel][placement][maps]
    bool perPixel = false;                         // the quality level of the picture
    // A material with a pattern and a texture gives 1 | 2 = 3, the last of the four variants; one
    // without either gives 0. perPixel must be set for the picture before this is asked.
    Program* shadingFor(Placement placement, const Material& m) const {
        const int maps =
            (m.pattern != TexturePattern::None ? kPattern : 0) | (m.texture ? kTextured : 0);
        return litPrograms[perPixel ? 1 : 0][placement][maps].get();
    }
    // Per-instance placements of the copies drawn together (model and normal matrices).
    GLuint instanceVbo = 0;
    // 25 floats per copy. The vector is cleared and refilled for each draw, which keeps its
    // memory.
    std::vector<float> instanceData;
    bool instancing = false; // the level draws repeated meshes together (no depth pre-pass)
    std::map<std::string, std::unique_ptr<Program>> effects; // null: tried and failed
    GLuint emptyVao = 0;
    // An address can be used again by a new mesh after the old one is gone. The weak pointer
    // beside the GPU copy has then expired, which tells mesh() that the copy is out of date.
    std::map<const MeshData*, std::pair<std::weak_ptr<const MeshData>, GpuMesh>> meshes;
    std::map<TexturePattern, GLuint> patterns;
    std::map<const Bitmap*, std::pair<std::weak_ptr<const Bitmap>, GLuint>> materialTextures;
    std::map<const Bitmap*, std::pair<std::weak_ptr<const Bitmap>, GLuint>> effectTextures;
    std::uint64_t batchVersion = 0;
    // refreshStaticBatches replaces this list as a whole; batchLook, batchInView and batchOrder
    // refer to its indices.
    std::vector<std::pair<StaticBatch, GpuMesh>> batches;
    std::vector<char> batchInView; // per batch, for the camera being drawn
    // The batches the camera being drawn sees, by look and near to far within a look
    // (DrawOrder.h): the depth test then spares much of the shading of what is hidden, and
    // the program and material change once per look.
    std::vector<std::size_t> batchOrder;
    std::vector<int> batchLook; // per batch: its program and material, numbered by program
    std::vector<BatchInView> batchesInView;
    // The static batches again for the depth-only passes, one mesh per block and use whatever
    // the materials: the shadow pass and the depth pre-pass draw a block in one call.
    struct DepthBlock {
        bool casters = false; // else the opaque surfaces, for the pre-pass
        // Blocks for the shadow pass carry the plain mask 1, as drawDepth does not test their
        // rooms.
        CellMask rooms = 1;
        GpuMesh mesh;
    };
    std::vector<DepthBlock> depthBlocks;
    // The rooms and openings of this picture, and what the camera being drawn sees of them.
    CellSpace cellSpace;
    std::uint64_t cellVersion = 0; // of the rooms the static batches were sorted by
    // Set by visibleRenderers and read by the depth pre-pass, so culling must run first. The
    // shadow pass runs earlier and does not look at it.
    CellView cellView;
    Target scene, camera, ping, pong;
    GLuint shadowFbo = 0, shadowMap = 0;
    GLuint uiVao = 0, uiVbo = 0;
    std::map<UiTexture, GLuint> atlases;
    std::uint64_t videoVersion = 0; // the video picture the Video texture holds
    std::uint64_t atlasVersion = 0;
    // One white pixel, bound for interface quads of the White kind, so that their draws have a
    // texture too.
    GLuint whiteTexture = 0;
    GLuint lineVao = 0, lineVbo = 0;
    float time = 0.0f;
    std::uint64_t picture = 0; // pictures drawn so far

    // A renderer's mesh moved by its blend shapes: rebuilt when the weights change, dropped
    // after a picture that did not draw it.
    struct Blended {
        std::weak_ptr<const MeshData> source;
        std::vector<float> weights;
        GpuMesh gpu;
        std::uint64_t picture = 0;
    };
    std::unordered_map<const MeshRenderer*, Blended> blended;
    std::vector<Vertex> blendScratch;
    std::vector<const MeshData*> badBlendMeshes; // already reported

    // The mesh a renderer draws now: its own shape or custom mesh, or that mesh moved by the
    // weights of the object's BlendShapes.
    GpuMesh& meshOf(const MeshRenderer& mr) {
        const std::shared_ptr<const MeshData>& data = mr.sharedMesh();
        if (data->blendShapes.empty() || data->vertices.empty()) return mesh(data);
        const BlendShapes* shapes = mr.gameObject().getComponent<BlendShapes>();
        if (!shapes) return mesh(data);
        const std::vector<float>& weights = shapes->weights();
        auto it = blended.find(&mr);
        // With no weight above 0 and no copy yet, the shared mesh will do. Once a copy exists it
        // is updated back to zero weights instead, so a shape that comes and goes does not rebuild
        // the buffers.
        if (it == blended.end() &&
            std::all_of(weights.begin(), weights.end(), [](float w) { return w <= 0.0f; }))
            return mesh(data);
        Blended& b = blended[&mr];
        // Stamped before the early return below, or releaseUnused would drop a copy whose weights
        // simply did not change.
        b.picture = picture;
        // The source must still be alive and be this very mesh, as a renderer can be given another
        // one. A new entry has vao 0 and takes the upload path.
        const bool sameMesh = b.gpu.vao && !b.source.expired() && b.source.lock() == data;
        if (sameMesh && b.weights == weights) return b.gpu;
        // blendVertices runs first and fills blendScratch. The search is reached when it reports a
        // mismatch, and keeps the warning to one per mesh address.
        if (!blendVertices(*data, weights, blendScratch) &&
            std::find(badBlendMeshes.begin(), badBlendMeshes.end(), data.get()) ==
                badBlendMeshes.end()) {
            badBlendMeshes.push_back(data.get());
            Log::warning("'{}': a blend shape of its mesh does not match its {} vertices "
                         "and is left out",
                         mr.gameObject().name(), data->vertices.size());
        }
        if (sameMesh) {
            // Same mesh, new weights: triangles and skin data are unchanged, so the vertex buffer
            // alone is rewritten.
            b.gpu.updateVertices(blendScratch);
        } else {
            b.gpu.release();
            MeshData moved;
            moved.vertices = blendScratch;
            moved.indices = data->indices;
            moved.joints = data->joints;
            moved.weights = data->weights;
            b.gpu.upload(moved);
            b.source = data;
        }
        b.weights = weights;
        return b.gpu;
    }

    // Finds the GPU copy or makes it. An expired entry at this address belonged to a mesh that is
    // gone, so its buffers are freed before the slot is filled anew.
    GpuMesh& mesh(const std::shared_ptr<const MeshData>& data) {
        auto it = meshes.find(data.get());
        if (it != meshes.end() && !it->second.first.expired()) return it->second.second;
        if (it != meshes.end()) it->second.second.release();
        GpuMesh m;
        m.upload(*data);
        // A reference into the map, not to the local m: drawInstances marks the stored mesh as
        // wired, and later insertions leave the reference valid.
        auto& slot = meshes[data.get()];
        slot = {data, m};
        return slot.second;
    }
    // Patterns blend two sizes of the picture (trilinear) unless the level saves the work:
    // then each pixel takes the nearest texel of the nearest size, one read instead of eight,
    // which software GL pays for at every shaded pixel. In the blocky half-resolution picture
    // of the low level the texels read as part of its look.
    bool smoothPatterns = true;
    // Acts on the texture bound to GL_TEXTURE_2D, so the pattern has to be bound first.
    void filterPattern() const {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        smoothPatterns ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        smoothPatterns ? GL_LINEAR : GL_NEAREST);
    }
    // render() calls this for each picture, so an unchanged setting returns at once. A change
    // refilters the patterns made so far; later ones get the setting in pattern().
    void setSmoothPatterns(bool on) {
        if (smoothPatterns == on) return;
        smoothPatterns = on;
        for (const auto& [key, t] : patterns) {
            glBindTexture(GL_TEXTURE_2D, t);
            filterPattern();
        }
    }
    GLuint pattern(TexturePattern p) {
        auto it = patterns.find(p);
        if (it != patterns.end()) return it->second;
        // uploadTexture leaves the texture bound, which lets filterPattern() replace the filters
        // it has just set.
        const GLuint t = uploadTexture(makePatternTexture(p, 256, 1), true, true);
        filterPattern();
        return patterns[p] = t;
    }
    // Cached by image address in the same way as mesh(). The texture repeats, has no mipmaps and
    // is sampled by the nearest texel.
    GLuint materialTexture(const std::shared_ptr<const Bitmap>& image) {
        auto it = materialTextures.find(image.get());
        if (it != materialTextures.end() && !it->second.first.expired()) return it->second.second;
        if (it != materialTextures.end()) glDeleteTextures(1, &it->second.second);
        const GLuint t = uploadTexture(*image, true, false, true);
        materialTextures[image.get()] = {image, t};
        return t;
    }
    // The same lookup as materialTexture, but with linear filtering, for the images handed to post
    // effect shaders.
    GLuint effectTexture(const std::shared_ptr<const Bitmap>& image) {
        auto it = effectTextures.find(image.get());
        if (it != effectTextures.end() && !it->second.first.expired()) return it->second.second;
        if (it != effectTextures.end()) glDeleteTextures(1, &it->second.second);
        const GLuint t = uploadTexture(*image, true, false);
        effectTextures[image.get()] = {image, t};
        return t;
    }
    // A failed link is stored as null, so a missing shader is tried and logged once instead of in
    // each picture. postEffectsOf leaves such an effect out.
    Program* effect(const std::string& shader) {
        auto it = effects.find(shader);
        if (it != effects.end()) return it->second.get();
        auto p = link("fullscreen.vert", shader + ".frag");
        if (!p) Log::error("post effect shader \"{}\" is not available", shader);
        return (effects[shader] = std::move(p)).get();
    }

    // ---- the passes of a picture, in the order Renderer::render runs them
    RenderStats* stats = nullptr; // of the picture being drawn

    // When passes are timed: where their times go and when the pass now running began.
    PassTimes* timing = nullptr;
    std::chrono::steady_clock::time_point passStart;
    // glFinish waits until GL has done the work so far, so that what was issued before this point
    // is not charged to the first pass.
    void beginTiming() {
        if (!timing) return;
        glFinish();
        passStart = std::chrono::steady_clock::now();
    }
    // Charges the time since the last mark to `pass` and starts the next pass at the same instant,
    // so nothing falls in between. Times add up over cameras and pictures. Waiting for GL makes
    // timed pictures slower, hence the return while timing is off.
    void endPass(RenderPass pass) {
        if (!timing) return;
        glFinish();
        const auto now = std::chrono::steady_clock::now();
        (*timing)[pass] += std::chrono::duration<double, std::milli>(now - passStart).count();
        passStart = now;
    }

    // Static batches are rebuilt when a static renderer came, went or changed.
    void refreshStaticBatches();
    // Binds and clears the image the cameras draw into (the window, or a scaled-down target).
    GLuint beginScreenImage(glm::ivec2 scaled, bool direct);
    // The debug lines of this picture into their buffer; the number of vertices.
    GLsizei uploadDebugLines();
    void renderCamera(Camera& camera, glm::ivec2 scaled, GLuint sceneFbo,
                      const QualityLevel& quality, GLsizei lineVertices);
    // Depth of the shadow casters seen from the directional light; the matrix into the map.
    glm::mat4 shadowPass(const CameraView& view, const FrameLights& lights);
    std::vector<PostEffectStep> postEffectsOf(Camera& camera, const QualityLevel& quality);
    // Binds the camera's image (its own target or its viewport of the screen), clears it and
    // draws the sky.
    void beginCameraImage(const CameraView& view, GLuint sceneFbo, bool ownTarget);
    // The moving renderers the camera sees, in drawing order; marks the static batches it sees.
    std::vector<Visible> visibleRenderers(const CameraView& view);
    // Depth only: of what casts shadows (no list), or of the opaque surfaces of a camera's list.
    void drawDepth(const glm::mat4& viewProj, const std::vector<Visible>* list);
    void depthPrepass(const CameraView& view, const std::vector<Visible>& visible);
    void setUpLighting(const CameraView& view, const FrameLights& lights, bool shadows,
                       const glm::mat4& shadowMatrix);
    void applyLighting(Program& program);
    // What applyLighting hands to a program. The two pointers lead to locals of renderCamera, so
    // they hold good just during that camera's passes.
    struct Lighting {
        const CameraView* view = nullptr;
        const FrameLights* lights = nullptr;
        bool shadows = false;
        glm::mat4 shadowMatrix{1.0f};
    } lighting;
    std::uint64_t lightingStamp = 0; // grows with every camera drawn
    // Sets the material unless the last draw used the same one.
    void useMaterial(const Material& m);
    // Points at a material owned by a batch or a renderer, not at a copy. It is cleared when the
    // program changes.
    const Material* lastMaterial = nullptr;
    // Switches between the plain and the skinning lit program (forgetting the material set).
    void useShading(Program* program);
    Program* shadingInUse = nullptr;
    void drawVisible(const Visible& v);
    // Copies of one mesh with one material in one draw.
    void drawInstances(const std::vector<const Visible*>& copies);
    void opaquePass(const std::vector<Visible>& visible);
    void transparentPass(const std::vector<Visible>& visible);
    void debugLinePass(const CameraView& view, GLsizei lineVertices);
    void postEffectPass(const CameraView& view, const std::vector<PostEffectStep>& effects,
                        GLuint sceneFbo);
    // The screen image, scaled to the window.
    void presentScreenImage(glm::ivec2 screen, bool direct, bool nearest);
    // The user interface, back to front, batched while the atlas stays the same; the overlay's
    // figures over it when given.
    void uiPass(glm::ivec2 screen, const std::string* overlayText);
    // GPU copies of meshes nobody draws any more.
    void releaseUnused();
};

// Needs a current GL context. If a program is missing it gives up with null and the half-built
// Renderer is destroyed; that works because GL ignores the name 0 when deleting and the destructor
// skips null programs.
std::unique_ptr<Renderer> Renderer::create() {
    std::unique_ptr<Renderer> r(new Renderer());
    auto& g = *r->gpu_;
    g.depth = link("depth.vert", "depth.frag");
    // Two builds of one shader. presentScreenImage takes the plain one at brightness 1, and
    // postEffectPass uses it as well.
    g.copy = link("fullscreen.vert", "copy.frag", false, "#define BRIGHTEN 0\n");
    g.brightCopy = link("fullscreen.vert", "copy.frag", false, "#define BRIGHTEN 1\n");
    g.sky = link("fullscreen.vert", "sky.frag");
    g.ui = link("ui.vert", "ui.frag");
    g.line = link("line.vert", "line.frag");
    g.depthSkinned = link("depth.vert", "depth.frag", true);
    bool litBuilt = true;
    for (int perPixel = 0; perPixel < 2; ++perPixel)
        for (int placement = 0; placement < 3; ++placement)
            for (int maps = 0; maps < 4; ++maps) {
                const std::string name = perPixel ? "lit" : "litVertex";
                // The bits of `maps` become defines for the fragment shader: 2 gives PATTERN 0 and
                // TEXTURED 1. shadingFor() works out the same number from a material, so both must
                // use the bits alike.
                const std::string defines =
                    fmt::format("#define PATTERN {}\n#define TEXTURED {}\n",
                                maps & Gpu::kPattern ? 1 : 0, maps & Gpu::kTextured ? 1 : 0);
                auto& slot = g.litPrograms[perPixel][placement][maps];
                slot = link(name + ".vert", name + ".frag", placement == Gpu::Skinned, defines,
                            placement == Gpu::Instanced ? "#define INSTANCED\n" : "");
                // Goes on after a failure, so one run logs the broken variants together rather
                // than the first alone.
                litBuilt = litBuilt && slot;
            }
    glGenBuffers(1, &g.instanceVbo);
    if (!litBuilt || !g.depth || !g.copy || !g.brightCopy || !g.sky || !g.ui || !g.line ||
        !g.depthSkinned) {
        Log::error("the renderer cannot start: its shaders are missing or broken");
        return nullptr;
    }
    // A core profile refuses a draw without a vertex array bound. The full-screen passes read no
    // buffers and bind this empty one.
    glGenVertexArrays(1, &g.emptyVao);
    glGenVertexArrays(1, &g.uiVao);
    glGenBuffers(1, &g.uiVbo);
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    // Must match the 13 floats uiPass writes per vertex: position 2, uv 2, colour 4, offset from
    // the centre with half size 4, corner radius 1. The attributes start at 0, 2, 4, 8 and 12
    // floats, which is 0, 8, 16, 32 and 48 bytes.
    const GLsizei stride = 13 * sizeof(float);
    const int sizes[] = {2, 2, 4, 4, 1};
    // `offset` grows before `i` does, so it adds the size of the attribute just wired.
    for (int i = 0, offset = 0; i < 5; offset += sizes[i], ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(static_cast<GLuint>(i), sizes[i], GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<std::size_t>(offset) * 4));
    }
    glGenVertexArrays(1, &g.lineVao);
    glGenBuffers(1, &g.lineVbo);
    glBindVertexArray(g.lineVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.lineVbo);
    glEnableVertexAttribArray(0);
    // Seven floats per vertex, 28 bytes, as uploadDebugLines writes them: position at byte 0 and
    // colour at byte 12.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 7 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 7 * sizeof(float),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    glBindVertexArray(0);
    g.whiteTexture = uploadTexture(Bitmap(1, 1, Color::white()), false, false);

    glGenTextures(1, &g.shadowMap);
    glBindTexture(GL_TEXTURE_2D, g.shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowSize, kShadowSize, 0,
                 GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a lookup answers whether the given depth is less than or equal to the
    // stored one instead of returning the stored depth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &g.shadowFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, g.shadowFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, g.shadowMap, 0);
    // This framebuffer has no colour image, so drawing and reading colour are switched off;
    // otherwise it could count as incomplete.
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (const GLubyte* name = glGetString(GL_RENDERER))
        r->glRenderer_ = reinterpret_cast<const char*>(name);
    // Set after the last point of failure, so Renderer::current() does not hand out a renderer
    // that could not start.
    currentRenderer = r.get();
    DebugLines::setActive(true);
    return r;
}

Renderer::Renderer() : gpu_(std::make_unique<Gpu>()) {}

// Needs the GL context still current. It also runs for a renderer that create() gave up on, which
// is why it compares itself with currentRenderer before clearing it.
Renderer::~Renderer() {
    if (currentRenderer == this) {
        currentRenderer = nullptr;
        DebugLines::setActive(false);
    }
    // The small structs do not free their GL names themselves, so a cache or buffer added to Gpu
    // has to be released here as well.
    auto& g = *gpu_;
    for (auto& [key, entry] : g.meshes)
        entry.second.release();
    for (auto& [batch, mesh] : g.batches)
        mesh.release();
    for (auto& block : g.depthBlocks)
        block.mesh.release();
    for (auto& [key, b] : g.blended)
        b.gpu.release();
    for (auto& [key, t] : g.patterns)
        glDeleteTextures(1, &t);
    for (auto& [key, entry] : g.effectTextures)
        glDeleteTextures(1, &entry.second);
    for (auto& [key, entry] : g.materialTextures)
        glDeleteTextures(1, &entry.second);
    for (auto& [key, t] : g.atlases)
        glDeleteTextures(1, &t);
    for (Target* t : {&g.scene, &g.camera, &g.ping, &g.pong})
        t->release();
    glDeleteTextures(1, &g.whiteTexture);
    glDeleteTextures(1, &g.shadowMap);
    glDeleteFramebuffers(1, &g.shadowFbo);
    glDeleteBuffers(1, &g.uiVbo);
    glDeleteBuffers(1, &g.instanceVbo);
    glDeleteVertexArrays(1, &g.uiVao);
    glDeleteBuffers(1, &g.lineVbo);
    glDeleteVertexArrays(1, &g.lineVao);
    glDeleteVertexArrays(1, &g.emptyVao);
    for (Program* p : {g.depth.get(), g.copy.get(), g.brightCopy.get(), g.sky.get(), g.ui.get(),
                       g.line.get(), g.depthSkinned.get()})
        if (p) glDeleteProgram(p->id); // a renderer that failed to start lacks some
    for (auto& byLighting : g.litPrograms)
        for (auto& bySkin : byLighting)
            for (auto& p : bySkin)
                if (p) glDeleteProgram(p->id);
    for (auto& [name, p] : g.effects)
        if (p) glDeleteProgram(p->id);
}

// Null until create() has succeeded, and again once that renderer is destroyed. Callers use this
// to tell a run that draws nothing.
Renderer* Renderer::current() {
    return currentRenderer;
}

// Averages over at least half a second, so that the figures do not flicker. Four frames of 0.125 s
// add up to 0.5 and give 500 / 4 = 125 ms; until the next span is full the last average stands. A
// negative step counts as a frame of no length.
void FrameTimer::add(double seconds) {
    sum_ += std::max(seconds, 0.0);
    ++frames_;
    if (sum_ < 0.5) return;
    frameMs_ = sum_ * 1000.0 / frames_;
    sum_ = 0.0;
    frames_ = 0;
}

void Renderer::setPassTiming(bool on) {
    // The times live in the Renderer, so switching off keeps what was gathered. The null pointer
    // makes beginTiming and endPass return at once.
    gpu_->timing = on ? &passTimes_ : nullptr;
}

const char* renderPassName(RenderPass pass) {
    switch (pass) {
    case RenderPass::Prepare:
        return "prepare";
    case RenderPass::Shadow:
        return "shadow";
    case RenderPass::Sky:
        return "sky";
    case RenderPass::Cull:
        return "cull";
    case RenderPass::Depth:
        return "depth";
    case RenderPass::Opaque:
        return "opaque";
    case RenderPass::Transparent:
        return "transparent";
    case RenderPass::Effects:
        return "effects";
    case RenderPass::Present:
        return "present";
    case RenderPass::Ui:
        return "ui";
    // Count has no name of its own and ends at the question mark below, as does a value outside
    // the enum.
    case RenderPass::Count:
        break;
    }
    return "?";
}

// Mixes two spans: the frame rate is the timer's average, while the counts belong to the last
// picture, or to the part drawn so far if render() is still running.
FrameFigures Renderer::figures() const {
    return {timer_.fps(), timer_.frameMs(), stats_.drawCalls, stats_.triangles};
}

// True means the picture is queued, not yet written: render() saves it. Without a renderer the
// answer is false.
bool captureScreenshot(const std::string& path, bool withUi) {
    SKIP_IF_RETURN(!currentRenderer, false, "no renderer in this run: no picture for " + path);
    currentRenderer->captureScreenshot(path, withUi);
    return true;
}

void Renderer::setScreenSize(const glm::ivec2& pixels) {
    // At least 1 x 1, so that later sizes and the aspect ratio have no 0 in them.
    screen_ = glm::max(pixels, glm::ivec2(1));
}

// Queued rather than read at once, because the image with or without the interface exists just at
// certain points of render().
void Renderer::captureScreenshot(std::string path, bool withUi) {
    captures_.push_back({std::move(path), withUi});
}

// Reads the window's back buffer, so it has to run after presentScreenImage and before the buffers
// are swapped; a swap leaves the contents undefined.
Bitmap Renderer::readScreen() const {
    Bitmap image(screen_.x, screen_.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, screen_.x, screen_.y, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL delivers the bottom row first, while the bitmap starts with the top one.
    image.flipVertically();
    // Steps through the alpha bytes (3, 7, 11 and so on) and makes them opaque, since blending can
    // leave other values in the back buffer that would make the saved picture see-through.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
        image.rgba[i] = 255;
    return image;
}

namespace {

// The lights of one camera in the form the shaders take. Entry i of the three arrays describes one
// local light, and the first `count` entries are filled.
struct FrameLights {
    glm::vec3 dirDirection{0, -1, 0};
    glm::vec3 dirColor{0.0f};
    Light* shadowLight = nullptr;
    int count = 0;
    glm::vec4 posRange[Light::kMaxLocalLights];
    glm::vec4 color[Light::kMaxLocalLights];
    glm::vec4 spot[Light::kMaxLocalLights];
};

// Takes one directional light, the brightest or the first of equals, and a limited number of local
// ones, chosen by how near their reach comes to the eye.
FrameLights gatherLights(const glm::vec3& eye) {
    FrameLights f;
    // Below 0, so a directional light of intensity 0 is still taken.
    float brightest = -1.0f;
    std::vector<Light*> local;
    for (Light* l : Light::live()) {
        if (l->lightType == LightType::Directional) {
            if (l->intensity > brightest) {
                brightest = l->intensity;
                f.dirDirection = l->transform().forward();
                f.dirColor = rgb(l->color) * l->intensity;
                // Shadows follow the chosen light: if the brightest casts none, a dimmer one that
                // would does not step in.
                f.shadowLight = l->shadows != LightShadows::None ? l : nullptr;
            }
        } else if (l->intensity > 0.0f && l->range > 0.0f) {
            local.push_back(l);
        }
    }
    // Distance minus range is how far the eye is from the lit sphere. A light 10 m away with range
    // 8 gives 2 and goes before one 5 m away with range 1, which gives 4. A negative value means
    // the eye is inside.
    std::stable_sort(local.begin(), local.end(), [&](Light* a, Light* b) {
        return glm::distance(a->transform().position(), eye) - a->range <
               glm::distance(b->transform().position(), eye) - b->range;
    });
    for (Light* l : local) {
        if (f.count == Light::kMaxLocalLights) break;
        const int i = f.count++;
        f.posRange[i] = glm::vec4(l->transform().position(), l->range);
        // The fourth value marks a spot with 1 and other local lights with 0.
        f.color[i] =
            glm::vec4(rgb(l->color) * l->intensity, l->lightType == LightType::Spot ? 1.0f : 0.0f);
        // Stores the cosine of half the cone: a spot of 90 degrees gives cos 45 = 0.707. The clamp
        // keeps the half angle between 0.5 and 89.5 degrees, so the cosine stays above 0.
        f.spot[i] =
            glm::vec4(l->transform().forward(),
                      std::cos(glm::radians(std::clamp(l->spotAngle, 1.0f, 179.0f) * 0.5f)));
    }
    return f;
}

// Writes to the program in use, which must be `p`. The pattern goes to unit 0 and the material's
// own texture to unit 2, as applyLighting tells the samplers; unit 1 is for the shadow map.
void setMaterial(Program& p, const Material& m, GLuint patternTexture, GLuint texture) {
    p.set("uColor", glm::vec4(m.color.r, m.color.g, m.color.b, m.color.a));
    p.set("uEmission", rgb(m.emission));
    p.set("uUnlit", m.unlit);
    p.set("uPatternScale", std::max(m.patternScale, 1e-3f));
    p.set("uNoise", m.noise);
    p.set("uSmoothness", std::clamp(m.smoothness, 0.0f, 1.0f));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, patternTexture);
    // Without a texture unit 2 keeps what it held; the program chosen for such a material is built
    // with TEXTURED 0.
    if (texture) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, texture);
    }
}

// A transform that turns the triangles around.
bool mirrored(const MeshRenderer& mr) {
    // The determinant is negative for an odd number of flipped axes: scale (-1, 1, 1) gives -1,
    // while (-1, -1, 1) gives 1 and leaves the winding as it was.
    return glm::determinant(glm::mat3(mr.transform().localToWorldMatrix())) < 0.0f;
}

// Null also for a skinned renderer without a skin, which is then drawn and culled by its transform
// like a plain mesh.
SkinnedMeshRenderer* skinOf(MeshRenderer* mr) {
    auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(mr);
    return skinned && skinned->hasSkin() ? skinned : nullptr;
}

// Where a renderer's mesh lies in the world, for culling.
BoundingSphere boundsOf(MeshRenderer& mr, const GpuMesh& mesh) {
    // Joints, not the object's transform, place a skinned mesh, so the renderer itself works out
    // the sphere.
    if (SkinnedMeshRenderer* skinned = skinOf(&mr)) {
        BoundingSphere b;
        skinned->worldBounds(mesh.centre, mesh.radius, b.centre, b.radius);
        return b;
    }
    return worldBounds(mr.transform().localToWorldMatrix(), mesh.centre, mesh.radius);
}

// Needs `p` in use and at least one matrix, as front() is taken. The whole array goes up in one
// call from the location of its first element.
void setJoints(Program& p, const SkinnedMeshRenderer& skinned) {
    const std::vector<glm::mat4>& m = skinned.skinMatrices();
    glUniformMatrix4fv(p.at("uJoints"), static_cast<GLsizei>(m.size()), GL_FALSE,
                       glm::value_ptr(m.front()));
}

// Appends to the end of the list, which is drawn back to front: the panel covers the interface and
// the glyphs cover the panel. Without a loaded font nothing is added.
void addOverlay(UiDrawList& list, const std::string& text) {
    // A dark panel in the top left corner with light text, over everything else.
    const Font& font = Font::standard();
    if (!font.loaded()) return;
    constexpr float kSize = 16.0f, kMargin = 8.0f;
    // y grows upwards, so the top edge is the screen height less the margin: 1072 for a screen
    // 1080 high.
    const glm::vec2 topLeft{kMargin, list.screen.y - kMargin};
    const TextLayout layout =
        font.layout(text, kSize, topLeft + glm::vec2(kMargin, -200.0f),
                    topLeft + glm::vec2(400.0f, -kMargin), TextAnchor::UpperLeft, false);
    UiQuad panel;
    // The text plus a margin on both sides: a text of 200 x 36 gets a panel of 216 x 52.
    panel.min = {topLeft.x, topLeft.y - layout.size.y - 2.0f * kMargin};
    panel.max = {topLeft.x + layout.size.x + 2.0f * kMargin, topLeft.y};
    panel.color = {0.0f, 0.0f, 0.0f, 0.6f};
    panel.cornerRadius = 4.0f;
    list.quads.push_back(panel);
    for (const PlacedGlyph& g : layout.glyphs) {
        UiQuad q;
        q.min = g.min;
        q.max = g.max;
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        q.color = {0.85f, 1.0f, 0.85f, 1.0f};
        q.texture = UiTexture::Font;
        list.quads.push_back(q);
    }
}

} // namespace

// Rebuilds the batches, the depth blocks and the look numbers together when static renderers or
// rooms changed. A rebuild uploads the static geometry afresh, so frequent changes to static
// things are costly.
void Renderer::Gpu::refreshStaticBatches() {
    // Gathered before the early return, since the cameras need the rooms and openings of this
    // picture even when the batches stay.
    cellSpace = gatherCellSpace();
    if (batchVersion == MeshRenderer::staticVersion() && cellVersion == CullingCell::version())
        return;
    // The GL names are freed before the lists are cleared; clearing alone would lose the names and
    // leak the buffers.
    for (auto& [batch, mesh] : batches)
        mesh.release();
    batches.clear();
    for (auto& block : depthBlocks)
        block.mesh.release();
    depthBlocks.clear();
    // The shadow casters ignore rooms (the moon shines through roofs); the pre-pass keeps them.
    std::map<std::tuple<int, int, int, bool, CellMask>, MeshData> depthMeshes;
    // An opaque caster is appended twice, once for the shadow pass and once for the pre-pass. The
    // batches are already in world space, hence the identity matrices.
    for (StaticBatch& b : buildStaticBatches(MeshRenderer::live(), cellSpace)) {
        const glm::ivec3 c = b.cell;
        if (b.castShadows)
            depthMeshes[{c.x, c.y, c.z, true, CellMask{1}}].append(b.mesh, glm::mat4(1.0f));
        // See-through batches stay out of the pre-pass, as their depth would hide what should show
        // through them.
        if (b.material.color.a >= 1.0f)
            depthMeshes[{c.x, c.y, c.z, false, b.rooms}].append(b.mesh, glm::mat4(1.0f));
        GpuMesh m;
        m.upload(b.mesh);
        // `b` is moved away here, so its mesh has to be uploaded and appended before.
        batches.emplace_back(std::move(b), m);
    }
    for (const auto& [key, data] : depthMeshes) {
        DepthBlock block;
        block.casters = std::get<3>(key);
        block.rooms = std::get<4>(key);
        block.mesh.upload(data);
        depthBlocks.push_back(block);
    }
    // Looks numbered so that the ones sharing a program come one after another.
    std::vector<const Material*> looks;
    std::vector<int> lookOf;
    for (const auto& entry : batches) {
        // A named reference, not a structured binding: clang 14 cannot capture those.
        const Material& material = entry.first.material;
        // Compares materials by value, so batches with equal materials share a look even though
        // each holds its own copy.
        auto it = std::find_if(looks.begin(), looks.end(),
                               [&](const Material* m) { return *m == material; });
        // For a new look `it` is the end, and the index equals the old size, exactly where
        // push_back puts it. The pointers into `batches` stay good because the list no longer
        // grows.
        lookOf.push_back(static_cast<int>(it - looks.begin()));
        if (it == looks.end()) looks.push_back(&material);
    }
    std::vector<int> rank(looks.size());
    std::vector<int> byProgram(looks.size());
    for (std::size_t i = 0; i < looks.size(); ++i)
        byProgram[i] = static_cast<int>(i);
    auto maps = [&](int look) {
        const Material& m = *looks[static_cast<std::size_t>(look)];
        return (m.pattern != TexturePattern::None ? kPattern : 0) | (m.texture ? kTextured : 0);
    };
    // Looks with maps 2, 0 and 2 give the order 1, 0, 2, so look 1 gets rank 0, look 0 rank 1 and
    // look 2 rank 2. The two that share a program are now neighbours.
    std::stable_sort(byProgram.begin(), byProgram.end(),
                     [&](int a, int b) { return maps(a) < maps(b); });
    for (std::size_t i = 0; i < byProgram.size(); ++i)
        rank[static_cast<std::size_t>(byProgram[i])] = static_cast<int>(i);
    batchLook.clear();
    for (int look : lookOf)
        batchLook.push_back(rank[static_cast<std::size_t>(look)]);
    batchInView.assign(batches.size(), 1);
    // Both versions are noted, or the test at the top would ask for a rebuild in the next picture
    // too.
    batchVersion = MeshRenderer::staticVersion();
    cellVersion = CullingCell::version();
}

GLuint Renderer::Gpu::beginScreenImage(glm::ivec2 scaled, bool direct) {
    // At full resolution the cameras draw straight into the window; scaled down, into a target
    // that is then stretched over it.
    if (!direct) scene.ensure(scaled, true);
    // Framebuffer 0 is the window itself. The cameras get this number and draw the same way in
    // both cases.
    const GLuint sceneFbo = direct ? 0 : scene.fbo;
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(0, 0, scaled.x, scaled.y);
    glClearColor(0, 0, 0, 1);
    // Black stays wherever no camera draws. The clear covers the whole image, as the scissor test
    // is off between cameras.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    return sceneFbo;
}

// Does two jobs: a null list means the shadow pass, which takes its casters from the live
// renderers, and a list means the pre-pass of one camera. The caller sets framebuffer, viewport
// and depth state; the front face is counter-clockwise again at the end.
void Renderer::Gpu::drawDepth(const glm::mat4& viewProj, const std::vector<Visible>* list) {
    const bool shadowCasters = list == nullptr;
    // What lies outside the view (the camera's or the shadow map's box) would be clipped anyway.
    const Frustum viewBox = Frustum::fromMatrix(viewProj);
    glUseProgram(depth->id);
    depth->set("uViewProj", viewProj);
    // The static blocks are in world space and are drawn first, under this identity; `one`
    // overwrites uModel afterwards.
    depth->set("uModel", glm::mat4(1.0f));
    for (const DepthBlock& block : depthBlocks) {
        const GpuMesh& mesh = block.mesh;
        if (block.casters != shadowCasters || !viewBox.intersectsSphere(mesh.centre, mesh.radius))
            continue;
        // Rooms hide blocks from the camera but not from the light, whose pass runs before
        // cellView is worked out for this camera.
        if (!shadowCasters && !cellView.shows(block.rooms, {mesh.centre, mesh.radius})) continue;
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats->drawCalls;
    }
    auto one = [&](MeshRenderer* mr, GpuMesh& mesh) {
        if (SkinnedMeshRenderer* skinned = skinOf(mr)) {
            // The joints carry the mesh into the world.
            glUseProgram(depthSkinned->id);
            depthSkinned->set("uViewProj", viewProj);
            setJoints(*depthSkinned, *skinned);
            // The shadow pass has face culling off, so the winding matters to the pre-pass alone.
            if (!shadowCasters) glFrontFace(GL_CCW);
            glBindVertexArray(mesh.vao);
            glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
            ++stats->drawCalls;
            // Back to the plain program: the next call may set uModel, which would otherwise go to
            // the skinned one.
            glUseProgram(depth->id);
            return;
        }
        const glm::mat4& model = mr->transform().localToWorldMatrix();
        depth->set("uModel", model);
        // A mirrored mesh must be culled here as it is in drawVisible, or the two passes would
        // keep opposite sides of it.
        if (!shadowCasters) glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats->drawCalls;
    };
    if (shadowCasters) {
        for (MeshRenderer* mr : MeshRenderer::live()) {
            // Static casters are already in the depth blocks. A see-through moving renderer still
            // casts, as its colour is not tested here.
            if (mr->isStatic || !mr->castShadows) continue;
            GpuMesh& mesh = meshOf(*mr);
            const BoundingSphere b = boundsOf(*mr, mesh);
            if (viewBox.intersectsSphere(b.centre, b.radius)) one(mr, mesh);
        }
    } else {
        // See-through renderers leave no depth, so that what lies behind them is still drawn by
        // the opaque pass.
        for (const auto& v : *list)
            if (v.renderer->material.color.a >= 1.0f) one(v.renderer, *v.mesh);
    }
    glFrontFace(GL_CCW);
}

GLsizei Renderer::Gpu::uploadDebugLines() {
    // The same for every camera: position and colour per vertex.
    if (DebugLines::count() == 0) return 0;
    std::vector<float> vertices;
    // Two ends of 3 + 4 floats make 14 per line. Three lines give 42 floats, and the function
    // returns 42 / 7 = 6 vertices.
    vertices.reserve(DebugLines::count() * 14);
    auto put = [&](const DebugLine& l) {
        for (const glm::vec3& p : {l.a, l.b})
            vertices.insert(vertices.end(),
                            {p.x, p.y, p.z, l.color.r, l.color.g, l.color.b, l.color.a});
    };
    for (const auto& [name, lines] : DebugLines::persistentSets())
        for (const DebugLine& l : lines)
            put(l);
    for (const DebugLine& l : DebugLines::frameLines())
        put(l);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    stats->lines = vertices.size() / 14;
    return static_cast<GLsizei>(vertices.size() / 7);
}

// Draws the casters inside a box 40 m wide and high, centred 12 m ahead of the camera, and returns
// the matrix from world space to the map. 40 m over 1024 texels is about 4 cm per texel; a wider
// box would make shadows coarser.
glm::mat4 Renderer::Gpu::shadowPass(const CameraView& view, const FrameLights& lights) {
    // Around where the camera looks.
    const glm::vec3 centre = view.eye + view.camera->transform().forward() * 12.0f;
    const glm::vec3 dir = lights.dirDirection;
    // The up vector must not be parallel to the view direction. For a light shining almost
    // straight down or up, the z axis takes over.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    // The light's viewpoint sits 40 m before the centre and the box reaches from 0.5 to 90 m, so
    // it catches casters from 39.5 m on the light's side to 50 m beyond the centre.
    const glm::mat4 lightView = glm::lookAtLH(centre - dir * 40.0f, centre, up);
    const glm::mat4 lightProj = glm::orthoLH_NO(-20.0f, 20.0f, -20.0f, 20.0f, 0.5f, 90.0f);
    const glm::mat4 lightViewProj = lightProj * lightView;
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
    glViewport(0, 0, kShadowSize, kShadowSize);
    // Clears the whole map, because the scissor test is off here; beginCameraImage may switch it
    // on later.
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE); // both faces: thin walls still cast
    drawDepth(lightViewProj, nullptr);
    // Scales and shifts clip space to texture space, so the result can be used for the lookup
    // directly: -1 becomes 0, 0 becomes 0.5 and 1 stays 1.
    const glm::mat4 bias = glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)) *
                           glm::scale(glm::mat4(1.0f), glm::vec3(0.5f));
    stats->shadows = true;
    return bias * lightViewProj;
}

std::vector<PostEffectStep> Renderer::Gpu::postEffectsOf(Camera& camera,
                                                         const QualityLevel& quality) {
    // Asked once per rendered image.
    std::vector<PostEffectStep> steps;
    // The order of the components on the object is the order in which the effects run.
    for (const auto& component : camera.gameObject().components()) {
        auto* image = dynamic_cast<ImageEffect*>(component.get());
        if (!image || !image->isActiveAndEnabled()) continue;
        if (!quality.effects && !image->keepsAtLowQuality()) continue;
        // A null material leaves the effect out of this picture. If no step remains, the camera
        // draws straight into the screen image and needs no target of its own.
        const ShaderMaterial* material = image->renderImage();
        if (!material) continue;
        if (Program* program = effect(material->shader())) steps.emplace_back(material, program);
    }
    return steps;
}

void Renderer::Gpu::beginCameraImage(const CameraView& view, GLuint sceneFbo, bool ownTarget) {
    // A camera with effects draws into its own target so they see only its image; one without
    // draws in place, cut to its viewport.
    const Camera& cam = *view.camera;
    // These two flags keep the colour of earlier cameras. Depth still clears the depth buffer,
    // Nothing clears neither.
    const bool keepsImage =
        cam.clearFlags == CameraClearFlags::Depth || cam.clearFlags == CameraClearFlags::Nothing;
    if (ownTarget) {
        camera.ensure(view.size, true);
        glBindFramebuffer(GL_FRAMEBUFFER, camera.fbo);
        glViewport(0, 0, view.size.x, view.size.y);
        if (keepsImage) {
            // Start from what the cameras before this one drew.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
            // Copies the viewport's part of the screen image to (0, 0) of the camera's target,
            // which has the viewport's size. Colour alone is copied, not depth.
            glBlitFramebuffer(view.origin.x, view.origin.y, view.origin.x + view.size.x,
                              view.origin.y + view.size.y, 0, 0, view.size.x, view.size.y,
                              GL_COLOR_BUFFER_BIT, GL_NEAREST);
            // Binds the target for drawing and reading again, which ends the separate read binding
            // of the copy.
            glBindFramebuffer(GL_FRAMEBUFFER, camera.fbo);
        }
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
        glViewport(view.origin.x, view.origin.y, view.size.x, view.size.y);
        // The viewport does not limit glClear, but the scissor does; without it the clear below
        // would wipe the parts of other cameras.
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.origin.x, view.origin.y, view.size.x, view.size.y);
    }
    const Color bg = cam.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    glClear((keepsImage ? 0 : GL_COLOR_BUFFER_BIT) |
            (cam.clearFlags == CameraClearFlags::Nothing ? 0 : GL_DEPTH_BUFFER_BIT));
    if (cam.clearFlags == CameraClearFlags::Skybox) {
        // With the test off GL writes no depth either, so the sky does not hide what is drawn
        // next. renderCamera switches the test on again.
        glDisable(GL_DEPTH_TEST);
        glUseProgram(sky->id);
        sky->set("uInverseViewProj", glm::inverse(view.viewProj));
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
    }
}

// Besides returning the list it fills cellView, batchInView and batchOrder, so the pre-pass and
// opaquePass depend on it having run for this camera.
std::vector<Visible> Renderer::Gpu::visibleRenderers(const CameraView& view) {
    cellView = seeCells(cellSpace, view.viewProj, view.eye);
    // candidates[i] and `sources[i]` describe the same renderer: they are pushed together, and
    // culling answers with indices into the first that are looked up in the second.
    std::vector<DrawCandidate> candidates;
    std::vector<std::pair<MeshRenderer*, GpuMesh*>> sources;
    for (MeshRenderer* mr : MeshRenderer::live()) {
        if (mr->isStatic) continue;
        GpuMesh& mesh = meshOf(*mr);
        const BoundingSphere bounds = boundsOf(*mr, mesh);
        if (!cellView.everything) {
            const glm::vec3 r(bounds.radius);
            // The box around the sphere decides which rooms a renderer touches. Unlike a batch it
            // can move between rooms, so this is worked out again for each camera.
            if (!cellView.shows(cellSpace.cellsOf({bounds.centre - r, bounds.centre + r}),
                                bounds)) {
                ++stats->hiddenByRooms;
                continue;
            }
        }
        candidates.push_back({bounds, mr->material.color.a < 1.0f});
        sources.emplace_back(mr, &mesh);
    }
    const Frustum frustum = Frustum::fromMatrix(view.viewProj);
    std::vector<DrawItem> items = cullToFrustum(frustum, view.eye, candidates);
    sortForDrawing(items);
    // The static batches, by their own spheres (already in world space).
    std::vector<DrawCandidate> blocks;
    blocks.reserve(batches.size());
    for (auto& [batch, mesh] : batches)
        blocks.push_back({{mesh.centre, mesh.radius}, false});
    // The list still holds the answer for the camera before, so it starts from none in view.
    batchInView.assign(batches.size(), 0);
    for (const DrawItem& item : cullToFrustum(frustum, view.eye, blocks)) {
        // A batch must pass the view frustum and then the rooms it was built for. One hidden by
        // its rooms also counts as culled in the figures below.
        if (!cellView.shows(batches[item.index].first.rooms, blocks[item.index].bounds)) {
            ++stats->hiddenByRooms;
            continue;
        }
        batchInView[item.index] = 1;
    }
    batchesInView.clear();
    for (std::size_t i = 0; i < batches.size(); ++i) {
        if (!batchInView[i]) continue;
        const GpuMesh& m = batches[i].second;
        // Distance to the near side of the sphere: a centre 30 m away with radius 12 gives 18, and
        // a negative value means the eye is inside.
        batchesInView.push_back({i, batchLook[i], glm::distance(m.centre, view.eye) - m.radius});
    }
    sortBatches(batchesInView);
    batchOrder.clear();
    for (const BatchInView& b : batchesInView)
        batchOrder.push_back(b.index);
    // Added rather than assigned, because several cameras share the figures of one picture.
    stats->batchesDrawn +=
        static_cast<int>(std::count(batchInView.begin(), batchInView.end(), char{1}));
    stats->batchesCulled +=
        static_cast<int>(std::count(batchInView.begin(), batchInView.end(), char{0}));
    std::vector<Visible> visible;
    visible.reserve(items.size());
    for (const DrawItem& item : items) {
        ENGINE_ASSERT(item.index < sources.size(), "culling returned a renderer it was not given");
        visible.push_back({sources[item.index].first, sources[item.index].second, item.distance});
    }
    return visible;
}

void Renderer::Gpu::depthPrepass(const CameraView& view, const std::vector<Visible>& visible) {
    // Depth first, so that the lit pass shades each pixel once (software GL pays per shaded
    // pixel far more than per vertex).
    glDepthFunc(GL_LESS);
    // The mask has to go back on below, as it applies to glClear and the later passes too.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    drawDepth(view.viewProj, &visible);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The lit pass draws the same surfaces at the same depth, so equal must pass; with GL_LESS
    // they would fail against themselves. renderCamera puts GL_LESS back at the end.
    glDepthFunc(GL_LEQUAL);
}

// Sends no uniforms itself. Raising the stamp makes the light held by the lit programs out of
// date, and useShading refreshes a program when it is needed, so a camera pays for the programs
// its materials use and not for all 24.
void Renderer::Gpu::setUpLighting(const CameraView& view, const FrameLights& lights, bool shadows,
                                  const glm::mat4& shadowMatrix) {
    lighting = {&view, &lights, shadows, shadowMatrix};
    ++lightingStamp;
    // The depth passes bound other programs since the last lit draw, so this is forgotten and the
    // next useShading binds again.
    shadingInUse = nullptr;
    // Bound again for each camera, since the post effects of an earlier one use the units from 1
    // up for their textures.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
}

void Renderer::Gpu::applyLighting(Program& l) {
    // Each lit program gets the camera's light the first time it draws for the camera.
    const RenderSettings& settings = renderSettings();
    const CameraView& view = *lighting.view;
    const FrameLights& lights = *lighting.lights;
    const bool shadows = lighting.shadows;
    const glm::mat4& shadowMatrix = lighting.shadowMatrix;
    {
        l.set("uViewProj", view.viewProj);
        l.set("uCameraPos", view.eye);
        l.set("uAmbient", rgb(settings.ambientLight));
        l.set("uDirDirection", lights.dirDirection);
        l.set("uDirColor", lights.dirColor);
        l.set("uLocalCount", lights.count);
        // The arrays go up at full length from the location of their first element; uLocalCount
        // says how many entries count.
        glUniform4fv(l.at("uLocalPosRange"), Light::kMaxLocalLights, &lights.posRange[0].x);
        glUniform4fv(l.at("uLocalColor"), Light::kMaxLocalLights, &lights.color[0].x);
        glUniform4fv(l.at("uLocalSpot"), Light::kMaxLocalLights, &lights.spot[0].x);
        l.set("uShadows", shadows);
        // shadowLight may be null, but renderCamera sets `shadows` just when there is one, so the
        // test has to come first.
        l.set("uSoftShadows", shadows && lights.shadowLight->shadows == LightShadows::Soft);
        l.set("uShadowMatrix", shadowMatrix);
        l.set("uShadowTexel", 1.0f / kShadowSize);
        // Samplers hold unit numbers, not texture names: these must match the units used in
        // setMaterial and setUpLighting.
        l.set("uPattern", 0);
        l.set("uShadowMap", 1);
        l.set("uTexture", 2);
        l.set("uFog", settings.fog);
        l.set("uFogColor", rgb(settings.fogColor));
        l.set("uFogStart", settings.fogStartDistance);
        l.set("uFogEnd", settings.fogEndDistance);
    }
    l.lightingStamp = lightingStamp;
}

// The lit passes bind their programs through here, which keeps shadingInUse in step with GL and
// brings the camera's light along. Binding a lit program elsewhere would break both.
void Renderer::Gpu::useShading(Program* program) {
    if (shadingInUse == program) return;
    glUseProgram(program->id);
    if (program->lightingStamp != lightingStamp) applyLighting(*program);
    shadingInUse = program;
    // Uniforms belong to a program, so the material set in the last one says nothing about this
    // one.
    lastMaterial = nullptr;
}

// Compares by value, so equal materials of two renderers are set once. Call it after useShading,
// as it writes to shadingInUse.
void Renderer::Gpu::useMaterial(const Material& m) {
    if (lastMaterial && *lastMaterial == m) return;
    setMaterial(*shadingInUse, m, pattern(m.pattern), m.texture ? materialTexture(m.texture) : 0);
    lastMaterial = &m;
}

// Draws one renderer alone, for the opaque and the transparent pass. The program comes first,
// because placement and material are written to the one in use.
void Renderer::Gpu::drawVisible(const Visible& v) {
    MeshRenderer* mr = v.renderer;
    if (SkinnedMeshRenderer* skinned = skinOf(mr)) {
        Program* program = shadingFor(Skinned, mr->material);
        useShading(program);
        // Sent for each draw, as skinned renderers share a program but not a pose.
        setJoints(*program, *skinned);
        glFrontFace(GL_CCW);
    } else {
        Program* program = shadingFor(Placed, mr->material);
        useShading(program);
        const glm::mat4& model = mr->transform().localToWorldMatrix();
        program->set("uModel", model);
        // Under uneven scale normals need the inverse transpose to stay at right angles to the
        // surface: scale (2, 1, 1) becomes (0.5, 1, 1) for them.
        program->set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(model))));
        // A mirroring transform turns the triangles around.
        glFrontFace(glm::determinant(glm::mat3(model)) < 0.0f ? GL_CW : GL_CCW);
    }
    useMaterial(mr->material);
    glBindVertexArray(v.mesh->vao);
    glDrawElements(GL_TRIANGLES, v.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats->drawCalls;
    stats->triangles += static_cast<std::size_t>(v.mesh->indexCount) / 3;
}

void Renderer::Gpu::opaquePass(const std::vector<Visible>& visible) {
    for (std::size_t i : batchOrder) {
        auto& [batch, mesh] = batches[i];
        if (!batchInView[i]) continue;
        Program* program = shadingFor(Placed, batch.material);
        // The identity placement is set when the program changes and holds for the batches after
        // it, as nothing else writes uModel in this loop. setUpLighting cleared shadingInUse, so
        // the first batch gets here too.
        if (program != shadingInUse) {
            useShading(program);
            program->set("uModel", glm::mat4(1.0f)); // batches are in world space
            program->set("uNormalMatrix", glm::mat3(1.0f));
        }
        useMaterial(batch.material);
        glBindVertexArray(mesh.vao);
        glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
        ++stats->drawCalls;
        stats->triangles += static_cast<std::size_t>(mesh.indexCount) / 3;
    }
    // The opaque moving renderers by look as well (the program, then the material; scene
    // order within a look), so that each look is set once.
    std::vector<const Material*> looks;
    std::vector<std::pair<int, std::size_t>> byLook; // (program and look, index into visible)
    for (std::size_t i = 0; i < visible.size(); ++i) {
        const MeshRenderer& mr = *visible[i].renderer;
        if (mr.material.color.a < 1.0f) continue;
        auto it = std::find_if(looks.begin(), looks.end(),
                               [&](const Material* m) { return *m == mr.material; });
        const int look = static_cast<int>(it - looks.begin());
        if (it == looks.end()) looks.push_back(&mr.material);
        const int maps = (mr.material.pattern != TexturePattern::None ? kPattern : 0) |
                         (mr.material.texture ? kTextured : 0);
        // Skinned renderers use other programs, so 4 is added to keep them apart from plain ones
        // with the same maps.
        const int program = (skinOf(visible[i].renderer) ? 4 : 0) + maps;
        // Program in the high part and look in the low part, so one comparison sorts by program
        // first: program 7 with look 5 gives 7 * 65536 + 5 = 458757. This needs fewer than 65536
        // looks.
        byLook.emplace_back(program * 65536 + look, i);
    }
    std::stable_sort(byLook.begin(), byLook.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (!instancing) {
        for (const auto& [key, i] : byLook)
            drawVisible(visible[i]);
        return;
    }
    // Copies of a mesh with one material (the doors, the lamps, the planks) in one draw each;
    // skinned and mirrored renderers, and meshes seen once, on their own.
    std::vector<char> done(visible.size(), 0);
    std::vector<const Visible*> copies;
    for (std::size_t at = 0; at < byLook.size(); ++at) {
        const std::size_t i = byLook[at].second;
        const Visible& v = visible[i];
        if (done[i]) continue;
        // An instanced draw has one front face setting and places its copies by matrix alone, so a
        // mirrored mesh or a pose of joints cannot join it.
        if (skinOf(v.renderer) || mirrored(*v.renderer)) {
            drawVisible(v);
            continue;
        }
        copies.assign(1, &v);
        // Copies share the look, so they follow it in the order.
        for (std::size_t next = at + 1;
             next < byLook.size() && byLook[next].first == byLook[at].first; ++next) {
            const std::size_t j = byLook[next].second;
            const Visible& w = visible[j];
            // Meshes are compared by their GPU copy, so a renderer with a blended copy of its own
            // stays apart. Meshes A, B, A of one look become one instanced draw of A and a plain
            // draw of B.
            if (!done[j] && w.mesh == v.mesh && !skinOf(w.renderer) && !mirrored(*w.renderer)) {
                copies.push_back(&w);
                done[j] = 1;
            }
        }
        if (copies.size() == 1)
            drawVisible(v);
        else
            drawInstances(copies);
    }
}

// Needs copies of one GPU mesh with equal materials, none skinned or mirrored, as opaquePass
// collects them. The first one stands for the rest when mesh, program and material are chosen.
void Renderer::Gpu::drawInstances(const std::vector<const Visible*>& copies) {
    instanceData.clear();
    for (const Visible* v : copies) {
        const glm::mat4& model = v->renderer->transform().localToWorldMatrix();
        const glm::mat3 normal = glm::transpose(glm::inverse(glm::mat3(model)));
        // glm stores these matrices column by column without gaps, so 16 and then 9 floats are
        // copied straight out.
        instanceData.insert(instanceData.end(), glm::value_ptr(model), glm::value_ptr(model) + 16);
        instanceData.insert(instanceData.end(), glm::value_ptr(normal), glm::value_ptr(normal) + 9);
    }
    GpuMesh& mesh = *copies.front()->mesh;
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    // Replaces the contents but keeps the buffer name, so a vao wired to it in an earlier draw
    // stays valid.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceData.size() * sizeof(float)),
                 instanceData.data(), GL_STREAM_DRAW);
    if (!mesh.instanceAttributes) {
        // A mat4 takes locations 6 to 9 and a mat3 10 to 12, one column each.
        const GLsizei stride = 25 * sizeof(float);
        for (GLuint c = 0; c < 7; ++c) {
            const GLuint location = 6 + c;
            // The columns of the model matrix start at floats 0, 4, 8 and 12, those of the normal
            // matrix at 16, 19 and 22. The divisor of 1 below moves on per copy instead of per
            // vertex.
            const std::size_t offset = c < 4 ? c * 4 : 16 + (c - 4) * 3;
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, c < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset * sizeof(float)));
            glVertexAttribDivisor(location, 1);
        }
        mesh.instanceAttributes = true;
    }
    useShading(shadingFor(Instanced, copies.front()->renderer->material));
    useMaterial(copies.front()->renderer->material);
    glFrontFace(GL_CCW);
    const auto count = static_cast<GLsizei>(copies.size());
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats->drawCalls;
    ++stats->instancedDraws;
    stats->triangles += static_cast<std::size_t>(mesh.indexCount) / 3 * copies.size();
}

void Renderer::Gpu::transparentPass(const std::vector<Visible>& visible) {
    // Blended over what is drawn, without hiding each other in the depth buffer.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    // Goes through the list in its drawing order, on which blending depends. The depth test stays
    // on, so opaque surfaces in front still hide these.
    for (const Visible& v : visible)
        if (v.renderer->material.color.a < 1.0f) drawVisible(v);
    glFrontFace(GL_CCW);
    // Depth writes must come back on, as clearing the depth buffer obeys this mask too.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);
}

void Renderer::Gpu::debugLinePass(const CameraView& view, GLsizei lineVertices) {
    // Over the meshes, hidden where something stands in front of them.
    if (lineVertices == 0) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glUseProgram(line->id);
    line->set("uViewProj", view.viewProj);
    glBindVertexArray(lineVao);
    glDrawArrays(GL_LINES, 0, lineVertices);
    ++stats->drawCalls;
    glDepthMask(GL_TRUE);
}

// Needs at least one step and the camera's picture in `camera`. renderCamera has switched off
// depth test, culling, blending and scissor before, so a full-screen triangle simply replaces what
// was there.
void Renderer::Gpu::postEffectPass(const CameraView& view, const std::vector<PostEffectStep>& steps,
                                   GLuint sceneFbo) {
    // Each effect reads the previous image.
    GLuint image = camera.color;
    bool toPing = true;
    for (auto [material, program] : steps) {
        // Two targets take turns, so an effect does not read the image it is writing. With three
        // effects the path is camera, ping, pong, ping.
        Target& out = toPing ? ping : pong;
        out.ensure(view.size, false);
        glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
        glViewport(0, 0, view.size.x, view.size.y);
        glUseProgram(program->id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, image);
        program->set("_MainTex", 0);
        program->set("_Time", time);
        program->set("_ScreenSize", glm::vec2(view.size));
        for (const auto& [name, value] : material->floats())
            program->set(name, value);
        for (const auto& [name, c] : material->colors())
            program->set(name, glm::vec4(c.r, c.g, c.b, c.a));
        // Unit 0 holds the image, so the effect's own textures count up from 1. The unit is made
        // active before effectTexture() runs, because an upload binds on the active one.
        int unit = 1;
        for (const auto& [name, texture] : material->textures()) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_2D, effectTexture(texture));
            program->set(name, unit++);
        }
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++stats->drawCalls;
        image = out.color;
        toPing = !toPing;
    }
    // Into the camera's viewport of the screen image.
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
    glViewport(view.origin.x, view.origin.y, view.size.x, view.size.y);
    // The copy without brightness, which presentScreenImage applies later, once, to the whole
    // screen image.
    glUseProgram(copy->id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, image);
    copy->set("_MainTex", 0);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

// Runs the passes of one camera and puts the GL state back at the end: the next camera and the
// interface start with blending, depth test, culling and scissor off.
void Renderer::Gpu::renderCamera(Camera& cam, glm::ivec2 scaled, GLuint sceneFbo,
                                 const QualityLevel& quality, GLsizei lineVertices) {
    CameraView view;
    view.camera = &cam;
    // The rectangle is in fractions of the image: (0.5, 0, 0.5, 1) on 1280 x 720 gives origin
    // (640, 0) and size 640 x 720. The size is at least 1, so the aspect ratio does not divide by
    // 0.
    const glm::vec4 r = glm::clamp(cam.rect, glm::vec4(0.0f), glm::vec4(1.0f));
    view.origin = {static_cast<int>(r.x * scaled.x), static_cast<int>(r.y * scaled.y)};
    view.size =
        glm::max(glm::ivec2(static_cast<int>(r.z * scaled.x), static_cast<int>(r.w * scaled.y)),
                 glm::ivec2(1));
    view.eye = cam.transform().position();
    view.viewProj =
        cam.projectionMatrix(static_cast<float>(view.size.x) / static_cast<float>(view.size.y)) *
        cam.viewMatrix();
    const FrameLights lights = gatherLights(view.eye);
    // The largest count among the cameras, not their sum.
    stats->lights = std::max(stats->lights, lights.count);

    const bool shadows = quality.shadows && lights.shadowLight != nullptr;
    // Runs before the camera's image is bound, as it binds a framebuffer and a viewport of its
    // own.
    const glm::mat4 shadowMatrix = shadows ? shadowPass(view, lights) : glm::mat4(1.0f);
    endPass(RenderPass::Shadow);
    // Asked before the image is begun, because it decides whether the camera draws into its own
    // target or into the screen image.
    const std::vector<PostEffectStep> steps = postEffectsOf(cam, quality);
    const bool ownTarget = !steps.empty();
    beginCameraImage(view, sceneFbo, ownTarget);
    endPass(RenderPass::Sky);

    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    const std::vector<Visible> visible = visibleRenderers(view);
    endPass(RenderPass::Cull);
    if (quality.depthPrepass) depthPrepass(view, visible);
    endPass(RenderPass::Depth);
    setUpLighting(view, lights, shadows, shadowMatrix);
    opaquePass(visible);
    endPass(RenderPass::Opaque);
    transparentPass(visible);
    debugLinePass(view, lineVertices);
    endPass(RenderPass::Transparent);
    glDisable(GL_BLEND);
    glDepthFunc(GL_LESS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // A camera drawn in place had switched this on; left on, it would cut the clearing and drawing
    // of the next camera's shadow map.
    glDisable(GL_SCISSOR_TEST);
    if (ownTarget) postEffectPass(view, steps, sceneFbo);
    endPass(RenderPass::Effects);
}

void Renderer::Gpu::presentScreenImage(glm::ivec2 screen, bool direct, bool nearest) {
    // Done even when the cameras drew straight into the window, because the interface needs the
    // full viewport and a camera may have left a smaller one.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, screen.x, screen.y);
    if (direct) return;
    const float brightness = displayBrightness();
    Program& program = brightness == 1.0f ? *copy : *brightCopy;
    glUseProgram(program.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.color);
    const GLint filter = nearest ? GL_NEAREST : GL_LINEAR;
    // The filter belongs to the texture, and the quality level can change between pictures, so it
    // is set each time.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    program.set("_MainTex", 0);
    // If the plain copy has no such uniform, its location is -1 and the call does nothing.
    program.set("_Brightness", brightness);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

void Renderer::Gpu::uiPass(glm::ivec2 screen, const std::string* overlayText) {
    UiDrawList list = buildUiDrawList(glm::vec2(screen));
    if (overlayText) addOverlay(list, *overlayText);
    // Textures made from older atlases are dropped together; the loop below uploads again the ones
    // it meets.
    if (atlasVersion != uiAtlasVersion()) {
        for (auto& [key, t] : atlases)
            glDeleteTextures(1, &t);
        atlases.clear();
        atlasVersion = uiAtlasVersion();
    }
    // Blending is not switched on yet, so there is nothing to restore when leaving here.
    if (list.quads.empty()) return;
    std::vector<float> vertices;
    vertices.reserve(list.quads.size() * 6 * 13);
    for (const UiQuad& q : list.quads) {
        const glm::vec2 half = (q.max - q.min) * 0.5f;
        // Two triangles that share the diagonal from (0, 0) to (1, 1). With 13 floats per corner a
        // quad takes 78.
        const glm::vec2 corners[6] = {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}};
        for (const glm::vec2& k : corners) {
            const glm::vec2 p = q.min + (q.max - q.min) * k;
            // uv rows run top to bottom in the atlases, pixels bottom to top.
            const glm::vec2 uv{q.uvMin.x + (q.uvMax.x - q.uvMin.x) * k.x,
                               q.uvMax.y + (q.uvMin.y - q.uvMax.y) * k.y};
            // Runs from -half to +half across the quad, so that the place of a pixel relative to
            // the centre reaches the shader.
            const glm::vec2 local = (k - 0.5f) * 2.0f * half;
            // A radius above half the shorter side is cut down: a quad of 100 x 40 with radius 30
            // gets 20, a half circle at both ends.
            const float radius = std::min({q.cornerRadius, half.x, half.y});
            vertices.insert(vertices.end(), {p.x, p.y, uv.x, uv.y, q.color.r, q.color.g, q.color.b,
                                             q.color.a, local.x, local.y, half.x, half.y, radius});
        }
    }
    glBindVertexArray(uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STREAM_DRAW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(ui->id);
    ui->set("uScreen", glm::vec2(screen));
    ui->set("uAtlas", 0);
    glActiveTexture(GL_TEXTURE0);
    std::size_t start = 0;
    while (start < list.quads.size()) {
        const UiTexture texture = list.quads[start].texture;
        std::size_t end = start + 1;
        // Neighbours with one texture form one draw. Quads further on are not pulled forward, as
        // that would change what covers what: White, White, Font, White takes three draws.
        while (end < list.quads.size() && list.quads[end].texture == texture)
            ++end;
        GLuint t = whiteTexture;
        // A video picture changes every few frames: only its texture is made again.
        if (texture == UiTexture::Video && videoVersion != uiVideoVersion()) {
            if (auto it = atlases.find(texture); it != atlases.end()) {
                glDeleteTextures(1, &it->second);
                atlases.erase(it);
            }
            videoVersion = uiVideoVersion();
        }
        if (texture != UiTexture::White) {
            auto it = atlases.find(texture);
            if (it == atlases.end())
                it = atlases.emplace(texture, uploadTexture(uiAtlas(texture), false, false)).first;
            t = it->second;
        }
        glBindTexture(GL_TEXTURE_2D, t);
        ui->set("uTextured", texture != UiTexture::White);
        ui->set("uColourTexture", texture == UiTexture::Video);
        // Six vertices per quad, so a run that starts at quad 3 begins at vertex 18.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6),
                     static_cast<GLsizei>((end - start) * 6));
        ++stats->drawCalls;
        start = end;
    }
    glDisable(GL_BLEND);
}

void Renderer::Gpu::releaseUnused() {
    // Meshes nobody holds any more (a mesh made again every frame leaves one each frame).
    for (auto it = meshes.begin(); it != meshes.end();) {
        if (!it->second.first.expired()) {
            ++it;
            continue;
        }
        // The entry holds the GL names, so they are freed before it is erased. erase() returns the
        // next entry, which is why the loop header does not advance.
        it->second.second.release();
        it = meshes.erase(it);
    }
    for (auto it = materialTextures.begin(); it != materialTextures.end();) {
        if (!it->second.first.expired()) {
            ++it;
            continue;
        }
        glDeleteTextures(1, &it->second.second);
        it = materialTextures.erase(it);
    }
    for (auto it = blended.begin(); it != blended.end();) {
        // meshOf stamps what it hands out, so another number means the renderer was not asked for
        // in this picture. It may be gone, which is why its pointer serves as a key and is not
        // followed here.
        if (it->second.picture == picture) {
            ++it;
            continue;
        }
        it->second.gpu.release();
        it = blended.erase(it);
    }
}

// Draws one picture into the window's back buffer and does not swap the buffers itself.
void Renderer::render() {
    Gpu& g = *gpu_;
    stats_ = {};
    g.stats = &stats_;
    g.beginTiming();
    const QualityLevel& quality = QualitySettings::current();
    // Uses unscaled time, so effects keep moving while game time is slowed. Without a Time object
    // a step of 1/60 s is assumed.
    g.time += Time::current() ? Time::current()->unscaledDeltaTime() : 1.0f / 60.0f;

    g.perPixel = quality.perPixelLighting;
    // The pre-pass places meshes by a uniform: copies drawn together could then land a hair
    // off its depth.
    g.instancing = !quality.depthPrepass;
    g.setSmoothPatterns(quality.smoothPatterns);
    // After the animators have posed the bones, before any pass draws them.
    for (SkinnedMeshRenderer* skinned : SkinnedMeshRenderer::liveSkinned())
        skinned->updateSkinMatrices();
    g.refreshStaticBatches();
    // The scale is held to 0.25..1 and the result to at least one pixel: 1280 x 720 at 0.5 gives
    // 640 x 360.
    const glm::ivec2 scaled =
        glm::max(glm::ivec2(glm::vec2(screen_) * std::clamp(quality.resolutionScale, 0.25f, 1.0f)),
                 glm::ivec2(1));
    // A brightness of the player's own goes through the last pass, as a scaled picture does.
    const bool direct = scaled == screen_ && displayBrightness() == 1.0f;
    const GLuint sceneFbo = g.beginScreenImage(scaled, direct);
    const GLsizei lineVertices = g.uploadDebugLines();
    g.endPass(RenderPass::Prepare);
    // The order of the list matters: a later camera draws over earlier ones, or adds to their
    // image if its clear flags keep it.
    for (Camera* camera : Camera::allCameras())
        g.renderCamera(*camera, scaled, sceneFbo, quality, lineVertices);
    g.presentScreenImage(screen_, direct, quality.nearestUpscale);
    g.endPass(RenderPass::Present);

    // Called before and after the interface is drawn; a capture is saved in the one round that
    // matches its flag.
    auto saveCaptures = [&](bool withUi) {
        for (const Capture& c : captures_)
            if (c.withUi == withUi) savePng(readScreen(), c.path, false);
    };
    saveCaptures(false);
    timer_.add(Time::current() ? Time::current()->unscaledDeltaTime() : 1.0 / 60.0);
    // Taken before the interface is drawn, so the overlay's counts leave out the draws of the
    // interface itself.
    const FrameFigures f = figures();
    const std::string overlayText =
        overlay_ ? fmt::format("{:.0f} fps  {:.1f} ms\n{} draws  {} triangles", f.fps, f.frameMs,
                               f.drawCalls, f.triangles)
                 : std::string();
    g.uiPass(screen_, overlay_ ? &overlayText : nullptr);
    g.endPass(RenderPass::Ui);
    if (g.timing) ++g.timing->pictures;
    glBindVertexArray(0);
    saveCaptures(true);
    // Cleared after both rounds, as the first one leaves the captures that include the interface.
    captures_.clear();
    DebugLines::endPicture();
    // Comes after the last draw, because the passes hold pointers into these caches, and before
    // the picture number rises, or the blended meshes just used would look unused.
    g.releaseUnused();
    ++g.picture;
}

} // namespace engine
