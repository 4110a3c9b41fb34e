// Two small pieces of the story: the laboratory's emergency light (the alarm, the flicker and
// the dark lamp after 30 s) and the look-at helper (following a target; one smooth turn of one
// angle; the whole turn with the zoom in and back out, after which the player cannot look).
#include "game/PlayerRig.h"

#include "engine/render/Camera.h"
#include "story/EmergencyLightBehaviour.h"
#include "story/Mirar_A.h"
#include "ui/SimpleCamController.h"

#include <glm/geometric.hpp>

namespace {

using game_test::GameTest;

class EmergencyLight : public GameTest {
protected:
    EmergencyLight() {
        engine::LifecycleBatch batch;
        engine::GameObject& root = object("LuzEmergencia", {0, 2.8f, 21.8f});
        lit_ = &object("Encendida", {}, &root.transform());
        unlit_ = &object("Apagada", {}, &root.transform());
        flare_ = &object("Destello", {}, &root.transform());
        light_ = &root.addComponent<game::EmergencyLightBehaviour>();
        light_->enabledLight = lit_;
        light_->disabledLight = unlit_;
        light_->flare = flare_;
        light_->flickRate = 0.3f;
    }
    bool dark() const {
        return !lit_->activeSelf() && unlit_->activeSelf() && !flare_->activeSelf();
    }
    engine::GameObject* lit_ = nullptr;
    engine::GameObject* unlit_ = nullptr;
    engine::GameObject* flare_ = nullptr;
    game::EmergencyLightBehaviour* light_ = nullptr;
};

TEST_F(EmergencyLight, DarkUntilTheAlarmThenFlickersForItsTimeAndGoesDarkForGood) {
    run(0.1);
    EXPECT_TRUE(dark());
    EXPECT_EQ(game::EmergencyLightBehaviour::instance.get(), light_);

    light_->StartEmergencyLight(30.0f);
    EXPECT_TRUE(audio_->isCuePlaying("alarm"));
    EXPECT_TRUE(lit_->activeSelf());
    EXPECT_FALSE(unlit_->activeSelf());
    EXPECT_TRUE(flare_->activeSelf()); // the glow starts lit
    // It changes every flickRate: off in the second 0.3 s, on again in the third.
    run(0.45);
    EXPECT_FALSE(flare_->activeSelf());
    run(0.3);
    EXPECT_TRUE(flare_->activeSelf());
    EXPECT_TRUE(lit_->activeSelf());

    run(29.0); // 29.75 s in: still running
    EXPECT_TRUE(light_->alarmOn);
    EXPECT_TRUE(lit_->activeSelf());
    run(0.3);
    EXPECT_FALSE(light_->alarmOn);
    EXPECT_TRUE(dark());
    // The flicker stopped with the alarm: the glow stays off.
    for (int i = 0; i < 6; ++i) {
        run(0.15);
        EXPECT_TRUE(dark()) << "after " << i;
    }
}

TEST_F(EmergencyLight, ASecondAlarmTakesOverAndEndsAtItsOwnTime) {
    light_->StartEmergencyLight(2.0f);
    run(1.0);
    light_->StartEmergencyLight(2.0f);
    run(1.5); // the first alarm's end passed: the second holds the lamp lit
    EXPECT_TRUE(lit_->activeSelf());
    EXPECT_TRUE(light_->alarmOn);
    run(0.7);
    EXPECT_TRUE(dark());
}

class LookAt : public GameTest {
protected:
    LookAt() {
        engine::LifecycleBatch batch;
        engine::GameObject& cam = object("Camara", {0, 1.6f, 0});
        cam.setTag("MainCamera");
        camera_ = &cam.addComponent<engine::Camera>();
        camera_->fieldOfView = 60.0f;
        look_ = &object("Mirada").addComponent<game::SimpleCamController>();
        look_->canLook = true;
        target_ = &object("Objetivo", {5, 1.6f, 0}).transform();
        turner_ = &cam.addComponent<game::Mirar_A>();
        turner_->objetivo = target_;
    }
    // The angle between where the camera looks and where the target is, degrees.
    float offTarget() const {
        const glm::vec3 to = glm::normalize(target_->position() - camera_->transform().position());
        const float c = glm::clamp(glm::dot(camera_->transform().forward(), to), -1.0f, 1.0f);
        return glm::degrees(std::acos(c));
    }
    engine::Camera* camera_ = nullptr;
    game::SimpleCamController* look_ = nullptr;
    engine::Transform* target_ = nullptr;
    game::Mirar_A* turner_ = nullptr;
};

TEST_F(LookAt, FollowingKeepsTheTargetInViewEveryFrame) {
    run(0.05);
    EXPECT_LT(offTarget(), 0.5f);
    target_->setPosition({-3, 4, 6});
    run(1.0 / 60.0);
    EXPECT_LT(offTarget(), 0.5f);
    EXPECT_TRUE(look_->canLook); // following alone leaves the player's look alone
}

TEST_F(LookAt, TheWholeTurnZoomsInTo25AndBackTo60Within1p5SecondsThenHoldsTheLook) {
    turner_->tipo = game::Mirar_A::Tipo::Suave;
    run(0.1);
    EXPECT_GT(offTarget(), 80.0f); // nothing until asked
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 60.0f);

    turner_->activado = true;
    run(0.05);
    EXPECT_FALSE(turner_->activado); // served once
    EXPECT_FALSE(look_->canLook);
    EXPECT_LT(camera_->fieldOfView, 60.0f);
    run(0.3);
    EXPECT_LT(offTarget(), 1.0f);
    run(0.2); // 0.55 s: zoomed in, and on the way back out
    EXPECT_NEAR(camera_->fieldOfView, 25.0f, 1.5f);
    EXPECT_TRUE(turner_->Zooming());
    run(1.0); // 1.55 s
    EXPECT_FALSE(turner_->Zooming());
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 60.0f);
    EXPECT_FALSE(look_->canLook);
    // Served once: the turn does not follow a target that moves on.
    target_->setPosition({0, 1.6f, -5});
    run(0.5);
    EXPECT_GT(offTarget(), 80.0f);
}

TEST_F(LookAt, AOneAngleTurnMovesThatAngleOnlyAndDoesNotZoom) {
    turner_->tipo = game::Mirar_A::Tipo::Suave;
    turner_->eje = game::Mirar_A::Eje::Y;
    // Tilted down a little; the target straight to the right at eye height wants a yaw of 90.
    camera_->transform().setEulerAngles({10, 0, 0});
    turner_->activado = true;
    run(0.4);
    const glm::vec3 e = camera_->transform().eulerAngles();
    EXPECT_NEAR(e.y, 90.0f, 2.0f);
    EXPECT_NEAR(e.x, 10.0f, 1.5f);
    EXPECT_NEAR(e.z, 0.0f, 0.5f);
    EXPECT_FLOAT_EQ(camera_->fieldOfView, 60.0f);
    EXPECT_FALSE(look_->canLook);
}

} // namespace
