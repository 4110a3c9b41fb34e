// AudioSource and AudioListener.
#include "engine/audio/AudioComponents.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

// Each source holds one voice handle and asks the current audio manager to play, stop or change
// it, so the sound itself lives in the manager and the source may outlive it. Enabling may start
// the voice; disabling or destroying stops it. Listeners register with the manager while enabled,
// which reads their transform each frame.
void AudioSource::play() {
    AudioManager* audio = AudioManager::current();
    SKIP_IF(audio == nullptr, "no audio manager");
    audio->stop(voice_);
    // Cleared before the empty-clip return, so a source without a clip doesn't keep the handle of
    // the voice just stopped.
    voice_ = {};
    if (clip.empty()) return;
    PlayRequest r;
    r.cue = clip;
    r.volume = mute ? 0.0f : volume;
    r.place = PlayRequest::Place::Follow;
    r.follow = &transform();
    r.loop = loop;
    voice_ = audio->play(r);
}

void AudioSource::stop() {
    if (AudioManager* audio = AudioManager::current()) audio->stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    AudioManager* audio = AudioManager::current();
    return audio && audio->isPlaying(voice_);
}

void AudioSource::setVolume(float v) {
    volume = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    applyVolume();
}

void AudioSource::applyVolume() {
    if (AudioManager* audio = AudioManager::current())
        audio->setVolume(voice_, mute ? 0.0f : volume);
}

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field(ENGINE_MEMBER(clip)).doc("the cue it plays; empty for none");
    d.field(ENGINE_MEMBER(volume)).range(0, 1).doc("loudness of its voice");
    d.field(ENGINE_MEMBER(loop)).doc("repeats, whatever the cue says");
    d.field(ENGINE_MEMBER(playOnAwake)).doc("plays each time it is enabled");
    d.field(ENGINE_MEMBER(mute)).doc("plays silently");
    d.readOnly(ENGINE_MEMBER(isPlaying)).doc("its voice is sounding");
    d.method("Play", &Self::play).doc("starts the clip from the beginning");
    d.method("Stop", &Self::stop);
}

// Volume and mute reach the running voice at once; a changed clip or loop waits for the next
// play().
void AudioSource::onFieldsChanged() {
    applyVolume();
}

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

void AudioListener::setPause(bool paused) {
    if (AudioManager* audio = AudioManager::current()) audio->setListenerPaused(paused);
}

bool AudioListener::pause() {
    AudioManager* audio = AudioManager::current();
    return audio && audio->listenerPaused();
}

void AudioListener::onEnable() {
    // Remembered so that onDisable() unregisters from this same manager, even if another has
    // become current since. The manager nulls it when destroyed first.
    manager_ = AudioManager::current();
    if (manager_) manager_->addListener(this);
}

void AudioListener::onDisable() {
    if (manager_) manager_->removeListener(this);
    manager_ = nullptr;
}

void registerAudioComponents(ComponentRegistry& registry) {
    registry.add<AudioSource>();
    registry.add<AudioListener>();
}

} // namespace engine
