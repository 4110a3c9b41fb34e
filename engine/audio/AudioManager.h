// AudioManager: every sound of the game, addressed by cue name (see CueLibrary.h).
//
//   AudioManager& audio = *AudioManager::current();
//   audio.playCue("hide");                              // 2D
//   audio.playCueAt("open_metal_door", door.position()); // 3D, placed
//   AudioVoice v = audio.playCueAttached("pig_step", pig, 1.0f, 0.5f); // follows, delayed
//   audio.fade(v, 0.0f, 2.0f);
//
// The manager keeps its own bookkeeping of every voice (delay left, play position, fades), so a
// headless run with the null backend answers "is playing" exactly as a run with sound does: a
// one-shot lives as long as its clip plays at its pitch, a loop until it is stopped.
//
// Audio runs on unscaled time (a time scale of 0 does not stop sound); pausing the listener
// stops all time-based progress: play positions, delays, fades and playlists.
//
// As an engine system it advances time before the components' update and, after their late
// update, moves 3D voices to the transforms they follow and the listener to the AudioListener.
#pragma once

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/CueLibrary.h"
#include "engine/audio/Playlist.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"

#include <glm/vec3.hpp>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioListener;
class Transform;

// Everything one play can say; the playCue* shorthands fill it.
struct PlayRequest {
    enum class Place { Listener, Position, Follow };
    std::string_view cue;
    float volume = 1.0f; // [0, 1]
    float delay = 0.0f;  // seconds of audio time before it starts
    Place place = Place::Listener;
    glm::vec3 position{0.0f};    // Place::Position
    Transform* follow = nullptr; // Place::Follow; not null then
    std::optional<bool> loop;    // overrides the cue's loop (audio sources)
};

class AudioManager final : public EngineSystem {
public:
    // Without a backend the null backend is used. `seed` drives variation and pitch choices.
    explicit AudioManager(std::unique_ptr<AudioBackend> backend = nullptr, std::uint64_t seed = 0);
    ~AudioManager() override;
    AudioManager(const AudioManager&) = delete;
    AudioManager& operator=(const AudioManager&) = delete;

    // The game's manager: the null backend when headless (or when no output device opens),
    // else OpenAL Soft; the game's cue file and generated bank.
    // `cuesFile` is the game's cue file in its assets folder (the source tree's by default).
    static std::unique_ptr<AudioManager>
    createForGame(bool headless, std::uint64_t seed,
                  const std::string& cuesFile = VORHASK_CUES_FILE);

    // The manager created last that still lives; null when there is none.
    static AudioManager* current() { return current_; }

    // ---- set-up
    // Loads the cue file (logged with where the problem is on failure; the cues are kept).
    // Every voice stops first.
    bool loadCues(const std::string& path);
    bool loadCuesText(std::string_view json, const std::string& where);
    const CueLibrary& cues() const { return library_; }
    // Folder of the generated clips (cue files are relative to it).
    void setBankDirectory(std::string directory) { bankDirectory_ = std::move(directory); }
    const std::string& bankDirectory() const { return bankDirectory_; }
    AudioBackend& backend() { return *backend_; }
    // At most this many voices at once (delayed ones included); further plays are skipped.
    void setMaxVoices(int count) { maxVoices_ = count < 1 ? 1 : count; }

    // ---- playing. Each returns a handle, false when nothing plays (unknown cue, missing clip).
    // A 3D cue played without a place plays at the listener, unattenuated.
    AudioVoice playCue(std::string_view cue, float volume = 1.0f, float delay = 0.0f);
    AudioVoice playCueAt(std::string_view cue, const glm::vec3& position, float volume = 1.0f,
                         float delay = 0.0f);
    // Placed where the transform is now; it does not follow.
    AudioVoice playCueAt(std::string_view cue, const Transform& where, float volume = 1.0f,
                         float delay = 0.0f);
    // Follows the transform until it ends, is stopped or the transform is destroyed.
    AudioVoice playCueAttached(std::string_view cue, Transform& follow, float volume = 1.0f,
                               float delay = 0.0f);
    // A random cue of the group, 2D.
    AudioVoice playGroup(std::string_view group, float volume = 1.0f, float delay = 0.0f);
    AudioVoice play(const PlayRequest& request);

    // ---- one voice
    VoiceState state(AudioVoice voice) const;
    bool isPlaying(AudioVoice voice) const { return state(voice) != VoiceState::None; }
    void stop(AudioVoice voice);
    // Moves the voice's own volume linearly to `volume` over `seconds` (0: at once). A fade
    // does not stop the voice, even at volume 0.
    void fade(AudioVoice voice, float volume, float seconds);
    void setVolume(AudioVoice voice, float volume) { fade(voice, volume, 0.0f); }
    float volume(AudioVoice voice) const;        // the voice's own volume; 0 for no voice
    double playbackTime(AudioVoice voice) const; // seconds into the clip; 0 while delayed
    std::string_view cueOf(AudioVoice voice) const;
    // What the backend was last given for the voice (all volumes multiplied, mutes included).
    float outputGain(AudioVoice voice) const;

