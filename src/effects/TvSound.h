// TvSound: the television's sound, a loop that plays where the set stands from the moment it
// is first switched on (through the set's sound source when it has one).
#pragma once

#include "engine/audio/AudioVoice.h"
#include "engine/core/Component.h"

namespace game {

class TvSound : public engine::Behaviour {
    ENGINE_COMPONENT(TvSound, engine::Behaviour)
public:
    static constexpr const char* kCue = "TV";

    engine::AudioVoice voice() const { return voice_; }

    static void describe(engine::Describe<TvSound>& d) {
        d.doc("the television's sound: the cue \"TV\" at the set, from its first enable");
    }

protected:
    void onEnable() override;

private:
    bool started_ = false;
    engine::AudioVoice voice_;
};

} // namespace game
