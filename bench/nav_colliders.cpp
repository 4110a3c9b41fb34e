// Navigation input from colliders on a farm-sized scene: gathering the world-space triangles
// of every collider, and a whole graph scan (gathering and building).
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace engine;

// Rolling ground as one mesh collider (about 16,000 triangles), 240 fence posts, 60 crates and
// 20 kinematic door leaves, like the farm of the navigation benchmarks.
struct FarmScene {
    // Members are built in this order and destroyed in reverse, so the engine is there before the
    // physics world and outlives it.
    Engine engine{3};
    PhysicsWorld world;
    LogCapture log{true};
    // Not owned: the component belongs to the "Navigation" object, and the constructor sets this
    // pointer last.
    NavGraph* graph = nullptr;

    FarmScene() {
        Scene& scene = engine.scenes().activeScene();
        // Stays in scope until the constructor ends, so it is still open when scanOnAwake and the
        // layer mask are set on the graph below.
        LifecycleBatch batch;
        const int cells = 90;
        const float size = 150.0f, step = size / cells, origin = -size * 0.5f;
        std::vector<glm::vec3> vertices;
        std::vector<int> indices;
        // One more vertex than cells on each side: 91 x 91 = 8,281 vertices for 90 x 90 x 2 =
        // 16,200 triangles.
        for (int i = 0; i <= cells; ++i)
            for (int j = 0; j <= cells; ++j) {
                const float x = origin + step * static_cast<float>(i);
                const float z = origin + step * static_cast<float>(j);
                vertices.push_back({x, 0.4f * std::sin(x * 0.05f) * std::cos(z * 0.04f), z});
            }
        for (int i = 0; i < cells; ++i)
            for (int j = 0; j < cells; ++j) {
                // Vertices are stored in rows of 91 along z, so b is a's neighbour one step along
                // x. For i = 1, j = 2: a = 93, b = 184, giving triangles (93, 94, 185) and (93,
                // 185, 184). Both wind so that their normals point up (+y); swapping two indices
                // would turn the ground face down.
                const int a = i * (cells + 1) + j, b = a + cells + 1;
                indices.insert(indices.end(), {a, a + 1, b + 1, a, b + 1, b});
            }
        GameObject& ground = scene.createObject("Ground");
        ground.setLayer(3);
        ground.addComponent<MeshCollider>().setTriangles(std::move(vertices), std::move(indices));
        auto box = [&](glm::vec3 at, glm::vec3 extent, bool leaf) {
            GameObject& g = scene.createObject(leaf ? "Leaf" : "Prop");
            g.setLayer(1);
            g.transform().setPosition(at);
            if (leaf) g.addComponent<Rigidbody>().setIsKinematic(true);
            g.addComponent<BoxCollider>().setSize(extent);
        };
        for (int k = 0; k < 120; ++k) {
            const float t = -70.0f + 140.0f * static_cast<float>(k) / 120.0f;
            box({t, 0.5f, 60}, {0.2f, 2, 0.2f}, false);
            box({-60, 0.5f, t}, {0.2f, 2, 0.2f}, false);
        }
        // Multiplying by 37 and 53 scatters the crates without a random generator, so the scene is
        // the same every run; k = 1 lands at x = -28, z = -12.
        for (int k = 0; k < 60; ++k)
            box({-65.0f + static_cast<float>((k * 37) % 130), 0.25f,
                 -65.0f + static_cast<float>((k * 53) % 125)},
                {1.2f, 1.5f, 1.2f}, false);
        for (int k = 0; k < 20; ++k)
            box({-50.0f + 5.0f * static_cast<float>(k), 1.1f, -20}, {1.2f, 2.2f, 0.08f}, true);
        GameObject& nav = scene.createObject("Navigation");
        graph = &nav.addComponent<NavGraph>();
        // Scans run only when a benchmark calls scan().
        graph->scanOnAwake = false;
        // Bit 3 matches the ground's layer; the props and leaves are on layer 1, outside this
        // mask.
        graph->layers.walkable = 1 << 3;
    }
};

// Built on the first call and shared by both benchmarks, which fetch it before their timed loops
// so the setup is not measured.
FarmScene& farm() {
    static FarmScene scene;
    return scene;
}

void NavCollectColliders(benchmark::State& state) {
    FarmScene& f = farm();
    std::size_t triangles = 0;
    for (auto _ : state) {
        NavInputGeometry g = collectSceneGeometry(f.engine.scenes().activeScene(), f.graph->layers);
        triangles = g.triangleCount();
        benchmark::DoNotOptimize(g.vertices.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}
BENCHMARK(NavCollectColliders)->Unit(benchmark::kMillisecond);

void NavScanColliders(benchmark::State& state) {
    FarmScene& f = farm();
    for (auto _ : state)
        benchmark::DoNotOptimize(f.graph->scan());
    // Read after the loop, so it describes the last scan.
    state.counters["polygons"] = f.graph->mesh().polygonCount();
}
BENCHMARK(NavScanColliders)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
