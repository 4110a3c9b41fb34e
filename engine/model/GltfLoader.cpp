// The glTF reader: tinygltf parses the file; this checks what the parsed file names (indices,
// accessor ranges, skins, channels, textures) and turns it into the engine's Model.
#include "engine/model/GltfLoader.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <stb/stb_image.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>

namespace engine {

// Reads a glTF file, binary or JSON, into a Model that owns copies of its data, and looks up clips
// and nodes in it. A load goes from path check to cache, to reading the bytes, to the parser with
// its image and file hooks, and then to a Builder that converts materials, meshes, nodes, skins
// and clips in turn. The first problem found ends the load with one message and no model.
// Positions, rotations and matrices are mirrored along x on the way, so geometry, poses and
// animation keys agree with each other. Models that load are kept by path and shared between
// callers.
std::shared_ptr<const AnimationClip> Model::clip(std::string_view name) const {
    for (const auto& c : clips)
        if (c->name == name) return c;
    return nullptr;
}

// Returns the first match in file order when siblings share a name and so a path, or -1 when there
// is none. Nodes outside the loaded scene have an empty path and cannot be found, even by an empty
// text.
int Model::findNode(std::string_view path) const {
    for (std::size_t i = 0; i < nodes.size(); ++i)
        if (!nodes[i].path.empty() && nodes[i].path == path) return static_cast<int>(i);
    return -1;
}

namespace {

// ---- the engine's space (see Model.h)

glm::vec3 mirrored(const glm::vec3& v) {
    return {-v.x, v.y, v.z};
}

// Mirroring x keeps the x part of the rotation axis and reverses the sense of turns about y and z.
// A quarter turn about y, (w 0.707, y 0.707), becomes (w 0.707, y -0.707), while a turn about x is
// unchanged.
glm::quat mirrored(const glm::quat& q) {
    return {q.w, q.x, -q.y, -q.z};
}

// The flip is its own inverse, so applying it on both sides expresses the same transform in
// mirrored coordinates. A translation by (2, 0, 0) becomes (-2, 0, 0), and a pure scale comes out
// unchanged.
glm::mat4 mirrored(const glm::mat4& m) {
    const glm::mat4 flip = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
    return flip * m * flip;
}

// A factor of the file as a float: NaN and numbers beyond any sensible factor are clamped
// (converting a double beyond float's range is undefined).
float factor(double d) {
    // NaN and infinities become 0, and finite numbers are clamped before the cast.
    return std::isfinite(d) ? static_cast<float>(std::clamp(d, -1e6, 1e6)) : 0.0f;
}

// ---- tinygltf hooks

// Images are decoded here rather than by tinygltf's own loader, so that a picture that claims
// to be huge is refused before it is unpacked, and every texture comes out as RGBA.
bool decodeImage(tinygltf::Image* image, const int index, std::string* err, std::string*, int, int,
                 const unsigned char* bytes, int size, void*) {
    int w = 0, h = 0, channels = 0;
    // Reads the size from the picture's header without unpacking the pixels, which is what lets
    // the limit below act before any large allocation.
    if (!stbi_info_from_memory(bytes, size, &w, &h, &channels)) {
        if (err) *err += fmt::format("image {} is not a picture stb can read", index);
        return false;
    }
    if (w <= 0 || h <= 0 || w > kMaxModelTextureSide || h > kMaxModelTextureSide) {
        if (err)
            *err += fmt::format("image {} is {}x{} pixels; textures are at most {} a side", index,
                                w, h, kMaxModelTextureSide);
        return false;
    }
    // The final 4 asks stb for four channels whatever the picture holds; `channels` still reports
    // the picture's own count, so it must not be used for the size of `pixels`.
    unsigned char* pixels = stbi_load_from_memory(bytes, size, &w, &h, &channels, 4);
    if (!pixels) {
        if (err) *err += fmt::format("image {} does not decode: {}", index, stbi_failure_reason());
        return false;
    }
    // The fields have to describe the converted pixels, not the source picture, because textureOf
    // compares width * height * 4 with the number of bytes.
    image->width = w;
    image->height = h;
    image->component = 4;
    image->bits = 8;
    image->pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    // Widened before multiplying so the product is not computed in int. A 2x2 picture gives 16
    // bytes.
    image->image.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    // The pixels were copied into the image above, so stb's buffer has to be released here.
    stbi_image_free(pixels);
    return true;
}

// A model is one file: buffers and images that live in other files are refused. Every file
// "exists" so that the read is what refuses it, with a message that says why.
bool anyFileExists(const std::string&, void*) {
    return true;
}
std::string keepPath(const std::string& path, void*) {
    return path;
}
// Returning false makes the parser treat the outside file as unreadable; the text added to `err`
// ends up in the message parseModel returns.
bool noFileRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
    if (err) *err += fmt::format("it points at the file '{}'; embed it in the .glb instead", path);
    return false;
}
bool noFileWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "writing is not supported";
    return false;
}

// ---- building the Model

class Builder {
public:
    // Keeps a reference to the parsed file, which must outlive the Builder, but copies the label.
    Builder(const tinygltf::Model& in, std::string_view where) : in_(in), where_(where) {}

    // Meant to run once per Builder, since materials_, images_ and error_ are not reset. On
    // failure the half-built model is dropped and `error` gets the file label and the first
    // message.
    std::shared_ptr<const Model> build(std::string& error) {
        auto model = std::make_shared<Model>();
        model->file = where_;
        // The steps write through this plain pointer while the local shared pointer keeps the
        // model alive.
        out_ = model.get();
        // The order matters: primitives copy from materials_, nodes check their mesh index against
        // the finished meshes, skins and clips need the node paths, and nodeSkins needs both
        // meshes and skins. The chain stops at the first step that fails.
        const bool ok = materials() && meshes() && nodes() && skins() && nodeSkins() && clips();
        if (!ok) {
            error = fmt::format("{}: {}", where_, error_);
            return nullptr;
        }
        return model;
    }

private:
    // Keeps the first message, which is the one closest to the cause, and returns false so that a
    // check can report and leave in one statement.
    bool fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    template <typename T>
    static bool inRange(int index, const std::vector<T>& list) {
        // Testing the sign first matters, since -1, which tinygltf uses for an absent index, would
        // turn into a huge unsigned number.
        return index >= 0 && static_cast<std::size_t>(index) < list.size();
    }

