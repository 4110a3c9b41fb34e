// VHS_Effect: the video-tape look on a camera's picture: colour channels pulled apart, grain,
// a wavy distortion and a vertical jitter, optionally with tinted scan lines. One full-screen
// pass, so that it runs at every quality level.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Random.h"
#include "engine/render/PostEffect.h"

namespace game {

class VHS_Effect : public engine::ImageEffect {
    ENGINE_COMPONENT(VHS_Effect, engine::ImageEffect)
public:
    static constexpr const char* kShader = "Hidden/VHS";
    static constexpr const char* kShaderWithLines = "Hidden/VHSwithLines";

    float _textureIntensity = 0.713f;
    float _verticalOffset = 0.076f;
    float offsetColor = 0.0108f;
    float _OffsetDistortion = 1210.0f;
    bool _scan = false;
    float _adjustLines = 2.0f;
    engine::Color _scanLinesColor{0.0f, 0.0f, 0.0f, 0.35f};
    int noiseSize = 128; // pixels of the grain texture's side

    // The material the picture is drawn through (the shader and its properties).
    engine::ShaderMaterial& material() { return _VHS_Material; }
    // Sets the material's properties for the next image and hands it to the renderer.
    const engine::ShaderMaterial* renderImage() override;
    bool keepsAtLowQuality() const override { return true; }

    static void describe(engine::Describe<VHS_Effect>& d);

protected:
    void awake() override;
    void onEnable() override;

private:
    engine::ShaderMaterial _VHS_Material;
    // Its own generator: the picture's jitter must not shift the game's draws, which would
    // make a windowed run differ from a headless one.
    engine::Random random_;
    bool enabledOnce_ = false;
};

} // namespace game
