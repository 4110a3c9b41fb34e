// Reading helpers shared by the animation loaders (clips, controllers, timelines); not part of
// the module's public interface. Each loader reports the first problem with the file and the
// place inside it, and loads nothing from a file that has one.
#pragma once

#include "engine/anim/AnimationClip.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace engine::animjson {

using Json = nlohmann::json;

class Reader {
public:
    explicit Reader(std::string_view where) : where_(where) {}
    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    const std::string& where() const { return where_; }
    // Records the first failure only; returns false so callers can `return r.fail(...)`.
    bool fail(std::string_view place, std::string_view message);

    std::optional<Json> parse(std::string_view text);
    // Optional members keep `out` when absent; a present member of the wrong kind fails.
    bool number(const Json& obj, std::string_view key, const std::string& place, float& out,
                bool required = false);
    bool boolean(const Json& obj, std::string_view key, const std::string& place, bool& out);
    bool string(const Json& obj, std::string_view key, const std::string& place, std::string& out,
                bool required = false);
    // [time, x, y, z] keys in ascending time order.
    bool keys(const Json& list, const std::string& place, std::vector<Vec3Key>& out);
    bool bones(const Json& obj, const std::string& place, std::vector<BoneTrack>& out);
    // An event-like record: time, function name (under `functionKey`) and an optional int /
    // float / string parameter.
    bool event(const Json& obj, const std::string& place, std::string_view functionKey,
               AnimationEvent& out);

private:
    std::string where_;
    std::string error_;
};

std::optional<std::string> readTextFile(const std::string& path);
// The folder part of a path ("a/b/c.json" -> "a/b/"), empty for a bare name.
std::string folderOf(const std::string& path);

} // namespace engine::animjson
