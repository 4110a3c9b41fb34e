// DieReason: why the player fell.
#pragma once

#include "engine/core/Fields.h"

namespace game {

ENGINE_ENUM(DieReason, VORHASK, BANIERA, PIG)

} // namespace game
