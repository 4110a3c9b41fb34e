// The farm's places as the characters and the puzzles need them: every place has one centre
// marker inside its ambience area, the markers give the position registry what it must
// always answer, and with every gate open the navmesh joins the start to every place's
// centre and every item placement back to the start.
#include "DesktopControls.h"
#include "engine/app/EngineModules.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Assets.h"
#include "engine/data/SceneFile.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/GameProject.h"
#include "game/GameTypes.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PositionBehaviour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace {

using game::PositionBehaviour;
using game::PositionPlace;
using game::PositionType;

class FarmPlacesTest : public ::testing::Test {
protected:
    FarmPlacesTest() {
        engine::registerEngineComponents(engine.components());
        game::registerGameTypes(engine.components());
        engine.components().add<game::DesktopControls>();
        engine::SceneFile::registerSceneList(engine::Assets::path("scenes/scenes.json"),
                                             engine.scenes());
        loaded = engine.scenes().loadScene("EscenaJuego");
        engine.runFrame(0.0);
    }

    engine::GameObject* find(const std::string& id) { return engine.scenes().findById(id); }
    std::vector<engine::GameObject*> childrenOf(const std::string& id) {
        std::vector<engine::GameObject*> out;
        if (engine::GameObject* g = find(id))
            for (engine::Transform* t : g->transform().children())
                out.push_back(&t->gameObject());
        return out;
    }
    // Every place group under Posiciones ("lugar_<place>") with its centre "<place>_centro".
    std::map<std::string, engine::GameObject*> centres() {
        std::map<std::string, engine::GameObject*> out;
        for (engine::GameObject* group : childrenOf("posiciones")) {
            const std::string& id = group->id();
            if (id.rfind("lugar_", 0) != 0) continue;
            const std::string place = id.substr(6);
            out[place] = find(place + "_centro");
        }
        return out;
    }
    std::vector<PositionBehaviour*> markers() {
        std::vector<PositionBehaviour*> out;
        engine.scenes().activeScene().forEachObject([&](engine::GameObject& g) {
            if (auto* p = g.getComponent<PositionBehaviour>()) out.push_back(p);
            return true;
        });
        return out;
    }
    // The nearest walkable point under a marker that stands 1 m above its floor.
    std::optional<glm::vec3> floorUnder(glm::vec3 marker) const {
        return graph->mesh().nearestPoint(marker - glm::vec3(0, 1, 0), {0.6f, 1.2f, 0.6f});
    }

    // Walks the body's capsule at 3.5 m/s through the (x, z) points in turn, up to `seconds`
    // for each; where it stopped.
    glm::vec3 walk(std::initializer_list<glm::vec2> points, float seconds) {
        engine::GameObject* body = find("jugador");
        auto* cc = body->getComponent<engine::CharacterController>();
        for (const glm::vec2 target : points)
            for (float t = 0; t < seconds; t += 1.0f / 60.0f) {
                const glm::vec3 p = body->transform().position();
                glm::vec2 d = target - glm::vec2(p.x, p.z);
                if (glm::length(d) < 0.2f) break;
                d = glm::normalize(d) * 3.5f;
                cc->move(glm::vec3(d.x, -4.0f, d.y) / 60.0f);
                world.step(1.0f / 60.0f);
            }
        return body->transform().position();
    }
    void standAt(glm::vec3 feet) {
        find("jugador")->transform().setPosition(feet + glm::vec3(0, 0.93f, 0));
        world.step(1.0f / 60.0f);
    }

    game_test::GameProject project;
    engine::Engine engine{1};
    engine::PhysicsWorld world;
    engine::LogCapture log{true};
    bool loaded = false;
    engine::NavGraph* graph = nullptr;
};

TEST_F(FarmPlacesTest, EveryPlaceHasOneCentreInsideItsAmbienceArea) {
    ASSERT_TRUE(loaded);
    world.step(0.02f);
    const auto places = centres();
    ASSERT_GE(places.size(), 29u) << "the farm's places are missing from Posiciones";
    for (const auto& [place, centre] : places) {
        ASSERT_NE(centre, nullptr) << place << " has no centre marker";
        engine::GameObject* area = find("ambientes/ambiente_" + place);
        ASSERT_NE(area, nullptr) << place << " has no ambience area";
        auto* box = area->getComponent<engine::Collider>();
        ASSERT_NE(box, nullptr) << place;
        EXPECT_TRUE(box->isTrigger()) << place << ": an ambience area must not stop anybody";
        const glm::vec3 p = centre->transform().position();
        const auto inside =
            engine::Physics::overlapSphere(p, 0.05f, {engine::LayerMask::all(), true});
        EXPECT_TRUE(std::find(inside.begin(), inside.end(), box) != inside.end())
            << place << "'s centre lies outside its ambience area";
    }
}

