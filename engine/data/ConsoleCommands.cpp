// The console's command table and the text helpers of command handlers.
#include "engine/data/ConsoleCommands.h"

#include "engine/core/BoundedInput.h"
#include "engine/core/Log.h"

#include <cctype>
#include <cmath>
#include <limits>

namespace engine {

// A success carries "value" even when it is null, and a failure carries "error" instead, so a
// reader can tell them apart by "ok" alone.
std::string ConsoleReply::line() const {
    Json out = Json::object();
    out["ok"] = ok;
    if (ok)
        out["value"] = value;
    else
        out["error"] = error;
    return dumpJson(out);
}

ConsoleReply okReply(Json value) {
    ConsoleReply r;
    r.value = std::move(value);
    return r;
}

ConsoleReply errorReply(std::string message) {
    ConsoleReply r;
    r.ok = false;
    r.error = std::move(message);
    return r;
}

void ConsoleCommands::add(std::string name, std::string usage, Handler run) {
    if (find(name)) {
        Log::error("two console commands are named '{}'; the first is kept", name);
        return;
    }
    commands_.push_back({std::move(name), std::move(usage), std::move(run)});
}

// The pointer leads into the commands_ vector, so a later add may reallocate the storage and leave
// it dangling.
const ConsoleCommands::Command* ConsoleCommands::find(std::string_view name) const {
    for (const Command& c : commands_)
        if (c.name == name) return &c;
    return nullptr;
}

namespace console {

// The casts to unsigned char matter: isspace is undefined for a negative char, which bytes beyond
// ASCII can be.
std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// Takes the token off the front of s and leaves the trimmed rest there, so repeated calls walk the
// arguments. From "[1, 2] foo" it returns "[1, 2]" and leaves "foo"; an empty token means nothing
// was left.
std::string_view nextToken(std::string_view& s) {
    s = trim(s);
    // The bracket kinds share one count and are not matched with each other. An unclosed bracket
    // or string makes the token run to the end, and a stray closing one takes the count below
    // zero, where spaces still split.
    int depth = 0;
    bool inString = false;
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        const char c = s[i];
        if (inString) {
            // A backslash escapes the next character; one at the very end escapes nothing.
            if (c == '\\' && i + 1 < s.size())
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '(' || c == '[' || c == '{')
            ++depth;
        else if (c == ')' || c == ']' || c == '}')
            --depth;
        else if (depth <= 0 && std::isspace(static_cast<unsigned char>(c)))
            break;
    }
    std::string_view token = s.substr(0, i);
    s = trim(s.substr(i));
    return token;
}

std::optional<Json> parseJson(std::string_view text) {
    text = trim(text);
    // Nesting is checked before the parser sees the text, so input that fails the check never
    // reaches Json::parse.
    if (!jsonNestingError(text).empty()) return std::nullopt;
    // The false turns exceptions off; bad syntax comes back as a discarded value instead.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

std::optional<glm::vec3> parseVec3(std::string_view text) {
    std::optional<Json> j = parseJson(text);
    if (!j || !j->is_array() || j->size() != 3) return std::nullopt;
    // Each number is range-checked as a double before any becomes a float: 1e39 is refused because
    // a float ends near 3.4e38.
    for (const Json& n : *j)
        if (!n.is_number() || !(std::fabs(n.get<double>()) <= std::numeric_limits<float>::max()))
            return std::nullopt;
    return glm::vec3((*j)[0].get<float>(), (*j)[1].get<float>(), (*j)[2].get<float>());
}

std::optional<double> parseNumber(std::string_view text) {
    std::optional<Json> j = parseJson(text);
    if (!j || !j->is_number()) return std::nullopt;
    return j->get<double>();
}

std::optional<float> parseFloat(std::string_view text) {
    std::optional<double> n = parseNumber(text);
    // Written as a negated "<=" so that a NaN, for which every comparison is false, is refused
    // too.
    if (!n || !(std::fabs(*n) <= std::numeric_limits<float>::max())) return std::nullopt;
    return static_cast<float>(*n);
}

Json vec3Json(const glm::vec3& v) {
    return Json::array({v.x, v.y, v.z});
}

} // namespace console

} // namespace engine
