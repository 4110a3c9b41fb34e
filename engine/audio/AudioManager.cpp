// AudioManager: voices, their bookkeeping and the buses.
#include "engine/audio/AudioManager.h"

#include "engine/audio/AudioComponents.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Turns play requests into voice slots, keeps their time itself and drives the backend from that
// state. Each play resolves a cue, loads its clip through a cache, takes a slot and returns a
// handle made of slot index and generation, so a handle to an ended voice stops matching. Each
// frame, advance() moves delays, fades and play positions, then sync() sends poses and gains to
// the backend. Slots point into the cue library and the clip cache, so voices must stop before the
// library is replaced.
float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}
} // namespace

AudioManager::AudioManager(std::unique_ptr<AudioBackend> backend, std::uint64_t seed)
    : backend_(backend ? std::move(backend) : std::make_unique<NullAudioBackend>()),
      bankDirectory_(VORHASK_SOUNDBANK_DIR), random_(seed) {
    // The first playlist controller is made here, which is what lets playlistController() fall
    // back to index 0.
    playlists_.push_back(std::make_unique<PlaylistController>(*this));
    current_ = this;
}

AudioManager::~AudioManager() {
    for (Slot& s : slots_)
        if (s.used && s.backendVoice) backend_->stopVoice(s.backendVoice);
    // Listeners may outlive the manager; with a null pointer their onDisable() won't call back
    // into it.
    for (AudioListener* l : listeners_)
        l->manager_ = nullptr;
    // Destroying an older manager while a newer one is current leaves the newer one in place.
    if (current_ == this) current_ = nullptr;
}

std::unique_ptr<AudioManager> AudioManager::createForGame(bool headless, std::uint64_t seed,
                                                          const std::string& cuesFile) {
    std::unique_ptr<AudioBackend> backend;
    // Passing a null backend on is fine: the constructor puts the null backend in its place.
    if (!headless) backend = OpenAlBackend::openDevice(); // null: no device, the null backend
    auto audio = std::make_unique<AudioManager>(std::move(backend), seed);
    audio->loadCues(cuesFile);
    return audio;
}

// ---- set-up

bool AudioManager::loadCues(const std::string& path) {
    std::string error;
    // Parsed into a local library first, so a bad file leaves the current cues and the sounding
    // voices untouched.
    CueLibrary loaded;
    if (!loaded.loadFile(path, error)) {
        Log::error("audio: {}", error);
        return false;
    }
    useCues(std::move(loaded));
    return true;
}

bool AudioManager::loadCuesText(std::string_view json, const std::string& where) {
    std::string error;
    CueLibrary loaded;
    if (!loaded.load(json, where, error)) {
        Log::error("audio: {}", error);
        return false;
    }
    useCues(std::move(loaded));
    return true;
}

void AudioManager::useCues(CueLibrary&& loaded) {
    // Voices and playlists name cues of the old library: they stop before it goes.
    for (auto& p : playlists_)
        p->stop();
    // stopAll() skips playlist tracks, which is why the playlists are stopped separately above.
    stopAll();
    library_ = std::move(loaded);
    // Runtime group volumes are dropped, so groups go back to the volumes configured in the new
    // library. The variation memory is keyed by pointers to the old cues and must go too. The clip
    // cache stays, since it is keyed by file name.
    groupVolumes_.clear();
    lastVariation_.clear();
}

// ---- playing

AudioVoice AudioManager::playCue(std::string_view cue, float volume, float delay) {
    PlayRequest r;
    r.cue = cue;
    r.volume = volume;
    r.delay = delay;
    return play(r);
}

AudioVoice AudioManager::playCueAt(std::string_view cue, const glm::vec3& position, float volume,
                                   float delay) {
    PlayRequest r;
    r.cue = cue;
    r.volume = volume;
    r.delay = delay;
    r.place = PlayRequest::Place::Position;
    r.position = position;
    return play(r);
}

AudioVoice AudioManager::playCueAt(std::string_view cue, const Transform& where, float volume,
                                   float delay) {
    // The position is read once, here; use playCueAttached() for a sound that should move along.
    return playCueAt(cue, where.position(), volume, delay);
}

