// CueLibrary: the sound cues by name, as loaded from assets/audio/cues.json, with the sound
// groups' configured volumes and the music playlists.
//
//   { "groups":    { "respiracion": { "volume": 0.8 } },
//     "playlists": { "Menu": { "tracks": ["music_menu_a", "music_menu_b"] } },
//     "cues": { "chase": { "files": ["music/chase_1"], "bus": "2D", "volume": 1.0,
//                          "pitch": [0.95, 1.05], "spatial": "3D", "minDistance": 1,
//                          "maxDistance": 25, "rolloff": "logarithmic", "group": "chase",
//                          "loop": false } } }
//
// Every field but "files" is optional; a cue's group defaults to its own name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The mixing buses. The three sound buses follow the "sound" setting, the music bus the
// "music" setting (playlists play on it).
enum class AudioBus { Sound2D, Sound3D, Ambient3D, Music };
inline constexpr int audioBusCount = 4;
// "2D", "3D", "3D AMBIENT", "Music".
std::string_view audioBusName(AudioBus bus);
bool parseAudioBus(std::string_view name, AudioBus& bus);

enum class Rolloff { Logarithmic, Linear };

struct CueDefinition {
    std::string name;
    std::vector<std::string> files; // clip paths relative to the bank, without ".wav"; not empty
    AudioBus bus = AudioBus::Sound2D;
    float volume = 1.0f;   // [0, 1], times the play's own volume
    float pitchMin = 1.0f; // playback rate, drawn in [pitchMin, pitchMax] per play
    float pitchMax = 1.0f;
    bool spatial = false;      // 3D: placed in the world and attenuated with distance
    float minDistance = 1.0f;  // metres: full volume up to here
    float maxDistance = 30.0f; // metres: attenuation stops here
    Rolloff rolloff = Rolloff::Logarithmic;
    std::string group; // sound group; several cues may share one
    bool loop = false;
};

struct PlaylistDefinition {
    std::string name;
    std::vector<std::string> tracks; // cue names, played in order and then from the start
    float volume = 1.0f;             // [0, 1]
};

class CueLibrary {
public:
    // Replaces the library with the JSON text. On bad input returns false and fills `error`
    // with where it is (`where` names the source, then the JSON path); the library is left
    // unchanged.
    bool load(std::string_view jsonText, const std::string& where, std::string& error);
    bool loadFile(const std::string& path, std::string& error);

    const CueDefinition* find(std::string_view cue) const;
    const PlaylistDefinition* findPlaylist(std::string_view name) const;
    bool hasGroup(std::string_view group) const;
    // The group's configured volume (1 unless the file sets one).
    float groupVolume(std::string_view group) const;
    // The cues of a group, in name order (empty for an unknown group).
    std::vector<const CueDefinition*> cuesOfGroup(std::string_view group) const;

    const std::map<std::string, CueDefinition, std::less<>>& cues() const { return cues_; }
    const std::map<std::string, PlaylistDefinition, std::less<>>& playlists() const {
        return playlists_;
    }

private:
    std::map<std::string, CueDefinition, std::less<>> cues_;
    std::map<std::string, float, std::less<>> groupVolumes_;
    std::map<std::string, PlaylistDefinition, std::less<>> playlists_;
};

} // namespace engine
