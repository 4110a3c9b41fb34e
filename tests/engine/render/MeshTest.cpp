// Procedural meshes, static batches and pattern textures: the shapes have the engine's sizes,
// every triangle faces outward, merging keeps positions and winding.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Frustum.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// Every triangle's face normal (left-handed: cross(b-a, c-a) points inwards) agrees with its
// vertex normals, and every vertex normal is unit length.
void expectOutwardAndUnit(const MeshData& m, const char* what) {
    ASSERT_EQ(m.indices.size() % 3, 0u) << what;
    for (std::size_t i = 0; i < m.indices.size(); i += 3) {
        const Vertex& a = m.vertices.at(m.indices[i]);
        const Vertex& b = m.vertices.at(m.indices[i + 1]);
        const Vertex& c = m.vertices.at(m.indices[i + 2]);
        const glm::vec3 inward = glm::cross(b.position - a.position, c.position - a.position);
        ASSERT_GT(glm::length(inward), 0.0f) << what << " has a degenerate triangle " << i / 3;
        ASSERT_LT(glm::dot(inward, a.normal + b.normal + c.normal), 0.0f)
            << what << " triangle " << i / 3 << " faces inward";
    }
    for (const Vertex& v : m.vertices)
        ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f) << what;
}

} // namespace

TEST(ProceduralMeshes, ShapesHaveEngineSizesAndFaceOutward) {
    struct Case {
        MeshShape shape;
        glm::vec3 size;
    };
    const Case cases[] = {
        {MeshShape::Box, {1, 1, 1}},    {MeshShape::Plane, {10, 0, 10}},
        {MeshShape::Quad, {1, 1, 0}},   {MeshShape::Cylinder, {1, 2, 1}},
        {MeshShape::Sphere, {1, 1, 1}}, {MeshShape::Capsule, {1, 2, 1}},
        {MeshShape::Cone, {1, 1, 1}},   {MeshShape::Wedge, {1, 1, 1}},
        {MeshShape::Stairs, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        const MeshData m = makeMesh(c.shape);
        const std::string name =
            *enumInfo(static_cast<MeshShape*>(nullptr)).nameOf(static_cast<std::int32_t>(c.shape));
        expectOutwardAndUnit(m, name.c_str());
        const Bounds b = m.bounds();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(b.size()[axis], c.size[axis], 0.02f) << name << " axis " << axis;
    }
}

TEST(ProceduralMeshes, RoundShapesStayOnTheirSurface) {
    const MeshData s = meshes::sphere(2.0f, 12, 8);
    for (const Vertex& v : s.vertices) {
        EXPECT_NEAR(glm::length(v.position), 2.0f, 1e-4f);
        EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
    }
    // A capsule's points are `radius` away from its inner segment.
    const MeshData c = meshes::capsule(0.5f, 3.0f, 12, 6);
    for (const Vertex& v : c.vertices) {
        const float y = std::clamp(v.position.y, -1.0f, 1.0f);
        EXPECT_NEAR(glm::length(v.position - glm::vec3(0, y, 0)), 0.5f, 1e-4f);
    }
    // More detail means more triangles, never fewer.
    EXPECT_GT(makeMesh(MeshShape::Sphere, 2).triangleCount(),
              makeMesh(MeshShape::Sphere, 1).triangleCount());
}

TEST(ProceduralMeshes, AppendTransformsAndKeepsWindingWhenMirrored) {
    MeshData merged;
    merged.append(meshes::box(), glm::translate(glm::mat4(1.0f), {5, 0, 0}));
    merged.append(meshes::box(), glm::scale(glm::mat4(1.0f), {-2, 1, 1})); // mirrored
    EXPECT_EQ(merged.triangleCount(), 24u);
    EXPECT_NEAR(merged.bounds().max.x, 5.5f, 1e-5f);
    EXPECT_NEAR(merged.bounds().min.x, -1.0f, 1e-5f);
    expectOutwardAndUnit(merged, "merged boxes");
}

TEST(StaticBatching, MergesStaticRenderersByLookAndBlock) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    auto make = [&](const char* name, glm::vec3 at, Color color, bool isStatic) {
        GameObject& g = scene.createObject(name);
        g.transform().setPosition(at);
        auto& r = g.addComponent<MeshRenderer>();
        r.material.color = color;
        r.isStatic = isStatic;
        return &r;
    };
    const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
    // Blocks are 8 m: "a" and "c" share one, "far" is two blocks away.
    std::vector<MeshRenderer*> list{
        make("a", {1, 0, 1}, red, true), make("b", {2, 0, 1}, blue, true),
        make("c", {6, 0, 3}, red, true), make("moving", {1, 0.5f, 1}, red, false),
        make("far", {-10, 0, 1}, red, true)};
    list[1]->material.smoothness = 0.9f; // a shinier box: a look of its own
    list.push_back(make("d", {3, 0, 1}, blue, true));
    const auto batches = buildStaticBatches(list);
    ASSERT_EQ(batches.size(), 3u);
    // Red "a" and "c" and blue "d" differ only in colour: one batch, the colours in the
    // vertices (a box has 24) and white in the material.
    EXPECT_EQ(batches[0].material.color, Color::white());
    EXPECT_EQ(batches[0].mesh.triangleCount(), 36u);
    ASSERT_EQ(batches[0].mesh.vertices.size(), 72u);
    EXPECT_EQ(batches[0].mesh.vertices[0].color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(batches[0].mesh.vertices[71].color, glm::vec4(0, 0, 1, 1));
    EXPECT_NEAR(batches[0].mesh.bounds().min.x, 0.5f, 1e-4f);
    EXPECT_NEAR(batches[0].mesh.bounds().max.x, 6.5f, 1e-4f);
    EXPECT_NEAR(batches[0].mesh.bounds().max.y, 0.5f, 1e-4f); // the moving box stays out
    EXPECT_EQ(batches[1].material.smoothness, 0.9f);
    EXPECT_EQ(batches[1].mesh.vertices[0].color, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(batches[2].cell, glm::ivec3(-2, 0, 0));
    EXPECT_NEAR(batches[2].mesh.bounds().center().x, -10.0f, 1e-4f);
}

TEST(PatternTextures, TileSeamlesslyAndDifferByPattern) {
    for (TexturePattern p :
         {TexturePattern::WoodPlanks, TexturePattern::Brick, TexturePattern::Grass,
          TexturePattern::Metal, TexturePattern::Plaster}) {
        const Bitmap a = makePatternTexture(p, 64, 3);
        EXPECT_EQ(a.rgba, makePatternTexture(p, 64, 3).rgba) << "same seed, same picture";
        // Noise tiles: the value just past the right edge equals the value at the left edge.
        EXPECT_NEAR(tileableNoise(64.0f, 5.5f, 64, 3), tileableNoise(0.0f, 5.5f, 64, 3), 1e-6f);
        const Color mean = a.average(0, 0, 64, 64);
        EXPECT_GT(mean.r + mean.g + mean.b, 0.2f);
    }
    const Color wood = makePatternTexture(TexturePattern::WoodPlanks, 64).average(0, 0, 64, 64);
    const Color grass = makePatternTexture(TexturePattern::Grass, 64).average(0, 0, 64, 64);
    EXPECT_GT(wood.r, wood.b);   // brown
    EXPECT_GT(grass.g, grass.r); // green
}

TEST(Frustum, KeepsWhatTouchesTheViewAndDropsTheRest) {
    // A camera at the origin looking along +Z, 90 degrees, square, 1..10 m.
    const glm::mat4 vp = glm::perspectiveLH_NO(glm::radians(90.0f), 1.0f, 1.0f, 10.0f);
    const Frustum f = Frustum::fromMatrix(vp);
    struct Case {
        glm::vec3 centre;
        float radius;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, 5}, 0.5f, true},     // straight ahead
        {{0, 0, -3}, 0.5f, false},   // behind
        {{0, 0, 12}, 1.0f, false},   // beyond the far plane
        {{0, 0, 10.5f}, 1.0f, true}, // straddles the far plane
        {{8, 0, 5}, 0.5f, false},    // off to the right (the edge is at x = 5)
        {{5.5f, 0, 5}, 1.0f, true},  // straddles the right edge
        {{0, -7, 5}, 1.0f, false},   // below
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.intersectsSphere(c.centre, c.radius), c.seen)
            << c.centre.x << "," << c.centre.y << "," << c.centre.z;
}