AudioVoice AudioManager::playCueAttached(std::string_view cue, Transform& follow, float volume,
                                         float delay) {
    PlayRequest r;
    r.cue = cue;
    r.volume = volume;
    r.delay = delay;
    r.place = PlayRequest::Place::Follow;
    r.follow = &follow;
    return play(r);
}

AudioVoice AudioManager::playGroup(std::string_view group, float volume, float delay) {
    const auto cues = library_.cuesOfGroup(group);
    if (cues.empty()) {
        // The set insert succeeds only the first time, so a missing group is logged once however
        // often it is asked for. The prefix keeps a group and a cue of the same name apart.
        if (reported_.insert("group:" + std::string(group)).second)
            Log::warning("audio: no sound group named '{}'; nothing plays", group);
        return {};
    }
    // The upper bound is exclusive: with 3 cues the draw is 0, 1 or 2.
    const CueDefinition* cue =
        cues[static_cast<std::size_t>(random_.range(0, static_cast<int>(cues.size())))];
    PlayRequest r;
    r.cue = cue->name;
    r.volume = volume;
    r.delay = delay;
    // The definition is already in hand, so the lookup by name in play() is skipped.
    return playInternal(r, *cue, nullptr);
}

AudioVoice AudioManager::play(const PlayRequest& request) {
    const CueDefinition* cue = library_.find(request.cue);
    if (!cue) {
        if (reported_.insert("cue:" + std::string(request.cue)).second)
            Log::warning("audio: no sound cue named '{}'; nothing plays", request.cue);
        return {};
    }
    return playInternal(request, *cue, nullptr);
}

// Loads a clip on first use and caches the outcome, failures included: a missing or refused file
// is read and logged once, and later plays of it end quietly on the ok flag. Map entries don't
// move when others are added, so slots can keep the returned pointer.
const AudioManager::ClipEntry* AudioManager::clip(const std::string& file) {
    auto it = clips_.find(file);
    if (it != clips_.end()) return &it->second;
    ClipEntry entry;
    PcmClip pcm;
    std::string error;
    if (!readWav(bankDirectory_ + "/" + file + ".wav", pcm, error)) {
        Log::error("audio: {}", error);
    } else if (pcm.samples.empty()) {
        Log::error("audio: {}/{}.wav: the clip is empty", bankDirectory_, file);
    } else {
        entry.id = backend_->createClip(pcm);
        entry.seconds = pcm.seconds();
        entry.ok = entry.id != 0;
        if (!entry.ok)
            Log::error("audio: the {} backend refused clip '{}'", backend_->name(), file);
    }
    return &clips_.emplace(file, entry).first->second;
}

