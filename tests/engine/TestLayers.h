// The layer table engine tests work with. The engine itself names only layer 0; a game names
// the rest in its project settings, and these tests stand in for one.
#pragma once

#include "engine/core/Layers.h"

namespace test_layers {

inline constexpr int kStatic = 1;
inline constexpr int kZone = 5;
inline constexpr int kCeiling = 6;
inline constexpr int kGhost = 7;
inline constexpr int kPlayer = 8;
inline constexpr int kOverlay = 12;
inline constexpr int kRagdoll = 16;

// Resets the table and names the layers above.
inline void install() {
    using engine::Layers;
    Layers::resetToDefaults();
    Layers::setLayerName(kStatic, "Static");
    Layers::setLayerName(kZone, "Zone");
    Layers::setLayerName(kCeiling, "Ceiling");
    Layers::setLayerName(kGhost, "Ghost");
    Layers::setLayerName(kPlayer, "Player");
    Layers::setLayerName(kOverlay, "Overlay");
    Layers::setLayerName(kRagdoll, "Ragdoll");
}

} // namespace test_layers
