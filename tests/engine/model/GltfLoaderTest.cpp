// The glTF loader: what a good file becomes in the engine's space, and a located message for
// every kind of bad file.
#include "engine/model/ModelFixtures.h"

#include "engine/model/GltfLoader.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {

// Builds glTF files in memory, parses them and checks either the resulting model or the error
// text. Good cases start from the two-bone column fixture, sometimes with one field changed, and
// go through this helper, which writes the model to .glb bytes and parses them under a fixed file
// name. Bad cases sit in a table whose entries make their own bytes, mostly by breaking one part
// of a fresh column. A single test walks that table and expects no model and a message that holds
// both the file name and the entry's text.
std::shared_ptr<const Model> parse(const tinygltf::Model& m, std::string& error) {
    return parseModel(modeltest::toGlb(m), "models/column.glb", error);
}

TEST(GltfLoader, ReadsTheColumnIntoTheEnginesSpace) {
    std::string error;
    auto model = parse(modeltest::twoBoneColumn(), error);
    ASSERT_TRUE(model) << error;

    // The tree with its paths; Arm's pose mirrored into the left-handed space.
    ASSERT_EQ(model->roots, (std::vector<int>{0, 1}));
    // Nodes keep the file's order (0 Hips, 1 Body, 2 Arm), while the path comes from the parent
    // links.
    EXPECT_EQ(model->nodes[2].path, "Hips/Arm");
    EXPECT_EQ(model->findNode("Hips/Arm"), 2);
    // Arm's x is 0, so mirroring leaves its position as it was written.
    EXPECT_EQ(model->nodes[2].position, glm::vec3(0, 1, 0));
    EXPECT_EQ(model->nodes[1].skin, 0);
    ASSERT_EQ(model->skins.size(), 1u);
    EXPECT_EQ(model->skins[0].joints, (std::vector<int>{0, 2}));
    // The second index picks the matrix's translation column: -1 in y undoes Arm's height of 1
    // above Hips.
    EXPECT_FLOAT_EQ(model->skins[0].inverseBind[1][3].y, -1.0f);

    // Vertices: x negated; triangles keep the engine's winding (the cross product of a side
    // triangle points into the column); the normals, made from the triangles, point out.
    const MeshData& mesh = *model->meshes[0].primitives[0].mesh;
    // Three rings of four corners: making the normals must not split the shared vertices.
    ASSERT_EQ(mesh.vertices.size(), 12u);
    EXPECT_EQ(mesh.vertices[0].position, glm::vec3(-0.2f, 0.0f, 0.2f));
    const glm::vec3 a = mesh.vertices[mesh.indices[0]].position;
    const glm::vec3 b = mesh.vertices[mesh.indices[1]].position;
    const glm::vec3 c = mesh.vertices[mesh.indices[2]].position;
    // The triangle's centre with y dropped is a direction from the column's axis towards that
    // side.
    const glm::vec3 outward = glm::vec3((a + b + c) / 3.0f) * glm::vec3(1, 0, 1);
    // With the fixture's first triangle 0, 4, 5 in that order, the mirrored corners are (-0.2, 0,
    // 0.2), (-0.2, 1, 0.2) and (0.2, 1, 0.2). Their cross product is (0, 0, -0.4), against an
    // outward z of 0.2, so the dot product is -0.08.
    EXPECT_LT(glm::dot(glm::cross(b - a, c - a), outward), 0.0f);
    EXPECT_GT(glm::dot(mesh.vertices[0].normal, glm::vec3(-1, 0, 1)), 0.5f);
    // Vertex 4 starts the middle ring, which both bones share equally. The joint values index the
    // skin's joint list, so 1 means Arm, which is node 2.
    EXPECT_EQ(mesh.joints[4], glm::u16vec4(0, 1, 0, 0));
    EXPECT_EQ(mesh.weights[4], glm::vec4(0.5f, 0.5f, 0, 0));

    // The material's colour and its texture, decoded to RGBA.
    const Material& material = model->meshes[0].primitives[0].material;
    EXPECT_NEAR(material.color.g, 0.5f, 1e-6f);
    ASSERT_TRUE(material.texture);
    EXPECT_EQ(material.texture->width, 2);
    // Byte 4 is the red of the second pixel, the first light grey one.
    EXPECT_EQ(material.texture->rgba[4], 200);

    // The clip: length from its keys, the loop flag and the event from its extras, the track
    // on the bone's path with the rotation mirrored (90 degrees about Z turns the other way).
    auto bend = model->clip("bend");
    ASSERT_TRUE(bend);
    EXPECT_FLOAT_EQ(bend->length, 1.0f);
    EXPECT_FALSE(bend->loop);
    ASSERT_EQ(bend->events.size(), 1u);
    EXPECT_EQ(bend->events[0].function, "OnStep");
    EXPECT_FLOAT_EQ(bend->events[0].time, 0.5f);
    EXPECT_EQ(bend->events[0].intParameter, 1);
    const BoneTrack* track = bend->track("Hips/Arm");
    ASSERT_TRUE(track);
    // In the file, 90 degrees about Z takes (0, 1, 0) to (-1, 0, 0); after mirroring it must land
    // on +1 in x.
    const glm::vec3 turned = *AnimationClip::sample(*track, 1.0f).rotation * glm::vec3(0, 1, 0);
    EXPECT_NEAR(turned.x, 1.0f, 1e-5f);
}

