// The JSON utility for plain records: the compact text the hint state is stored as, and
// tolerant reading of older or foreign texts.
#include "engine/data/JsonUtility.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace {

// Records of the same shape as the stored hint state.
struct Placement {
    int id = 0;
    bool unlocked = false;
    using Self = Placement;
    // The order of the field calls is the order of the members in the written text: id comes
    // before unlocked here and in storedExample. Swapping the calls would change the stored text.
    static void describe(engine::Describe<Placement>& d) {
        d.field(ENGINE_MEMBER(id));
        d.field(ENGINE_MEMBER(unlocked));
    }
};
struct Item {
    int id = 0;
    std::vector<Placement> locations;
    using Self = Item;
    static void describe(engine::Describe<Item>& d) {
        d.field(ENGINE_MEMBER(id));
        d.field(ENGINE_MEMBER(locations));
    }
};
struct Puzzle {
    int id = 0;
    bool unlocked = false;
    using Self = Puzzle;
    static void describe(engine::Describe<Puzzle>& d) {
        d.field(ENGINE_MEMBER(id));
        d.field(ENGINE_MEMBER(unlocked));
    }
};
struct Hints {
    std::vector<Puzzle> puzzles;
    std::vector<Item> items;
    using Self = Hints;
    static void describe(engine::Describe<Hints>& d) {
        d.field(ENGINE_MEMBER(puzzles));
        d.field(ENGINE_MEMBER(items));
    }
};

struct Tuning {
    // The defaults are all non-zero, so a field that kept its default can be told from one that
    // was reset to zero.
    float speed = 2.5f;
    std::string label = "default";
    glm::vec3 offset{1.0f, 2.0f, 3.0f};
    using Self = Tuning;
    static void describe(engine::Describe<Tuning>& d) {
        d.field(ENGINE_MEMBER(speed));
        d.field(ENGINE_MEMBER(label));
        d.field(ENGINE_MEMBER(offset));
    }
};

// Serves both as the expected output of writing and as the input of reading. It has no spaces, and
// the members stand in the order of the describe calls, so renaming or reordering a field breaks
// both tests.
const char* const storedExample =
    R"({"puzzles":[{"id":0,"unlocked":false},{"id":1,"unlocked":true}],"items":[{"id":5,"locations":[{"id":2,"unlocked":false},{"id":11,"unlocked":true}]}]})";

TEST(JsonUtility, WritesTheStoredHintTextByteForByte) {
    Hints hints;
    hints.puzzles = {{0, false}, {1, true}};
    hints.items = {{5, {{2, false}, {11, true}}}};
    EXPECT_EQ(engine::JsonUtility::toJson(hints), storedExample);
}

TEST(JsonUtility, ReadsTheStoredTextBackIntoEqualRecords) {
    Hints hints = engine::JsonUtility::fromJson<Hints>(storedExample);
    // The sizes are asserted before the elements are indexed, because an EXPECT would go on and
    // read past the end of a short vector.
    ASSERT_EQ(hints.puzzles.size(), 2u);
    EXPECT_TRUE(hints.puzzles[1].unlocked);
    ASSERT_EQ(hints.items.size(), 1u);
    EXPECT_EQ(hints.items[0].id, 5);
    ASSERT_EQ(hints.items[0].locations.size(), 2u);
    EXPECT_EQ(hints.items[0].locations[1].id, 11);
    EXPECT_TRUE(hints.items[0].locations[1].unlocked);
    // Writing the records again also covers the values not checked one by one, such as the first
    // puzzle and location 2.
    EXPECT_EQ(engine::JsonUtility::toJson(hints), storedExample);
}

TEST(JsonUtility, FloatsAreWrittenInTheirShortestForm) {
    Tuning t;
    // 0.1f widened to double is about 0.10000000149, so the text must be the shortest one that
    // names the float. Whole numbers still keep a fraction: 1.0f is written as 1.0, not 1.
    t.speed = 0.1f;
    EXPECT_EQ(engine::JsonUtility::toJson(t),
              R"({"speed":0.1,"label":"default","offset":[1.0,2.0,3.0]})");
}

TEST(JsonUtility, ReadingIsTolerant) {
    struct Case {
        const char* text;
        float speed;
        std::string label;
        float offsetZ;
    };
    const Case cases[] = {
        {R"({})", 2.5f, "default", 3.0f},                              // all missing: defaults
        {R"({"label":"x","extra":[1,2],"speed":4})", 4.0f, "x", 3.0f}, // unknown skipped, any order
        {R"({"speed":"fast","label":7})", 2.5f, "default", 3.0f},      // wrong kinds keep defaults
        {R"({"offset":[0,0]})", 2.5f, "default", 3.0f}, // short vector kept as it was
        {R"({"offset":[0,0,9]})", 2.5f, "default", 9.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Tuning t = engine::JsonUtility::fromJson<Tuning>(c.text);
        EXPECT_EQ(t.speed, c.speed);
        EXPECT_EQ(t.label, c.label);
        // For the text [0,0] z must still be 3, while [0,0,9] must give 9.
        EXPECT_EQ(t.offset.z, c.offsetZ);
    }
}

TEST(JsonUtility, TextThatIsNotAnObjectLeavesTheRecordUntouched) {
    engine::LogCapture log(true);
    for (const char* text : {"", "[1,2]", "{\"speed\":", "null"}) {
        SCOPED_TRACE(text);
        Tuning t;
        // 9 differs from the default of 2.5, so a record that was reset to its defaults would be
        // noticed as well as one that was partly filled.
        t.speed = 9.0f;
        EXPECT_FALSE(engine::JsonUtility::fromJsonOverwrite(text, t));
        EXPECT_EQ(t.speed, 9.0f);
    }
    // One message for each of the four texts: the empty one and the one cut off after "speed":
    // count as "not an object" just like the array and null.
    EXPECT_EQ(log.count("not an object"), 4);
}

} // namespace