    // The elements of an accessor as floats (`components` a element, normalised integers turned
    // into 0..1 or -1..1), after checking its type, its buffer view and its byte range.
    bool readFloats(int index, const std::string& what, std::initializer_list<int> types,
                    std::vector<float>& out, std::size_t* elementSize = nullptr) {
        // Null means the reason is already recorded, so the callers just pass the failure on.
        const tinygltf::Accessor* a = accessor(index, what, types);
        if (!a) return false;
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a->type));
        const int type = a->componentType;
        // Plain integers have no agreed scale as floats, so integer data is taken only when the
        // accessor is marked as normalised.
        if (type != TINYGLTF_COMPONENT_TYPE_FLOAT && !a->normalized)
            return fail(fmt::format("accessor {} ({}) holds integers that are not normalised; "
                                    "expected floats",
                                    index, what));
        const std::uint8_t* data = nullptr;
        std::size_t stride = 0;
        if (!range(*a, index, what, data, stride)) return false;
        // Earlier contents of `out` are replaced, which lets a caller reuse one vector for several
        // attributes. The size is bounded by the file's own bytes, because range() has already
        // matched the count with the buffer view.
        out.resize(a->count * static_cast<std::size_t>(components));
        for (std::size_t e = 0; e < a->count; ++e) {
            const std::uint8_t* p = data + e * stride;
            for (int c = 0; c < components; ++c) {
                float v = 0.0f;
                switch (type) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied byte by byte because an element in the buffer need not be aligned for
                    // a float.
                    std::memcpy(&v, p + c * 4, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    v = p[c] / 255.0f;
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    std::uint16_t u;
                    std::memcpy(&u, p + c * 2, 2);
                    v = u / 65535.0f;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_BYTE:
                    // Signed bytes reach -128, and -128 / 127 is about -1.008, so the result is
                    // held at -1. The 16-bit case below does the same for -32768.
                    v = std::max(static_cast<std::int8_t>(p[c]) / 127.0f, -1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    std::int16_t s;
                    std::memcpy(&s, p + c * 2, 2);
                    v = std::max(s / 32767.0f, -1.0f);
                    break;
                }
                default:
                    return fail(fmt::format("accessor {} ({}) has component type {}, which a "
                                            "model cannot use here",
                                            index, what, type));
                }
                // Checked per component so that NaN or infinity cannot get into vertices, matrices
                // or keys, where later comparisons would let NaN through.
                if (!std::isfinite(v))
                    return fail(fmt::format("accessor {} ({}) holds a number that is not finite "
                                            "at element {}",
                                            index, what, e));
                // The output is tightly packed whatever the stride of the source: component 1 of
                // element 2 of a VEC3 accessor lands at 2 * 3 + 1 = 7.
                out[e * components + c] = v;
            }
        }
        // Needed where several types are allowed, such as colours with 3 or 4 components; the
        // caller cannot tell them apart from the flat list.
        if (elementSize) *elementSize = static_cast<std::size_t>(components);
        return true;
    }

    // The elements of an accessor of unsigned integers (bytes, shorts or ints).
    bool readUints(int index, const std::string& what, std::initializer_list<int> types,
                   std::vector<std::uint32_t>& out) {
        const tinygltf::Accessor* a = accessor(index, what, types);
        if (!a) return false;
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a->type));
        const int type = a->componentType;
        // Signed and float data are refused because these values serve as indices of joints and
        // vertices.
        if (type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE &&
            type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT &&
            type != TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT)
            return fail(fmt::format("accessor {} ({}) must hold unsigned integers", index, what));
        const std::uint8_t* data = nullptr;
        std::size_t stride = 0;
        // Has to pass before the loop, which reads through `data` without further bounds checks.
        if (!range(*a, index, what, data, stride)) return false;
        out.resize(a->count * static_cast<std::size_t>(components));
        for (std::size_t e = 0; e < a->count; ++e) {
            const std::uint8_t* p = data + e * stride;
            for (int c = 0; c < components; ++c) {
                std::uint32_t v = 0;
                if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) {
                    v = p[c];
                } else if (type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
                    std::uint16_t u;
                    std::memcpy(&u, p + c * 2, 2);
                    v = u;
                } else {
                    // Four-byte values fill `v` directly; the narrower types above are widened so
                    // that callers handle one type.
                    std::memcpy(&v, p + c * 4, 4);
                }
                out[e * components + c] = v;
            }
        }
        return true;
    }

    // Finds an accessor and checks its shape, but not its bytes, which is the task of range(). The
    // pointer returned points into the parsed file and is null after a recorded failure.
    const tinygltf::Accessor* accessor(int index, const std::string& what,
                                       std::initializer_list<int> types) {
        if (!inRange(index, in_.accessors)) {
            fail(fmt::format("{} names accessor {}; the file has {}", what, index,
                             in_.accessors.size()));
            return nullptr;
        }
        const tinygltf::Accessor& a = in_.accessors[static_cast<std::size_t>(index)];
        // Callers divide the flat list by a fixed component count, so a type outside their list
        // would shift every later element.
        if (std::find(types.begin(), types.end(), a.type) == types.end()) {
            fail(fmt::format("accessor {} ({}) has the wrong type (glTF type {})", index, what,
                             a.type));
            return nullptr;
        }
        // A sparse accessor keeps part of its values in a separate list of replacements, which the
        // readers here do not apply.
        if (a.sparse.isSparse) {
            fail(fmt::format("accessor {} ({}) is sparse; models must store their data whole",
                             index, what));
            return nullptr;
        }
        return &a;
    }

    // Where an accessor's elements start and how far apart they lie, once its whole range is
    // known to sit inside its buffer view and the view inside its buffer.
    bool range(const tinygltf::Accessor& a, int index, const std::string& what,
               const std::uint8_t*& data, std::size_t& stride) {
        const int componentSize =
            tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
        const int components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
        // tinygltf's size helpers return a negative number for types they do not know, and such a
        // number must not reach the unsigned arithmetic below.
        if (componentSize <= 0 || components <= 0)
            return fail(fmt::format("accessor {} ({}) has an unknown component type", index, what));
        if (!inRange(a.bufferView, in_.bufferViews))
            return fail(fmt::format("accessor {} ({}) names buffer view {}; the file has {}", index,
                                    what, a.bufferView, in_.bufferViews.size()));
        const tinygltf::BufferView& view = in_.bufferViews[static_cast<std::size_t>(a.bufferView)];
        if (!inRange(view.buffer, in_.buffers))
            return fail(fmt::format("buffer view {} names buffer {}; the file has {}", a.bufferView,
                                    view.buffer, in_.buffers.size()));
        const std::vector<unsigned char>& buffer =
            in_.buffers[static_cast<std::size_t>(view.buffer)].data;
        const std::size_t element = static_cast<std::size_t>(componentSize) * components;
        // A stride of 0 means the elements are packed. In interleaved data a VEC3 of floats takes
        // 12 bytes but may have a stride of 32.
        stride = view.byteStride ? view.byteStride : element;
        // A smaller stride would make elements overlap.
        if (stride < element)
            return fail(fmt::format("buffer view {} has a stride of {} bytes, less than the {} of "
                                    "an element of accessor {} ({})",
                                    a.bufferView, stride, element, index, what));
        // Written as a subtraction after the offset test, because offset plus length from a bad
        // file could wrap around and look small.
        if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
            return fail(fmt::format("buffer view {} reaches past the end of buffer {} ({} bytes)",
                                    a.bufferView, view.buffer, buffer.size()));
        // Besides refusing empty data, this keeps `a.count - 1` below from wrapping and lets
        // callers take the first or last element without a test.
        if (a.count == 0) return fail(fmt::format("accessor {} ({}) is empty", index, what));
        // Bytes the accessor covers, checked against overflow before it is added up.
        const std::size_t limit = view.byteLength;
        // The last element needs its own bytes, not a whole stride. With a view of 100 bytes,
        // offset 4, stride 32 and elements of 12, three elements need 2 * 32 + 12 = 76 of the 96
        // bytes left and fit. Four pass the division test (3 is not above 96 / 32) but need 108,
        // so the final test refuses them. The division comes first so that the product cannot
        // overflow.
        if (a.byteOffset > limit || a.count - 1 > (limit - a.byteOffset) / stride ||
            (a.count - 1) * stride + element > limit - a.byteOffset)
            return fail(fmt::format("accessor {} ({}) reads past the end of its buffer view {} "
                                    "({} elements from byte {}, the view has {} bytes)",
                                    index, what, a.bufferView, a.count, a.byteOffset, limit));
        // Points into the parsed file's buffer, so it is valid only while that file is unchanged.
        data = buffer.data() + view.byteOffset + a.byteOffset;
        return true;
    }

    // ---- materials

    bool materials() {
        for (std::size_t i = 0; i < in_.materials.size(); ++i) {
            const tinygltf::Material& m = in_.materials[i];
            const std::string what = fmt::format("material {} '{}'", i, m.name);
            Material out;
            const auto& pbr = m.pbrMetallicRoughness;
            // A factor list of any other length leaves the default colour of Material in place.
            if (pbr.baseColorFactor.size() == 4) {
                // Alpha is taken from the file only for blended materials; otherwise it is 1,
                // whatever the factor says.
                out.color = Color{factor(pbr.baseColorFactor[0]), factor(pbr.baseColorFactor[1]),
                                  factor(pbr.baseColorFactor[2]),
                                  m.alphaMode == "BLEND" ? factor(pbr.baseColorFactor[3]) : 1.0f};
            }
            if (m.emissiveFactor.size() == 3)
                out.emission = Color{factor(m.emissiveFactor[0]), factor(m.emissiveFactor[1]),
                                     factor(m.emissiveFactor[2]), 1.0f};
            // Smoothness is the reverse of roughness at half strength, so it lies in 0 to 0.5: a
            // roughness of 0.2 gives 0.8 * 0.5 = 0.4, and a roughness of 1 gives 0.
            out.smoothness = std::clamp(1.0f - factor(pbr.roughnessFactor), 0.0f, 1.0f) * 0.5f;
            // The extension's presence is the whole signal; its contents are not read.
            out.unlit = m.extensions.count("KHR_materials_unlit") > 0;
            if (pbr.baseColorTexture.index >= 0) {
                auto texture = textureOf(pbr.baseColorTexture.index, what);
                if (!texture) return false;
                out.texture = texture;
            }
            // One entry per file material, in file order, because primitives look them up by the
            // file's index.
            materials_.push_back(out);
        }
        return true;
    }

    // Follows texture to image to pixels. Null means that a failure has been recorded.
    std::shared_ptr<const Bitmap> textureOf(int index, const std::string& what) {
        if (!inRange(index, in_.textures)) {
            fail(fmt::format("{} names texture {}; the file has {}", what, index,
                             in_.textures.size()));
            return nullptr;
        }
        const int source = in_.textures[static_cast<std::size_t>(index)].source;
        if (!inRange(source, in_.images)) {
            fail(fmt::format("texture {} ({}) names image {}; the file has {}", index, what, source,
                             in_.images.size()));
            return nullptr;
        }
        // The lookup is by image, not texture, so materials whose textures share an image also
        // share one Bitmap.
        if (auto it = images_.find(source); it != images_.end()) return it->second;
        const tinygltf::Image& image = in_.images[static_cast<std::size_t>(source)];
        // The size test catches images that were never decoded to RGBA. Width needs its own test
        // because an empty image of width 0 would pass the comparison as 0 == 0.
        if (image.image.size() != static_cast<std::size_t>(image.width) * image.height * 4 ||
            image.width <= 0) {
            fail(fmt::format("image {} ({}) has no picture in the file", source, what));
            return nullptr;
        }
        auto bitmap = std::make_shared<Bitmap>();
        bitmap->width = image.width;
        bitmap->height = image.height;
        // Copied, so the bitmap does not depend on the parsed file, which goes away after the
        // build.
        bitmap->rgba = image.image;
        images_[source] = bitmap;
        return bitmap;
    }

    // ---- meshes

    bool meshes() {
        // Meshes keep the file's order and count, since nodes refer to them by index.
        for (std::size_t i = 0; i < in_.meshes.size(); ++i) {
            const tinygltf::Mesh& m = in_.meshes[i];
            ModelMesh mesh;
            mesh.name = m.name;
            for (std::size_t p = 0; p < m.primitives.size(); ++p) {
                ModelPrimitive prim;
                const std::string what = fmt::format("mesh {} '{}' primitive {}", i, m.name, p);
                if (!primitive(m.primitives[p], what, prim)) return false;
                mesh.primitives.push_back(std::move(prim));
            }
            out_->meshes.push_back(std::move(mesh));
        }
        return true;
    }

    // Converts one primitive. POSITION sets the vertex count, and the other attributes and the
    // indices are checked against it before anything is stored by vertex.
    bool primitive(const tinygltf::Primitive& p, const std::string& what, ModelPrimitive& out) {
        // A mode of -1 is one that was not set, and it is taken as triangles.
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1)
            return fail(
                fmt::format("{} draws mode {}; only triangles are supported", what, p.mode));
        // Gives the accessor index, or -1 when the primitive lacks the attribute, so a sign test
        // is enough below.
        auto attribute = [&](const char* name) {
            auto it = p.attributes.find(name);
            return it == p.attributes.end() ? -1 : it->second;
        };
        const int position = attribute("POSITION");
        if (position < 0) return fail(what + " has no POSITION");
        auto mesh = std::make_shared<MeshData>();
        std::vector<float> values;
        std::size_t n = 0;
        if (!readFloats(position, "POSITION of " + what, {TINYGLTF_TYPE_VEC3}, values, &n))
            return false;
        const std::size_t count = values.size() / 3;
        mesh->vertices.resize(count);
        for (std::size_t v = 0; v < count; ++v)
            mesh->vertices[v].position =
                mirrored(glm::vec3(values[v * 3], values[v * 3 + 1], values[v * 3 + 2]));
        // `got` counts floats or integers, not elements: 30 values of size 3 are 10 elements. It
        // runs after the read and before the per-vertex loops, which index by `count` alone.
        auto sameCount = [&](const std::string& name, std::size_t got, std::size_t size) {
            if (got / size == count) return true;
            return fail(fmt::format("{} of {} has {} elements for {} vertices", name, what,
                                    got / size, count));
        };
        if (const int normal = attribute("NORMAL"); normal >= 0) {
            if (!readFloats(normal, "NORMAL of " + what, {TINYGLTF_TYPE_VEC3}, values) ||
                !sameCount("NORMAL", values.size(), 3))
                return false;
            for (std::size_t v = 0; v < count; ++v) {
                const glm::vec3 nrm(values[v * 3], values[v * 3 + 1], values[v * 3 + 2]);
                // Normals from the file need not have length 1. One that is nearly zero has no
                // direction, and dividing by its length would give NaN or huge numbers, so it
                // becomes straight up.
                const float len = glm::length(nrm);
                mesh->vertices[v].normal =
                    len > 1e-6f ? mirrored(nrm / len) : glm::vec3(0.0f, 1.0f, 0.0f);
            }
        }
        if (const int uv = attribute("TEXCOORD_0"); uv >= 0) {
            if (!readFloats(uv, "TEXCOORD_0 of " + what, {TINYGLTF_TYPE_VEC2}, values) ||
                !sameCount("TEXCOORD_0", values.size(), 2))
                return false;
            for (std::size_t v = 0; v < count; ++v)
                mesh->vertices[v].uv = {values[v * 2], values[v * 2 + 1]};
        }
        if (const int colour = attribute("COLOR_0"); colour >= 0) {
            std::size_t size = 0;
            if (!readFloats(colour, "COLOR_0 of " + what, {TINYGLTF_TYPE_VEC3, TINYGLTF_TYPE_VEC4},
                            values, &size) ||
                !sameCount("COLOR_0", values.size(), size))
                return false;
            for (std::size_t v = 0; v < count; ++v) {
                // `size` is 3 or 4 as read, so the step from one vertex to the next follows the
                // file.
                const float* c = &values[v * size];
                // A colour without alpha is opaque.
                mesh->vertices[v].color = {c[0], c[1], c[2], size == 4 ? c[3] : 1.0f};
            }
        }
        const int joints = attribute("JOINTS_0");
        const int weights = attribute("WEIGHTS_0");
        // Both indices must be absent or both present; joints without weights could not be
        // blended.
        if ((joints < 0) != (weights < 0))
            return fail(what + " has JOINTS_0 or WEIGHTS_0 without the other");
        if (joints >= 0) {
            std::vector<std::uint32_t> ids;
            if (!readUints(joints, "JOINTS_0 of " + what, {TINYGLTF_TYPE_VEC4}, ids) ||
                !sameCount("JOINTS_0", ids.size(), 4) ||
                !readFloats(weights, "WEIGHTS_0 of " + what, {TINYGLTF_TYPE_VEC4}, values) ||
                !sameCount("WEIGHTS_0", values.size(), 4))
                return false;
            mesh->joints.resize(count);
            mesh->weights.resize(count);
            for (std::size_t v = 0; v < count; ++v) {
                glm::vec4 w(values[v * 4], values[v * 4 + 1], values[v * 4 + 2], values[v * 4 + 3]);
                // Negative weights are removed before the sum. Weights of (2, 1, 1, 0) then become
                // (0.5, 0.25, 0.25, 0).
                w = glm::max(w, glm::vec4(0.0f));
                const float sum = w.x + w.y + w.z + w.w;
                // Weights that add up to nothing follow the first joint.
                w = sum > 1e-6f ? w / sum : glm::vec4(1.0f, 0.0f, 0.0f, 0.0f);
                glm::u16vec4 j(0);
                for (int k = 0; k < 4; ++k) {
                    const std::uint32_t id = ids[v * 4 + k];
                    // Joint numbers are stored in 16 bits, so a larger one would be cut to a wrong
                    // joint. Whether the number fits the skin is left to nodeSkins, since a
                    // primitive does not know which skin it will be used with.
                    if (id > 0xffffu)
                        return fail(fmt::format("JOINTS_0 of {} names joint {}", what, id));
                    j[k] = static_cast<std::uint16_t>(id);
                }
                mesh->joints[v] = j;
                mesh->weights[v] = w;
            }
        }
        if (p.indices >= 0) {
            std::vector<std::uint32_t> indices;
            if (!readUints(p.indices, "indices of " + what, {TINYGLTF_TYPE_SCALAR}, indices))
                return false;
            // An index equal to `count` is already too large; with 24 vertices the last valid one
            // is 23. flatNormals relies on this, as it reads positions without checks.
            for (std::uint32_t index : indices)
                if (index >= count)
                    return fail(
                        fmt::format("indices of {} name vertex {}; it has {}", what, index, count));
            mesh->indices = std::move(indices);
        } else {
            // Without an index list the vertices are used in order, so the mesh gets 0, 1, 2 and
            // so on, and later code deals with one form.
            mesh->indices.resize(count);
            for (std::size_t v = 0; v < count; ++v)
                mesh->indices[v] = static_cast<std::uint32_t>(v);
        }
        if (mesh->indices.size() % 3 != 0)
            return fail(
                fmt::format("{} has {} indices, not whole triangles", what, mesh->indices.size()));
        // Has to wait until the indices exist, since the normals are built up triangle by
        // triangle.
        if (attribute("NORMAL") < 0) flatNormals(*mesh);
        // A primitive without a material keeps the default one in ModelPrimitive.
        if (p.material >= 0) {
            if (!inRange(p.material, materials_))
                return fail(fmt::format("{} names material {}; the file has {}", what, p.material,
                                        materials_.size()));
            out.material = materials_[static_cast<std::size_t>(p.material)];
        }
        out.mesh = std::move(mesh);
        return true;
    }

    // A mesh without normals gets each corner the sum of its triangles' (faceted look).
    static void flatNormals(MeshData& mesh) {
        // Corners that share a vertex add up in one slot, so shared vertices get a blended normal
        // and separate ones keep that of their own triangle.
        std::vector<glm::vec3> sum(mesh.vertices.size(), glm::vec3(0.0f));
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const glm::vec3& a = mesh.vertices[mesh.indices[i]].position;
            const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
            const glm::vec3& c = mesh.vertices[mesh.indices[i + 2]].position;
            // Mirroring the positions without reordering the indices reverses the winding, hence
            // the minus. File corners (0,0,0), (1,0,0), (0,1,0) face +z; mirrored, the cross
            // product is (0,0,-1) and the sign brings it back to +z. The length is twice the
            // triangle's area, so larger triangles weigh more in the sum.
            const glm::vec3 n = -glm::cross(b - a, c - a); // inward in the engine's space
            for (int k = 0; k < 3; ++k)
                sum[mesh.indices[i + k]] += n;
        }
        // Vertices in no triangle, or only in triangles without area, have no usable sum and keep
        // the normal they had.
        for (std::size_t v = 0; v < sum.size(); ++v)
            if (glm::length(sum[v]) > 1e-12f) mesh.vertices[v].normal = glm::normalize(sum[v]);
    }

    // ---- nodes

    bool nodes() {
        const std::size_t count = in_.nodes.size();
        // Sized in full before the loop, because a child may come later in the list than its
        // parent, and because references to nodes must stay valid while others are linked.
        out_->nodes.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            const tinygltf::Node& n = in_.nodes[i];
            ModelNode& node = out_->nodes[i];
            // Unnamed nodes get a name from their index, such as "node4", so that they still have
            // a usable path.
            node.name = n.name.empty() ? fmt::format("node{}", i) : n.name;
            // A slash would split the name in a clip's path.
            std::replace(node.name.begin(), node.name.end(), '/', '_');
            if (n.mesh >= 0 && !inRange(n.mesh, out_->meshes))
                return fail(fmt::format("node {} '{}' names mesh {}; the file has {}", i, node.name,
                                        n.mesh, out_->meshes.size()));
            node.mesh = n.mesh;
            // Checked against the parsed file because the model's own skins are built after the
            // nodes. A later failure there drops the model, so the index remains valid in a
            // finished one.
            if (n.skin >= 0 && !inRange(n.skin, in_.skins))
                return fail(fmt::format("node {} '{}' names skin {}; the file has {}", i, node.name,
                                        n.skin, in_.skins.size()));
            node.skin = n.skin;
            if (!pose(n, node, i)) return false;
            for (int child : n.children) {
                if (!inRange(child, in_.nodes) || static_cast<std::size_t>(child) == i)
                    return fail(fmt::format("node {} '{}' names child {}; the file has {} nodes", i,
                                            node.name, child, count));
                ModelNode& c = out_->nodes[static_cast<std::size_t>(child)];
                // Each node may have one parent, since it gets a single path and a single place in
                // the tree. The same test refuses a child listed twice by one parent.
                if (c.parent >= 0)
                    return fail(
                        fmt::format("node {} has two parents ({} and {})", child, c.parent, i));
                c.parent = static_cast<int>(i);
                node.children.push_back(child);
            }
        }
        // The scene's roots: the default scene, else the first, else every parentless node.
        std::vector<int> roots;
        if (!in_.scenes.empty()) {
            // A negative default means that the file names none, and then the first scene is used.
            const int s = in_.defaultScene >= 0 ? in_.defaultScene : 0;
            if (!inRange(s, in_.scenes))
                return fail(
                    fmt::format("the default scene is {}; the file has {}", s, in_.scenes.size()));
            roots = in_.scenes[static_cast<std::size_t>(s)].nodes;
        } else {
            for (std::size_t i = 0; i < count; ++i)
                if (out_->nodes[i].parent < 0) roots.push_back(static_cast<int>(i));
        }
        // Shared by all roots, so a node that the scene lists twice is refused as well.
        std::vector<char> seen(count, 0);
        for (int r : roots) {
            if (!inRange(r, in_.nodes))
                return fail(fmt::format("the scene names node {}; the file has {}", r, count));
            // A child taken as a root would end up in the tree twice, with two different paths.
            if (out_->nodes[static_cast<std::size_t>(r)].parent >= 0)
                return fail(fmt::format("the scene names node {}, which is a child", r));
            // Nodes that no root leads to keep an empty path, which skins and clips later take as
            // "not in the scene".
            if (!paths(r, "", seen)) return false;
            out_->roots.push_back(r);
        }
        return true;
    }

    // Paths from the roots; a node reached twice means the tree has a loop.
    bool paths(int root, const std::string& above, std::vector<char>& seen) {
        // An explicit stack rather than recursion, so the depth of the file's tree does not use up
        // the call stack.
        std::vector<std::pair<int, std::string>> stack{{root, above}};
        while (!stack.empty()) {
            // Copies the entry, because the pop on the next line destroys the original.
            auto [index, prefix] = stack.back();
            stack.pop_back();
            if (seen[static_cast<std::size_t>(index)])
                return fail(
                    fmt::format("node {} is reached twice: the node tree has a loop", index));
            seen[static_cast<std::size_t>(index)] = 1;
            ModelNode& node = out_->nodes[static_cast<std::size_t>(index)];
            // A root "Hips" with a child "Spine" gives "Hips" and "Hips/Spine". Animation tracks
            // refer to nodes by this text.
            node.path = prefix.empty() ? node.name : prefix + "/" + node.name;
            for (int child : node.children)
                stack.emplace_back(child, node.path);
        }
        return true;
    }

    // Fills the node's position, rotation and scale, either from a matrix or from the separate
    // parts. When a matrix is present the parts are ignored, and parts that are absent keep the
    // defaults in ModelNode.
    bool pose(const tinygltf::Node& n, ModelNode& node, std::size_t i) {
        // Also limits the size to below 1e6, which keeps the conversions to float in range. An
        // empty list passes, as absent parts are allowed.
        auto finite = [](const std::vector<double>& v) {
            return std::all_of(v.begin(), v.end(),
                               [](double d) { return std::isfinite(d) && std::fabs(d) < 1e6; });
        };
        if (!finite(n.matrix) || !finite(n.translation) || !finite(n.rotation) || !finite(n.scale))
            return fail(
                fmt::format("node {} '{}' has a pose with numbers out of range", i, node.name));
        if (n.matrix.size() == 16) {
            glm::mat4 m;
            // glTF and glm both store matrices column by column, so the numbers can be copied in
            // order.
            for (int k = 0; k < 16; ++k)
                glm::value_ptr(m)[k] = static_cast<float>(n.matrix[static_cast<std::size_t>(k)]);
            glm::vec3 skew;
            glm::vec4 perspective;
            glm::quat rotation;
            // Mirrored before it is taken apart, so the three parts come out in the engine's space
            // already. A matrix that squashes space flat cannot be split and is refused; skew and
            // perspective are computed but dropped.
            if (!glm::decompose(mirrored(m), node.scale, rotation, node.position, skew,
                                perspective))
                return fail(
                    fmt::format("node {} '{}' has a matrix that is not a pose", i, node.name));
            node.rotation = glm::normalize(rotation);
            return true;
        }
        if (n.translation.size() == 3)
            node.position =
                mirrored(glm::vec3(n.translation[0], n.translation[1], n.translation[2]));
        if (n.rotation.size() == 4) {
            // glTF stores x, y, z, w, while this glm constructor takes w first.
            const glm::quat q(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                              static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
            node.rotation = glm::length(q) > 1e-6f ? mirrored(glm::normalize(q)) : glm::quat();
        }
        // Scale is not mirrored: flipping x on both sides leaves factors along the axes as they
        // are.
        if (n.scale.size() == 3) node.scale = glm::vec3(n.scale[0], n.scale[1], n.scale[2]);
        return true;
    }

    // ---- skins

    bool skins() {
        for (std::size_t i = 0; i < in_.skins.size(); ++i) {
            const tinygltf::Skin& s = in_.skins[i];
            const std::string what = fmt::format("skin {} '{}'", i, s.name);
            ModelSkin skin;
            skin.name = s.name;
            if (s.joints.empty()) return fail(what + " has no joints");
            constexpr auto kMaxJoints = static_cast<std::size_t>(SkinnedMeshRenderer::kMaxJoints);
            // Compared with the limit of the renderer that draws skinned meshes, so a skin too
            // large for it fails at load with a message.
            if (s.joints.size() > kMaxJoints)
                return fail(fmt::format("{} has {} joints; a skin may have {}", what,
                                        s.joints.size(), kMaxJoints));
            for (int j : s.joints) {
                if (!inRange(j, in_.nodes))
                    return fail(fmt::format("{} names joint node {}; the file has {}", what, j,
                                            in_.nodes.size()));
                if (out_->nodes[static_cast<std::size_t>(j)].path.empty())
                    return fail(
                        fmt::format("{} names joint node {}, which is not in the scene", what, j));
                // The order has to be kept, because JOINTS_0 holds positions in this list and not
                // node numbers.
                skin.joints.push_back(j);
            }
            if (s.inverseBindMatrices >= 0) {
                std::vector<float> values;
                if (!readFloats(s.inverseBindMatrices, "inverse bind matrices of " + what,
                                {TINYGLTF_TYPE_MAT4}, values))
                    return false;
                // Surplus matrices are accepted and ignored, but too few would leave joints
                // without one.
                if (values.size() / 16 < skin.joints.size())
                    return fail(fmt::format("{} has {} inverse bind matrices for {} joints", what,
                                            values.size() / 16, skin.joints.size()));
                // Matrix j belongs to joint j and starts at float j * 16. It is mirrored like the
                // vertices and node poses, as the three are multiplied together when skinning.
                for (std::size_t j = 0; j < skin.joints.size(); ++j)
                    skin.inverseBind.push_back(mirrored(glm::make_mat4(&values[j * 16])));
            } else {
                // glTF takes absent matrices as identity, so the list still has one entry per
                // joint.
                skin.inverseBind.assign(skin.joints.size(), glm::mat4(1.0f));
            }
            out_->skins.push_back(std::move(skin));
        }
        return true;
    }

    // Every skinned mesh names only joints its skin has.
    bool nodeSkins() {
        for (std::size_t i = 0; i < out_->nodes.size(); ++i) {
            const ModelNode& node = out_->nodes[i];
            // A skin matters only on a node that has a mesh, and an unskinned node may use a mesh
            // that carries joints.
            if (node.skin < 0 || node.mesh < 0) continue;
            const ModelSkin& skin = out_->skins[static_cast<std::size_t>(node.skin)];
            const ModelMesh& mesh = out_->meshes[static_cast<std::size_t>(node.mesh)];
            for (std::size_t p = 0; p < mesh.primitives.size(); ++p) {
                const MeshData& data = *mesh.primitives[p].mesh;
                // Without joints the vertices could not follow the skin. Weights need no test
                // here, as primitive() accepts the two only together.
                if (data.joints.empty())
                    return fail(fmt::format("mesh '{}' primitive {} of node '{}' has a skin but "
                                            "no JOINTS_0",
                                            mesh.name, p, node.name));
                // All four slots count, even those of weight 0: with a skin of 3 joints, a 3 in an
                // unused slot fails. The check runs per node because one mesh may be used with
                // several skins.
                for (const glm::u16vec4& j : data.joints)
                    for (int k = 0; k < 4; ++k)
                        if (j[k] >= skin.joints.size())
                            return fail(fmt::format("mesh '{}' primitive {} names joint {}, past "
                                                    "the {} joints of skin '{}'",
                                                    mesh.name, p, j[k], skin.joints.size(),
                                                    skin.name));
            }
        }
        return true;
    }

    // ---- clips

    bool clips() {
        for (std::size_t i = 0; i < in_.animations.size(); ++i)
            if (!clip(in_.animations[i], i)) return false;
        return true;
    }

    // Converts one animation into a clip with one track per animated node. Channels of the same
    // node, for example rotation and translation, are merged into its track.
    bool clip(const tinygltf::Animation& a, std::size_t index) {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = a.name.empty() ? fmt::format("clip{}", index) : a.name;
        const std::string what = fmt::format("clip '{}'", clip->name);
        // Clips are fetched by name, so a second one with the same name could not be reached.
        if (out_->clip(clip->name)) return fail(what + " appears twice");
        // Looping is the default; extras() may turn it off.
        clip->loop = true;
        std::map<int, std::size_t> trackOf; // node -> track
        float lastKey = 0.0f;
        for (std::size_t c = 0; c < a.channels.size(); ++c) {
            const tinygltf::AnimationChannel& ch = a.channels[c];
            const std::string at = fmt::format("{} channel {}", what, c);
            if (ch.target_path == "weights") continue; // blend shapes of models are not used
            if (!inRange(ch.target_node, in_.nodes))
                return fail(fmt::format("{} animates node {}; the file has {}", at, ch.target_node,
                                        in_.nodes.size()));
            const ModelNode& node = out_->nodes[static_cast<std::size_t>(ch.target_node)];
            // The track is addressed by path, so a node without one could not be matched when the
            // clip plays.
            if (node.path.empty())
                return fail(fmt::format("{} animates node {} '{}', which is not in the scene", at,
                                        ch.target_node, node.name));
            if (!inRange(ch.sampler, a.samplers))
                return fail(fmt::format("{} names sampler {}; the clip has {}", at, ch.sampler,
                                        a.samplers.size()));
            const tinygltf::AnimationSampler& s = a.samplers[static_cast<std::size_t>(ch.sampler)];
            // Any interpolation other than these two names is played as linear.
            const bool step = s.interpolation == "STEP";
            const bool cubic = s.interpolation == "CUBICSPLINE";
            std::vector<float> times, values;
            if (!readFloats(s.input, "times of " + at, {TINYGLTF_TYPE_SCALAR}, times)) return false;
            // Equal neighbouring times are allowed, only a step backwards fails. Negative times
            // are refused because a clip starts at 0.
            for (std::size_t k = 0; k < times.size(); ++k)
                if (times[k] < 0.0f || (k > 0 && times[k] < times[k - 1]))
                    return fail(fmt::format("{} has key times out of order at key {}", at, k));
            // The clip lasts as long as its longest channel. `times` has at least one entry, since
            // empty accessors are refused.
            lastKey = std::max(lastKey, times.back());
            const bool rotation = ch.target_path == "rotation";
            if (!rotation && ch.target_path != "translation" && ch.target_path != "scale")
                return fail(fmt::format("{} animates '{}'", at, ch.target_path));
            const std::size_t size = rotation ? 4 : 3;
            if (!readFloats(s.output, "values of " + at,
                            {rotation ? TINYGLTF_TYPE_VEC4 : TINYGLTF_TYPE_VEC3}, values))
                return false;
            // A cubic spline stores in-tangent, value, out-tangent: the values are kept and
            // played linearly.
            const std::size_t per = cubic ? 3 : 1;
            // Three times as many values are needed for a cubic spline: 5 rotation keys need 15
            // quaternions, or 60 floats. Both surplus and missing values fail.
            if (values.size() / size != times.size() * per)
                return fail(fmt::format("{} has {} values for {} key times", at,
                                        values.size() / size, times.size()));
            // The new track's index is the current number of tracks. If the node is already known
            // the map is left alone and `it` leads to the existing track.
            auto [it, fresh] = trackOf.try_emplace(ch.target_node, clip->tracks.size());
            if (fresh) {
                clip->tracks.emplace_back();
                clip->tracks.back().path = node.path;
            }
            BoneTrack& track = clip->tracks[it->second];
            for (std::size_t k = 0; k < times.size(); ++k) {
                // Skips the in-tangent of a cubic key. For key 2 of a cubic rotation this is (2 *
                // 3 + 1) * 4 = 28, and for a plain one 2 * 4 = 8.
                const float* v = &values[(k * per + (cubic ? 1 : 0)) * size];
                if (rotation) {
                    // The key gets the same reordering, normalising and mirroring as a node's
                    // rotation in pose(), so the animated and the resting pose agree.
                    glm::quat q(v[3], v[0], v[1], v[2]);
                    q = glm::length(q) > 1e-6f ? mirrored(glm::normalize(q)) : glm::quat();
                    track.rotation.push_back({times[k], q});
                } else if (ch.target_path == "translation") {
                    track.position.push_back({times[k], mirrored(glm::vec3(v[0], v[1], v[2]))});
                } else {
                    track.scale.push_back({times[k], glm::vec3(v[0], v[1], v[2])});
                }
            }
            if (rotation)
                track.rotationStep = step;
            else if (ch.target_path == "translation")
                track.positionStep = step;
            else
                track.scaleStep = step;
        }
        // A still pose (keys at 0 only) lasts a frame.
        clip->length = lastKey > 0.0f ? lastKey : 1.0f / 30.0f;
        // Has to come after the length is set, because event times are checked against it.
        if (!extras(a.extras, *clip, what)) return false;
        out_->clips.push_back(std::move(clip));
        return true;
    }

    // extras: {"loop": false, "events": [{"time": 0.55, "function": "OnHitPlayer"}]}; an event
    // may carry "int", "float" or "string" as the clip files' events do.
    bool extras(const tinygltf::Value& extras, AnimationClip& clip, const std::string& what) {
        // Extras are optional: without them the clip loops and has no events.
        if (!extras.IsObject()) return true;
        if (extras.Has("loop")) {
            const tinygltf::Value& loop = extras.Get("loop");
            if (!loop.IsBool()) return fail(what + ": extras.loop must be true or false");
            clip.loop = loop.Get<bool>();
        }
        if (!extras.Has("events")) return true;
        const tinygltf::Value& events = extras.Get("events");
        if (!events.IsArray()) return fail(what + ": extras.events must be a list");
        for (std::size_t i = 0; i < events.ArrayLen(); ++i) {
            const tinygltf::Value& e = events.Get(static_cast<int>(i));
            const std::string at = fmt::format("{}: extras.events[{}]", what, i);
            // Each member is tested for presence before its type, and the chain stops early, so
            // nothing absent is read.
            if (!e.IsObject() || !e.Has("time") || !e.Get("time").IsNumber() ||
                !e.Has("function") || !e.Get("function").IsString())
                return fail(at + " needs a number \"time\" and a text \"function\"");
            AnimationEvent ev;
            const double time = e.Get("time").GetNumberAsDouble();
            ev.function = e.Get("function").Get<std::string>();
            if (ev.function.empty()) return fail(at + ": the function name is empty");
            // Written as a negated range so that NaN fails too. The small allowance covers
            // rounding, since the time is a double and the length a float.
            if (!(time >= 0.0 && time <= clip.length + 1e-4))
                return fail(fmt::format("{}: time {} is outside the clip (0 to {} s)", at, time,
                                        clip.length));
            // Pulls a time that used the allowance back to the clip's end, so no event lies beyond
            // it.
            ev.time = std::min(static_cast<float>(time), clip.length);
            if (e.Has("int")) {
                const tinygltf::Value& v = e.Get("int");
                // A value that is not a number becomes NaN, which fails the comparison below, so
                // one test covers both a wrong type and a number out of range.
                const double d = v.IsNumber() ? v.GetNumberAsDouble() : NAN;
                if (!(std::fabs(d) < 2147483647.0)) return fail(at + ": \"int\" must be a number");
                // The fraction is dropped: 2.9 becomes 2 and -2.9 becomes -2.
                ev.intParameter = static_cast<int>(d);
            }
            if (e.Has("float")) {
                const tinygltf::Value& v = e.Get("float");
                const double d = v.IsNumber() ? v.GetNumberAsDouble() : NAN;
                // The bound is well inside the range of float, so the conversion below is defined.
                if (!(std::fabs(d) < 1e30)) return fail(at + ": \"float\" must be a number");
                ev.floatParameter = static_cast<float>(d);
            }
            if (e.Has("string")) {
                if (!e.Get("string").IsString()) return fail(at + ": \"string\" must be text");
                ev.stringParameter = e.Get("string").Get<std::string>();
            }
            clip.events.push_back(std::move(ev));
        }
        // The file may list events in any order. The stable sort puts them in time order and keeps
        // the file's order for events at the same time.
        std::stable_sort(
            clip.events.begin(), clip.events.end(),
            [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return true;
    }

    // Borrowed from parseModel, where it lives until build() has returned.
    const tinygltf::Model& in_;
    std::string where_;
    std::string error_;
    // Not owned, and set by build() before the first step runs.
    Model* out_ = nullptr;
    // Indexed like the file's materials; primitives take copies.
    std::vector<Material> materials_;
    // Keyed by the file's image index, not the texture index.
    std::map<int, std::shared_ptr<const Bitmap>> images_;
};

} // namespace

// Works on bytes alone, so `where` serves only to label messages. Returns null with `error` filled
// on failure; on success `error` is empty.
std::shared_ptr<const Model> parseModel(std::string_view bytes, std::string_view where,
                                        std::string& error) {
    error.clear();
    // tinygltf takes the size as an unsigned int, so a larger one would be cut off by the cast
    // below.
    if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
        error = fmt::format("{}: the file is too large", where);
        return nullptr;
    }
    // A binary file is known by its first four bytes, whatever its extension. Otherwise the first
    // character that is not white space must open a JSON object; an empty file is neither.
    const bool binary = bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
    const std::size_t firstText = bytes.find_first_not_of(" \t\r\n");
    const bool text = !binary && firstText != std::string_view::npos && bytes[firstText] == '{';
    if (!binary && !text) {
        error = fmt::format("{}: not a glTF file (neither a binary .glb nor glTF JSON)", where);
        return nullptr;
    }
    if (text) {
        // Has to run before the parser sees the text, since nesting that is too deep is a problem
        // for the parse itself.
        if (std::string deep = jsonNestingError(bytes); !deep.empty()) {
            error = fmt::format("{}: {}", where, deep);
            return nullptr;
        }
    }
    tinygltf::Model in;
    std::string err, warn;
    bool ok = false;
    try {
        tinygltf::TinyGLTF reader;
        // The hooks must be in place before the load call, because images are decoded and outside
        // files are asked for while it runs.
        reader.SetImageLoader(decodeImage, nullptr);
        reader.SetFsCallbacks({anyFileExists, keepPath, noFileRead, noFileWrite, nullptr});
        const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
        const auto size = static_cast<unsigned int>(bytes.size());
        // The base folder is empty because the bytes come from memory; the file hooks refuse
        // outside files in any case.
        ok = binary ? reader.LoadBinaryFromMemory(&in, &err, &warn, data, size, "")
                    : reader.LoadASCIIFromString(&in, &err, &warn, bytes.data(), size, "");
    } catch (const std::exception& e) {
        // The parser's JSON library may throw on text it cannot take; it is only a bad file.
        err = e.what();
        ok = false;
    }
    if (!ok) {
        // Trims line ends and spaces so the message fits on one line after the label. If nothing
        // is left, a general text is used.
        while (!err.empty() && (err.back() == '\n' || err.back() == ' '))
            err.pop_back();
        error = fmt::format("{}: {}", where, err.empty() ? "the file does not parse" : err);
        return nullptr;
    }
    // `in` is still alive during this call, and the finished model holds no reference to it.
    return Builder(in, where).build(error);
}

