// The television's sound.
#include "effects/TvSound.h"

#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioManager.h"

namespace game {

void TvSound::onEnable() {
    if (started_) return;
    started_ = true;
    // Through the set's own sound source when it has one, so that walls can lower it (the
    // corrector works on sources); else attached, so that the loop goes with the set.
    if (auto* source = getComponent<engine::AudioSource>()) {
        source->clip = kCue;
        source->loop = true;
        source->play();
        voice_ = source->voice();
        return;
    }
    if (engine::AudioManager* audio = engine::AudioManager::current())
        voice_ = audio->playCueAttached(kCue, transform());
}

} // namespace game
