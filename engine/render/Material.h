// Material: how a surface looks: a base colour, an optional procedural pattern (wood planks,
// brick, grass, metal, plaster, checker) roughened with noise, and an emission colour.
// Patterns are mapped in world space (so merged static meshes keep their look). Models' materials
// also carry a texture, mapped by the mesh's own coordinates and drawn with crisp filtering.
#pragma once

#include "engine/core/Bitmap.h"
#include "engine/core/Color.h"
#include "engine/core/Describe.h"

#include <cstdint>
#include <memory>

namespace engine {

ENGINE_ENUM(TexturePattern, None, WoodPlanks, Brick, Grass, Metal, Plaster, Checker)

struct Material {
    Color color = Color::white(); // multiplies the pattern
    TexturePattern pattern = TexturePattern::None;
    float patternScale = 1.0f;       // pattern repeats per metre, > 0
    float noise = 0.15f;             // 0..1: how much grain the pattern has
    float smoothness = 0.2f;         // 0..1: specular highlight strength
    Color emission = Color::black(); // added after lighting (a lamp's glow)
    bool unlit = false;              // colour as is, no lights, no fog
    // A model's texture (set by code, not a field); multiplies the colour by the mesh's
    // texture coordinates. Null: none.
    std::shared_ptr<const Bitmap> texture = nullptr;

    using Self = Material;
    static void describe(Describe<Material>& d) {
        d.field(ENGINE_MEMBER(color)).doc("base colour; multiplies the pattern");
        d.field(ENGINE_MEMBER(pattern)).doc("procedural surface drawn in world space");
        d.field(ENGINE_MEMBER(patternScale))
            .unit("1/m")
            .range(0, std::nullopt)
            .doc("pattern repeats per metre");
        d.field(ENGINE_MEMBER(noise)).range(0, 1).doc("how much grain roughens the pattern");
        d.field(ENGINE_MEMBER(smoothness)).range(0, 1).doc("strength of the specular highlight");
        d.field(ENGINE_MEMBER(emission)).doc("glow added after lighting");
        d.field(ENGINE_MEMBER(unlit)).doc("shown as is: no lights, no fog");
    }
    friend bool operator==(const Material&, const Material&) = default;
};

// A square tileable texture of the pattern (size pixels a side, >= 8); the same seed gives the
// same picture. None gives plain white.
Bitmap makePatternTexture(TexturePattern pattern, int size = 256, std::uint32_t seed = 1);

// Smooth value noise in [0, 1] that tiles every `period` units (>= 1).
float tileableNoise(float x, float y, int period, std::uint32_t seed);

} // namespace engine