// The common end of every play. All checks that can refuse come before a slot is taken, so a
// refused play leaves no slot or voice count to undo. A null playlist means an ordinary cue voice;
// otherwise the track belongs to that controller, and the stop and fade calls by cue or group pass
// it over.
AudioVoice AudioManager::playInternal(const PlayRequest& request, const CueDefinition& cue,
                                      PlaylistController* playlist) {
    if (request.place == PlayRequest::Place::Follow && request.follow == nullptr) {
        Log::warning("audio: cue '{}' asked to follow no transform; nothing plays", cue.name);
        return {};
    }
    // Delayed voices and playlist tracks count towards the limit as well.
    if (usedVoices_ >= maxVoices_) {
        if (reported_.insert("voices").second)
            Log::warning("audio: all {} voices are in use; further plays are skipped", maxVoices_);
        return {};
    }
    // A different variation from the last one of this cue when there are several.
    std::size_t pick = 0;
    if (const int n = static_cast<int>(cue.files.size()); n > 1) {
        auto [last, first] = lastVariation_.try_emplace(&cue, n);
        // On later plays the draw has one value fewer, and results from the last pick upwards
        // shift by one, so the others stay equally likely. With 3 files and last pick 1, the draw
        // is 0 or 1: 0 stays 0 and 1 becomes 2.
        pick = static_cast<std::size_t>(random_.range(0, first ? n : n - 1));
        if (!first && pick >= last->second) ++pick; // skips the last one
        last->second = pick;
    }
    const ClipEntry* entry = clip(cue.files[pick]);
    if (!entry->ok) return {};

    std::uint32_t index;
    if (!freeSlots_.empty()) {
        // Reuses the slot released last; the vector grows only when none is free, so its size
        // follows the highest number of voices held at once.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    // The generation survives the reset of the slot. Starting again from 1 could make handles to
    // earlier voices in this slot match the new one.
    const std::uint32_t generation = s.generation;
    s = Slot{};
    s.generation = generation;
    s.used = true;
    s.cue = &cue;
    s.clip = entry;
    s.pitch =
        cue.pitchMin < cue.pitchMax ? random_.range(cue.pitchMin, cue.pitchMax) : cue.pitchMin;
    s.volume = clamp01(request.volume);
    // A loop value in the request wins over the cue's, whether true or false.
    s.loop = request.loop.value_or(cue.loop);
    s.playlist = playlist;
    // Needs both a 3D cue and a place: a 2D cue stays unattenuated even when it is given a
    // position.
    s.spatial = cue.spatial && request.place != PlayRequest::Place::Listener;
    if (request.place == PlayRequest::Place::Position) s.position = request.position;
    if (request.place == PlayRequest::Place::Follow) {
        s.follow = request.follow;
        // Kept apart from the reference, so that a voice whose transform has gone can be told from
        // one that never followed anything.
        s.following = true;
        s.position = request.follow->position();
    }
    ++usedVoices_;
    if (request.delay > 0.0f) {
        // The backend hears nothing of a delayed voice until advance() has used up the delay.
        s.state = VoiceState::Delayed;
        s.delay = request.delay;
    } else {
        startSlot(s);
    }
    return {index, generation};
}

void AudioManager::startSlot(Slot& s) {
    s.state = VoiceState::Playing;
    // The gain must be set first, because paramsOf() copies it from the slot.
    s.gain = gainOf(s);
    s.backendVoice = backend_->startVoice(s.clip->id, paramsOf(s));
}

// Frees a slot for reuse. It must be a used element of slots_, since its index is worked out from
// its address and the voice count drops by one. The vector isn't resized, so callers may release
// while looping over it.
void AudioManager::release(Slot& s) {
    if (s.backendVoice) backend_->stopVoice(s.backendVoice);
    s.backendVoice = 0;
    s.used = false;
    s.state = VoiceState::None;
    s.follow = nullptr;
    s.fade.reset();
    // Makes all handles to the ended voice stale. Zero is skipped when the counter wraps, so a
    // slot in use never has generation 0.
    ++s.generation;
    if (s.generation == 0) s.generation = 1;
    --usedVoices_;
    freeSlots_.push_back(static_cast<std::uint32_t>(&s - slots_.data()));
}

// ---- one voice

AudioManager::Slot* AudioManager::slotOf(AudioVoice voice) {
    // The index is checked before the slot is read. A stale or empty handle gives null, which
    // callers treat as no voice, so handles can be kept after their sound has ended.
    if (!voice || voice.slot >= slots_.size()) return nullptr;
    Slot& s = slots_[voice.slot];
    return s.used && s.generation == voice.generation ? &s : nullptr;
}

const AudioManager::Slot* AudioManager::slotOf(AudioVoice voice) const {
    return const_cast<AudioManager*>(this)->slotOf(voice);
}

VoiceState AudioManager::state(AudioVoice voice) const {
    const Slot* s = slotOf(voice);
    return s ? s->state : VoiceState::None;
}

void AudioManager::stop(AudioVoice voice) {
    if (Slot* s = slotOf(voice)) release(*s);
}

void AudioManager::fade(AudioVoice voice, float volume, float seconds) {
    Slot* s = slotOf(voice);
    if (!s) return;
    volume = clamp01(volume);
    if (seconds <= 0.0f) {
        // Changes the slot only; the backend gets the new gain at the next sync().
        s->volume = volume;
        s->fade.reset();
    } else {
        // Starts from the present volume, so a fade that replaces a running one continues without
        // a jump.
        s->fade = Fade{s->volume, volume, seconds, 0.0f};
    }
}

float AudioManager::volume(AudioVoice voice) const {
    const Slot* s = slotOf(voice);
    return s ? s->volume : 0.0f;
}

double AudioManager::playbackTime(AudioVoice voice) const {
    const Slot* s = slotOf(voice);
    return s ? s->playhead : 0.0;
}

std::string_view AudioManager::cueOf(AudioVoice voice) const {
    const Slot* s = slotOf(voice);
    return s ? std::string_view(s->cue->name) : std::string_view();
}

float AudioManager::outputGain(AudioVoice voice) const {
    const Slot* s = slotOf(voice);
    return s ? s->gain : 0.0f;
}

// ---- by cue, group or transform

void AudioManager::stopCue(std::string_view cue) {
    for (Slot& s : slots_)
        if (s.used && !s.playlist && s.cue->name == cue) release(s);
}

void AudioManager::stopGroup(std::string_view group) {
    for (Slot& s : slots_)
        if (s.used && !s.playlist && s.cue->group == group) release(s);
}

void AudioManager::stopAttached(const Transform& transform) {
    for (Slot& s : slots_)
        if (s.used && s.following && s.follow.get() == &transform) release(s);
}

void AudioManager::fadeCue(std::string_view cue, float volume, float seconds) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].used && !slots_[i].playlist && slots_[i].cue->name == cue)
            fade({i, slots_[i].generation}, volume, seconds);
}

