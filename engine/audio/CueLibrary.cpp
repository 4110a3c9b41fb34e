// CueLibrary: parsing and validation of the cue file.
#include "engine/audio/CueLibrary.h"

#include "engine/core/BoundedInput.h"

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

// parseAudioBus compares against these same strings, so each name must stay distinct. The views
// point at string literals and remain valid for the whole run.
std::string_view audioBusName(AudioBus bus) {
    switch (bus) {
    case AudioBus::Sound2D:
        return "2D";
    case AudioBus::Sound3D:
        return "3D";
    case AudioBus::Ambient3D:
        return "3D AMBIENT";
    case AudioBus::Music:
        return "Music";
    }
    // Reached only by a value that is not one of the enumerators, such as a cast from a bad
    // integer.
    return "2D";
}

// Tries the enumerators by index, so they must run from 0 without gaps and audioBusCount must
// match them. The match is exact: "Music" is found, "music" is not. On failure `bus` keeps its old
// value.
bool parseAudioBus(std::string_view name, AudioBus& bus) {
    for (int i = 0; i < audioBusCount; ++i) {
        const auto b = static_cast<AudioBus>(i);
        if (audioBusName(b) == name) {
            bus = b;
            return true;
        }
    }
    return false;
}

namespace {

// Reads one cue; returns an empty string or the problem, with the JSON path.
std::string readCue(const std::string& name, const json& j, CueDefinition& cue) {
    // Fields that are absent keep the defaults of CueDefinition. The first problem ends the read
    // and leaves `cue` half filled, so the caller must drop it when the result is not empty.
    const std::string at = "/cues/" + name;
    if (!j.is_object()) return at + ": a cue is an object";
    cue.name = name;
    cue.group = name;
    // Reads an optional number. A missing key is not an error and leaves `out` at its default; a
    // value is written only once it has passed the inclusive range test.
    auto number = [&](const char* key, float& out, float lo, float hi) -> std::string {
        if (!j.contains(key)) return {};
        const json& v = j[key];
        if (!v.is_number()) return at + "/" + key + ": not a number";
        const float f = v.get<float>();
        // Negating the in-range test also turns away NaN, for which both comparisons are false.
        if (!(f >= lo && f <= hi))
            return at + "/" + key + ": " + std::to_string(f) + " is outside [" +
                   std::to_string(lo) + ", " + std::to_string(hi) + "]";
        out = f;
        return {};
    };
    // The order of the tests matters: operator[] on a const json needs the key to exist, so
    // contains() comes first here and in the checks below.
    if (!j.contains("files") || !j["files"].is_array() || j["files"].empty())
        return at + "/files: a cue needs a non-empty list of files";
    for (const json& f : j["files"]) {
        if (!f.is_string() || f.get<std::string>().empty())
            return at + "/files: each file is a non-empty string";
        cue.files.push_back(f.get<std::string>());
    }
    if (j.contains("bus")) {
        if (!j["bus"].is_string() || !parseAudioBus(j["bus"].get<std::string>(), cue.bus))
            return at + "/bus: one of \"2D\", \"3D\", \"3D AMBIENT\", \"Music\"";
    }
    if (auto e = number("volume", cue.volume, 0.0f, 1.0f); !e.empty()) return e;
    if (j.contains("pitch")) {
        const json& p = j["pitch"];
        // A single number fixes the rate: 1.2 gives the range [1.2, 1.2]. A pair such as [0.95,
        // 1.05] leaves room for variation between plays.
        if (p.is_number()) {
            cue.pitchMin = cue.pitchMax = p.get<float>();
        } else if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number()) {
            cue.pitchMin = p[0].get<float>();
            cue.pitchMax = p[1].get<float>();
        } else {
            return at + "/pitch: a number or [min, max]";
        }
        // Covers both forms at once: 0, 5 and [1.2, 0.8] are all refused.
        if (!(cue.pitchMin > 0.0f && cue.pitchMin <= cue.pitchMax && cue.pitchMax <= 4.0f))
            return at + "/pitch: needs 0 < min <= max <= 4";
    }
    if (j.contains("spatial")) {
        const json& s = j["spatial"];
        // Comparing a json value with a string is simply false when it holds another type, so a
        // number here ends in the error branch without a separate type check.
        if (s == "2D")
            cue.spatial = false;
        else if (s == "3D")
            cue.spatial = true;
        else
            return at + "/spatial: \"2D\" or \"3D\"";
    }
    if (auto e = number("minDistance", cue.minDistance, 0.01f, 10000.0f); !e.empty()) return e;
    if (auto e = number("maxDistance", cue.maxDistance, 0.01f, 10000.0f); !e.empty()) return e;
    // Runs after both reads, so defaults count too: a cue that sets only minDistance to 50 fails,
    // because maxDistance is still 30. Equal distances pass.
    if (cue.maxDistance < cue.minDistance) return at + ": maxDistance is below minDistance";
    if (j.contains("rolloff")) {
        const json& r = j["rolloff"];
        if (r == "logarithmic")
            cue.rolloff = Rolloff::Logarithmic;
        else if (r == "linear")
            cue.rolloff = Rolloff::Linear;
        else
            return at + "/rolloff: \"logarithmic\" or \"linear\"";
    }
    if (j.contains("group")) {
        if (!j["group"].is_string() || j["group"].get<std::string>().empty())
            return at + "/group: a non-empty string";
        cue.group = j["group"].get<std::string>();
    }
    if (j.contains("loop")) {
        if (!j["loop"].is_boolean()) return at + "/loop: true or false";
        cue.loop = j["loop"].get<bool>();
    }
    static const char* known[] = {"files",       "bus",         "volume",  "pitch", "spatial",
                                  "minDistance", "maxDistance", "rolloff", "group", "loop"};
    // Reports misspelt keys, which would otherwise leave a default in place without notice. A new
    // cue field must be added to `known` as well as read above.
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool ok = false;
        for (const char* k : known)
            ok = ok || it.key() == k;
        if (!ok) return at + "/" + it.key() + ": unknown field";
    }
    return {};
}

} // namespace

