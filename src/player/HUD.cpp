// HUD: a marker icon's fades and place.
#include "player/HUD.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {

// Fades a marker by moving visibilidad a little each frame towards the state that Show or Hide
// asked for. apply multiplies it by opacidad and writes the result to the canvas group, so the two
// fades never overwrite each other. References left empty are taken from the marker's own object
// at creation.
void HUD::awake() {
    if (!Transform)
        Transform = engine::Ref<engine::RectTransform>(getComponent<engine::RectTransform>());
    if (!group) group = engine::Ref<engine::CanvasGroup>(getComponent<engine::CanvasGroup>());
    if (!icon) icon = engine::Ref<engine::Image>(getComponent<engine::Image>());
    apply();
}

void HUD::SetOpacity(float opacity) {
    opacidad = std::clamp(opacity, 0.0f, 1.0f);
    apply();
}

void HUD::Show() {
    mostrado = true;
    // Needed because update switches the object off at the end of a fade-out.
    if (!gameObject().activeSelf()) gameObject().setActive(true);
}

// Only sets the goal; the object stays active until update has finished the fade.
void HUD::Hide() {
    mostrado = false;
}

void HUD::Place(const glm::vec2& viewport) {
    if (engine::RectTransform* rect = Transform.get()) {
        // Equal anchors with no offset pin the marker to a single point: {0.5, 0.5} is the centre
        // of its parent.
        rect->anchorMin = viewport;
        rect->anchorMax = viewport;
        rect->anchoredPosition = {0.0f, 0.0f};
    }
}

void HUD::update() {
    // Unscaled time keeps the fade's length independent of the game's time scale. A 0.05 s frame
    // gives a step of 0.25, so a full fade takes four such frames.
    const float step = engine::gameTime().unscaledDeltaTime() / fadeTime;
    visibilidad = std::clamp(visibilidad + (mostrado ? step : -step), 0.0f, 1.0f);
    apply();
    // Fully faded out: off, so the display skips it.
    if (!mostrado && visibilidad <= 0.0f) gameObject().setActive(false);
}

void HUD::apply() {
    // Half shown at half opacity gives an alpha of 0.25.
    if (engine::CanvasGroup* g = group.get()) g->alpha = visibilidad * opacidad;
}

void HUD::describe(engine::Describe<HUD>& d) {
    d.doc("a marker icon on the heads-up display, fading in and out");
    d.field(ENGINE_MEMBER(icon)).doc("its image; its own when empty");
    d.field(ENGINE_MEMBER(textMesh)).doc("a text beside it, if any");
    d.field(ENGINE_MEMBER(Transform)).state().doc("its rectangle, taken at creation");
    d.field(ENGINE_MEMBER(group)).doc("its group whose opacity fades; its own when empty");
    d.field(ENGINE_MEMBER(opacidad)).state().range(0, 1).doc("the fade by distance");
    d.field(ENGINE_MEMBER(visibilidad)).state().range(0, 1).doc("the show and hide fade");
    d.field(ENGINE_MEMBER(mostrado)).state().doc("asked to show");
    d.method(ENGINE_MEMBER(Show)).doc("fades in");
    d.method(ENGINE_MEMBER(Hide)).doc("fades out");
}

} // namespace game
