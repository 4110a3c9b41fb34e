// A console over an empty scene holding one "Box" with the data fixtures' Gadget, with its own
// settings store: the fixture of the console's tests.
#pragma once

#include "engine/data/DataFixtures.h"

#include "engine/app/Console.h"
#include "engine/app/ConsoleAsserts.h"
#include "engine/data/Prefs.h"

#include <gtest/gtest.h>

#include <string>

namespace consoletest {

class ConsoleFixture : public ::testing::Test {
protected:
    ConsoleFixture() {
        fixtures::registerTypes(engine);
        engine::Prefs::install(&prefs);
        ok("scene empty");
        ok("spawn Box Gadget");
    }
    ~ConsoleFixture() override { engine::Prefs::install(nullptr); }

    engine::Json ok(const std::string& line) { return consoletest::ok(console, line); }
    std::string fails(const std::string& line) { return consoletest::fails(console, line); }
    fixtures::Gadget& box() {
        return *engine.scenes().find("Box")->getComponent<fixtures::Gadget>();
    }

    engine::Engine engine{1};
    engine::LogCapture log{true};
    engine::Prefs prefs;
    engine::Console console{engine, 0.05};
};

} // namespace consoletest