TEST(GltfLoader, SteppedChannelsHoldEachKeyUntilTheNext) {
    tinygltf::Model m = modeltest::twoBoneColumn();
    m.animations[0].samplers[0].interpolation = "STEP";
    std::string error;
    auto model = parse(m, error);
    ASSERT_TRUE(model) << error;
    const BoneTrack& track = *model->clip("bend")->track("Hips/Arm");
    // The first key still holds at 0.9, where linear blending would already have turned the arm 81
    // degrees. glm's constructor takes w first, so (1, 0, 0, 0) is the identity.
    EXPECT_EQ(*AnimationClip::sample(track, 0.9f).rotation, glm::quat(1, 0, 0, 0));
    EXPECT_NE(*AnimationClip::sample(track, 1.0f).rotation, glm::quat(1, 0, 0, 0));
}

TEST(GltfLoader, FactorsBeyondAFloatAreClampedRatherThanConverted) {
    tinygltf::Model m = modeltest::twoBoneColumn();
    // 1e300 fits the double that tinygltf stores but not a float, and converting it directly would
    // be undefined behaviour. The expected limits are 1e6 either way.
    m.materials[0].pbrMetallicRoughness.baseColorFactor = {1e300, -1e300, 0.5, 1};
    std::string error;
    auto model = parse(m, error);
    ASSERT_TRUE(model) << error;
    const Color c = model->meshes[0].primitives[0].material.color;
    EXPECT_FLOAT_EQ(c.r, 1e6f);
    EXPECT_FLOAT_EQ(c.g, -1e6f);
}

// One row of the table. `bytes` is a function, so the file is built when the test reaches the row
// and not during static initialisation.
struct BadFile {
    const char* name;
    std::function<std::string()> bytes;
    const char* message; // part of the error
};

// Makes a fresh column for each call, so one row's damage can't reach another. `f` edits the model
// before it is written, and `parts` tells it which accessor holds what.
std::string broken(const std::function<void(tinygltf::Model&, const modeltest::ColumnParts&)>& f) {
    modeltest::ColumnParts parts{};
    tinygltf::Model m = modeltest::twoBoneColumn(&parts);
    f(m, parts);
    return modeltest::toGlb(m);
}

using Parts = modeltest::ColumnParts;