void AudioManager::fadeGroup(std::string_view group, float volume, float seconds) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].used && !slots_[i].playlist && slots_[i].cue->group == group)
            fade({i, slots_[i].generation}, volume, seconds);
}

// Unlike stopCue() and fadeCue(), this counts playlist tracks too, and delayed voices as well.
bool AudioManager::isCuePlaying(std::string_view cue) const {
    for (const Slot& s : slots_)
        if (s.used && s.cue->name == cue) return true;
    return false;
}

bool AudioManager::isGroupPlaying(std::string_view group) const {
    for (const Slot& s : slots_)
        if (s.used && s.cue->group == group) return true;
    return false;
}

void AudioManager::setGroupVolume(std::string_view group, float volume) {
    auto it = groupVolumes_.find(group);
    if (it == groupVolumes_.end())
        groupVolumes_.emplace(std::string(group), clamp01(volume));
    else
        it->second = clamp01(volume);
}

float AudioManager::groupVolume(std::string_view group) const {
    auto it = groupVolumes_.find(group);
    // Until a volume is set at run time, the library's configured one applies.
    return it == groupVolumes_.end() ? library_.groupVolume(group) : it->second;
}

float AudioManager::runtimeGroupVolume(const std::string& group) const {
    return groupVolume(group);
}

void AudioManager::stopAll() {
    for (Slot& s : slots_)
        if (s.used && !s.playlist) release(s);
}

int AudioManager::playingVoiceCount() const {
    return usedVoices_;
}

// ---- buses and the listener

void AudioManager::setBusMuted(AudioBus bus, bool muted) {
    busMuted_[static_cast<int>(bus)] = muted;
}

void AudioManager::setListenerPaused(bool paused) {
    // The backend is told only about changes, not about repeated calls with the same value.
    if (paused_ == paused) return;
    paused_ = paused;
    backend_->setPaused(paused);
}

void AudioManager::setListenerPose(const glm::vec3& position, const glm::vec3& forward,
                                   const glm::vec3& up) {
    listenerPosition_ = position;
    listenerForward_ = forward;
    listenerUp_ = up;
}

void AudioManager::addListener(AudioListener* listener) {
    // Removing first avoids duplicates and moves a listener that is added again to the end, where
    // sync() looks first.
    removeListener(listener);
    listeners_.push_back(listener);
}

void AudioManager::removeListener(AudioListener* listener) {
    // Does nothing for a listener that isn't registered.
    std::erase(listeners_, listener);
}

// ---- playlists

PlaylistController& AudioManager::playlistController(int index) {
    if (index < 0 || index >= static_cast<int>(playlists_.size())) {
        Log::warning("audio: there is no playlist controller {}; the first one is used", index);
        index = 0;
    }
    return *playlists_[static_cast<std::size_t>(index)];
}

PlaylistController& AudioManager::addPlaylistController() {
    playlists_.push_back(std::make_unique<PlaylistController>(*this));
    // Controllers are held by pointer, so references handed out earlier stay valid when the vector
    // grows.
    return *playlists_.back();
}

void AudioManager::setPlaylistsMuted(bool muted) {
    for (auto& p : playlists_)
        p->setMuted(muted);
}

