// Hostile console lines: every one gets an error answer, none ends or stalls the run, none
// stores a wrapped or infinite value.
#include "engine/app/ConsoleFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Json;

using ConsoleLimitsTest = consoletest::ConsoleFixture;

std::string nested(std::size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST_F(ConsoleLimitsTest, BadLinesAreAnsweredWithAnError) {
    struct Case {
        std::string line;
        const char* error; // a part of the answer's error
    };
    const Case cases[] = {
        // A backslash at the very end of an open string escapes nothing.
        {R"(get "\)", ""},
        {R"(set Box#Gadget.text "\)", "give a reference and a JSON value"},
        {R"(expect Box#Gadget.text == "\)", ""},
        // Counts and durations are bounded, and checked before any conversion to an integer.
        {"frames 2147483648", "at most 1000000 frames"},
        {"frames 1e19", "at most 1000000 frames"},
        {"step 1e9", "at most 3600 s"},
        {"until Box#Gadget.number == 1 1e9", "the time limit is from 0 to 3600 s"},
        {"scene 1e20", "no scene has build index 1e20"},
        {"scene -3", "no scene has build index -3"},
        // Nesting deep enough to overflow the stack when printed or copied.
        {"set Box#Gadget.numbers " + nested(100'000), "give a reference and a JSON value"},
        {"expect Box#Gadget.numbers == " + nested(100'000), "expect: give"},
        {"call Box#Gadget.Add(" + nested(100'000) + ", 1)", "are not JSON values"},
        // Values a field or a setting cannot hold are refused, not wrapped or made infinite.
        {"set Box#Gadget.number 18446744073709551615", "a 32-bit integer"},
        {"set Box#Gadget.ratio 1e39", "a number within the float range"},
        {"set Box#Gadget.offset [0, 1e39, 0]", "a number"},
        {"call Box#Gadget.Add(18446744073709551615, 1)", "an integer"},
        {"prefs set quality 18446744073709551615", "does not fit in 32 bits"},
        {"prefs set volume 1e39", "outside the float range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line.substr(0, 60));
        EXPECT_NE(fails(c.line).find(c.error), std::string::npos);
    }
    EXPECT_EQ(box().number, 0);
    EXPECT_EQ(box().ratio, 0.0f);
    EXPECT_FALSE(prefs.hasKey("quality"));
    EXPECT_FALSE(prefs.hasKey("volume"));
}

TEST_F(ConsoleLimitsTest, ValuesAtTheLimitsStillWork) {
    ok("set Box#Gadget.number 2147483647");
    EXPECT_EQ(box().number, 2147483647);
    ok("set Box#Gadget.ratio 3.4e38");
    EXPECT_EQ(box().ratio, 3.4e38f);
    ok(R"(set Box#Gadget.text "a\\")"); // an escaped backslash before the closing quote
    EXPECT_EQ(box().text, "a\\");
    ok("prefs set quality 2147483647");
    EXPECT_EQ(prefs.getInt("quality"), 2147483647);
    ok("frames 3");
    ok("step 0.1");
}

TEST_F(ConsoleLimitsTest, ErrorMessagesShowValuesCutShort) {
    std::string big = "[";
    for (int i = 0; i < 5000; ++i)
        big += std::to_string(i) + ",";
    big += "0]";
    const std::string error = fails("expect Box#Gadget.numbers == " + big);
    EXPECT_LT(error.size(), 400u);
    EXPECT_NE(error.find("..."), std::string::npos);
}

} // namespace
