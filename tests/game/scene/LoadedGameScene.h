// The game scene loaded without a window, its physics stepped once (and the game's sound when
// asked for): the fixture of the tests that walk, probe and listen to the farm.
#pragma once

#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace game_test {

class LoadedGameScene : public ::testing::Test {
protected:
    explicit LoadedGameScene(bool withAudio = false) {
        if (withAudio) {
            audio = engine::AudioManager::createForGame(true, 1);
            engine.addSystem(audio.get());
        }
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
        loaded = engine.scenes().loadScene("EscenaJuego");
        engine.runFrame(0.0);
        world.step(0.02f);
    }
    ~LoadedGameScene() override {
        if (audio) engine.removeSystem(audio.get());
    }

    engine::GameObject* find(const std::string& id) { return engine.scenes().findById(id); }

    GameProject project;
    engine::Engine engine{1};
    std::unique_ptr<engine::AudioManager> audio; // only when asked for
    engine::PhysicsWorld world;
    engine::LogCapture log{true};
    bool loaded = false;
};

} // namespace game_test
