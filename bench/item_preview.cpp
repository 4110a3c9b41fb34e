// The item preview's per-frame pass with 60 anchors in range around the player: for each, the
// visibility rules, one projection and one line cast, then its icon placed and faded.
// Target: under 0.05 ms a frame.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/GameTypes.h"
#include "player/AddInteractableHUD.h"
#include "player/ItemsInteractorPreview.h"
#include "player/PlayerMovement.h"
#include "ui/SimpleCamController.h"
#include "world/Elemento.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times Preview() alone, on a scene that has settled. Two checks guard the figure: all 60 anchors
// must be in the list before the loop, and afterwards the markers must prove that some were shown
// and some were not.
void BM_ItemPreviewPass60Anchors(benchmark::State& state) {
    std::string error;
    if (!engine::ProjectSettings::loadFromAssets(&error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine engine(1);
    game::registerGameTypes(engine.components());
    engine::PhysicsWorld world;
    engine::Scene& scene = engine.scenes().activeScene();
    // The player's control and look are on, as in play.
    engine::GameObject& player = scene.createObject("Jugador");
    player.setLayer(engine::Layers::nameToLayer("Player"));
    player.addComponent<engine::CharacterController>();
    auto& movement = player.addComponent<game::PlayerMovement>();
    auto& look = scene.createObject("Rig").addComponent<game::SimpleCamController>();
    engine::GameObject& cam = scene.createObject("Camara");
    cam.setTag("MainCamera");
    cam.transform().setPosition({0, 1.6f, 0});
    cam.addComponent<engine::Camera>();
    engine::GameObject& p = scene.createObject("VistaPrevia");
    p.setLayer(engine::Layers::nameToLayer("Player"));
    p.transform().setPosition({0, 1.6f, 0});
    // Kinematic, so gravity does not pull the detection sphere away from the camera's position,
    // which it shares.
    p.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& sphere = p.addComponent<engine::SphereCollider>();
    sphere.setIsTrigger(true);
    auto& preview = p.addComponent<game::ItemsInteractorPreview>();
    preview.defaultPreviewDistance = 5.0f;
    preview.detectionCollider = &sphere;
    // 60 elements in front of the camera within 5 m, a wall hiding a third of them.
    for (int i = 0; i < 60; ++i) {
        engine::GameObject& g = scene.createObject("Elemento" + std::to_string(i));
        // x runs from -1.5 to 1.47, y from 1.0 to 2.25, and z is 2.0, 2.8 or 3.6. The farthest is
        // element 50 at (-1.5, 2.25, 3.6), about 3.95 m from the camera and so within the 5 m.
        g.transform().setPosition({-1.5f + static_cast<float>(i % 10) * 0.33f,
                                   1.0f + static_cast<float>(i / 10) * 0.25f,
                                   2.0f + static_cast<float>(i % 3) * 0.8f});
        g.setLayer(engine::Layers::nameToLayer("Elemento"));
        g.addComponent<engine::BoxCollider>().setSize({0.15f, 0.15f, 0.15f});
        g.addComponent<game::Elemento>();
        g.addComponent<game::AddInteractableHUD>();
    }
    engine::GameObject& wall = scene.createObject("Muro");
    // Stands between the elements at z 2.8 and those at 3.6, so it can hide only those with i % 3
    // == 2. It spans x from -1.6 to -0.4: a line from the camera to element 50 crosses z 3.2 at x
    // -1.33 and is blocked, while one to element 5, at x 0.15, crosses at 0.13 and passes.
    wall.transform().setPosition({-1.0f, 1.6f, 3.2f});
    wall.setLayer(engine::Layers::nameToLayer("Estatico"));
    wall.addComponent<engine::BoxCollider>().setSize({1.2f, 2.0f, 0.1f});
    engine.runFor(0.5, 1.0 / 60.0);
    // Set after the settling frames, so whatever those did to the two flags does not reach the
    // timed calls.
    movement.canControl = true;
    look.canLook = true;
    if (preview.CurrentInteractableHuds.size() != 60) {
        state.SkipWithError("the anchors did not all come within range");
        return;
    }
    for (auto _ : state)
        preview.Preview();
    int shown = 0;
    for (const auto& anchor : preview.CurrentInteractableHuds)
        if (anchor && anchor->Hud && anchor->Hud->mostrado) ++shown;
    // 20 to 59 shown markers are accepted. At 60 the wall hid nothing, and below 20 too few icons
    // were shown for the time to stand for a full pass.
    if (shown < 20 || shown == 60) state.SkipWithError("the pass showed too few or all markers");
    state.counters["shown"] = shown;
}
BENCHMARK(BM_ItemPreviewPass60Anchors)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
