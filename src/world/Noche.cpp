// The night's ambient light and fog colour, taken over while the component is enabled.
#include "world/Noche.h"

#include "engine/render/RenderSettings.h"

namespace game {

// Swaps the global ambient light and fog colour for its own pair on enable and restores the
// earlier pair on disable, with before_ both holding that pair and marking that a swap is in
// force.
void Noche::describe(engine::Describe<Noche>& d) {
    d.doc("the night look of the scene: ambient light and fog colour while enabled");
    d.field(ENGINE_MEMBER(ambientLight)).doc("light that reaches every surface at night");
    d.field(ENGINE_MEMBER(fogColor)).doc("what distant things fade into when the fog is on");
}

void Noche::onEnable() {
    engine::RenderSettings& render = engine::renderSettings();
    // Saved only when nothing is held yet; a repeated enable would otherwise store the night
    // colours as the look to bring back.
    if (!before_) before_ = Look{render.ambientLight, render.fogColor};
    render.ambientLight = ambientLight;
    render.fogColor = fogColor;
}

void Noche::onDisable() {
    if (!before_) return;
    engine::RenderSettings& render = engine::renderSettings();
    render.ambientLight = before_->ambient;
    render.fogColor = before_->fog;
    before_.reset();
}

} // namespace game