// What the position registry needs of the scene: exactly one centre for each place of the
// vocabulary, an ungated room and common zone to fall back on, and a place to start in.
TEST_F(FarmPlacesTest, TheMarkersGiveThePositionRegistryWhatItMustAlwaysAnswer) {
    ASSERT_TRUE(loaded);
    std::map<PositionPlace, int> centresOf;
    bool ungatedRoom = false, ungatedZone = false, startPlace = false;
    for (const PositionBehaviour* m : markers()) {
        if (!m->isCenter) continue;
        ++centresOf[m->place];
        const bool gated = game::isGatedPlace(m->place);
        ungatedRoom |=
            !gated && m->placeType == PositionType::LOOK_ROOM && !m->onlyIfFollowingPlayer;
        ungatedZone |= !gated && m->placeType == PositionType::COMUN;
        startPlace |= m->canStartVorhask;
    }
    for (int v = 0; v <= static_cast<int>(PositionPlace::TALLER); ++v)
        EXPECT_EQ(centresOf[static_cast<PositionPlace>(v)], 1) << "place number " << v;
    EXPECT_TRUE(ungatedRoom);
    EXPECT_TRUE(ungatedZone);
    EXPECT_TRUE(startPlace);
}

TEST_F(FarmPlacesTest, WithEveryGateOpenThePathsJoinTheStartToEveryPlaceAndEveryItem) {
    ASSERT_TRUE(loaded);
    graph = engine::NavGraph::active();
    ASSERT_NE(graph, nullptr);
    graph->mesh().setBlockers({}); // every gate open: no door, lock or cut blocks the way
    const auto start = floorUnder(find("inicio")->transform().position());
    ASSERT_TRUE(start) << "the start is not on the navmesh";

    auto reaches = [&](const std::string& what, glm::vec3 at, bool fromStart) {
        const auto floor = floorUnder(at);
        ASSERT_TRUE(floor) << what << " is not over walkable floor";
        const engine::NavPath path =
            fromStart ? graph->findPath(*start, *floor) : graph->findPath(*floor, *start);
        EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << what;
        ASSERT_FALSE(path.corners.empty()) << what;
        EXPECT_LT(glm::distance(path.corners.back(), fromStart ? *floor : *start), 0.3f) << what;
    };
    for (const auto& [place, centre] : centres()) {
        ASSERT_NE(centre, nullptr) << place;
        reaches(place, centre->transform().position(), true);
    }
    // Every item placement, shown or not (a game keeps one of each item's): the player reaches
    // an item from walkable floor within a metre of it and no more than 1.9 m below it (a
    // shelf at eye height), never from the storey above.
    int placements = 0;
    engine.scenes().activeScene().forEachObject(
        [&](engine::GameObject& g) {
            if (!g.getComponent<game::ItemLocationBehaviour>()) return true;
            const glm::vec3 at = g.transform().position();
            const auto floor = graph->mesh().nearestPoint(at - glm::vec3(0, 0.9f, 0), {1, 1, 1});
            EXPECT_TRUE(floor) << g.id() << " is out of reach of walkable floor";
            if (floor) {
                const engine::NavPath path = graph->findPath(*floor, *start);
                EXPECT_EQ(path.status, engine::NavPathStatus::Complete) << g.id();
                EXPECT_TRUE(!path.corners.empty() &&
                            glm::distance(path.corners.back(), *start) < 0.3f)
                    << g.id();
            }
            ++placements;
            return true;
        },
        true);
    EXPECT_GE(placements, 34);
}

// The player's own body (1.65 m, steps of 0.3 m) takes the stairs the characters' navmesh
// takes: down to the cellar and the final door, up through the bedroom to the attic.
TEST_F(FarmPlacesTest, TheBodyGoesDownToTheCellarAndUpToTheAttic) {
    ASSERT_TRUE(loaded);
    standAt({-3.7f, 0.02f, 13.3f}); // in the hall at the top of the cellar stairs
    glm::vec3 p = walk({{-3.7f, 12.2f}, {-3.7f, 6.6f}, {-1.0f, 6.5f}}, 5);
    EXPECT_LT(p.y, -1.5f) << "did not go down, at " << p.x << "," << p.y << "," << p.z;
    EXPECT_GT(p.x, -1.5f) << "stopped in the cellar stairs";

    standAt({-0.6f, 3.02f, 4.4f}); // in the bedroom at the foot of the attic stairs
    p = walk({{-0.6f, 5.0f}, {-0.6f, 10.6f}, {2.0f, 10.6f}}, 5);
    EXPECT_GT(p.y, 6.8f) << "did not climb to the attic, at " << p.x << "," << p.y << "," << p.z;
    EXPECT_GT(p.x, 1.0f) << "stopped at the top of the attic stairs";
}

} // namespace
