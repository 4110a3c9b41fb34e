// The farm's ambience as a player hears it: wherever a place's centre stands, exactly one area
// counts the player in, the one of the building (or the outside) the place belongs to, through
// its main volume or one of its child zones; and every area's sound group is in the sound bank.
#include "DesktopControls.h"
#include "LoadedGameScene.h"
#include "effects/CustomAmbientAudio.h"
#include "effects/CustomAmbientAudioZone.h"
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

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

using game::CustomAmbientAudio;

class FarmAmbienceTest : public game_test::LoadedGameScene {
protected:
    FarmAmbienceTest() : LoadedGameScene(true) {}

    // The areas whose main volume or child zones hold `point`, by their ids.
    std::set<std::string> areasAt(glm::vec3 point) {
        std::set<std::string> out;
        for (engine::Collider* c :
             engine::Physics::overlapSphere(point, 0.05f, {engine::LayerMask::all(), true})) {
            engine::GameObject& g = c->gameObject();
            if (const auto* area = g.getComponent<CustomAmbientAudio>())
                out.insert(area->gameObject().id());
            else if (const auto* zone = g.getComponent<game::CustomAmbientAudioZone>())
                out.insert(zone->main ? zone->main->gameObject().id() : "a zone of no area");
        }
        return out;
    }
};

TEST_F(FarmAmbienceTest, AtEveryPlaceOneAreaCountsThePlayerIn) {
    ASSERT_TRUE(loaded);
    const std::string house = "ambientes/ambiente_casa", outside = "ambientes/ambiente_exterior",
                      cellar = "ambientes/ambiente_sotano", barn = "ambientes/ambiente_granero";
    // Each place (its centre marker) and the area whose sound plays there.
    const std::map<std::string, std::string> areaOf = {
        {"sala", house},
        {"cocina", house},
        {"bano", house},
        {"despensa", house},
        {"lavadero", house},
        {"pasillo_superior", house},
        {"dormitorio", house},
        {"dormitorio2", house},
        {"habitacion_esposas", house},
        {"sotano", cellar},
        {"interrogatorio", cellar},
        {"puerta_final", cellar},
        {"guardilla", "ambientes/ambiente_guardilla"},
        {"garaje", "ambientes/ambiente_garaje"},
        {"taller", "ambientes/ambiente_taller"},
        {"granero", barn},
        {"pocilga", barn},
        {"bunker", "ambientes/ambiente_bunker"},
        {"laboratorio", "ambientes/ambiente_laboratorio"},
        {"exterior", outside},
        {"caseta", outside},
        {"pozo", outside},
        {"arbol_rama", outside},
        {"entrada_tejado", outside},
        {"entrada_tejado_tejado", outside}, // on the roof by the hole
        {"ventana_rota", outside},
        {"carretera", outside},
        {"aparcamiento", outside},
        {"jaula", outside},
        {"escondite_nina", outside},
    };
    for (const auto& [place, area] : areaOf) {
        engine::GameObject* mark = engine.scenes().findById(place + "_centro");
        if (!mark) mark = engine.scenes().findById(place);
        ASSERT_NE(mark, nullptr) << place;
        EXPECT_EQ(areasAt(mark->transform().position()), std::set<std::string>{area}) << place;
    }
}

TEST_F(FarmAmbienceTest, EveryAreaPlaysALoopOfItsOwn) {
    ASSERT_TRUE(loaded);
    std::set<std::string> groups;
    for (CustomAmbientAudio* area : engine.scenes().activeScene().findAll<CustomAmbientAudio>()) {
        const std::string& group = area->ambient_sound_name;
        EXPECT_TRUE(groups.insert(group).second) << group << " plays in two areas";
        const engine::AudioVoice voice = audio->playGroup(group, 0.0f);
        EXPECT_TRUE(audio->isPlaying(voice)) << area->gameObject().id() << ": no sound " << group;
        audio->stop(voice);
    }
    EXPECT_EQ(groups.size(), 9u); // outside, house, attic, cellar, garage, workshop, barn, ...
}

} // namespace