std::shared_ptr<const Model> loadModel(const std::string& path, std::string& error) {
    static std::map<std::string, std::shared_ptr<const Model>> cache;
    error.clear();
    // The key is the path as given, so two spellings of one file are loaded and kept separately. A
    // cached model is returned without looking at the disk, so later changes to the file are not
    // noticed.
    if (auto it = cache.find(path); it != cache.end()) return it->second;
    const bool absolute = !path.empty() && path.front() == '/';
    // Relative paths must stay inside the assets folder, while a path that starts with a slash is
    // used as it stands.
    if (!absolute && !isContainedRelativePath(path)) {
        error = fmt::format("'{}' is not a path inside the assets folder", path);
        return nullptr;
    }
    const std::filesystem::path file = absolute ? std::filesystem::path(path) : Assets::path(path);
    auto bytes = readBoundedFile(file, error);
    if (!bytes) {
        // The new message is formatted in full before it replaces the old text it contains.
        error = fmt::format("{}: {}", path, error);
        return nullptr;
    }
    auto model = parseModel(*bytes, path, error);
    // Failures are not kept, so a later call tries the file again.
    if (model) cache[path] = model;
    return model;
}

// For callers that need no message of their own: it logs the reason and returns null.
std::shared_ptr<const Model> loadModel(const std::string& path) {
    std::string error;
    auto model = loadModel(path, error);
    if (!model) Log::error("model not loaded: {}", error);
    return model;
}

// Returns null after logging when either the model or the clip is not found. The clip is shared,
// so it stays alive for its holder independently of the Model.
std::shared_ptr<const AnimationClip> loadModelClip(const std::string& path,
                                                   const std::string& clip) {
    auto model = loadModel(path);
    // The overload of loadModel called here has already logged the reason.
    if (!model) return nullptr;
    if (auto found = model->clip(clip)) return found;
    // Lists the names the file does have, so a misspelt one can be corrected from the log.
    std::string names;
    for (const auto& c : model->clips)
        names += (names.empty() ? "" : ", ") + c->name;
    Log::error("animation clip not loaded: {} has no clip '{}' (it has: {})", path, clip,
               names.empty() ? "none" : names);
    return nullptr;
}

// Hands loadModelClip to the clip loading code as its loader for models. Run it before clips from
// model files are requested.
void installModelClipLoader() {
    setModelClipLoader(loadModelClip);
}

} // namespace engine
