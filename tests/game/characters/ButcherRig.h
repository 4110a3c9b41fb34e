// A small farm for the butcher's tests: the player rig on a 60 m floor that the navigation graph
// walks, an upper platform, the options of a difficulty, the message box, and the butcher built
// from his prefab (bones, clips, eyes) standing north of the player and facing him. His clips
// load from $VORHASK_SOURCE_DIR (CTest sets it).
#pragma once

#include "characters/VorhaskBehaviour.h"
#include "engine/anim/Animator.h"
#include "engine/app/EngineModules.h"
#include "engine/data/Localization.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavGraph.h"
#include "game/PlayerRig.h"
#include "hints/HintsManager.h"
#include "puzzles/PuzzlesManager.h"
#include "ui/CustomMessage.h"

namespace game_test {

using Butcher = game::VorhaskBehaviour;
using BS = game::VorhaskBehaviour::VorhaskState;
using Dif = game::EstadoJuego::Dificultad;

// The two messages he shows, with the seconds' replacement.
class ButcherTexts : public engine::TranslationSource {
public:
    std::optional<std::string> lookup(std::string_view key) const override {
        if (key == "vorhask_wakeup_message") return "Up in {0} s";
        if (key == "message_garage_opened") return "Garage open";
        return std::nullopt;
    }
};

class ButcherTest : public GameTest {
protected:
    // His prefab holds the engine's components (controller, animator, bodies, joints).
    ButcherTest() {
        engine::registerEngineComponents(engine_.components());
        engine::Localization::setSource(&texts_);
    }
    ~ButcherTest() override { engine::Localization::setSource(nullptr); }

    // Everything ready; nothing has run yet but the objects' start (he is still in NONE).
    void build(Dif dificultad = Dif::Dificil, glm::vec3 at = {0, 0, 6}) {
        {
            engine::LifecycleBatch batch;
            object("Opciones")
                .addComponent<game::EstadoJuego>()
                .EstablecerOpciones(static_cast<int>(dificultad), true, false, false, false, false);
        }
        buildRig(0);
        {
            engine::LifecycleBatch batch;
            engine::GameObject& box = object("Mensajes");
            message_ = &box.addComponent<game::CustomMessage>();
            message_->texto = &object("Texto", {}, &box.transform()).addComponent<engine::Text>();
            object("Pistas").addComponent<game::HintsManager>().puzzles = {
                {game::PUZZLE_TYPE::ACCESO_GARAJE, "", "", {}, false}};
            puzzles_ = &object("Puzzles").addComponent<game::PuzzlesManager>();
            engine::GameObject& nav = object("Navegacion");
            graph_ = &nav.addComponent<engine::NavGraph>();
            graph_->layers.walkable = 1 << engine::Layers::nameToLayer("Estatico");
            graph_->layers.ignored = (1 << engine::Layers::nameToLayer("ElementoConColision")) |
                                     (1 << engine::Layers::nameToLayer("Player")) | (1 << 16);
            graph_->scanOnAwake = false;
        }
        player_->entranceCompleted = true;
        movement_->canControl = true;
        butcher_ = spawnButcher(at);
        // He faces the player (south).
        butcher_->transform().setEulerAngles({0, 180, 0});
        graph_->scan();
        run(0.02);
    }
    Butcher* spawnButcher(glm::vec3 at) {
        engine::GameObject* g = engine::Prefabs::instantiate("characters/Carnicero");
        EXPECT_TRUE(g) << "the butcher's prefab did not load: "
                       << (log_.lines().empty() ? std::string() : log_.lines().back().text);
        if (!g) return nullptr;
        g->transform().setPosition(at);
        return g->getComponent<Butcher>();
    }
    // He starts his decisions where he stands; his first decision comes 0.25 s later.
    void wake() {
        butcher_->ResetVorhask();
        butcher_->lastTimeSeenPlayer = -20.0f; // long unseen: the player may notice him
    }
    // The player's facing: towards him (true) or away.
    void playerLooks(bool atHim) {
        player_->transform().setEulerAngles({0, atHim ? 0.0f : 180.0f, 0});
    }
    void placePlayer(const glm::vec3& p) {
        movement_->transform().setPosition(p);
        engine::Physics::syncTransforms();
    }
    // Runs frames until `done` holds or `seconds` pass; whether it held.
    template <typename F>
    bool runUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += 1.0 / 60.0) {
            if (done()) return true;
            run(1.0 / 60.0);
        }
        return done();
    }
    std::string playing() const {
        return butcher_->anim ? butcher_->anim->currentStateInfo().name : std::string();
    }

    Butcher* butcher_ = nullptr;
    engine::NavGraph* graph_ = nullptr;
    game::CustomMessage* message_ = nullptr;
    game::PuzzlesManager* puzzles_ = nullptr;
    ButcherTexts texts_;
    engine::LogCapture log_{true};
};

} // namespace game_test
