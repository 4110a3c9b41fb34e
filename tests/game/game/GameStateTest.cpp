// Game options, the night counter and the placement aids.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/data/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "game/Copiar.h"
#include "game/EstadoEscena.h"
#include "game/EstadoJuego.h"
#include "game/GameSceneController.h"
#include "game/GameTypes.h"
#include "game/Guardado.h"
#include "game/Posicionar.h"
#include "game/VariablesGlobales.h"
#include "player/Joystick.h"
#include "player/Jugador.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRagDoll.h"
#include "ui/CustomSlider.h"
#include "ui/SimpleCamController.h"
#include "ui/Subtitles.h"
#include "ui/UI_Canvas.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using game::EstadoEscena;
using game::EstadoJuego;

// Keeps each reported event with its parameters, in order, so a test can count them and compare
// them whole. The name is copied because a string_view does not own its text.
class RecordingAnalytics : public engine::AnalyticsService {
public:
    std::vector<std::pair<std::string, engine::AnalyticsParams>> events;
    void logEvent(std::string_view name, const engine::AnalyticsParams& params) override {
        events.emplace_back(std::string(name), params);
    }
};

// A translation table the test can change while it is installed. A key it lacks gives nullopt, not
// an empty text, so Localization can tell a missing translation from a blank one.
class Table : public engine::TranslationSource {
public:
    // std::less<> lets find() take the string_view as it is, without building a string for each
    // lookup.
    std::map<std::string, std::string, std::less<>> texts;
    std::optional<std::string> lookup(std::string_view key) const override {
        auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

// Fixture with only an engine and the registered game types, without the player's rig. Each test
// adds the few components it needs, mostly the options that outlive a scene and the state that
// belongs to one.
class GameStateTest : public ::testing::Test {
protected:
    GameStateTest() { game::registerGameTypes(engine.components()); }
    // Tests install locals of their own as the global services. Clearing both here happens even
    // when an ASSERT ends the body early, so the next test does not meet an object that is gone.
    ~GameStateTest() override {
        engine::setAnalyticsService(nullptr);
        engine::Localization::setSource(nullptr);
    }

    // With no batch open the component wakes inside addComponent, so what it does on waking is
    // finished when this returns.
    EstadoEscena& sceneState() {
        return engine.scenes().activeScene().createObject("Escena").addComponent<EstadoEscena>();
    }
    EstadoJuego& options() {
        return engine.scenes().activeScene().createObject("Opciones").addComponent<EstadoJuego>();
    }

    // The member shares its name with the namespace. That works because a name before :: is looked
    // up among namespaces and types only, so engine::Ref still means the namespace.
    engine::Engine engine{1};
};

// A game scene started straight away (no menu) reads the stored settings itself: blood is on
// unless the player switched it off; values the menu loaded already are left alone.
TEST_F(GameStateTest, AGameSceneLoadsTheStoredSettingsUnlessTheMenuDid) {
    using game::VariablesGlobales;
    engine::Prefs store;
    engine::Prefs::install(&store);
    // Undoes the global changes however the test is left. It is declared after store and so
    // destroyed before it, which takes the preferences out while the store is still alive.
    struct Restore {
        ~Restore() {
            engine::Prefs::install(nullptr);
            VariablesGlobales::storedLoaded = false;
            VariablesGlobales::blood = false;
        }
    } restore;
    // The flag belongs to the whole process, so it is cleared before the first read.
    VariablesGlobales::storedLoaded = false;
    // Only the waking matters here, so the reference is dropped.
    sceneState();
    EXPECT_TRUE(VariablesGlobales::blood) << "the stored default is on";
    EXPECT_TRUE(VariablesGlobales::sound);
    EXPECT_EQ(VariablesGlobales::qualityMode, 0);

    store.setInt("blood", 0);
    // Clearing the flag makes the next scene read the store again and pick up the 0.
    VariablesGlobales::storedLoaded = false;
    sceneState();
    EXPECT_FALSE(VariablesGlobales::blood);

    store.setInt("blood", 1); // loaded once already (by the menu or a game before)
    sceneState();
    EXPECT_FALSE(VariablesGlobales::blood);
}

TEST_F(GameStateTest, NightsRunOutAfterOneCaptureMoreThanTheGameHas) {
    struct Case {
        bool extraNight;
        int capturesSurvived;
    };
    for (const Case c : {Case{false, 3}, Case{true, 4}}) {
        // A new engine for each case, since a second options object in the same one would remove
        // itself in favour of the first.
        engine::Engine e(1);
        EstadoJuego& o = e.scenes().activeScene().createObject("O").addComponent<EstadoJuego>();
        EstadoEscena& s = e.scenes().activeScene().createObject("S").addComponent<EstadoEscena>();
        // Only the last flag differs. Without the extra night there are 3 nights: the counts 1, 2
        // and 3 still leave the game open and 4 loses it. With it there are 4, and the count of 5
        // loses.
        o.EstablecerOpciones(2, false, false, false, false, c.extraNight);
        EXPECT_EQ(o.nightAmount, c.extraNight ? 4 : 3);
        for (int capture = 1; capture <= c.capturesSurvived; ++capture) {
            s.AddNight();
            EXPECT_FALSE(s.SinVidas()) << "capture " << capture;
        }
        s.AddNight();
        EXPECT_TRUE(s.SinVidas());
        EXPECT_EQ(s.GetNightCount(), c.capturesSurvived + 1);
    }
}

TEST_F(GameStateTest, DefaultsBeforeOptionsAreSetLoseAtTheFirstCapture) {
    EstadoJuego& o = options();
    EXPECT_EQ(o.dificultad, EstadoJuego::Dificultad::Dificil);
    EXPECT_FALSE(o.bloqueosAdicionales || o.skipIntro || o.pisosCrujen || o.modoFantasma ||
                 o.extraNight);
    // Without a call to EstablecerOpciones there are no nights to spend: a count of 0 is not yet
    // beyond 0, but the first capture makes it 1 and the game is lost.
    EXPECT_EQ(o.nightAmount, 0);
    EstadoEscena& s = sceneState();
    EXPECT_FALSE(s.SinVidas());
    s.AddNight();
    EXPECT_TRUE(s.SinVidas());
}

TEST_F(GameStateTest, OptionsAreStoredAsGivenAndReportTheStartOfAGame) {
    RecordingAnalytics analytics;
    engine::setAnalyticsService(&analytics);
    EstadoJuego& o = options();
    // Ghost difficulty without the ghost flag: nothing but the night amount is derived.
    o.EstablecerOpciones(0, true, true, false, false, false);
    EXPECT_EQ(o.dificultad, EstadoJuego::Dificultad::Fantasma);
    EXPECT_FALSE(o.modoFantasma);
    EXPECT_TRUE(o.skipIntro);
    EXPECT_TRUE(o.bloqueosAdicionales);
    EXPECT_FALSE(o.pisosCrujen);
    // Each flag is the reverse of the first call's, so one that was not overwritten would show.
    o.EstablecerOpciones(3, false, false, true, true, true);
    EXPECT_EQ(o.dificultad, EstadoJuego::Dificultad::Dificil);
    EXPECT_FALSE(o.skipIntro);
    EXPECT_FALSE(o.bloqueosAdicionales);
    EXPECT_TRUE(o.modoFantasma);
    EXPECT_TRUE(o.pisosCrujen);
    EXPECT_TRUE(o.extraNight);
    EXPECT_EQ(o.nightAmount, 4);
    // One event for each call and nothing more.
    ASSERT_EQ(analytics.events.size(), 2u);
    EXPECT_EQ(analytics.events[0].first, "StartGame");
    EXPECT_EQ(analytics.events[0].second, (engine::AnalyticsParams{{"mode", "Fantasma"}}));
    // The mode is the difficulty's name. The ghost flag is on in this second call, and the report
    // still says "Dificil".
    EXPECT_EQ(analytics.events[1].second, (engine::AnalyticsParams{{"mode", "Dificil"}}));
}

TEST_F(GameStateTest, TheFirstOptionsObjectSurvivesSceneLoadsAndLaterOnesRemoveThemselves) {
    engine::SceneManager& scenes = engine.scenes();
    // Each load of the menu makes another options object, which is what puts the rule about the
    // first one to the test.
    scenes.registerScene("EscenaMenu", 2, [](engine::Scene& s) {
        s.createObject("Opciones").addComponent<EstadoJuego>();
        return true;
    });
    scenes.registerScene("EscenaJuego", 3, [](engine::Scene& s) {
        s.createObject("Escena").addComponent<EstadoEscena>();
        return true;
    });
    // The flag lasts the whole run: earlier tests in this process may have set it.
    game::VariablesGlobales::gameplayStarted = false;
    scenes.loadScene("EscenaMenu");
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(game::VariablesGlobales::gameplayStarted) << "the menu starts no game";
    // Kept as a plain pointer to compare identity after the later loads.
    EstadoJuego* first = EstadoJuego::estadoJuego.get();
    ASSERT_NE(first, nullptr);
    // Difficulty 1 marks the object: a fresh one would read Dificil, so finding Facil at the end
    // proves that the state survived along with the pointer.
    first->EstablecerOpciones(1, false, false, false, false, true);

    scenes.loadScene("EscenaJuego");
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(EstadoJuego::estadoJuego, first);
    ASSERT_NE(EstadoEscena::estadoEscena, nullptr);
    EXPECT_TRUE(game::VariablesGlobales::gameplayStarted);

    // Loaded by its number this time. 2 is the index that "EscenaMenu" was registered with.
    scenes.loadScene(2); // the menu again, with its own options object
    engine.runFrame(1.0 / 60);
    // Gives the surplus options object a second frame to be gone before the objects are counted.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(EstadoJuego::estadoJuego, first);
    EXPECT_EQ(first->dificultad, EstadoJuego::Dificultad::Facil);
    EXPECT_EQ(scenes.findAll<EstadoJuego>(true).size(), 1u);
    EXPECT_EQ(EstadoEscena::estadoEscena, nullptr); // left with the game scene
}

TEST_F(GameStateTest, SceneSingletonsPointAtTheLatestAwakeComponentUntilItIsDestroyed) {
    engine::Scene& scene = engine.scenes().activeScene();
    engine::LogCapture log(true); // components without their scene around them complain
    // One check for six singletons. T is deduced from the slot passed in, and the slot is taken by
    // reference so that each step sees its current value.
    auto follows = [&]<typename T>(const engine::Ref<T>& slot) {
        SCOPED_TRACE(T::staticType().name);
        engine::GameObject& asleep = scene.createObject("Dormido");
        // Switched off before the component is added, so it does not wake and must not claim the
        // slot.
        asleep.setActive(false);
        asleep.addComponent<T>();
        EXPECT_FALSE(slot) << "set only when the component wakes";
        T& first = scene.createObject("Primero").addComponent<T>();
        EXPECT_EQ(slot.get(), &first);
        T& second = scene.createObject("Segundo").addComponent<T>();
        EXPECT_EQ(slot.get(), &second);
        // The first one no longer owns the slot when it ends. A component that cleared the slot
        // without comparing it with itself would wipe out the second.
        engine::destroy(&first.gameObject());
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(slot.get(), &second) << "another one's end leaves the slot alone";
        // Everything made here is destroyed and given a frame, so the slot must be empty and the
        // next type starts in a clean scene.
        engine::destroy(&second.gameObject());
        engine::destroy(&asleep);
        engine.runFrame(1.0 / 60);
        EXPECT_FALSE(slot);
    };
    follows(EstadoEscena::estadoEscena);
    follows(game::GameSceneController::instance);
    follows(game::UI_Canvas::ui_canvas);
    follows(game::SimpleCamController::instance);
    follows(game::PlayerMovement::instance);
    follows(game::Joystick::instance);
}

TEST_F(GameStateTest, OnlyTheSceneJoystickLetsGoOfItsFingerWhenDestroyed) {
    engine::Scene& scene = engine.scenes().activeScene();
    engine::GameObject& older = scene.createObject("Viejo");
    older.addComponent<game::Joystick>();
    engine::GameObject& current = scene.createObject("Mando");
    current.addComponent<game::Joystick>();
    // The touch state is static and shared by both joysticks, so it is set by hand as if a finger
    // were held on the screen.
    game::TouchControlManager::busy = true;
    game::TouchControlManager::fingerId = 3;
    engine::destroy(&older);
    engine.runFrame(1.0 / 60);
    // The older joystick lost its place when the second one woke, so its end must not drop a
    // finger that the current one is using.
    EXPECT_TRUE(game::TouchControlManager::busy);
    engine::destroy(&current);
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(game::TouchControlManager::busy);
    EXPECT_EQ(game::TouchControlManager::fingerId, -1000);
}

TEST_F(GameStateTest, SceneDataWarningsNameWhatIsMissing) {
    engine::Scene& scene = engine.scenes().activeScene();
    engine::LifecycleBatch batch; // built only, never woken
    engine::GameObject& g = scene.createObject("Datos");
    auto& player = g.addComponent<game::Jugador>();
    // With nothing set, the warnings come in a fixed order, and the comparison covers that order
    // as well as the texts.
    EXPECT_EQ(player.validate(), (std::vector<std::string>{"spawnRooms is empty", "cam is not set",
                                                           "ragdoll is not set"}));
    // The second room has no position, and the warning must name it by its index. Once the camera
    // and ragdoll are set as well, it is the only one left.
    player.spawnRooms = {{"Cocina", &g.transform(), false}, {"Sotano", nullptr, false}};
    player.cam = &g.addComponent<engine::Camera>();
    auto& body = g.addComponent<game::PlayerRagDoll>();
    player.ragdoll = &body;
    EXPECT_EQ(player.validate(), std::vector<std::string>{"spawnRooms[1].position is not set"});

    // One joint with default values is enough to show that list elements are checked too.
    body.ragdollJoints.resize(1);
    EXPECT_EQ(body.validate(),
              (std::vector<std::string>{"ragdoll is not set", "ragdollJoints[0].rb is not set"}));
    // Holds a reference, so copies of a Case still speak of the same component on g. The last loop
    // relies on this when it picks three of them again.
    struct Case {
        engine::Component& component;
        std::string warning;
    } cases[] = {
        {g.addComponent<game::Copiar>(), "objetivo is not set"},
        {g.addComponent<game::Posicionar>(), "objetivo is not set"},
        {g.addComponent<game::GameSceneController>(), "pauseWindow is not set"},
        {g.addComponent<game::CustomSlider>(), "pprefName is not set"},
        {g.addComponent<game::Subtitles>(), "subtitles is empty"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.component.validate(), std::vector<std::string>{c.warning})
            << c.component.type().name;
    // Set, the same components have nothing to say.
    g.getComponent<game::Copiar>()->objetivo = &g.transform();
    g.getComponent<game::CustomSlider>()->pprefName = "sensibility";
    g.getComponent<game::Subtitles>()->subtitles = {"line0"};
    // These are the three components whose fields were just filled in: Copiar, CustomSlider and
    // Subtitles.
    for (const Case& c : {cases[0], cases[3], cases[4]})
        EXPECT_TRUE(c.component.validate().empty()) << c.component.type().name;
}

TEST_F(GameStateTest, NightLabelReplacesEveryPlaceholder) {
    Table table;
    engine::Localization::setSource(&table);
    EstadoEscena& s = sceneState();
    // Two captures, so the number put into the label is 2.
    s.AddNight();
    s.AddNight();
    // The table is read at each call, so a changed text shows without installing it again.
    table.texts["night_x"] = "Night {0} ({0})";
    EXPECT_EQ(s.GetNightNumberString(), "Night 2 (2)");
    table.texts["night_x"] = "Another night";
    EXPECT_EQ(s.GetNightNumberString(), "Another night");
    // With the table empty the lookup finds nothing, and the key itself becomes the label.
    table.texts.clear();
    engine::LogCapture log(true);
    EXPECT_EQ(s.GetNightNumberString(), "night_x"); // the key itself, logged
    EXPECT_TRUE(log.contains("night_x"));
}

TEST_F(GameStateTest, PlacementAids) {
    engine::Scene& scene = engine.scenes().activeScene();
    engine::GameObject& shelf = scene.createObject("Shelf");
    shelf.transform().setPosition({4, 1, 0});
    shelf.transform().setEulerAngles({0, 90, 0});

    // Guardado: placed under its parent at scene start.
    engine::GameObject& jar = scene.createObject("Jar");
    {
        // Guardado places its object as it wakes. The batch puts that off to the end of the block,
        // when the parent and local values are set.
        engine::LifecycleBatch batch;
        auto& g = jar.addComponent<game::Guardado>();
        g.padre = &shelf.transform();
        g.posicion_local = {0, 0.5f, 1};
        g.rotacion_local = {0, 45, 0};
    }
    EXPECT_EQ(jar.transform().parent(), &shelf.transform());
    // The shelf's quarter turn carries local +z onto world +x, so (0, 0.5, 1) becomes (1, 0.5, 0).
    // Added to the shelf's (4, 1, 0) that gives (5, 1.5, 0). The angles add up too: 90 + 45 = 135.
    EXPECT_NEAR(glm::distance(jar.transform().position(), glm::vec3(5, 1.5f, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(jar.transform().eulerAngles().y, 135.0f, 1e-3f);
    auto* g = jar.getComponent<game::Guardado>();
    jar.transform().setLocalPosition({1, 2, 3});
    // This works the other way round: it reads the object's present local placement into the
    // stored fields.
    g->SetPositionAndRotation();
    EXPECT_EQ(g->posicion_local, glm::vec3(1, 2, 3));

    // Copiar: leaves its parent at start and follows the target after all movement.
    engine::GameObject& holder = scene.createObject("Holder");
    // The raised holder would shift the follower if it stayed a child, so it must be let go first.
    holder.transform().setPosition({0, 10, 0});
    engine::GameObject& follower = scene.createObject("Follower", &holder.transform());
    follower.addComponent<game::Copiar>().objetivo = &shelf.transform();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(follower.transform().parent(), nullptr);
    // The shelf moves after the follower has started, which shows that the copy is made again each
    // frame and not just once.
    shelf.transform().setPosition({-3, 0, 2});
    engine.runFrame(1.0 / 60);
    EXPECT_NEAR(glm::distance(follower.transform().position(), glm::vec3(-3, 0, 2)), 0.0f, 1e-5f);
    EXPECT_NEAR(follower.transform().eulerAngles().y, 90.0f, 1e-3f);

    // Posicionar: copies only what it is told to.
    engine::GameObject& marker = scene.createObject("Marker");
    auto& p = marker.addComponent<game::Posicionar>();
    p.objetivo = &shelf.transform();
    p.copiarPosicion = true;
    p.Copiar();
    EXPECT_EQ(marker.transform().position(), glm::vec3(-3, 0, 2));
    // The shelf is turned by 90, but with copiarRotacion off the marker keeps its own 0.
    EXPECT_NEAR(marker.transform().eulerAngles().y, 0.0f, 1e-3f);
    p.copiarRotacion = true;
    p.Copiar();
    EXPECT_NEAR(marker.transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(GameStateTest, MethodsCanBeCalledByName) {
    EstadoJuego& o = options();
    EstadoEscena& s = sceneState();
    // The arguments go in the order of the method's parameters: difficulty 2, no skipped intro,
    // extra locks on, two flags off, and the extra night on, which makes 4 nights.
    const engine::FieldValue args[] = {{2}, {false}, {true}, {false}, {false}, {true}};
    ASSERT_TRUE(o.callMethod("EstablecerOpciones", args));
    EXPECT_TRUE(o.bloqueosAdicionales);
    EXPECT_EQ(o.nightAmount, 4);
    s.callMethod("AddNight");
    auto result = s.callMethod("GetNightCount");
    ASSERT_TRUE(result);
    // The result comes back as a variant, so the test asks for the int it should hold.
    EXPECT_EQ(std::get<int>(result->value), 1);
    engine::LogCapture log(true);
    const engine::FieldValue wrong[] = {{std::string("two")}};
    // AddNight takes no arguments, so a call with one is refused before it runs. The count at the
    // end is still 1, as the single valid call left it.
    EXPECT_FALSE(s.callMethod("AddNight", wrong));
    EXPECT_FALSE(s.callMethod("Nope"));
    EXPECT_EQ(s.GetNightCount(), 1);
}

} // namespace
