// RenderSettings: scene-wide look (ambient light, linear fog) that scenes and game code switch
// at run time; QualitySettings: the quality levels (an index, as the game settings store it)
// that switch shadows, per-pixel lighting, the 3D view's resolution scale and post effects.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Describe.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct RenderSettings {
    Color ambientLight{0.25f, 0.25f, 0.28f, 1.0f};
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f; // metres from the camera where fog begins
    float fogEndDistance = 300.0f; // metres where everything is the fog colour

    using Self = RenderSettings;
    static void describe(Describe<RenderSettings>& d) {
        d.field(ENGINE_MEMBER(ambientLight)).doc("light that reaches every surface");
        d.field(ENGINE_MEMBER(fog)).doc("linear fog on");
        d.field(ENGINE_MEMBER(fogColor)).doc("what distant things fade into");
        d.field(ENGINE_MEMBER(fogStartDistance))
            .unit("m")
            .range(0, std::nullopt)
            .doc("distance from the camera where fog begins");
        d.field(ENGINE_MEMBER(fogEndDistance))
            .unit("m")
            .range(0, std::nullopt)
            .doc("distance where everything is the fog colour");
    }
    // The fog factor at a distance: 0 clear, 1 fully the fog colour (0 when fog is off).
    float fogAmount(float distance) const;
};

// The settings of the running game (one set per process).
RenderSettings& renderSettings();

// The picture's brightness as the player set it, 0.25..4 (1: unchanged): the last pass raises
// each colour to the power 1 / brightness, lifting the dark parts first. The interface, drawn
// after it, keeps its colours.
float displayBrightness();
void setDisplayBrightness(float brightness);
// The colour the last pass makes of `value` (0..1).
float brightened(float value, float brightness);

struct QualityLevel {
    std::string name;
    bool shadows = false;
    float resolutionScale = 1.0f; // 0.25..1 of the window's pixels the 3D view is drawn at
    bool nearestUpscale = false;  // blocky pixels when scaled up (else smoothed)
    bool perPixelLighting = true; // else lit per vertex: far cheaper on software GL
    bool depthPrepass = true;     // pays only when shading a pixel costs much
    bool effects = true;          // post effects of cameras
    int meshDetail = 1;           // segment multiplier of round shapes
    bool smoothPatterns = true;   // else the nearest texel of one size of a pattern per pixel
};

class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels(); // Low, Medium, High
    static int level();
    // Clamped to the levels that exist.
    static void setLevel(int index);
    static const QualityLevel& current();
    // The level to start with on a machine whose GL renderer has this name: software
    // rasterisers start at the lowest, real graphics hardware at the highest.
    static int suggestedLevel(std::string_view glRenderer);
};

} // namespace engine
