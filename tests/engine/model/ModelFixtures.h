// Small glTF models written by the tests themselves: a column of two bones (a skinned box from
// y = 0 to 2 whose upper half follows the "Arm" bone) with one clip, "bend", that turns the arm
// 90 degrees about Z in a second and calls OnStep(1) half way; and a humanoid of 17 bones with
// the puppet's names (a box per bone, 408 vertices) and a looping "walk" that turns every bone,
// as heavy as a game character, for the benchmarks. Built as tinygltf models, so a test can
// break one part before writing the bytes.
#pragma once

#include <tiny_gltf.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace modeltest {

// Appends `values` to buffer 0 as a new buffer view and an accessor over it; the accessor index.
template <typename T>
int addAccessor(tinygltf::Model& m, const std::vector<T>& values, int componentType, int type,
                std::size_t count) {
    // Every accessor shares buffer 0, which the first call creates.
    if (m.buffers.empty()) m.buffers.emplace_back();
    std::vector<unsigned char>& data = m.buffers[0].data;
    // glTF wants accessor data aligned to its component size, and 4 covers the floats and 16-bit
    // integers used here. For example, 6 bytes of data are followed by two zeros before the next
    // view starts.
    while (data.size() % 4)
        data.push_back(0);
    tinygltf::BufferView view;
    view.buffer = 0;
    // Must be read after the padding and before the insert, or the view would not start at its own
    // data.
    view.byteOffset = data.size();
    view.byteLength = values.size() * sizeof(T);
    const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
    data.insert(data.end(), bytes, bytes + view.byteLength);
    m.bufferViews.push_back(view);
    tinygltf::Accessor a;
    a.bufferView = static_cast<int>(m.bufferViews.size()) - 1;
    a.componentType = componentType;
    a.type = type;
    // Counts elements, not values: 36 floats read as VEC3 are 12.
    a.count = count;
    m.accessors.push_back(a);
    return static_cast<int>(m.accessors.size()) - 1;
}

// Indices of the parts of twoBoneColumn(), for tests that break one of them.
struct ColumnParts {
    // These are accessor indices. To reach the raw bytes, go through the accessor's bufferView to
    // that view's byteOffset in buffer 0.
    int positions, joints, weights, indices, inverseBind, times, rotations;
};

