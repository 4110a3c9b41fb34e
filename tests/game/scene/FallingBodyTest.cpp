// The player's falling body in the game scene is one jointed ragdoll: after the butcher's blow
// knocks the head aside, head, torso and legs still lie together when the fall ends.
#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/physics/Physics.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"
#include "player/Jugador.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace {

// Drives the death by calling the player's methods directly, then judges the pose only by where
// the body parts' transforms end up.
TEST(FallingBody, AfterTheButchersBlowHeadTorsoAndLegsLieTogether) {
    game_test::GameProject project;
    engine::Engine engine{1};
    engine::PhysicsWorld world;
    engine::LogCapture log{true};
    engine::registerEngineComponents(engine.components());
    game::registerGameTypes(engine.components());
    engine.components().add<game::DesktopControls>();
    // The scene is loaded by name below, so the component types and this list have to be
    // registered first.
    engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                         engine.scenes());
    ASSERT_TRUE(engine.scenes().loadScene("EscenaJuego"));
    engine.runFor(1.0, 1.0 / 60.0);
    game::Jugador* player = game::Jugador::find();
    ASSERT_NE(player, nullptr);
    player->OnEndStartAnimation();
    // Death and hit follow each other with no frame run between them; the 2.4 seconds after, about
    // 144 steps, carry the whole fall.
    player->Morir(true);
    player->OnHitMoment();
    engine.runFor(2.4, 1.0 / 60.0);
    auto at = [&](const char* id) { return engine.scenes().findById(id)->transform().position(); };
    const glm::vec3 torso = at("cuerpo_caido/torso");
    EXPECT_LT(glm::distance(at("cuerpo_caido/cabeza"), torso), 0.8f) << "the head stays on";
    EXPECT_LT(glm::distance(at("cuerpo_caido/pierna_izquierda"), torso), 1.0f);
    EXPECT_LT(glm::distance(at("cuerpo_caido/pierna_derecha"), torso), 1.0f);
    // The distances alone would also pass for a joined body still standing. This height is
    // measured from world zero, not from the floor below.
    EXPECT_LT(torso.y, 0.5f) << "the torso lies on the ground, not upright";
    // Locals are destroyed in reverse order, so the scene is emptied here while the log and
    // physics world still exist.
    engine.scenes().unloadAll();
}

} // namespace
