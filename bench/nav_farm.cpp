// Navigation on a farm-sized level (about 20,000 input triangles): navmesh build, path query,
// path-possible query and cut refresh.
#include "tests/engine/nav/NavFixtures.h"

#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

namespace {

using namespace engine;

const NavInputGeometry& farm() {
    static const NavInputGeometry geometry = navfixture::farmLevel();
    return geometry;
}

NavMesh& farmMesh() {
    // Built once with default settings and shared by the query benchmarks. It is handed out
    // mutable, so a benchmark that changes it has to put it back.
    static NavMesh mesh = [] {
        NavMesh m;
        m.build(farm(), NavBuildSettings{});
        return m;
    }();
    return mesh;
}

// Pairs of random walkable points of one region, the same every run.
std::vector<std::pair<glm::vec3, glm::vec3>> pairs(int count) {
    NavMesh& mesh = farmMesh();
    Random random(42);
    std::vector<std::pair<glm::vec3, glm::vec3>> out;
    // Rejected draws do not count, so the result holds exactly count pairs, however many draws
    // that takes.
    while (static_cast<int>(out.size()) < count) {
        const auto a = mesh.randomPoint(random);
        const auto b = mesh.randomPoint(random);
        // Both points must exist before they are dereferenced; the reachability test then keeps
        // out pairs with no path between them.
        if (a && b && mesh.isPathPossible(mesh.nearestNode(*a), mesh.nearestNode(*b)))
            out.emplace_back(*a, *b);
    }
    return out;
}

// The argument is the number of build threads (0: one per core, at most 8).
void NavBuildFarm(benchmark::State& state) {
    const NavInputGeometry& g = farm();
    NavBuildSettings settings;
    settings.buildThreads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A fresh mesh each time, so no iteration starts from an earlier result; its construction
        // and destruction are timed too.
        NavMesh mesh;
        benchmark::DoNotOptimize(mesh.build(g, settings));
    }
    state.counters["triangles"] = static_cast<double>(g.triangleCount());
    // Taken from the shared mesh, since the timed ones are gone by the end of each iteration.
    state.counters["polygons"] = farmMesh().polygonCount();
}
BENCHMARK(NavBuildFarm)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(10);

void NavPathQuery(benchmark::State& state) {
    NavMesh& mesh = farmMesh();
    const auto queries = pairs(256);
    std::vector<double> micros;
    std::size_t i = 0;
    for (auto _ : state) {
        // Wraps round the 256 prepared pairs: iteration 256 uses pair 0 again.
        const auto& [a, b] = queries[i++ % queries.size()];
        // Each query is also timed on its own, because the library's figure is a mean, which a few
        // long paths can pull up. The clock reads and the push_back add to that mean but not to
        // these samples.
        const auto t0 = std::chrono::steady_clock::now();
        NavPath path = mesh.findPath(a, b);
        const auto t1 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(path);
        micros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    // Puts only the middle element in its sorted place, which is cheaper than a full sort. With an
    // even count it is the upper middle: index 2 of 4 samples.
    std::nth_element(micros.begin(),
                     micros.begin() + static_cast<std::ptrdiff_t>(micros.size() / 2), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
}
BENCHMARK(NavPathQuery)->Unit(benchmark::kMicrosecond);

void NavPathPossible(benchmark::State& state) {
    NavMesh& mesh = farmMesh();
    // Nodes are looked up before the loop so that only the reachability test is timed.
    std::vector<std::pair<NavNode, NavNode>> nodes;
    for (const auto& [a, b] : pairs(256))
        nodes.emplace_back(mesh.nearestNode(a), mesh.nearestNode(b));
    std::size_t i = 0;
    for (auto _ : state) {
        const auto& [a, b] = nodes[i++ % nodes.size()];
        benchmark::DoNotOptimize(mesh.isPathPossible(a, b));
    }
}
BENCHMARK(NavPathPossible)->Unit(benchmark::kNanosecond);

void NavNearestNode(benchmark::State& state) {
    NavMesh& mesh = farmMesh();
    const auto queries = pairs(256);
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(mesh.nearestNode(queries[i++ % queries.size()].first));
}
BENCHMARK(NavNearestNode)->Unit(benchmark::kMicrosecond);

// Four door cuts, as when one door is opened and every cut is applied again.
void NavCutRefresh(benchmark::State& state) {
    NavMesh& mesh = farmMesh();
    std::vector<NavBox> cuts;
    for (const glm::vec3 at :
         {glm::vec3(-40, 0.4f, -30), glm::vec3(20, 0.4f, 25), glm::vec3(45, 0.4f, -45)})
        for (NavBox b : {navfixture::kUpstairsDoorCut, navfixture::kFrontDoorLeaf}) {
            // b is a copy, so the fixture's own box stays unmoved for the next place.
            b.center += at;
            cuts.push_back(b);
        }
    bool open = false;
    for (auto _ : state) {
        // Flipped before the call, so the first iteration passes five of the six boxes, leaving
        // out the last one (the front door leaf at 45, -45), and the second passes all six.
        open = !open;
        mesh.setBlockers(std::span(cuts.data(), open ? cuts.size() - 1 : cuts.size()));
    }
    // Must come before the blockers are cleared, to count the mesh as the last refresh left it.
    state.counters["polygons"] = mesh.polygonCount();
    // The mesh is shared, so the cuts are removed for whatever uses it next.
    mesh.setBlockers({});
}
BENCHMARK(NavCutRefresh)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