// Everything is parsed and checked into local maps, and the members are replaced only at the end,
// so each early return leaves the previous library in use.
bool CueLibrary::load(std::string_view jsonText, const std::string& where, std::string& error) {
    json root;
    // Comes before the parse, so text that this check reports does not reach the parser.
    if (std::string deep = jsonNestingError(jsonText); !deep.empty()) {
        error = where + ": " + deep;
        return false;
    }
    try {
        root = json::parse(jsonText.begin(), jsonText.end());
    } catch (const json::exception& e) {
        // A syntax error or a number out of range; the message has the line and column.
        error = where + ": " + e.what();
        return false;
    }
    // Must precede every get<float>() below: converting a double that float cannot represent is
    // undefined behaviour in C++.
    if (std::optional<std::string> at = numberBeyondFloatRange(root)) {
        error = where + ": " + *at + ": the number is outside the float range";
        return false;
    }
    if (!root.is_object() || !root.contains("cues") || !root["cues"].is_object()) {
        error = where + ": needs an object with a \"cues\" object";
        return false;
    }
    std::map<std::string, CueDefinition, std::less<>> cues;
    for (auto it = root["cues"].begin(); it != root["cues"].end(); ++it) {
        CueDefinition cue;
        if (std::string e = readCue(it.key(), it.value(), cue); !e.empty()) {
            error = where + ": " + e;
            return false;
        }
        cues.emplace(it.key(), std::move(cue));
    }
    std::map<std::string, float, std::less<>> groups;
    if (root.contains("groups")) {
        if (!root["groups"].is_object()) {
            error = where + ": /groups: an object";
            return false;
        }
        for (auto it = root["groups"].begin(); it != root["groups"].end(); ++it) {
            const json& g = it.value();
            // The chain stops at the first false test, so the volume is converted only when it
            // exists and is a number. A group may be listed here even if no cue uses it.
            const bool ok = g.is_object() && g.contains("volume") && g["volume"].is_number() &&
                            g["volume"].get<float>() >= 0.0f && g["volume"].get<float>() <= 1.0f;
            if (!ok) {
                error = where + ": /groups/" + it.key() + ": needs a \"volume\" in [0, 1]";
                return false;
            }
            groups[it.key()] = g["volume"].get<float>();
        }
    }
    std::map<std::string, PlaylistDefinition, std::less<>> playlists;
    if (root.contains("playlists")) {
        if (!root["playlists"].is_object()) {
            error = where + ": /playlists: an object";
            return false;
        }
        for (auto it = root["playlists"].begin(); it != root["playlists"].end(); ++it) {
            const std::string at = "/playlists/" + it.key();
            const json& p = it.value();
            PlaylistDefinition list;
            list.name = it.key();
            if (!p.is_object() || !p.contains("tracks") || !p["tracks"].is_array() ||
                p["tracks"].empty()) {
                error = where + ": " + at + ": needs a non-empty \"tracks\" list";
                return false;
            }
            for (const json& t : p["tracks"]) {
                // Tracks are looked up in the local `cues`, not in cues_, which still holds the
                // previous library. This is why cues are read before playlists.
                if (!t.is_string() || !cues.contains(t.get<std::string>())) {
                    // dump() prints any JSON type, so a track given as 5 can be reported as well
                    // as an unknown name.
                    error = where + ": " + at + "/tracks: " + t.dump() + " is not a cue";
                    return false;
                }
                list.tracks.push_back(t.get<std::string>());
            }
            if (p.contains("volume")) {
                if (!p["volume"].is_number() || p["volume"].get<float>() < 0.0f ||
                    p["volume"].get<float>() > 1.0f) {
                    error = where + ": " + at + "/volume: a number in [0, 1]";
                    return false;
                }
                list.volume = p["volume"].get<float>();
            }
            playlists.emplace(it.key(), std::move(list));
        }
    }
    // No failure return follows this point. The old map nodes are destroyed, so pointers handed
    // out earlier by find, findPlaylist or cuesOfGroup must not be used after a successful load.
    cues_ = std::move(cues);
    groupVolumes_ = std::move(groups);
    playlists_ = std::move(playlists);
    return true;
}