const BadFile kBadFiles[] = {
    {"not a glTF", [] { return std::string("PNG\x89 not a model"); }, "not a glTF file"},
    {"empty", [] { return std::string(); }, "not a glTF file"},
    {"truncated",
     [] {
         // Only the file prefix is expected here, because the cut can fall anywhere in the data.
         const std::string glb = modeltest::toGlb(modeltest::twoBoneColumn());
         return glb.substr(0, glb.size() / 2);
     },
     "models/column.glb: "},
    {"broken JSON", [] { return std::string("{\"asset\": {\"version\": \"2.0\""); },
     "models/column.glb: "},
    {"accessor past its buffer view",
     [] {
         return broken([](tinygltf::Model& m, const Parts& p) {
             // The view holds 12 positions of 12 bytes, 144 in all, while 5000 would need 60000.
             m.accessors[static_cast<std::size_t>(p.positions)].count = 5000;
         });
     },
     "accessor 0 (POSITION of mesh 0 'Column' primitive 0) reads past the end"},
    {"accessor offset past its view",
     [] {
         return broken([](tinygltf::Model& m, const Parts& p) {
             m.accessors[static_cast<std::size_t>(p.weights)].byteOffset = 1u << 30;
         });
     },
     "reads past the end of its buffer view"},
    {"missing accessor",
     [] {
         return broken([](tinygltf::Model& m, const Parts&) {
             m.meshes[0].primitives[0].attributes["NORMAL"] = 99;
         });
     },
     "NORMAL of mesh 0 'Column' primitive 0 names accessor 99"},
    {"index past the vertices",
     [] {
         return broken([](tinygltf::Model& m, const Parts& p) {
             auto& view = m.bufferViews[static_cast<std::size_t>(
                 m.accessors[static_cast<std::size_t>(p.indices)].bufferView)];
             // Overwrites the low byte of the first 16-bit index; its high byte is already 0, so
             // the index turns from 0 into exactly 40.
             m.buffers[0].data[view.byteOffset] = 40;
         });
     },
     "name vertex 40; it has 12"},
    {"joint past the skin",
     [] {
         return broken([](tinygltf::Model& m, const Parts& p) {
             auto& view = m.bufferViews[static_cast<std::size_t>(
                 m.accessors[static_cast<std::size_t>(p.joints)].bufferView)];
             // Two bytes in is the second joint of vertex 0. Its weight there is 0, so the row
             // also shows that an unweighted joint is still checked.
             m.buffers[0].data[view.byteOffset + 2] = 7;
         });
     },
     "names joint 7, past the 2 joints of skin 'Skeleton'"},
    {"skin joint that is no node",
     [] { return broken([](tinygltf::Model& m, const Parts&) { m.skins[0].joints[1] = 30; }); },
     "skin 0 'Skeleton' names joint node 30"},
    {"clip channel on a missing node",
     [] {
         return broken([](tinygltf::Model& m, const Parts&) {
             // The column has nodes 0 to 2.
             m.animations[0].channels[0].target_node = 12;
         });
     },
     "clip 'bend' channel 0 animates node 12; the file has 3"},
    {"clip keys out of order",
     [] {
         return broken([](tinygltf::Model& m, const Parts& p) {
             auto& view = m.bufferViews[static_cast<std::size_t>(
                 m.accessors[static_cast<std::size_t>(p.times)].bufferView)];
             const float late = 5.0f;
             // Replaces the first key time, turning 0, 1 into 5, 1. The buffer is raw bytes, hence
             // the copy.
             std::memcpy(&m.buffers[0].data[view.byteOffset], &late, 4);
         });
     },
     "clip 'bend' channel 0 has key times out of order"},
    {"event outside the clip",
     [] {
         return broken([](tinygltf::Model& m, const Parts&) {
             // The clip ends at its last key, 1 second, so an event at 3 can never be reached.
             tinygltf::Value::Object event{{"time", tinygltf::Value(3.0)},
                                           {"function", tinygltf::Value(std::string("OnStep"))}};
             m.animations[0].extras = tinygltf::Value(tinygltf::Value::Object{
                 {"events", tinygltf::Value(tinygltf::Value::Array{tinygltf::Value(event)})}});
         });
     },
     "clip 'bend': extras.events[0]: time 3 is outside the clip"},
    {"missing texture",
     [] {
         return broken([](tinygltf::Model& m, const Parts&) {
             m.materials[0].pbrMetallicRoughness.baseColorTexture.index = 4;
         });
     },
     "material 0 'Skin' names texture 4; the file has 1"},
    {"texture of a missing image",
     [] { return broken([](tinygltf::Model& m, const Parts&) { m.textures[0].source = 3; }); },
     "texture 0 (material 0 'Skin') names image 3"},
    {"scene root that is a child (a loop)",
     [] { return broken([](tinygltf::Model& m, const Parts&) { m.nodes[2].children = {0}; }); },
     "the scene names node 0, which is a child"},
    {"node pose out of range",
     [] {
         return broken([](tinygltf::Model& m, const Parts&) {
             // 1e30 is finite and fits a float, so the loader's own range limit has to catch it,
             // not an overflow to infinity.
             m.nodes[2].translation = {0, 1e30, 0};
         });
     },
     "node 2 'Arm' has a pose with numbers out of range"},
    {"node with two parents",
     [] { return broken([](tinygltf::Model& m, const Parts&) { m.nodes[1].children = {2}; }); },
     "node 2 has two parents (0 and 1)"},
    {"external buffer",
     [] {
         return std::string(R"({"asset": {"version": "2.0"},
             "buffers": [{"uri": "../../secret.bin", "byteLength": 12}]})");
     },
     "embed it"},
};

TEST(GltfLoader, BadFilesGetOneMessageNamingTheFileAndWhatIsWrong) {
    for (const BadFile& bad : kBadFiles) {
        // Declared inside the loop, so text left by one row can't satisfy the next.
        std::string error;
        const auto model = parseModel(bad.bytes(), "models/column.glb", error);
        EXPECT_FALSE(model) << bad.name;
        // Checked apart from the row's message, since most rows don't repeat the file name.
        EXPECT_NE(error.find("models/column.glb: "), std::string::npos)
            << bad.name << ": " << error;
        EXPECT_NE(error.find(bad.message), std::string::npos) << bad.name << ": " << error;
    }
}

} // namespace
