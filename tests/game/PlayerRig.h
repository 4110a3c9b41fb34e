// A small game scene for the player's tests: ground, the player (capsule, movement, controller,
// eyes and feet), the look rig, the falling body, the eyelid, the heads-up display with its
// widgets and three wake-up rooms, on a real physics world and the silent audio output.
#pragma once

#include "GameProject.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiComponents.h"
#include "game/EstadoEscena.h"
#include "game/EstadoJuego.h"
#include "game/GameTypes.h"
#include "player/Joystick.h"
#include "player/Jugador.h"
#include "player/Parpadeo.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRagDoll.h"
#include "ui/SimpleCamController.h"
#include "ui/UI_Canvas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_test {

// Builds a small game world in code and lets a test step it through time. The constructor connects
// game types, preferences and audio to the engine; the destructor unloads the scenes before it
// detaches the audio and the preferences. A test that needs the player calls buildRig first, then
// run to advance, and looks at the outcome through the raw pointers that buildRig fills. The box
// and options helpers both create through object, which adds to whichever scene is active at that
// moment.
class GameTest : public ::testing::Test {
protected:
    GameTest() {
        game::registerGameTypes(engine_.components());
        engine::Prefs::install(&prefs_);
        engine_.addSystem(audio_.get());
    }
    ~GameTest() override {
        // Scenes go first, so that components are torn down while the audio system and the
        // preferences are still in place.
        engine_.scenes().unloadAll();
        // The engine was given a bare pointer, and audio_ is destroyed before engine_, so the
        // engine must let go of it here.
        engine_.removeSystem(audio_.get());
        engine::Prefs::install(nullptr);
        game::TouchControlManager::Reset();
    }

    engine::Scene& scene() { return engine_.scenes().activeScene(); }
    engine::GameObject& object(const std::string& name, const glm::vec3& pos = {0, 0, 0},
                               engine::Transform* parent = nullptr) {
        engine::GameObject& g = scene().createObject(name, parent);
        g.transform().setPosition(pos);
        return g;
    }
    engine::GameObject& box(const std::string& name, const glm::vec3& pos, const glm::vec3& size,
                            const std::string& tag = "Untagged") {
        engine::GameObject& g = object(name, pos);
        g.setTag(tag);
        // The layer is looked up by name, which relies on project_ having loaded the project's
        // layer table.
        g.setLayer(engine::Layers::nameToLayer("Estatico"));
        g.addComponent<engine::BoxCollider>().setSize(size);
        return g;
    }
    // Options of a game with `nights` nights (0: none set, as a scene started directly).
    void options(int nights, bool creakingFloors = false) {
        // Zero nights with creaking floors still creates the options object; only when both are
        // unset is there none.
        if (nights == 0 && !creakingFloors) return;
        auto& o = object("Opciones").addComponent<game::EstadoJuego>();
        // Of the night count only "is it 4" is passed on: options(1) and options(3) give the same
        // settings, options(4) turns the last flag on.
        o.EstablecerOpciones(3, true, false, creakingFloors, false, nights == 4);
    }
    // Frames of 1/60 s for `seconds` of game time.
    void run(double seconds) { engine_.runFor(seconds, 1.0 / 60.0); }

