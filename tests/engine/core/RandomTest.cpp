// The seeded generator: same seed, same numbers; the ranges' ends.
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Compares generators with equal and different seeds draw by draw, then samples the ranges often
// enough to meet every integer.
TEST(Random, SameSeedGivesTheSameSequence) {
    engine::Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        const float x = a.value();
        EXPECT_EQ(x, b.value());
        // One differing draw is enough, as two seeds may agree now and then.
        differs = differs || x != c.value();
    }
    EXPECT_TRUE(differs);
}

TEST(Random, IntegerRangesExcludeTheMaximumAndFloatRangesIncludeBothEnds) {
    engine::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
        const float f = r.range(1.5f, 2.5f);
        EXPECT_GE(f, 1.5f);
        EXPECT_LE(f, 2.5f);
    }
    EXPECT_EQ(seen.size(), 5u); // every value of [-2, 3) comes up
    // An empty or reversed range gives back its first argument: 4 for (4, 4), 5 for (5, 1).
    EXPECT_EQ(r.range(4, 4), 4);
    EXPECT_EQ(r.range(5, 1), 5);
    EXPECT_EQ(r.range(2.0f, 2.0f), 2.0f);
}

} // namespace
