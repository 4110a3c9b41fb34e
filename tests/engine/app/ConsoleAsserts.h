// Running console lines in tests: a line that must succeed (its value) or fail (its error).
#pragma once

#include "engine/app/Console.h"

#include <gtest/gtest.h>

#include <string>

namespace consoletest {

inline engine::Json ok(engine::Console& console, const std::string& line) {
    std::optional<engine::ConsoleReply> r = console.execute(line);
    EXPECT_TRUE(r && r->ok) << line << " -> " << (r ? r->line() : "no answer");
    return r ? r->value : engine::Json();
}

inline std::string fails(engine::Console& console, const std::string& line) {
    std::optional<engine::ConsoleReply> r = console.execute(line);
    EXPECT_TRUE(r && !r->ok) << line << " -> " << (r ? r->line() : "no answer");
    return r ? r->error : std::string();
}

} // namespace consoletest
