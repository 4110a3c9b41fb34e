// How many locks stand between the player and the way out, per difficulty: the number the menu
// shows and the number the final door needs. One table for both, so they never disagree.
#pragma once

namespace game {

struct LockCounts {
    int shownInMenu = -1;  // "door_locks" in the menu
    int neededAtDoor = -1; // locks the final door requires
};

// For difficulty 0..4 (EstadoJuego::Dificultad); -1 for both outside that range. The extreme
// difficulty always counts the extra locks.
LockCounts GetLockCounts(int dificultad, bool bloqueosAdicionales);

} // namespace game
