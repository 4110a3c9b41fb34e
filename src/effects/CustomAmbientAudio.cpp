// An ambience area: counting the player in its volumes and fading its sound group.
#include "effects/CustomAmbientAudio.h"

#include "effects/CustomAmbientAudioZone.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"

#include <algorithm>

namespace game {

namespace {

// Keeps a weighted count of the player's presence and turns it into fades of one voice. Trigger
// callbacks and zone calls pass through changeCount to ResolveFading, which picks StartAmbient or
// FadeOut. The fades schedule a delayed call under one of these two names, and _state decides
// whether that call still matters when it arrives.
constexpr const char* kFadeInDone = "OnFadeInFinished";
constexpr const char* kFadeOutDone = "OnFadeOutFinished";

} // namespace

// Set-up runs on the first enable only. Each child zone found then is pointed back at this area.
void CustomAmbientAudio::onEnable() {
    if (setUp_) return;
    setUp_ = true;
    CustomAmbientAudioZone::makeTriggerVolume(gameObject());
    _state = AmbientSoundState::NONE;
    for (CustomAmbientAudioZone* zone :
         gameObject().getComponentsInChildren<CustomAmbientAudioZone>(true))
        zone->main = this;
}

// Cuts the voice at once, without a fade.
void CustomAmbientAudio::onDestroy() {
    if (engine::AudioManager* audio = engine::AudioManager::current()) audio->stop(currentSound);
}

void CustomAmbientAudio::StartAmbient() {
    engine::AudioManager* audio = engine::AudioManager::current();
    // A group still sounding, for instance halfway through a fade-out, is not started a second
    // time; FadeIn below just turns its volume back up.
    if (audio && !audio->isGroupPlaying(ambient_sound_name)) {
        // Starts silent so that the fade has something to rise from.
        currentSound = audio->playGroup(ambient_sound_name, 0.0f);
        if (!currentSound)
            engine::Log::warning("ambience '{}' of {}: the sound group plays nothing",
                                 ambient_sound_name, gameObject().name());
    }
    FadeIn();
}

void CustomAmbientAudio::FadeIn() {
    _state = AmbientSoundState::FADE_IN;
    engine::AudioManager* audio = engine::AudioManager::current();
    if (!audio || !audio->isPlaying(currentSound)) return;
    // The group's configured volume already multiplies every voice of the group, so the voice's
    // own volume goes to full: the area sounds at the group's volume.
    audio->fade(currentSound, 1.0f, fadeInTime);
    // A call left from an earlier fade-in would otherwise mark this one as finished too soon.
    cancelInvoke(kFadeInDone);
    invoke(kFadeInDone, fadeInTime, [this] { OnFadeInFinished(); });
}

// If the player left during the fade-in, _state is already FADE_OUT and this late call changes
// nothing.
void CustomAmbientAudio::OnFadeInFinished() {
    if (_state == AmbientSoundState::FADE_IN) _state = AmbientSoundState::PLAYING;
}

// Works from whatever volume the voice has, so a fade-in can be interrupted. The voice keeps
// running until OnFadeOutFinished stops it.
void CustomAmbientAudio::FadeOut() {
    _state = AmbientSoundState::FADE_OUT;
    engine::AudioManager* audio = engine::AudioManager::current();
    if (!audio || !audio->isPlaying(currentSound)) return;
    audio->fade(currentSound, 0.0f, fadeOutTime);
    cancelInvoke(kFadeOutDone);
    invoke(kFadeOutDone, fadeOutTime, [this] { OnFadeOutFinished(); });
}

void CustomAmbientAudio::OnFadeOutFinished() {
    // FadeIn does not cancel the pending fade-out call, so this check protects a returning
    // player's sound. With a fadeOutTime of 4 s and a return after 1 s, the call still comes at 4
    // s, finds another state and leaves the voice alone.
    if (_state != AmbientSoundState::FADE_OUT) return;
    _state = AmbientSoundState::NONE;
    if (engine::AudioManager* audio = engine::AudioManager::current()) audio->stop(currentSound);
}

void CustomAmbientAudio::OnEnterZone() {
    changeCount(1);
}

void CustomAmbientAudio::OnExitZone() {
    changeCount(-1);
}

void CustomAmbientAudio::changeCount(int by) {
    // An exit without its enter (a zone switched on with the player inside) never takes the
    // count below zero.
    zoneCount = std::max(0, zoneCount + by);
    ResolveFading();
}

// Runs after every change of the count, not just when it leaves or reaches zero. Going from 2 to 3
// while PLAYING therefore passes through FADE_IN again, with the voice already started.
void CustomAmbientAudio::ResolveFading() {
    if (zoneCount == 0) {
        if (_state != AmbientSoundState::FADE_OUT) FadeOut();
    } else if (_state != AmbientSoundState::FADE_IN) {
        StartAmbient();
    }
}

// Gives the voice's volume before the group's own is multiplied in, and 0 when there is no audio
// manager or the voice is not playing.
float CustomAmbientAudio::currentVolume() const {
    const engine::AudioManager* audio = engine::AudioManager::current();
    return audio && audio->isPlaying(currentSound) ? audio->volume(currentSound) : 0.0f;
}

// Leaves zoneCount as it is, so a later change that keeps the count above zero fades the area in
// again.
void CustomAmbientAudio::FadeOutAll(engine::Scene& scene) {
    for (CustomAmbientAudio* area : scene.findAll<CustomAmbientAudio>())
        if (area->_state == AmbientSoundState::FADE_IN ||
            area->_state == AmbientSoundState::PLAYING)
            area->FadeOut();
}

// With a main weight of 2, entering the main volume and one child zone gives 3. Leaving the main
// volume leaves 1 and the sound stays; leaving the child zone too gives 0 and starts the fade-out.
void CustomAmbientAudio::onTriggerEnter(engine::Collider& other) {
    if (other.gameObject().compareTag("Jugador")) changeCount(kMainWeight);
}

// Must take back exactly the weight the enter added, or the count would not return to zero.
void CustomAmbientAudio::onTriggerExit(engine::Collider& other) {
    if (other.gameObject().compareTag("Jugador")) changeCount(-kMainWeight);
}

void CustomAmbientAudio::describe(engine::Describe<CustomAmbientAudio>& d) {
    d.doc("an ambience area: its sound group fades in while the player is in its volume or a "
          "child zone");
    d.field(ENGINE_MEMBER(ambient_sound_name)).doc("the sound group of the area's ambience");
    d.field(ENGINE_MEMBER(_state)).state().doc("NONE, FADE_IN, PLAYING or FADE_OUT");
    d.field(ENGINE_MEMBER(fadeInTime)).unit("s").range(0, 60).doc("how long the fade-in takes");
    d.field(ENGINE_MEMBER(fadeOutTime)).unit("s").range(0, 60).doc("how long the fade-out takes");
    // There is no upper limit because overlapping child zones add one each.
    d.field(ENGINE_MEMBER(zoneCount))
        .state()
        .range(0, std::nullopt)
        .doc("the player's presence: 2 for the main volume, 1 for each child zone");
    d.method(ENGINE_MEMBER(StartAmbient)).doc("starts the group (unless it plays) and fades in");
    d.method(ENGINE_MEMBER(FadeIn)).doc("fades the area's voice in from where it is");
    d.method(ENGINE_MEMBER(FadeOut)).doc("fades the area's voice out from where it is");
    d.method(ENGINE_MEMBER(OnFadeInFinished))
        .doc("the fade-in is over: PLAYING, if still fading in");
    d.method(ENGINE_MEMBER(OnFadeOutFinished)).doc("the fade-out is over: stops the voice");
    d.method(ENGINE_MEMBER(OnEnterZone)).doc("the player entered a child zone");
    d.method(ENGINE_MEMBER(OnExitZone)).doc("the player left a child zone");
    d.method(ENGINE_MEMBER(ResolveFading)).doc("fades in or out as the count says");
    d.method(ENGINE_MEMBER(currentVolume)).doc("the own volume of the area's voice now");
}

} // namespace game