TEST(Capture, HeadlessRunsSayThereIsNoPicture) {
    LogCapture log(true);
    EXPECT_FALSE(captureScreenshot("/tmp/never.png"));
    EXPECT_TRUE(log.contains("no renderer"));
}

TEST(BlendShapeMeshes, WeightsMoveVerticesByTheirTargetsClampedToAHundred) {
    MeshData m = meshes::quad();
    const std::size_t n = m.vertices.size();
    m.blendShapes.push_back({"Up", std::vector<glm::vec3>(n, {0, 2, 0}), {}});
    m.blendShapes.push_back(
        {"Turn", std::vector<glm::vec3>(n, {1, 0, 0}), std::vector<glm::vec3>(n, {0, 0, 2})});
    struct Case {
        std::vector<float> weights;
        glm::vec3 moved;
    };
    const Case cases[] = {
        {{}, {0, 0, 0}},         {{0, 0}, {0, 0, 0}},     {{50}, {0, 1, 0}},
        {{100, 100}, {1, 2, 0}}, {{250, -40}, {0, 2, 0}}, {{0, 25}, {0.25f, 0, 0}},
    };
    std::vector<Vertex> out;
    for (const Case& c : cases) {
        ASSERT_TRUE(blendVertices(m, c.weights, out));
        ASSERT_EQ(out.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3 d = out[i].position - m.vertices[i].position;
            EXPECT_NEAR(glm::distance(d, c.moved), 0.0f, 1e-5f) << "weights " << c.weights.size();
            EXPECT_NEAR(glm::length(out[i].normal), 1.0f, 1e-5f);
        }
    }
    // The quad faces -Z; turning its normals by (0, 0, 2) at full weight flips them to +Z.
    blendVertices(m, std::vector<float>{0, 100}, out);
    EXPECT_NEAR(out[0].normal.z, 1.0f, 1e-5f);

    // A target made for another mesh is left out; the others still apply.
    m.blendShapes[1].positions.pop_back();
    EXPECT_FALSE(blendVertices(m, std::vector<float>{100, 100}, out));
    EXPECT_NEAR(out[0].position.y - m.vertices[0].position.y, 2.0f, 1e-5f);
    EXPECT_NEAR(out[0].position.x, m.vertices[0].position.x, 1e-5f);
}