    // ---- by cue, group or transform
    void stopCue(std::string_view cue);
    void stopGroup(std::string_view group);
    // Stops every voice that follows the transform.
    void stopAttached(const Transform& transform);
    void fadeCue(std::string_view cue, float volume, float seconds);
    void fadeGroup(std::string_view group, float volume, float seconds);
    bool isCuePlaying(std::string_view cue) const;
    bool isGroupPlaying(std::string_view group) const;
    // The group's volume multiplies all its voices; it starts at the configured volume.
    void setGroupVolume(std::string_view group, float volume);
    float groupVolume(std::string_view group) const;
    // Stops every cue voice; the playlists go on (they have their own stop).
    void stopAll();
    int playingVoiceCount() const;

    // ---- buses and the listener
    void setBusMuted(AudioBus bus, bool muted);
    bool busMuted(AudioBus bus) const { return busMuted_[static_cast<int>(bus)]; }
    // All sound stops where it is and resumes from there.
    void setListenerPaused(bool paused);
    bool listenerPaused() const { return paused_; }
    // The listener pose used while no AudioListener is enabled.
    void setListenerPose(const glm::vec3& position, const glm::vec3& forward = {0, 0, 1},
                         const glm::vec3& up = {0, 1, 0});
    const glm::vec3& listenerPosition() const { return listenerPosition_; }

    // ---- playlists
    // The first one always exists; more are added on demand.
    PlaylistController& playlistController(int index = 0);
    int playlistControllerCount() const { return static_cast<int>(playlists_.size()); }
    PlaylistController& addPlaylistController();
    void setPlaylistsMuted(bool muted);

    // ---- the frame (the engine calls these; tests and benchmarks may call advance and sync)
    void update() override;
    void lateUpdate() override;
    // Lets `seconds` of audio time pass (nothing passes while the listener is paused).
    void advance(float seconds);
    // Sends positions, gains and the listener pose to the backend.
    void sync();

    // AudioListener components register while enabled; the last one enabled is the listener.
    void addListener(AudioListener* listener);
    void removeListener(AudioListener* listener);

private:
    void useCues(CueLibrary&& loaded);
    friend class PlaylistController;

    struct ClipEntry {
        ClipId id = 0;
        double seconds = 0.0;
        bool ok = false;
    };
    struct Fade {
        float from = 0.0f, to = 0.0f, duration = 0.0f, elapsed = 0.0f;
    };
    struct Slot {
        std::uint32_t generation = 1;
        bool used = false;
        VoiceState state = VoiceState::None;
        const CueDefinition* cue = nullptr;
        const ClipEntry* clip = nullptr;
        VoiceId backendVoice = 0;
        float delay = 0.0f;
        double playhead = 0.0;
        float pitch = 1.0f;
        float volume = 1.0f;
        std::optional<Fade> fade;
        bool loop = false;
        bool spatial = false;
        glm::vec3 position{0.0f};
        Ref<Transform> follow;
        bool following = false;
        PlaylistController* playlist = nullptr; // the controller that owns this track
        float gain = 0.0f;                      // last gain given to the backend
    };

    Slot* slotOf(AudioVoice voice);
    const Slot* slotOf(AudioVoice voice) const;
    AudioVoice playInternal(const PlayRequest& request, const CueDefinition& cue,
                            PlaylistController* playlist);
    const ClipEntry* clip(const std::string& file);
    void startSlot(Slot& slot);
    void release(Slot& slot);
    VoiceParams paramsOf(const Slot& slot) const;
    float gainOf(const Slot& slot) const;
    float runtimeGroupVolume(const std::string& group) const;

    static inline AudioManager* current_ = nullptr;

    std::unique_ptr<AudioBackend> backend_;
    CueLibrary library_;
    std::string bankDirectory_;
    Random random_;
    std::map<std::string, ClipEntry, std::less<>> clips_;
    std::map<std::string, float, std::less<>> groupVolumes_;
    std::set<std::string, std::less<>> reported_; // problems logged once
    std::map<const CueDefinition*, std::size_t> lastVariation_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<std::unique_ptr<PlaylistController>> playlists_;
    std::vector<AudioListener*> listeners_;
    int maxVoices_ = 128;
    int usedVoices_ = 0;
    bool busMuted_[audioBusCount] = {};
    bool paused_ = false;
    glm::vec3 listenerPosition_{0.0f};
    glm::vec3 listenerForward_{0, 0, 1};
    glm::vec3 listenerUp_{0, 1, 0};
};

} // namespace engine