// Accessors are numbered in the order they are added and nodes in the order they are listed. Tests
// quote those numbers, such as accessor 0 for the positions and node 2 for Arm, so a reordering
// here changes the messages they expect.
inline tinygltf::Model twoBoneColumn(ColumnParts* parts = nullptr) {
    tinygltf::Model m;
    m.asset.version = "2.0";
    // Three rings of four corners at y = 0, 1, 2: the bottom follows Hips, the top Arm, the
    // middle both.
    std::vector<float> positions;
    std::vector<std::uint16_t> joints;
    std::vector<float> weights;
    const float corners[4][2] = {{0.2f, 0.2f}, {-0.2f, 0.2f}, {-0.2f, -0.2f}, {0.2f, -0.2f}};
    for (int ring = 0; ring < 3; ++ring)
        for (const auto& c : corners) {
            // Corner k of a ring becomes vertex ring * 4 + k; the triangles below rely on it.
            positions.insert(positions.end(), {c[0], static_cast<float>(ring), c[1]});
            joints.insert(joints.end(), {0, 1, 0, 0});
            // Gives Arm 0, 0.5 and 1 for the three rings, with Hips taking the rest, so the
            // weights of each vertex sum to 1.
            const float arm = ring * 0.5f;
            weights.insert(weights.end(), {1.0f - arm, arm, 0.0f, 0.0f});
        }
    // Sides counter-clockwise seen from outside (glTF's right-handed rule), then the caps.
    std::vector<std::uint16_t> indices;
    for (int ring = 0; ring < 2; ++ring)
        for (int k = 0; k < 4; ++k) {
            const auto a = static_cast<std::uint16_t>(ring * 4 + k);
            // The modulo closes the ring: for k = 3 in ring 0, a is 3 and b wraps to 0, giving c =
            // 4 and d = 7.
            const auto b = static_cast<std::uint16_t>(ring * 4 + (k + 1) % 4);
            const auto c = static_cast<std::uint16_t>(b + 4), d = static_cast<std::uint16_t>(a + 4);
            // c lies above b and d above a. The first side gives 0, 4, 5, whose cross product
            // points to +z, away from the axis.
            indices.insert(indices.end(), {a, d, c, a, c, b});
        }
    // The first two triangles close the top, facing up, and the last two the bottom, facing down.
    // With the 48 side indices that makes 60.
    indices.insert(indices.end(), {8, 11, 10, 8, 10, 9, 0, 1, 2, 0, 2, 3});

    ColumnParts p{};
    p.positions = addAccessor(m, positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, 12);
    // glTF requires min and max on position accessors, and on the key times of an animation too,
    // so change these together with the data.
    m.accessors[static_cast<std::size_t>(p.positions)].minValues = {-0.2, 0, -0.2};
    m.accessors[static_cast<std::size_t>(p.positions)].maxValues = {0.2, 2, 0.2};
    p.joints =
        addAccessor(m, joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_VEC4, 12);
    p.weights = addAccessor(m, weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 12);
    p.indices = addAccessor(m, indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                            TINYGLTF_TYPE_SCALAR, indices.size());
    // Hips at the origin, Arm 1 m up: the bind matrices undo those.
    std::vector<float> inverseBind = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0,  0, 1,
                                      1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1};
    // The two matrices must follow the order of the skin's joints, Hips then Arm. They are
    // column-major, so the -1 in the second one is its y translation.
    p.inverseBind =
        addAccessor(m, inverseBind, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, 2);
    std::vector<float> times = {0.0f, 1.0f};
    p.times = addAccessor(m, times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, 2);
    m.accessors[static_cast<std::size_t>(p.times)].minValues = {0};
    m.accessors[static_cast<std::size_t>(p.times)].maxValues = {1};
    const float s = 0.70710678f;
    // Quaternions as x, y, z, w. The first key is the identity; in the second, s is both the sine
    // and cosine of 45 degrees, half of the 90 degree turn.
    std::vector<float> rotations = {0, 0, 0, 1, 0, 0, s, s};
    p.rotations = addAccessor(m, rotations, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, 2);

    // A 2x2 texture: the material's colour times white and light grey.
    tinygltf::Image image;
    image.width = 2;
    image.height = 2;
    image.component = 4;
    image.bits = 8;
    image.pixel_type = TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE;
    image.mimeType = "image/png";
    // Four RGBA pixels, row by row, with the grey ones on one diagonal.
    image.image = {255, 255, 255, 255, 200, 200, 200, 255, 200, 200, 200, 255, 255, 255, 255, 255};
    m.images.push_back(image);
    tinygltf::Texture texture;
    texture.source = 0;
    m.textures.push_back(texture);
    tinygltf::Material material;
    material.name = "Skin";
    material.pbrMetallicRoughness.baseColorFactor = {0.9, 0.5, 0.3, 1.0};
    material.pbrMetallicRoughness.baseColorTexture.index = 0;
    m.materials.push_back(material);

    tinygltf::Primitive prim;
    // No normals are given, which leaves the loader to make them from the triangles.
    prim.attributes = {{"POSITION", p.positions}, {"JOINTS_0", p.joints}, {"WEIGHTS_0", p.weights}};
    prim.indices = p.indices;
    prim.material = 0;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.name = "Column";
    mesh.primitives.push_back(prim);
    m.meshes.push_back(mesh);

    tinygltf::Node body, hips, arm;
    body.name = "Body";
    body.mesh = 0;
    body.skin = 0;
    hips.name = "Hips";
    hips.children = {2};
    arm.name = "Arm";
    arm.translation = {0, 1, 0};
    // This order gives Hips 0, Body 1 and Arm 2. The child list, the skin's joints, the scene
    // roots and the clip's target are written as plain numbers against it.
    m.nodes = {hips, body, arm};
    tinygltf::Skin skin;
    skin.name = "Skeleton";
    // JOINTS_0 values index this list: 0 is node 0 and 1 is node 2.
    skin.joints = {0, 2};
    skin.inverseBindMatrices = p.inverseBind;
    m.skins.push_back(skin);
    tinygltf::Scene scene;
    // Roots only; Arm is reached through Hips, and naming a child here is an error to the loader.
    scene.nodes = {0, 1};
    m.scenes.push_back(scene);
    m.defaultScene = 0;

    tinygltf::Animation bend;
    bend.name = "bend";
    tinygltf::AnimationSampler sampler;
    sampler.input = p.times;
    sampler.output = p.rotations;
    sampler.interpolation = "LINEAR";
    bend.samplers.push_back(sampler);
    tinygltf::AnimationChannel channel;
    channel.sampler = 0;
    channel.target_node = 2;
    channel.target_path = "rotation";
    bend.channels.push_back(channel);
    // Loop flag and events have no place of their own in a glTF animation, so they travel in its
    // extras.
    tinygltf::Value::Object event{{"time", tinygltf::Value(0.5)},
                                  {"function", tinygltf::Value(std::string("OnStep"))},
                                  {"int", tinygltf::Value(1)}};
    tinygltf::Value::Object extras{
        {"loop", tinygltf::Value(false)},
        {"events", tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(event)})}};
    bend.extras = tinygltf::Value(extras);
    m.animations.push_back(bend);
    if (parts) *parts = p;
    return m;
}

