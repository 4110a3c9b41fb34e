// The lock-count table shared by the menu and the final door.
#include "game/LockCounts.h"

#include <gtest/gtest.h>

namespace {

struct LockCase {
    int dificultad;
    bool extra;
    int shown;
    int needed;
};

TEST(LockCounts, TableByDifficultyAndExtraLocks) {
    const LockCase cases[] = {
        {0, false, 5, 3},    {0, true, 6, 4},   {1, false, 3, 1}, {1, true, 4, 2},
        {2, false, 4, 2},    {2, true, 5, 3},   {3, false, 5, 3}, {3, true, 6, 4},
        {4, false, 6, 4},    {4, true, 6, 4}, // the extreme difficulty always has its extra locks
        {-1, false, -1, -1}, {5, true, -1, -1},
    };
    for (const LockCase& c : cases) {
        const game::LockCounts counts = game::GetLockCounts(c.dificultad, c.extra);
        EXPECT_EQ(counts.shownInMenu, c.shown)
            << "difficulty " << c.dificultad << " extra " << c.extra;
        EXPECT_EQ(counts.neededAtDoor, c.needed)
            << "difficulty " << c.dificultad << " extra " << c.extra;
    }
}

} // namespace
