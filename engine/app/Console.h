// Console: the text protocol that drives a headless run, from a script file or standard input.
// One command per line; every command answers one JSON line, {"ok":true,"value":...} or
// {"ok":false,"error":"..."}. The commands and the reference syntax are in docs/CONSOLE.md.
#pragma once

#include "engine/app/ConsoleInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/ConsoleCommands.h"

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Console {
public:
    // `frameSeconds` is the fixed frame time that `step`, `frames` and `until` run; `controls`
    // tells the `input` commands where the game's on-screen controls are.
    Console(Engine& engine, double frameSeconds, ConsoleControls controls = {});
    ~Console();

    // Runs one line; nullopt for an empty line or a comment.
    std::optional<ConsoleReply> execute(std::string_view line);
    bool quitRequested() const { return quit_; }

    // Runs a script: one answer line per command on `out`; stops at the first failing command
    // (its file and line number go to standard error) and at `quit`. Returns the exit code:
    // 0 when every command succeeded, 1 at a failed command, 2 when the file cannot be read.
    int runScript(const std::string& file, std::ostream& out);
    // Reads commands until `quit` or the end of input. Returns 0.
    int runInteractive(std::istream& in, std::ostream& out);

private:
    ConsoleReply run(std::string_view command, std::string_view args);
    ConsoleReply scene(std::string_view args);
    ConsoleReply spawn(std::string_view args);
    ConsoleReply step(std::string_view args, bool frames);
    ConsoleReply get(std::string_view args, bool callOnly);
    ConsoleReply set(std::string_view args);
    ConsoleReply expect(std::string_view args, bool until);
    ConsoleReply find(std::string_view args);
    ConsoleReply dump(std::string_view args);
    ConsoleReply describe(std::string_view args);
    ConsoleReply hash(std::string_view args);
    ConsoleReply prefs(std::string_view args);
    ConsoleReply log();
    ConsoleReply time();
    ConsoleReply help() const;
    ConsoleReply input(std::string_view args); // ConsoleInput.cpp

    Engine& engine_;
    double frameSeconds_;
    LogCapture capture_;
    bool quit_ = false;
    ConsoleCommands commands_; // its own, the modules' and those registered with the engine
    ConsoleControls controls_;
    std::unique_ptr<ConsoleInput> input_; // made by the first `input` command
};

} // namespace engine
