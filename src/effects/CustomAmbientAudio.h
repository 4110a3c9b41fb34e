// CustomAmbientAudio: the ambience of one area (a room, a building, the yard). The area is a
// main trigger volume plus any child zones below it (a doorway, a corridor); while the player is
// in any of them the area's sound group plays, fading in, and it fades out once they have left
// all of them. A fade that is turned round starts from the volume the voice has reached.
#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsCallbacks.h"

#include <string>

namespace game {

ENGINE_ENUM(AmbientSoundState, NONE = 0, FADE_IN = 1, PLAYING = 2, FADE_OUT = 3)

class CustomAmbientAudio : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(CustomAmbientAudio, engine::Behaviour)
public:
    // How much of the area the player stands in counts: the main volume twice, each child zone
    // once, so walking from one into the other never reaches zero.
    static constexpr int kMainWeight = 2;

    std::string ambient_sound_name; // the sound group of the area's ambience
    AmbientSoundState _state = AmbientSoundState::NONE;
    float fadeInTime = 2.0f;
    float fadeOutTime = 2.0f;
    int zoneCount = 0;
    engine::AudioVoice currentSound; // the voice the fades act on

    void StartAmbient();
    void FadeIn();
    void OnFadeInFinished();
    void FadeOut();
    void OnFadeOutFinished();
    void OnEnterZone();
    void OnExitZone();
    void ResolveFading();
    // The own volume of the voice the area plays (0 when none plays).
    float currentVolume() const;

    // Every area that is fading in or playing fades out (a night is lost).
    static void FadeOutAll(engine::Scene& scene);

    void onTriggerEnter(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void describe(engine::Describe<CustomAmbientAudio>& d);

protected:
    void onEnable() override;
    // The loop is not attached to anything: it ends with its area (a scene unloaded).
    void onDestroy() override;

private:
    void changeCount(int by);
    bool setUp_ = false;
};

} // namespace game