// On a read failure `error` already holds the reason and gets the path put in front. Otherwise
// load adds the path itself, through `where`.
bool CueLibrary::loadFile(const std::string& path, std::string& error) {
    std::optional<std::string> text = readBoundedFile(path, error);
    if (!text) {
        error = path + ": " + error;
        return false;
    }
    return load(*text, path, error);
}

// The map's std::less<> allows lookup by string_view without building a string. The pointer refers
// to the entry inside the map; null means there is no such cue.
const CueDefinition* CueLibrary::find(std::string_view cue) const {
    auto it = cues_.find(cue);
    return it == cues_.end() ? nullptr : &it->second;
}

const PlaylistDefinition* CueLibrary::findPlaylist(std::string_view name) const {
    auto it = playlists_.find(name);
    return it == playlists_.end() ? nullptr : &it->second;
}

// A group exists if it has a configured volume or if some cue belongs to it. Cues are not indexed
// by group, so the second case scans them all.
bool CueLibrary::hasGroup(std::string_view group) const {
    if (groupVolumes_.contains(group)) return true;
    for (const auto& [name, cue] : cues_)
        if (cue.group == group) return true;
    return false;
}

// 1 is the neutral factor, so a group without a configured volume leaves loudness unchanged.
float CueLibrary::groupVolume(std::string_view group) const {
    auto it = groupVolumes_.find(group);
    return it == groupVolumes_.end() ? 1.0f : it->second;
}

// Name order comes from walking the sorted map. The pointers refer to entries of cues_, not
// copies.
std::vector<const CueDefinition*> CueLibrary::cuesOfGroup(std::string_view group) const {
    std::vector<const CueDefinition*> out;
    for (const auto& [name, cue] : cues_)
        if (cue.group == group) out.push_back(&cue);
    return out;
}

} // namespace engine
