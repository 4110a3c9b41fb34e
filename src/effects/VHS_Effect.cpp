// The video-tape effect: the properties of each image.
#include "effects/VHS_Effect.h"

#include "engine/core/Engine.h"

#include <cmath>

namespace game {

void VHS_Effect::awake() {
    random_.setSeed(engine::random().seed() ^ 0x5648535fu);
    _VHS_Material.setTexture("_SecondaryTex",
                             engine::makeNoiseTexture(noiseSize < 8 ? 8 : noiseSize,
                                                      static_cast<std::uint32_t>(random_.seed())));
}

void VHS_Effect::onEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    _VHS_Material.setFloat("_OffsetPosY", _verticalOffset);
}

const engine::ShaderMaterial* VHS_Effect::renderImage() {
    engine::ShaderMaterial& m = _VHS_Material;
    if (_scan) {
        m.setShader(kShaderWithLines);
        m.setColor("_ScanLinesColor", _scanLinesColor);
        m.setFloat("_ScanLines", _adjustLines);
    } else {
        m.setShader(kShader);
    }
    m.setFloat("_OffsetDistortion", _OffsetDistortion);
    m.setFloat("_OffsetColor", offsetColor);
    m.setFloat("_OffsetNoiseX", random_.range(0.0f, 0.6f));
    // A slow random walk of the grain; kept within one tile of the repeating texture so that
    // hours of play lose no precision.
    const float noiseY = m.getFloat("_OffsetNoiseY") + random_.range(-0.03f, 0.03f);
    m.setFloat("_OffsetNoiseY", noiseY - std::floor(noiseY));
    m.setFloat("_Intensity", _textureIntensity);

    const float v = _verticalOffset;
    if (v == 0.0f) m.setFloat("_OffsetPosY", 0.0f);
    if (v > 0.0f) {
        m.setFloat("_OffsetPosY", v - random_.range(0.0f, v));
    } else if (v < 0.0f) {
        m.setFloat("_OffsetPosY", v + random_.range(0.0f, -v));
    } else if (random_.range(0, 150) == 1) {
        // A steady tape jumps now and then, for one image.
        m.setFloat("_OffsetPosY", random_.range(-0.5f, 0.5f));
    }
    // A change of the material's colour offset made elsewhere carries over.
    offsetColor = m.getFloat("_OffsetColor");
    return &m;
}

void VHS_Effect::describe(engine::Describe<VHS_Effect>& d) {
    d.doc("the video-tape look on its camera's picture");
    d.field(ENGINE_MEMBER(_textureIntensity)).range(0, 1).doc("how strongly the grain shows");
    d.field(ENGINE_MEMBER(_verticalOffset))
        .range(-1, 1)
        .doc("vertical jitter (share of the height); 0: steady but for rare jumps");
    d.field(ENGINE_MEMBER(offsetColor)).range(0, 0.1).doc("split of the red and blue channels");
    d.field(ENGINE_MEMBER(_OffsetDistortion))
        .range(0, std::nullopt)
        .doc("frequency of the horizontal wobble");
    d.field(ENGINE_MEMBER(_scan)).doc("with tinted scan lines");
    d.field(ENGINE_MEMBER(_adjustLines)).unit("px").range(1, 64).doc("pixels per line pair");
    d.field(ENGINE_MEMBER(_scanLinesColor)).doc("the scan lines' colour; alpha is their strength");
    d.field(ENGINE_MEMBER(noiseSize)).unit("px").range(8, 1024).doc("side of the grain texture");
}

} // namespace game