// Builds geometry first and nodes second, both by walking the same bone table, so bone b is also
// joint b, node b, and sampler and channel b of the clip. The mesh node comes last, after all the
// bones.
inline tinygltf::Model humanoid() {
    struct Bone {
        const char* name;
        int parent;
        // Keep these three adjacent and in this order: the loop below reads them by index,
        // starting from x.
        float x, y, z; // joint, from the parent's
    };
    // A parent must come before its children, because both loops below look up the parent's
    // finished entry. Rest positions add up along the chain: Head stands at 1 + 0.1 + 0.2 + 0.28 +
    // 0.08 = 1.66.
    const Bone bones[] = {
        {"Hips", -1, 0, 1.0f, 0},
        {"Spine", 0, 0, 0.1f, 0},
        {"Chest", 1, 0, 0.2f, 0},
        {"Neck", 2, 0, 0.28f, 0},
        {"Head", 3, 0, 0.08f, 0},
        {"LeftUpperArm", 2, -0.22f, 0.24f, 0},
        {"LeftLowerArm", 5, 0, -0.3f, 0},
        {"LeftHand", 6, 0, -0.3f, 0},
        {"RightUpperArm", 2, 0.22f, 0.24f, 0},
        {"RightLowerArm", 8, 0, -0.3f, 0},
        {"RightHand", 9, 0, -0.3f, 0},
        {"LeftUpperLeg", 0, -0.1f, -0.05f, 0},
        {"LeftLowerLeg", 11, 0, -0.45f, 0},
        {"LeftFoot", 12, 0, -0.42f, 0},
        {"RightUpperLeg", 0, 0.1f, -0.05f, 0},
        {"RightLowerLeg", 14, 0, -0.45f, 0},
        {"RightFoot", 15, 0, -0.42f, 0},
    };
    // Must equal the number of rows above; it also serves as the index of the Body node.
    constexpr int kBones = 17;
    tinygltf::Model m;
    m.asset.version = "2.0";
    float world[kBones][3];
    std::vector<float> positions, weights, inverseBind, times, rotations;
    std::vector<std::uint16_t> joints, indices;
    for (int b = 0; b < kBones; ++b) {
        const Bone& bone = bones[b];
        for (int k = 0; k < 3; ++k)
            world[b][k] = (bone.parent < 0 ? 0.0f : world[bone.parent][k]) + (&bone.x)[k];
        // A box of 24 corners (4 a face) below the joint.
        const auto base = static_cast<std::uint16_t>(positions.size() / 3);
        for (int face = 0; face < 6; ++face) {
            for (int corner = 0; corner < 4; ++corner) {
                // Bit 0 of the corner picks u and bit 1 picks v, so corners 0 and 3 lie diagonally
                // opposite each other.
                const float u = (corner & 1) ? 0.06f : -0.06f, v = (corner & 2) ? 0.0f : -0.2f;
                const float w = (face & 1) ? 0.06f : -0.06f;
                // Faces 0 and 1 lie across z. Faces 2 and 3 swap w into x, and faces 4 and 5
                // become the bottom and top at y = -0.2 and 0, reusing v, shifted by 0.1, as their
                // depth.
                float p[3] = {u, v, w};
                if (face / 2 == 1) p[0] = w, p[2] = u;
                if (face / 2 == 2) p[1] = (face & 1) ? 0.0f : -0.2f, p[2] = v + 0.1f;
                positions.insert(positions.end(),
                                 {world[b][0] + p[0], world[b][1] + p[1], world[b][2] + p[2]});
                // Each vertex follows one bone with full weight, so the boxes move rigidly; the
                // remaining slots are padding with weight 0.
                joints.insert(joints.end(), {static_cast<std::uint16_t>(b), 0, 0, 0});
                weights.insert(weights.end(), {1, 0, 0, 0});
            }
            // First vertex of this face. Its two triangles share the diagonal from f to f + 3.
            const auto f = static_cast<std::uint16_t>(base + face * 4);
            indices.insert(indices.end(),
                           {f, static_cast<std::uint16_t>(f + 1), static_cast<std::uint16_t>(f + 3),
                            f, static_cast<std::uint16_t>(f + 3),
                            static_cast<std::uint16_t>(f + 2)});
        }
        // The rest pose has no rotation, so moving the joint back to the origin is the whole
        // inverse. The translation sits in the last four values because the matrix is
        // column-major.
        inverseBind.insert(inverseBind.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -world[b][0],
                                               -world[b][1], -world[b][2], 1});
    }
    // 17 bones with 24 corners each give 408.
    const std::size_t vertices = positions.size() / 3;
    const int pos =
        addAccessor(m, positions, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, vertices);
    m.accessors[static_cast<std::size_t>(pos)].minValues = {-1, 0, -1};
    m.accessors[static_cast<std::size_t>(pos)].maxValues = {1, 2, 1};
    const int jnt = addAccessor(m, joints, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                TINYGLTF_TYPE_VEC4, vertices);
    const int wgt =
        addAccessor(m, weights, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, vertices);
    const int idx = addAccessor(m, indices, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT,
                                TINYGLTF_TYPE_SCALAR, indices.size());
    const int ibm =
        addAccessor(m, inverseBind, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_MAT4, kBones);
    // Nine keys make eight steps of 0.125 s, from 0 to 1.
    constexpr int kKeys = 9;
    for (int k = 0; k < kKeys; ++k)
        times.push_back(static_cast<float>(k) / (kKeys - 1));
    const int tms =
        addAccessor(m, times, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_SCALAR, kKeys);
    m.accessors[static_cast<std::size_t>(tms)].minValues = {0};
    m.accessors[static_cast<std::size_t>(tms)].maxValues = {1};

    tinygltf::Primitive prim;
    prim.attributes = {{"POSITION", pos}, {"JOINTS_0", jnt}, {"WEIGHTS_0", wgt}};
    prim.indices = idx;
    prim.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.name = "Body";
    mesh.primitives.push_back(prim);
    m.meshes.push_back(mesh);
    tinygltf::Skin skin;
    skin.name = "Skeleton";
    skin.inverseBindMatrices = ibm;
    tinygltf::Animation walk;
    walk.name = "walk";
    for (int b = 0; b < kBones; ++b) {
        tinygltf::Node node;
        node.name = bones[b].name;
        node.translation = {bones[b].x, bones[b].y, bones[b].z};
        m.nodes.push_back(node);
        // The parent's node is already in the list, thanks to the table's order.
        if (bones[b].parent >= 0)
            m.nodes[static_cast<std::size_t>(bones[b].parent)].children.push_back(b);
        skin.joints.push_back(b);
        // Every bone swings about X, each with a phase of its own.
        rotations.clear();
        for (int k = 0; k < kKeys; ++k) {
            // The phase shifts by a tenth of a cycle per bone. Times 0 and 1 are a full turn of
            // the sine apart, so the last key matches the first and the walk repeats without a
            // jump. The swing reaches 0.4 radians, about 23 degrees.
            const float angle =
                0.4f * std::sin(6.2831853f * (times[static_cast<std::size_t>(k)] + b * 0.1f));
            // A quaternion about X takes the sine and cosine of half the angle, with w last.
            rotations.insert(rotations.end(), {std::sin(angle / 2), 0, 0, std::cos(angle / 2)});
        }
        tinygltf::AnimationSampler sampler;
        sampler.input = tms;
        // Each bone gets its own rotation accessor, while the key times are shared. The values are
        // copied into the buffer, so the vector can be refilled for the next bone.
        sampler.output =
            addAccessor(m, rotations, TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC4, kKeys);
        walk.samplers.push_back(sampler);
        tinygltf::AnimationChannel channel;
        channel.sampler = b;
        channel.target_node = b;
        channel.target_path = "rotation";
        walk.channels.push_back(channel);
    }
    tinygltf::Node body;
    body.name = "Body";
    body.mesh = 0;
    body.skin = 0;
    // Lands at index 17, the second root named by the scene below.
    m.nodes.push_back(body);
    // Added only after the loop, since the list takes a copy and the joints are filled in there.
    m.skins.push_back(skin);
    tinygltf::Value::Array events;
    // Two steps per cycle. Unlike "bend", these events carry no int, and the extras give no loop
    // flag.
    for (double t : {0.25, 0.75})
        events.push_back(tinygltf::Value(tinygltf::Value::Object{
            {"time", tinygltf::Value(t)}, {"function", tinygltf::Value(std::string("OnStep"))}}));
    walk.extras = tinygltf::Value(tinygltf::Value::Object{{"events", tinygltf::Value(events)}});
    m.animations.push_back(walk);
    tinygltf::Scene scene;
    scene.nodes = {0, kBones};
    m.scenes.push_back(scene);
    m.defaultScene = 0;
    return m;
}

// The model as .glb bytes.
inline std::string toGlb(const tinygltf::Model& model) {
    tinygltf::TinyGLTF writer;
    std::ostringstream out;
    // The last argument selects the binary .glb form; the one before it turns off pretty-printed
    // JSON.
    writer.WriteGltfSceneToStream(&model, out, false, true);
    return out.str();
}

} // namespace modeltest
