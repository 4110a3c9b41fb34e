// The hands' per-frame work with a full farm of elements: the view ray, the icon and label
// refresh, and the element registry's pass over 300 registered elements. Target: under
// 0.05 ms a frame together.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Scene.h"
#include "engine/data/ProjectSettings.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/UiComponents.h"
#include "game/GameTypes.h"
#include "player/Controlador.h"
#include "player/Vista.h"
#include "world/ElementsManager.h"
#include "world/LlaveVerde.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Sets up one view, one icon with its label and a registry of 300 keys, then calls the three steps
// directly instead of running engine frames, so physics and the other components stay out of the
// time.
void BM_HandsAndElementsFrame(benchmark::State& state) {
    std::string error;
    if (!engine::ProjectSettings::loadFromAssets(&error)) {
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return.
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Engine engine(1);
    game::registerGameTypes(engine.components());
    engine::PhysicsWorld world;
    engine::Scene& scene = engine.scenes().activeScene();
    auto& registry = scene.createObject("Elementos").addComponent<game::ElementsManager>();
    // 300 keys on a grid; the camera looks at one of them.
    for (int i = 0; i < 300; ++i) {
        // 20 keys to a row and 15 rows: x runs from 0 to 9.5 and z from 2 to 9, at the camera's
        // height of 1.6. Key 0 at (0, 1.6, 2) is the nearest, and its 0.2 box starts 1.9 from the
        // camera, inside the 3 set for the view below.
        engine::GameObject& g = scene.createObject("Llave" + std::to_string(i));
        g.transform().setPosition(
            {static_cast<float>(i % 20) * 0.5f, 1.6f, 2.0f + static_cast<float>(i / 20) * 0.5f});
        g.setLayer(engine::Layers::nameToLayer("Elemento"));
        g.addComponent<engine::BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        g.addComponent<game::LlaveVerde>().traduccion = "key";
    }
    engine::GameObject& cam = scene.createObject("Camara");
    cam.transform().setPosition({0, 1.6f, 0});
    auto& vista = cam.addComponent<game::Vista>();
    vista.distancia_minima = 3.0f;
    auto& hands = scene.createObject("Controlador").addComponent<game::Controlador>();
    hands.imagenPrincipal = &scene.createObject("Icono").addComponent<engine::Image>();
    engine::GameObject& label = scene.createObject("Puntero");
    hands.puntero = &label;
    hands.texto_seleccion = &label.addComponent<engine::Text>();
    engine.runFor(0.5, 1.0 / 60.0); // everything registered
    // With fewer keys registered, the registry pass would look cheaper than it is with 300.
    if (registry.elements.size() != 300) {
        state.SkipWithError("the elements did not all register");
        return;
    }
    for (auto _ : state) {
        vista.Mirar();
        hands.ActualizarIcono();
        registry.UpdateElements();
    }
    // If nothing was selected, the icon and label refresh ran without a target, so the run ends as
    // an error instead of a figure.
    if (!vista.algun_objeto_en_vista()) state.SkipWithError("the ray selected nothing");
}
BENCHMARK(BM_HandsAndElementsFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
