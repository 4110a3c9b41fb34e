// Light: a directional, point or spot light. The renderer uses the brightest directional
// light and up to kMaxLocalLights point and spot lights a frame (the nearest to the camera).
#pragma once

#include "engine/core/Component.h"

#include <vector>

namespace engine {

ENGINE_ENUM(LightType, Spot, Directional, Point)
ENGINE_ENUM(LightShadows, None, Hard, Soft)

class Light : public Behaviour {
    ENGINE_COMPONENT(Light, Behaviour)
public:
    static constexpr int kMaxLocalLights = 8;

    LightType lightType = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;                    // >= 0
    float range = 10.0f;                       // metres, point and spot lights reach zero there
    float spotAngle = 30.0f;                   // degrees, full cone angle of spot lights
    LightShadows shadows = LightShadows::None; // only a directional light casts them

    static void describe(Describe<Light>& d);

    static const std::vector<Light*>& live();

protected:
    void onEnable() override;
    void onDisable() override;
};

} // namespace engine