// ---- the frame

void AudioManager::update() {
    // Without a Time object no audio time passes.
    if (const Time* t = Time::current()) advance(t->unscaledDeltaTime());
}

void AudioManager::lateUpdate() {
    sync();
}

void AudioManager::advance(float seconds) {
    if (paused_ || seconds <= 0.0f) return;
    for (Slot& s : slots_) {
        if (!s.used) continue;
        float dt = seconds;
        if (s.state == VoiceState::Delayed) {
            // A voice still waiting skips the rest of the loop, so a fade set on it doesn't
            // progress before it starts.
            if (s.delay > dt) {
                s.delay -= dt;
                continue;
            }
            // With a step of 0.10 s and 0.04 s of delay left, the voice starts now and 0.06 s
            // count towards its fade and play position.
            dt -= s.delay; // the rest of the step is already played
            s.delay = 0.0f;
            if (s.following) {
                if (!s.follow) {
                    release(s);
                    continue;
                }
                // Refreshed before the start so that the backend's first position isn't the one
                // from when the play was requested.
                s.position = s.follow->position();
            }
            startSlot(s);
        }
        if (s.fade) {
            Fade& f = *s.fade;
            f.elapsed += dt;
            if (f.elapsed >= f.duration) {
                // Set to the exact target, so rounding or a long step can't leave the volume short
                // of it or beyond it.
                s.volume = f.to;
                s.fade.reset();
            } else {
                s.volume = f.from + (f.to - f.from) * (f.elapsed / f.duration);
            }
        }
        // Measured in clip seconds: at pitch 2, a step of 0.1 s moves 0.2 s through the clip, so a
        // 1 s one-shot ends after 0.5 s.
        s.playhead += static_cast<double>(dt) * s.pitch;
        const double length = s.clip->seconds;
        if (s.playhead >= length) {
            if (s.loop)
                s.playhead = std::fmod(s.playhead, length);
            else
                release(s);
        }
    }
    // Playlists run after the slot loop, outside the iteration over slots_, which any new track
    // may make grow.
    for (auto& p : playlists_)
        p->advance(seconds);
}

void AudioManager::sync() {
    // Walks from the back to find the latest active listener. If there is none, the pose set last
    // stays in use.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it) {
        if ((*it)->isActiveAndEnabled()) {
            const Transform& t = (*it)->transform();
            setListenerPose(t.position(), t.forward(), t.up());
            break;
        }
    }
    backend_->setListener(listenerPosition_, listenerForward_, listenerUp_);
    for (Slot& s : slots_) {
        if (!s.used) continue;
        if (s.following) {
            Transform* t = s.follow.get();
            if (!t) {
                release(s); // what it followed is gone, and its sound with it
                continue;
            }
            // Delayed voices are tracked too; only the backend update below is limited to playing
            // ones.
            s.position = t->position();
        }
        if (s.state != VoiceState::Playing) continue;
        // Worked out afresh each time, which is how fades, group volumes and mutes reach voices
        // already sounding.
        s.gain = gainOf(s);
        backend_->updateVoice(s.backendVoice, paramsOf(s));
    }
}

// Multiplies the voice, cue and group volumes: 0.5, 0.8 and 0.5 give 0.2. For a playlist track the
// controller's gain takes the place of the group volume, and the music bus decides about muting
// whatever bus the cue names.
float AudioManager::gainOf(const Slot& s) const {
    if (s.playlist) {
        if (busMuted(AudioBus::Music)) return 0.0f;
        return s.volume * s.cue->volume * s.playlist->gain();
    }
    if (busMuted(s.cue->bus)) return 0.0f;
    return s.volume * s.cue->volume * runtimeGroupVolume(s.cue->group);
}

// Takes the gain as stored in the slot, so callers refresh it with gainOf() beforehand.
VoiceParams AudioManager::paramsOf(const Slot& s) const {
    VoiceParams p;
    p.gain = s.gain;
    p.pitch = s.pitch;
    p.loop = s.loop;
    p.spatial = s.spatial;
    p.position = s.position;
    p.minDistance = s.cue->minDistance;
    p.maxDistance = s.cue->maxDistance;
    p.rolloff = s.cue->rolloff;
    return p;
}

} // namespace engine
