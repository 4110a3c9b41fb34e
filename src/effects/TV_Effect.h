// TV_Effect: the television look on a camera's picture: a reduced resolution with scan lines
// and a curved, dimmed border. One full-screen pass, so that it runs at every quality level.
#pragma once

#include "engine/render/PostEffect.h"

namespace game {

class TV_Effect : public engine::ImageEffect {
    ENGINE_COMPONENT(TV_Effect, engine::ImageEffect)
public:
    static constexpr const char* kShader = "Hidden/TV";

    float _hardScan = -8.0f;  // scan-line sharpness (-8 soft .. -16 hard; 0: none)
    float _resolution = 3.0f; // divisor of the screen's resolution

    engine::ShaderMaterial& material() { return _TV_Material; }
    const engine::ShaderMaterial* renderImage() override;
    bool keepsAtLowQuality() const override { return true; }

    static void describe(engine::Describe<TV_Effect>& d);

private:
    engine::ShaderMaterial _TV_Material;
};

} // namespace game
