// Layers: the 32 physics layers, masks built from their names and the project-wide collision
// matrix (which layer pairs collide). An object's layer is GameObject::layer() (0..31); the
// table and the matrix are shared by every world. The engine only names layer 0 ("Default"):
// the game names the others in its project settings (engine/data/ProjectSettings.h).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of layers, one bit per layer.
struct LayerMask {
    std::uint32_t bits = 0xFFFFFFFFu;

    static constexpr LayerMask all() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask none() { return {0u}; }
    static constexpr LayerMask only(int layer) {
        return {layer >= 0 && layer < 32 ? 1u << layer : 0u};
    }
    // The mask of the named layers; an unknown name is logged and left out.
    static LayerMask getMask(std::initializer_list<std::string_view> names);
    // Comma-separated names ("Default,Walls"); blanks around names are ignored.
    static LayerMask fromNames(std::string_view commaSeparated);

    bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    friend bool operator==(LayerMask, LayerMask) = default;
};

class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;

    // Layer index of a name, or -1.
    static int nameToLayer(std::string_view name);
    // Name of a layer ("" for an unnamed or out-of-range one).
    static const std::string& layerToName(int layer);
    // Names a layer (a project setting); out-of-range indices are logged and skipped.
    static void setLayerName(int layer, std::string name);

    // The collision matrix. Every pair collides until told otherwise.
    static void ignoreLayerCollision(int a, int b, bool ignore = true);
    static bool getIgnoreLayerCollision(int a, int b);
    static bool layersCollide(int a, int b) { return !getIgnoreLayerCollision(a, b); }
    // The layers that collide with `layer`.
    static LayerMask collisionMask(int layer);
    // Grows with every change of the matrix (worlds re-check the pairs they keep).
    static std::uint32_t version();
    // Every pair collides again and only layer 0 keeps a name, "Default" (before the project
    // settings are applied, and between tests).
    static void resetToDefaults();
};

} // namespace engine