    // The player rig at the origin, standing on the ground.
    void buildRig(int rooms = 3) {
        // Lives until buildRig returns, so it spans both the creation of the objects and the
        // wiring of their references.
        engine::LifecycleBatch batch;
        // Centred at -0.5 with a height of 1, so the top of the ground lies at y = 0.
        box("Suelo", {0, -0.5f, 0}, {60, 1, 60});
        scene_ = &object("Escena").addComponent<game::EstadoEscena>();
        engine::GameObject& p = object("Jugador", {0, 0.9f, 0});
        p.setTag("Jugador");
        p.setLayer(engine::Layers::nameToLayer("Player"));
        auto& cc = p.addComponent<engine::CharacterController>();
        cc.setRadius(0.3f);
        cc.setHeight(1.65f);
        movement_ = &p.addComponent<game::PlayerMovement>();
        player_ = &p.addComponent<game::Jugador>();
        eyes_ = &object("Ojos", {0, 0.75f, 0}, &p.transform()).transform();
        // The offset is set again relative to the player, whose origin is at 0.9, which puts the
        // eyes at a height of 1.65.
        eyes_->setLocalPosition({0, 0.75f, 0});
        movement_->eyesTrans = eyes_;
        // The same layer name that box gives its colliders.
        movement_->techo = "Estatico";

        engine::GameObject& rig = object("Camara");
        look_ = &rig.addComponent<game::SimpleCamController>();
        look_->player = &p.transform();
        look_->eyesPosition = eyes_;
        player_->cam = &rig.addComponent<engine::Camera>();

        engine::GameObject& hud = object("HUD");
        hud.addComponent<engine::Canvas>();
        ui_ = &hud.addComponent<game::UI_Canvas>();
        // Makes a child of the HUD in the given starting state and returns the reference that the
        // UI_Canvas fields hold.
        auto widget = [&](const char* name, bool active) {
            engine::GameObject& w = object(name, {0, 0, 0}, &hud.transform());
            w.setActive(active);
            return engine::Ref<engine::GameObject>(&w);
        };
        ui_->sangre = widget("Sangre", false);
        ui_->parpado = widget("Parpado", false);
        ui_->mano = widget("Mano", true);
        ui_->agacharse = widget("Agacharse", true);
        ui_->esconderse = widget("Esconderse", false);
        ui_->hora = widget("Hora", false);
        ui_->joystick = widget("JoystickUI", true);
        joystick_ = &ui_->joystick->addComponent<game::Joystick>();
        // The display's widget and the player's movement share this one joystick, so input set on
        // joystick_ is what the movement sees.
        movement_->joystick = joystick_;

        engine::GameObject& body = object("Cuerpo");
        ragdoll_ = &body.addComponent<game::PlayerRagDoll>();
        engine::GameObject& shape = object("Forma", {0, 0, 0}, &body.transform());
        engine::GameObject& head = object("Cabeza", {0, 0, 0}, &shape.transform());
        head.setLayer(9);
        head.addComponent<engine::Rigidbody>().setMass(5.0f);
        head.addComponent<engine::SphereCollider>().setRadius(0.12f);
        legs_ = &object("Piernas", {0, 0, 0}, &shape.transform());
        ragdoll_->ragdoll = &shape;
        ragdoll_->eyes = &head.transform();
        ragdoll_->legs = {legs_};
        // Takes the head's Rigidbody, so it has to come after that component is added above.
        ragdoll_->ragdollJoints.push_back(
            game::RagDollItem{head.getComponent<engine::Rigidbody>(), {}, {}, true});
        player_->ragdoll = ragdoll_;
        object("Parpadeo").addComponent<game::Parpadeo>();

        for (int i = 0; i < rooms; ++i) {
            // Rooms lie 10 units apart along x: three of them stand at 10, 20 and 30. The ground
            // ends at x = 30, so a fourth, at 40, would be beyond it.
            engine::GameObject& room = object("Habitacion" + std::to_string(i),
                                              {10.0f * static_cast<float>(i + 1), 0.9f, 0});
            player_->spawnRooms.push_back({room.name(), &room.transform(), false});
        }
        for (int i = 0; i < 4; ++i) {
            engine::GameObject& g = object("Fin" + std::to_string(i));
            // All four start inactive, so a test can tell which ending was switched on. Index 0 is
            // gameoverScene, and index 3 is gameover4Scene.
            g.setActive(false);
            sequences_[i] = &g;
        }
        player_->gameoverScene = sequences_[0];
        player_->gameover2Scene = sequences_[1];
        player_->gameover3Scene = sequences_[2];
        player_->gameover4Scene = sequences_[3];
        player_->playWithoutIntro = true;
    }

    GameProject project_;
    engine::Engine engine_{1};
    engine::PhysicsWorld world_;
    std::unique_ptr<engine::AudioManager> audio_ = engine::AudioManager::createForGame(true, 1);
    engine::Prefs prefs_;
    // These pointers own nothing and stay null until buildRig runs; what they point to belongs to
    // the scene and goes when it is unloaded.
    game::EstadoEscena* scene_ = nullptr;
    game::PlayerMovement* movement_ = nullptr;
    game::Jugador* player_ = nullptr;
    game::SimpleCamController* look_ = nullptr;
    game::UI_Canvas* ui_ = nullptr;
    game::Joystick* joystick_ = nullptr;
    game::PlayerRagDoll* ragdoll_ = nullptr;
    engine::GameObject* legs_ = nullptr;
    engine::GameObject* sequences_[4] = {};
    engine::Transform* eyes_ = nullptr;
};

} // namespace game_test
