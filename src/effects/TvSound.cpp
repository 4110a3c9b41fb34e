// The television's sound.
#include "effects/TvSound.h"

#include "engine/audio/AudioManager.h"

namespace game {

void TvSound::onEnable() {
    if (started_) return;
    started_ = true;
    // Attached, so that the loop goes with the set if it is ever destroyed.
    if (engine::AudioManager* audio = engine::AudioManager::current())
        voice_ = audio->playCueAttached(kCue, transform());
}

} // namespace game
