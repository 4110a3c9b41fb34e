// Icons: the game's action and interface symbols, drawn by code into one atlas of white
// shapes (alpha is coverage) that images tint with their colour.
#pragma once

#include "engine/core/Bitmap.h"
#include "engine/core/Fields.h"

#include <glm/vec2.hpp>

namespace engine {

ENGINE_ENUM(Icon, None, Take, TakeGlove, Break, Cut, Shoot, Hand, Drop, Crouch, Stand, Hide, Pause,
            Hint, Camera, Video, Check, ArrowLeft, ArrowRight, ArrowUp, ArrowDown, Close)

inline constexpr int kIconCell = 64; // pixels a side in the atlas
inline constexpr int kIconColumns = 8;

// The atlas of every icon (built once).
const Bitmap& iconAtlas();
// Where an icon is in the atlas (uv, v down); None gives an empty cell.
void iconUv(Icon icon, glm::vec2& uvMin, glm::vec2& uvMax);
// Whether the point (-1..1, y up) is inside the icon's shape: what the atlas is drawn from.
bool iconCovers(Icon icon, glm::vec2 p);

} // namespace engine
