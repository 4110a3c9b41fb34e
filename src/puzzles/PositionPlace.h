// PositionPlace: the named places of the farm the characters wander between. The numbers are
// stored in the scene's markers and must not change. The bathroom is BANIO (no tilde in C++
// names), as in the item locations.
#pragma once

#include "engine/core/Fields.h"

namespace game {

ENGINE_ENUM(PositionPlace, COCINA = 0, SALA = 1, INTERROGATORIO = 2, SOTANO = 3, GARAJE = 4,
            DESPENSA = 5, BANIO = 6, DORMITORIO = 7, DORMITORIO2 = 8, PASILLO_SUPERIOR = 9,
            HABITACION_ESPOSAS = 10, HABITACION_LAVADORA = 11, EXTERIOR = 12, GUARDILLA = 13,
            GRANERO = 14, BUNKER = 15, LABORATORIO = 16, TALLER = 17)

// The places the characters reach only once the player has opened the way to them.
constexpr bool isGatedPlace(PositionPlace p) {
    return p == PositionPlace::EXTERIOR || p == PositionPlace::GRANERO ||
           p == PositionPlace::BUNKER || p == PositionPlace::LABORATORIO;
}

} // namespace game
