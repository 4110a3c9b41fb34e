// The quality radio group.
#include "ui/QualityMenuManager.h"

#include "engine/data/Prefs.h"
#include "engine/render/RenderSettings.h"
#include "game/VariablesGlobales.h"
#include "ui/CustomCheckBoxBehaviour.h"

namespace game {

// Keeps the quality boxes, the global settings, the stored preferences and the renderer in step.
// OnInitialize picks the starting level and sends it through OnSwitchQuality, the same path a tap
// takes, or straight to the renderer when no box matches. The visual-effects switch runs alongside
// with its own preference and drives the flares.
void QualityMenuManager::start() {
    OnInitialize();
}

void QualityMenuManager::OnInitialize() {
    VariablesGlobales::LoadStoredOnce();
    // A qualityMode of -1 stands for no choice yet, so the default level is used.
    const int id =
        VariablesGlobales::qualityMode == -1 ? defaultQuality : VariablesGlobales::qualityMode;
    CustomCheckBoxBehaviour* box = nullptr;
    for (const QualityItem& q : qualities)
        if (q.id == id) box = q.item.get();
    if (box)
        OnSwitchQuality(box, true);
    else
        engine::QualitySettings::setLevel(id);
    // With nothing stored the effects start off, and the call writes that 0 back.
    OnSwitchVisualEffects(engine::prefs().getInt("visual_effects", 0) != 0);
}

void QualityMenuManager::OnSwitchQuality(CustomCheckBoxBehaviour* box, bool state) {
    // Clears every box but the one being switched on, which keeps the group to a single selection.
    for (const QualityItem& q : qualities)
        if (q.item && !(state && q.item.get() == box)) q.item->OnDeselect();
    int chosen = -1;
    for (std::size_t i = 0; i < qualities.size(); ++i) {
        // Stays at -1 when a box is being switched off, which leads to the lookup below.
        if (state && qualities[i].item.get() == box) chosen = static_cast<int>(i);
    }
    // Tapping the selected box again keeps the level in force selected.
    if (chosen < 0)
        for (std::size_t i = 0; i < qualities.size(); ++i)
            if (qualities[i].id == VariablesGlobales::qualityMode) chosen = static_cast<int>(i);
    if (chosen < 0) return;
    selectedQuality = chosen;
    const QualityItem& q = qualities[static_cast<std::size_t>(chosen)];
    // Needed after a tap on the selected box: the first loop has just cleared it, so with level 1
    // in force the level 1 box is marked again here.
    if (q.item) q.item->OnSelect();
    VariablesGlobales::qualityMode = q.id;
    engine::prefs().setInt("quality", q.id);
    engine::QualitySettings::setLevel(q.id);
}

void QualityMenuManager::OnSwitchVisualEffects(bool on) {
    VariablesGlobales::visual_effects = on;
    if (CustomCheckBoxBehaviour* box = visualEffectsCheck.get()) {
        if (on)
            box->OnSelect();
        else
            box->OnDeselect();
    }
    for (const engine::Ref<engine::GameObject>& flare : flares)
        if (flare) flare->setActive(on);
    // Stored even when the scene has no flares or no check box.
    engine::prefs().setInt("visual_effects", on ? 1 : 0);
}

void QualityMenuManager::describe(engine::Describe<QualityMenuManager>& d) {
    d.doc("the quality radio group and the visual-effects switch");
    d.field(ENGINE_MEMBER(qualities)).doc("the quality boxes and their levels");
    d.field(ENGINE_MEMBER(selectedQuality)).state().doc("index of the selected box");
    d.field(ENGINE_MEMBER(defaultQuality)).range(0, 2).doc("the level when none is stored");
    d.field(ENGINE_MEMBER(flares)).doc("the scene's light flares");
    d.field(ENGINE_MEMBER(visualEffectsCheck)).doc("the visual-effects switch");
    d.method(ENGINE_MEMBER(OnInitialize)).doc("selects the level in force");
    d.method(ENGINE_MEMBER(OnSwitchVisualEffects)).doc("flares on or off, stored");
    d.singleton(&QualityMenuManager::instance);
}

} // namespace game
