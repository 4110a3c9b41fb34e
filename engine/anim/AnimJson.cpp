// JSON reading for the animation loaders.
#include "engine/anim/AnimJson.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::animjson {

// Every check in the reader ends here. Only an empty error_ is written, so the earliest problem
// survives later calls, in the form "where: place: message", and the constant false lets a caller
// report and leave in one statement.
bool Reader::fail(std::string_view place, std::string_view message) {
    if (error_.empty()) error_ = fmt::format("{}: {}: {}", where_, place, message);
    return false;
}

std::optional<Json> Reader::parse(std::string_view text) {
    // Nesting depth is tested on the raw text, before the parser builds anything from it.
    if (std::string deep = jsonNestingError(text); !deep.empty()) {
        fail("(text)", deep);
        return std::nullopt;
    }
    try {
        Json j = Json::parse(text.begin(), text.end());
        if (!j.is_object()) {
            fail("(top)", "expected an object");
            return std::nullopt;
        }
        // This pass over the whole document matters later: keys() converts its numbers straight to
        // float with no range check of its own.
        if (std::optional<std::string> at = numberBeyondFloatRange(j)) {
            fail(*at, "the number is outside the float range");
            return std::nullopt;
        }
        return j;
    } catch (const Json::exception& e) {
        // A syntax error or a number out of range; the message carries line and column.
        fail("(text)", e.what());
        return std::nullopt;
    }
}

bool Reader::number(const Json& obj, std::string_view key, const std::string& place, float& out,
                    bool required) {
    auto it = obj.find(key);
    // An absent optional member counts as success and leaves out untouched, so the caller's
    // default stands. An absent required one is reported at the enclosing object's place, while a
    // wrong kind is reported at the member itself.
    if (it == obj.end()) return required ? fail(place, fmt::format("'{}' is missing", key)) : true;
    if (!it->is_number()) return fail(place + "." + std::string(key), "expected a number");
    const double d = it->get<double>();
    // The check comes before narrowing: 1e39 is finite as a double but lies above the largest
    // float, about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
        return fail(place + "." + std::string(key), "the number is outside the float range");
    out = static_cast<float>(d);
    return true;
}

bool Reader::boolean(const Json& obj, std::string_view key, const std::string& place, bool& out) {
    auto it = obj.find(key);
    if (it == obj.end()) return true;
    if (!it->is_boolean()) return fail(place + "." + std::string(key), "expected true or false");
    out = it->get<bool>();
    return true;
}

bool Reader::string(const Json& obj, std::string_view key, const std::string& place,
                    std::string& out, bool required) {
    auto it = obj.find(key);
    if (it == obj.end()) return required ? fail(place, fmt::format("'{}' is missing", key)) : true;
    if (!it->is_string()) return fail(place + "." + std::string(key), "expected a string");
    out = it->get<std::string>();
    return true;
}

bool Reader::keys(const Json& list, const std::string& place, std::vector<Vec3Key>& out) {
    if (!list.is_array()) return fail(place, "expected a list of [time, x, y, z] keys");
    // Old content goes only once the value is known to be a list. A bad key further on returns
    // with the earlier ones still in out, so the result is usable only when the call returns true.
    out.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& k = list[i];
        const std::string at = fmt::format("{}[{}]", place, i);
        if (!k.is_array() || k.size() != 4) return fail(at, "expected [time, x, y, z]");
        for (const Json& n : k)
            if (!n.is_number()) return fail(at, "expected [time, x, y, z] numbers");
        Vec3Key key{k[0].get<float>(), {k[1].get<float>(), k[2].get<float>(), k[3].get<float>()}};
        if (key.time < 0.0f) return fail(at, "a key time cannot be negative");
        // Equal times are refused as well as falling ones: times 0, 0.5, 0.5 fail at index 2.
        // Neighbouring keys therefore have a span above zero between them.
        if (!out.empty() && key.time <= out.back().time) return fail(at, "key times must increase");
        out.push_back(key);
    }
    if (out.empty()) return fail(place, "needs at least one key");
    return true;
}

// Tracks are appended to out without clearing it, and an empty object succeeds with nothing added.
// A failure returns at once, leaving the bones already read in place.
bool Reader::bones(const Json& obj, const std::string& place, std::vector<BoneTrack>& out) {
    if (!obj.is_object()) return fail(place, "expected an object of bone paths");
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        // An empty bone path is valid; it is shown as a pair of quotes only in the error place,
        // while the track keeps the empty string.
        const std::string at = place + "." + (it.key().empty() ? "\"\"" : it.key());
        if (!it->is_object()) return fail(at, "expected an object with position/rotation/scale");
        BoneTrack track;
        track.path = it.key();
        for (auto ch = it->begin(); ch != it->end(); ++ch) {
            const std::string chAt = at + "." + ch.key();
            std::vector<Vec3Key> keys3;
            if (ch.key() != "position" && ch.key() != "rotation" && ch.key() != "scale")
                return fail(chAt, "unknown channel (position, rotation or scale)");
            if (!keys(*ch, chAt, keys3)) return false;
            if (ch.key() == "position") {
                track.position = std::move(keys3);
            } else if (ch.key() == "scale") {
                track.scale = std::move(keys3);
            } else {
                // Rotation keys arrive as three Euler angles and pass the same checks as the other
                // channels. Each is then turned into a quaternion at its own time, so the track
                // stores no angles.
                for (const Vec3Key& k : keys3)
                    track.rotation.push_back({k.time, eulerToQuat(k.value)});
            }
        }
        out.push_back(std::move(track));
    }
    return true;
}

// Members are written into out as they are read, so a failure can leave it half filled. The
// function name must be present and not empty; the three parameters keep their previous values
// when absent.
bool Reader::event(const Json& obj, const std::string& place, std::string_view functionKey,
                   AnimationEvent& out) {
    if (!obj.is_object()) return fail(place, "expected an object");
    if (!number(obj, "time", place, out.time, true)) return false;
    if (!string(obj, functionKey, place, out.function, true)) return false;
    if (out.function.empty()) return fail(place, fmt::format("'{}' is empty", functionKey));
    auto it = obj.find("int");
    if (it != obj.end()) {
        // The library keeps non-negative whole numbers as unsigned, so each kind is compared in
        // its own 64-bit type before the cast to int. 3000000000 fails the unsigned test,
        // -3000000000 the signed one, and 2.0 is refused because it is stored as a floating-point
        // number.
        if (!it->is_number_integer() ||
            (it->is_number_unsigned() && it->get<std::uint64_t>() > INT32_MAX) ||
            (!it->is_number_unsigned() &&
             (it->get<std::int64_t>() < INT32_MIN || it->get<std::int64_t>() > INT32_MAX)))
            return fail(place + ".int", "expected a whole number that fits in 32 bits");
        out.intParameter = it->get<int>();
    }
    return number(obj, "float", place, out.floatParameter) &&
           string(obj, "string", place, out.stringParameter);
}

// Whatever the call writes into the string is dropped, so the caller learns only whether there is
// text, not why it is missing.
std::optional<std::string> readTextFile(const std::string& path) {
    std::string ignored;
    return readBoundedFile(path, ignored);
}

// The slash is kept so that a file name can be appended directly; only '/' counts as a separator.
std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace engine::animjson
