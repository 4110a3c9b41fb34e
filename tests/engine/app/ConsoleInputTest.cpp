// The console's `input` commands: taps and presses reach the widgets through the UI's pointer
// routing, the joystick finger is held and dragged until released, looking changes the wanted
// angles within the pitch limits and only while looking is allowed, and keys are down for
// whole frames.
#include "engine/app/Console.h"
#include "engine/app/EngineModules.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"

#include "engine/app/ConsoleAsserts.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;

// What a joystick knob gets: the pointer's presses and drags.
class Knob : public engine::Behaviour,
             public engine::PointerDownHandler,
             public engine::PointerUpHandler,
             public engine::DragHandler {
    ENGINE_COMPONENT(Knob, engine::Behaviour)
public:
    int downs = 0, ups = 0;
    glm::vec2 last{0.0f};
    void onPointerDown(engine::PointerEventData&) override { ++downs; }
    void onPointerUp(engine::PointerEventData&) override { ++ups; }
    void onDrag(engine::PointerEventData& e) override { last = e.position; }
};

// The wanted view angles of a look controller, and the keys it saw go down.
class Looker : public engine::Behaviour {
    ENGINE_COMPONENT(Looker, engine::Behaviour)
public:
    float yaw = 0.0f, pitch = 0.0f;
    bool canLook = true;
    int eDowns = 0, wFrames = 0;
    void update() override {
        const engine::Input* in = engine::Input::current();
        if (in && in->getKeyDown(engine::Key::E)) ++eDowns;
        if (in && in->getKey(engine::Key::W)) ++wFrames;
    }
    static void describe(engine::Describe<Looker>& d) {
        d.field(ENGINE_MEMBER(yaw));
        d.field(ENGINE_MEMBER(pitch));
        d.field(ENGINE_MEMBER(canLook));
    }
};

class ConsoleInputTest : public ::testing::Test {
protected:
    ConsoleInputTest() {
        engine::registerEngineComponents(engine.components());
        engine.components().add<Looker>();
        engine.components().add<Knob>();
        engine::Scene& scene = engine.scenes().activeScene();
        engine::GameObject& canvas = scene.createObject("Canvas");
        canvas.addComponent<engine::Canvas>(); // 1920 x 1080 on the console's 1280 x 720
        hand = &widget("Hand", {1700, 200}).addComponent<engine::Button>();
        hand->onClick.addListener([this] { ++clicks; });
        knob = &widget("Stick", {300, 300}).addComponent<Knob>();
        engine::GameObject& rig = scene.createObject("Rig");
        looker = &rig.addComponent<Looker>();
        engine::GameObject& cam = scene.createObject("Cam");
        cam.setTag("MainCamera");
        cam.addComponent<engine::Camera>();
        scene.createObject("East").transform().setPosition({10, 0, 0});
        scene.createObject("Above").transform().setPosition({0, 10, 10});
        engine.runFrame(0.0);
    }
    engine::GameObject& widget(const char* name, glm::vec2 centre) {
        engine::GameObject& g = engine.scenes().activeScene().createObject(
            name, &engine.scenes().find("Canvas")->transform());
        auto& rt = g.addComponent<engine::RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        rt.anchoredPosition = centre;
        rt.sizeDelta = {200, 200};
        g.addComponent<engine::Image>();
        return g;
    }
    static engine::ConsoleControls controls() {
        engine::ConsoleControls c;
        c.joystick = "Stick";
        c.joystickRange = 100.0f;
        c.buttons = {{"hand", "Hand"}, {"pause", "Missing"}};
        c.lookYaw = "Rig#Looker.yaw";
        c.lookPitch = "Rig#Looker.pitch";
        c.lookEnabled = "Rig#Looker.canLook";
        return c;
    }
    Json ok(const std::string& line) { return consoletest::ok(console, line); }
    std::string fails(const std::string& line) { return consoletest::fails(console, line); }

    engine::Engine engine{1};
    engine::LogCapture log{true};
    engine::Console console{engine, 1.0 / 60.0, controls()};
    engine::Button* hand = nullptr;
    Knob* knob = nullptr;
    Looker* looker = nullptr;
    int clicks = 0;
};

TEST_F(ConsoleInputTest, TapsAndPressesClickWhatIsUnderTheFinger) {
    const Json tap = ok("input tap 1700 200");
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(tap["pressed"], "/Canvas/Hand");
    // Reference-canvas units become pixels of the 1280 x 720 headless screen.
    EXPECT_NEAR(tap["position"][0].get<double>(), 1700.0 * 2 / 3, 1e-3);
    ok("input tap 1000 900"); // nothing there
    EXPECT_EQ(clicks, 1);
    ok("input press hand");
    EXPECT_EQ(clicks, 2);

    hand->gameObject().setActive(false);
    EXPECT_NE(fails("input press hand").find("not on screen"), std::string::npos);
    EXPECT_NE(fails("input press pause").find("not on screen"), std::string::npos);
    EXPECT_NE(fails("input press jump").find("buttons: hand, pause"), std::string::npos);
    EXPECT_EQ(clicks, 2);
    fails("input tap 10");
}

