// ConsoleCommands: the table of the headless console's commands. The console registers its own
// (scene, step, get, set, ...); engine modules and the game register theirs (raycast, nav, ...)
// with a usage line, so that `help` lists every command and a new one needs no change to the
// console. Also the small text helpers that command handlers share.
#pragma once

#include "engine/core/Engine.h"
#include "engine/data/FieldJson.h"

#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ConsoleReply {
    bool ok = true;
    Json value;        // the result when ok (null when the command has none)
    std::string error; // what failed when not ok
    // The answer line, without the newline.
    std::string line() const;
};

ConsoleReply okReply(Json value = nullptr);
ConsoleReply errorReply(std::string message);

class ConsoleCommands : public EngineSystem {
public:
    using Handler = std::function<ConsoleReply(std::string_view args)>;
    struct Command {
        std::string name;
        std::string usage; // "raycast <origin [x,y,z]> <direction [x,y,z]> <max-distance> ..."
        Handler run;
    };

    // Adds a command; a name that is already taken keeps its first command (logged).
    void add(std::string name, std::string usage, Handler run);
    const Command* find(std::string_view name) const;
    // In the order of registration.
    const std::vector<Command>& all() const { return commands_; }

private:
    std::vector<Command> commands_;
};

// The commands registered with the engine itself (by the game, or by code that has no console
// at hand); every console of that engine offers them after its own and the modules'.
inline ConsoleCommands& registeredConsoleCommands(Engine& engine) {
    return engine.ownedSystem<ConsoleCommands>();
}

namespace console {

std::string_view trim(std::string_view s);
// The next token, ending at white space outside brackets, parentheses and strings.
std::string_view nextToken(std::string_view& s);
std::optional<Json> parseJson(std::string_view text);
// A JSON array of three numbers as a vector.
std::optional<glm::vec3> parseVec3(std::string_view text);
std::optional<double> parseNumber(std::string_view text);
// A number a float can hold (a larger one would convert to infinity, or not at all).
std::optional<float> parseFloat(std::string_view text);
Json vec3Json(const glm::vec3& v);

} // namespace console

} // namespace engine
