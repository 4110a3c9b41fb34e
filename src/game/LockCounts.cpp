// The lock-count table.
#include "game/LockCounts.h"

namespace game {

LockCounts GetLockCounts(int dificultad, bool bloqueosAdicionales) {
    // Without extra locks; each difficulty but the extreme one adds one with them.
    static constexpr LockCounts base[] = {
        {5, 3}, // Fantasma
        {3, 1}, // Facil
        {4, 2}, // Normal
        {5, 3}, // Dificil
        {6, 4}, // Extrema (always with its extra locks)
    };
    if (dificultad < 0 || dificultad > 4) return {};
    LockCounts counts = base[dificultad];
    if (bloqueosAdicionales && dificultad != 4) {
        ++counts.shownInMenu;
        ++counts.neededAtDoor;
    }
    return counts;
}

} // namespace game
