// PlaylistController: track order, fades and mute of one playlist.
#include "engine/audio/Playlist.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"

namespace engine {

void PlaylistController::start(std::string_view playlist) {
    const PlaylistDefinition* def = manager_.cues().findPlaylist(playlist);
    if (!def) {
        // insert().second is true only the first time a name is added, which keeps repeated calls
        // from filling the log.
        if (manager_.reported_.insert("playlist:" + std::string(playlist)).second)
            Log::warning("audio: no playlist named '{}'", playlist);
        return;
    }
    if (def == definition_ && isPlaying()) return;
    // Has to come before the assignments, since stop() clears the definition and name. Mute is not
    // reset by either.
    stop();
    definition_ = def;
    name_ = def->name;
    volume_ = def->volume;
    fading_ = false;
    startTrack(0);
}

void PlaylistController::stop() {
    manager_.stop(voice_);
    voice_ = {};
    definition_ = nullptr;
    name_.clear();
    track_ = -1;
    fading_ = false;
}

bool PlaylistController::isPlaying() const {
    return definition_ != nullptr;
}

void PlaylistController::setVolume(float volume) {
    volume_ = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // A direct setting ends a running fade, which would otherwise overwrite it on the next
    // advance.
    fading_ = false;
}

void PlaylistController::fadeTo(float volume, float seconds) {
    volume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
    // Also keeps a zero duration out of the division in advance.
    if (seconds <= 0.0f) {
        setVolume(volume);
        return;
    }
    // Starts from the current volume, so a fade begun during another one does not jump.
    fadeFrom_ = volume_;
    fadeTo_ = volume;
    fadeDuration_ = seconds;
    fadeElapsed_ = 0.0f;
    fading_ = true;
}

// Needs a definition and an index within its tracks. If nothing plays, voice_ is left empty and
// advance moves on.
void PlaylistController::startTrack(int index) {
    track_ = index;
    const CueDefinition* cue =
        manager_.cues().find(definition_->tracks[static_cast<std::size_t>(index)]);
    AudioVoice v;
    if (cue) {
        PlayRequest r;
        r.cue = cue->name;
        v = manager_.playInternal(r, *cue, this);
    }
    voice_ = v;
}

void PlaylistController::advance(float seconds) {
    if (fading_) {
        fadeElapsed_ += seconds;
        if (fadeElapsed_ >= fadeDuration_) {
            volume_ = fadeTo_;
            fading_ = false;
        } else {
            // Fading from 1 to 0 over 2 seconds gives 0.75 after 0.5 seconds.
            volume_ = fadeFrom_ + (fadeTo_ - fadeFrom_) * (fadeElapsed_ / fadeDuration_);
        }
    }
    if (!definition_) return;
    if (manager_.isPlaying(voice_)) return;
    // The track ended (or could not play): the next one, round to the first. A playlist whose
    // clips are all missing stops rather than retrying every frame.
    const int count = static_cast<int>(definition_->tracks.size());
    // Tries each track at most once, ending with the current one: from track 2 of 3 the order is
    // 0, 1, 2. A single track therefore repeats.
    for (int tried = 0; tried < count; ++tried) {
        startTrack((track_ + 1) % count);
        if (voice_) return;
    }
    Log::warning("audio: no track of playlist '{}' can play; it stops", name_);
    stop();
}

} // namespace engine