TEST_F(ConsoleInputTest, TheJoystickFingerIsHeldUntilTheDeflectionGoesBackToZero) {
    const glm::vec2 rest = glm::vec2(300, 300) * (2.0f / 3.0f);
    EXPECT_EQ(ok("input move 1 0"), Json::array({100.0, 0.0}));
    EXPECT_EQ(knob->downs, 1);
    EXPECT_NEAR(knob->last.x, rest.x + 100.0f * 2 / 3, 1e-3);
    EXPECT_NEAR(knob->last.y, rest.y, 1e-3);

    ok("frames 5"); // still held: no release while the script does other things
    EXPECT_EQ(knob->ups, 0);
    ok("input move -0.5 0.5"); // the same finger moves on
    EXPECT_EQ(knob->downs, 1);
    EXPECT_NEAR(knob->last.x, rest.x - 50.0f * 2 / 3, 1e-3);
    EXPECT_NEAR(knob->last.y, rest.y + 50.0f * 2 / 3, 1e-3);

    // The joystick that had the finger is gone (a new scene): the next move presses the new one.
    engine::destroy(&knob->gameObject());
    ok("frames 1");
    knob = &widget("Stick", {300, 300}).addComponent<Knob>();
    ok("input move 0.5 0");
    EXPECT_EQ(knob->downs, 1);
    EXPECT_NEAR(knob->last.x, rest.x + 50.0f * 2 / 3, 1e-3);
    EXPECT_NEAR(knob->last.y, rest.y, 1e-3);

    ok("input move 0 0");
    EXPECT_EQ(knob->ups, 1);
    ok("input move 0 0"); // nothing held: nothing to release
    EXPECT_EQ(knob->ups, 1);

    fails("input move 1.5 0");
    knob->gameObject().setActive(false);
    EXPECT_NE(fails("input move 1 0").find("not on screen"), std::string::npos);
}

TEST_F(ConsoleInputTest, LookingTurnsTheWantedAnglesWithinThePitchLimits) {
    struct Case {
        const char* command;
        float yaw, pitch;
    } cases[] = {
        {"input look 30 10", 30, -10}, // a positive pitch looks up
        {"input look -50 0", -20, -10},
        {"input look 0 200", -20, -90}, // straight up at most
        {"input look 400 -300", 380, 90},
    };
    for (const Case& c : cases) {
        ok(c.command);
        EXPECT_FLOAT_EQ(looker->yaw, c.yaw) << c.command;
        EXPECT_FLOAT_EQ(looker->pitch, c.pitch) << c.command;
    }
    looker->canLook = false;
    EXPECT_EQ(ok("input look 10 10")["looked"], false);
    ok("input lookat East");
    EXPECT_FLOAT_EQ(looker->yaw, 380);
    EXPECT_FLOAT_EQ(looker->pitch, 90);
}

TEST_F(ConsoleInputTest, LookAtAimsAtTheObjectTheShortWayRound) {
    looker->yaw = 700; // two turns and a bit: east is 90 + 2 * 360
    ok("input lookat East");
    EXPECT_NEAR(looker->yaw, 810, 1e-3);
    EXPECT_NEAR(looker->pitch, 0, 1e-3);
    ok("input lookat Above"); // 45 degrees up, straight ahead
    EXPECT_NEAR(looker->yaw, 720, 1e-3);
    EXPECT_NEAR(looker->pitch, -45, 1e-3);
    EXPECT_NE(fails("input lookat Nowhere").find("no object"), std::string::npos);
}

TEST_F(ConsoleInputTest, KeysAreDownForWholeFrames) {
    ok("input key e");
    EXPECT_EQ(looker->eDowns, 1);
    ok("input key w down");
    ok("frames 3");
    ok("input key w up");
    ok("frames 3");
    EXPECT_EQ(looker->wFrames, 4); // the frame of the press and the three after it
    EXPECT_NE(fails("input key f13").find("unknown key"), std::string::npos);
    fails("input key e sideways");
}

TEST(ConsoleInputWithoutControls, CommandsThatNeedTheGameSaySo) {
    engine::Engine engine{1};
    engine::LogCapture log{true};
    engine::Console console{engine, 1.0 / 60.0};
    for (const char* line : {"input move 1 0", "input look 1 1", "input press hand"}) {
        auto r = console.execute(line);
        ASSERT_TRUE(r);
        EXPECT_FALSE(r->ok) << line;
    }
    auto r = console.execute("input jump");
    EXPECT_NE(r->error.find("move, look, lookat, tap, press, key"), std::string::npos);
}

} // namespace
