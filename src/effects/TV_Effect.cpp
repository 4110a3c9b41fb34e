// The television effect.
#include "effects/TV_Effect.h"

namespace game {

// Copies both settings into the material on each call, so a changed field shows in the next image;
// the returned pointer is to the effect's own member and lasts no longer than the component.
const engine::ShaderMaterial* TV_Effect::renderImage() {
    _TV_Material.setShader(kShader);
    _TV_Material.setFloat("hardScan", _hardScan);
    _TV_Material.setFloat("resScale", _resolution);
    return &_TV_Material;
}

void TV_Effect::describe(engine::Describe<TV_Effect>& d) {
    d.doc("the television look on its camera's picture");
    d.field(ENGINE_MEMBER(_hardScan))
        .range(-32, 0)
        .doc("scan-line sharpness: -8 soft to -16 hard, 0 none");
    d.field(ENGINE_MEMBER(_resolution)).range(1, 64).doc("divisor of the screen's resolution");
}

} // namespace game
