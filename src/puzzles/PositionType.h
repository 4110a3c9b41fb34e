// PositionType: what a place is for. Corridors answer the common-zone queries, rooms the room
// queries; ACTION places are reached only once open (gated) or as start places.
#pragma once

#include "engine/core/Fields.h"

namespace game {

ENGINE_ENUM(PositionType, COMUN = 0, LOOK_ROOM = 1, ACTION = 2)

} // namespace game
