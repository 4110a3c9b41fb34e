// BoundedInput: reading what comes from outside the program (asset files, the settings file,
// console lines) within limits, so that bad input gets a message instead of a crash or a hang.
// A data file must be a regular file no larger than a size limit (a pipe would block the start,
// /dev/zero would fill the memory), and JSON text may not nest deeper than a depth limit (deeper
// trees overflow the stack when they are copied, printed or built into objects).
#pragma once

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any file the game writes (about 15) and shallow enough for recursive code.
inline constexpr int kMaxJsonDepth = 64;
// Far above the largest asset; a settings file is a few kilobytes.
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{64} << 20;

// The whole contents of a regular file (links are followed to one); nullopt with `error` saying
// why ("not a regular file"; the caller names the file) when it is missing, not a regular file,
// larger than `maxBytes` or unreadable.
std::optional<std::string> readBoundedFile(const std::filesystem::path& file, std::string& error,
                                           std::size_t maxBytes = kMaxDataFileBytes);

// True for a path that stays inside whatever folder it is taken under: relative, and no part of
// it is "." or ".." ("props/Lamp", never "../x" or "/etc/x"). Asset files name others this way.
bool isContainedRelativePath(std::string_view path);

// Empty when the JSON text nests `maxDepth` arrays and objects or fewer, else a message with the
// line and column of the first bracket that goes too deep. Only counts brackets outside strings;
// the parser judges the rest.
std::string jsonNestingError(std::string_view text, int maxDepth = kMaxJsonDepth);

// The JSON pointer of the first number in `json` that a float cannot hold, or nullopt; for files
// whose numbers are all floats (converting a larger one is undefined). A template over the
// nlohmann JSON types so that core needs no JSON library; the depth is that of a checked parse.
template <typename JsonType>
std::optional<std::string> numberBeyondFloatRange(const JsonType& json,
                                                  const std::string& at = {}) {
    if (json.is_number_float()) {
        const double d = json.template get<double>();
        if (!(std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max())))
            return at.empty() ? "/" : at;
    } else if (json.is_array()) {
        for (std::size_t i = 0; i < json.size(); ++i)
            if (auto bad = numberBeyondFloatRange(json[i], at + "/" + std::to_string(i)))
                return bad;
    } else if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it)
            if (auto bad = numberBeyondFloatRange(it.value(), at + "/" + it.key())) return bad;
    }
    return std::nullopt;
}

} // namespace engine
