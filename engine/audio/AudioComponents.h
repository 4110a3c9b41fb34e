// AudioSource and AudioListener: the audio components of game objects.
//
// An AudioSource owns one voice of a cue (a dog's bark loop, a mirror's sound) that follows
// its object; its volume can change while it plays (occlusion lowers it behind walls).
// The AudioListener is the ears of the scene: the audio manager places the listener on the last
// enabled one each frame.
#pragma once

#include "engine/audio/AudioManager.h"
#include "engine/core/Component.h"

#include <string>

namespace engine {

class ComponentRegistry;

class AudioSource : public Behaviour {
    ENGINE_COMPONENT(AudioSource, Behaviour)
public:
    std::string clip;        // the cue it plays; empty: nothing
    float volume = 1.0f;     // [0, 1]
    bool loop = false;       // overrides the cue's own loop
    bool playOnAwake = true; // plays each time it is enabled
    bool mute = false;

    void play();
    void stop();
    bool isPlaying() const;
    void setVolume(float v);
    AudioVoice voice() const { return voice_; }

    static void describe(Describe<AudioSource>& d);
    void onFieldsChanged() override;

protected:
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void applyVolume();

    AudioVoice voice_;
};

class AudioListener : public Behaviour {
    ENGINE_COMPONENT(AudioListener, Behaviour)
public:
    // Pauses or resumes all sound (the game's pause does this with its time scale).
    static void setPause(bool paused);
    static bool pause();

protected:
    void onEnable() override;
    void onDisable() override;

private:
    friend class AudioManager;
    AudioManager* manager_ = nullptr; // where it is registered; null when it is not
};

// AudioSource and AudioListener, for scene files and the console.
void registerAudioComponents(ComponentRegistry& registry);

} // namespace engine
