// The farm's doors and windows as the player and the butcher meet them: every door sounds of
// what it is made of (the barn's rolling door, the bunker's steel), and the glass in the window
// frames stops bodies and thrown things while the butcher's sight passes it, the walls beside
// it still hiding the player.
#include "DesktopControls.h"
#include "LoadedGameScene.h"
#include "characters/VorhaskBehaviour.h"
#include "engine/app/EngineModules.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"
#include "world/ContainerBehaviour.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class FarmDoorsAndWindowsTest : public game_test::LoadedGameScene {
protected:
    FarmDoorsAndWindowsTest() : LoadedGameScene(true) {}

    std::vector<engine::GameObject*> panes() {
        std::vector<engine::GameObject*> out;
        engine.scenes().activeScene().forEachObject([&](engine::GameObject& g) {
            if (g.compareTag("glass")) out.push_back(&g);
            return true;
        });
        return out;
    }
};

TEST_F(FarmDoorsAndWindowsTest, EveryDoorSoundsOfWhatItIsMadeOf) {
    ASSERT_TRUE(loaded);
    int doors = 0;
    for (game::ContainerBehaviour* door :
         engine.scenes().activeScene().findAll<game::ContainerBehaviour>(true)) {
        if (door->kind != game::containerType::DOOR) continue;
        for (const std::string& cue : {door->soundClip, door->closeSoundClip}) {
            if (cue.empty()) continue; // closes with its opening cue
            const engine::AudioVoice voice = audio->playCue(cue, 0.0f);
            EXPECT_TRUE(audio->isPlaying(voice)) << door->gameObject().id() << ": no cue " << cue;
            audio->stop(voice);
        }
        ++doors;
    }
    EXPECT_GE(doors, 19); // every door of the farm but the final one, which is no container
    const struct {
        const char* door;
        const char* opens;
    } cases[] = {
        {"granero/puerta_granero/hoja_sur", "door_barn_open"},
        {"granero/puerta_granero/hoja_norte", "door_barn_open"},
        {"bunker/puerta_bunker_habitacion/hoja", "open_metal_door"},
        {"casa/puerta_bano/hoja", "door_open"},
    };
    for (const auto& c : cases) {
        engine::GameObject* door = find(c.door);
        ASSERT_NE(door, nullptr) << c.door;
        EXPECT_EQ(door->getComponent<game::ContainerBehaviour>()->soundClip, c.opens) << c.door;
    }
}

TEST_F(FarmDoorsAndWindowsTest, GlassStopsBodiesButNotTheButchersSight) {
    ASSERT_TRUE(loaded);
    engine::GameObject* butcher = find("carnicero");
    ASSERT_NE(butcher, nullptr);
    auto* sight = butcher->getComponentInChildren<game::VorhaskBehaviour>();
    ASSERT_NE(sight, nullptr);
    const engine::QueryFilter sees{
        engine::LayerMask{static_cast<std::uint32_t>(sight->layersToCheckifSeePlayer)}, false};
    const auto found = panes();
    EXPECT_EQ(found.size(), 10u) << "the window frames of the farm hold their glass";
    for (engine::GameObject* pane : found) {
        auto* box = pane->getComponent<engine::Collider>();
        ASSERT_NE(box, nullptr) << pane->id();
        EXPECT_FALSE(box->isTrigger()) << pane->id() << " lets bodies through";
        const auto [low, high] = box->bounds();
        const glm::vec3 centre = (low + high) * 0.5f;
        // Across the pane: along its thin side.
        const glm::vec3 size = high - low;
        const glm::vec3 across = size.x < size.z ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        const glm::vec3 along = size.x < size.z ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        const float width = glm::dot(size, along);
        const glm::vec3 from = centre - 0.5f * across;
        const auto solid = engine::Physics::raycast(from, across, 1.0f);
        ASSERT_TRUE(solid) << pane->id();
        EXPECT_EQ(&solid->collider->gameObject(), pane) << pane->id() << " is not what stops";
        EXPECT_FALSE(engine::Physics::raycast(from, across, 1.0f, sees))
            << "the butcher cannot see through " << pane->id();
        // Beside the window the wall still hides the player from him.
        const glm::vec3 beside = from + (width / 2 + 0.25f) * along;
        EXPECT_TRUE(engine::Physics::raycast(beside, across, 1.0f, sees))
            << "no wall beside " << pane->id();
    }
}

} // namespace