TEST(BlendShapeMeshes, EyelidUncoversTheEyeOpenCoversItClosedAndNeverCutsIntoIt) {
    const float r = 0.4f;
    const MeshData lid = meshes::eyelid(r);
    ASSERT_EQ(lid.blendShapes.size(), 1u);
    EXPECT_EQ(lid.blendShapes[0].name, "Close");
    std::vector<Vertex> out;
    for (float w : {0.0f, 30.0f, 70.0f, 100.0f}) {
        ASSERT_TRUE(blendVertices(lid, std::span(&w, 1), out));
        MeshData shaped = lid;
        shaped.vertices = out;
        expectOutwardAndUnit(shaped, "eyelid");
        for (const Vertex& v : out)
            ASSERT_GT(glm::length(v.position), r) << "weight " << w << " cuts into the eye";
        const Bounds b = shaped.bounds();
        // The lowest point of the lid in front of the pupil (the middle of the eye).
        float lowestMiddle = r;
        for (const Vertex& v : out)
            if (std::abs(v.position.x) < 0.3f * r)
                lowestMiddle = std::min(lowestMiddle, v.position.y);
        if (w == 0.0f) {
            EXPECT_GT(lowestMiddle, 0.3f * r) << "open, the lid leaves the pupil free";
        }
        if (w == 100.0f) {
            EXPECT_LT(lowestMiddle, -r) << "closed, it reaches below the eye";
        }
        EXPECT_GT(b.max.y, r);
        EXPECT_LT(b.max.z, -0.1f * r) << "it stays on the eye's front";
    }
}
