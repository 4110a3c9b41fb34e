// RenderSettings: scene-wide look (ambient light, linear fog) that scenes and game code switch
// at run time; QualitySettings: the quality levels (an index, as the game settings store it)
// that switch shadows, resolution scale and post effects.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Fields.h"

#include <string>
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
        d.field(ENGINE_MEMBER(ambientLight));
        d.field(ENGINE_MEMBER(fog));
        d.field(ENGINE_MEMBER(fogColor));
        d.field(ENGINE_MEMBER(fogStartDistance));
        d.field(ENGINE_MEMBER(fogEndDistance));
    }
    // The fog factor at a distance: 0 clear, 1 fully the fog colour (0 when fog is off).
    float fogAmount(float distance) const;
};

// The settings of the running game (one set per process).
RenderSettings& renderSettings();

struct QualityLevel {
    std::string name;
    bool shadows = false;
    float resolutionScale = 1.0f; // 0.25..1 of the window's pixels
    bool effects = true;          // post effects of cameras
    int meshDetail = 1;           // segment multiplier of round shapes
};

class QualitySettings {
public:
    static const std::vector<QualityLevel>& levels(); // Low, Medium, High
    static int level();
    // Clamped to the levels that exist.
    static void setLevel(int index);
    static const QualityLevel& current();
};

} // namespace engine
