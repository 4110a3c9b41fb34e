// GameOverSequence: what the four game-over sequences share. Each is one inactive object of the
// game scene, switched on by the player's loss; when switched on it sets its camera's sight by
// difficulty (5.5 m and a solid clear on Extrema), plays its camera clip and the eyelids, plays
// "suspense2" after 9 s and, once its last clip event comes, fades to black and goes back to the
// menu with its own timing.
#pragma once

#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

#include <string>

namespace game {

class GameOverSequence : public engine::Behaviour {
    ENGINE_COMPONENT(GameOverSequence, engine::Behaviour)
public:
    engine::Ref<engine::Animation> cameraAnimation; // on the sequence's camera
    engine::Ref<engine::GameObject> parpadeo;       // the eyelids, with an animator
    bool ended = false;    // the last clip event came: on its way to the menu
    float endedAt = -1.0f; // game time of that event, seconds

    void Activar(); // switches the sequence on, as the player's loss does
    void SuspenseDelayed();
    // The last clip event: the fade to black and the way back to the menu.
    void OnEndAnimation();

    // Blood on screen, when the blood setting allows it.
    static void ShowBlood();
    bool BloodShown() const; // the display's blood overlay is up
    static void Play(const std::string& cue, float volume = 1.0f, float delay = 0.0f);
    static void PlayAt(const std::string& cue, const engine::Transform* at, float volume = 1.0f,
                       float delay = 0.0f);
    static void Subtitle(const std::string& key, float seconds, float delay);

    static void describe(engine::Describe<GameOverSequence>& d);

protected:
    // When first switched on, once the sequence's own objects have woken (its clips loaded).
    void start() override;
    // The far plane on difficulties other than Extrema.
    virtual float farPlane() const { return 22.0f; }
    virtual const char* cameraClip() const { return "gameover_camera"; }
    virtual void begin() {}
    // From the ending event to the menu: the first three sequences show the game-over window
    // at once and load the menu 6.5 s later; the fourth waits 4 s first (7.25 s in all).
    virtual engine::Routine waitForLoadScene();
    static void limitSight(engine::Camera* camera, float far);
    void eyelids(const char* state);
};

} // namespace game
