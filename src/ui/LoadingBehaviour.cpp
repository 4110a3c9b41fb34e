// The loading overlay.
#include "ui/LoadingBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UiComponents.h"

#include <algorithm>

namespace game {

namespace {

// Drives one full-screen panel by tweening the alpha of its CanvasGroup. Showing and hiding follow
// the same path: groupOf finds the group, the running fade_ is killed, alpha is set to a fixed
// start and a new tween takes over, so two fades never write alpha together. The fade-out also
// ends in a callback that switches the panel off. awake settles which copy stays alive across
// scene loads, and the two queries read the live objects instead of stored flags.
engine::CanvasGroup* groupOf(const engine::Ref<engine::GameObject>& panel) {
    return panel ? panel->getComponent<engine::CanvasGroup>() : nullptr;
}

// A linear fade of the panel's group opacity on unscaled time (a load may come from a pause).
engine::Tween fadeGroup(engine::CanvasGroup& group, float to, float duration) {
    // Both lambdas hold a Ref and test it on each call, so a group destroyed in mid-fade reads as
    // 0 and takes no write.
    const engine::Ref<engine::CanvasGroup> g(&group);
    return engine::tween::floatTo(
               engine::Ref<engine::Object>(&group), [g] { return g ? g->alpha : 0.0f; },
               [g](float a) {
                   if (g) g->alpha = a;
               },
               to, duration)
        .setEase(engine::Ease::Linear)
        .setUnscaled();
}

} // namespace

void LoadingBehaviour::awake() {
    for (LoadingBehaviour* other : engine::scenes().findAll<LoadingBehaviour>(true)) {
        // Copies that have not awoken or are being destroyed do not count, so when two start
        // together the first to awake finds no rival and stays.
        if (other == this || !other->hasAwoken() || other->destroyPending()) continue;
        // The static Enable and Disable go through instance, so it must name the survivor before
        // this object goes.
        instance = other;
        engine::destroy(&gameObject());
        return;
    }
    engine::dontDestroyOnLoad(gameObject());
    if (loading) loading->setActive(false);
}

void LoadingBehaviour::EnableLoading(float duration) {
    engine::Log::info("Enable loading");
    engine::CanvasGroup* group = groupOf(loading);
    if (!group) {
        engine::Log::warning("the loading overlay has no panel with a CanvasGroup");
        return;
    }
    loading->setActive(true);
    showLabels(true);
    // A fade-out still running would go on lowering alpha and, at its end, switch off the panel
    // just shown.
    fade_.kill();
    group->alpha = 0.01f;
    fade_ = fadeGroup(*group, 1.0f, duration);
}

void LoadingBehaviour::DisableLoading(float duration) {
    engine::CanvasGroup* group = groupOf(loading);
    if (!group) {
        engine::Log::warning("the loading overlay has no panel with a CanvasGroup");
        return;
    }
    fade_.kill();
    group->alpha = 1.0f;
    // The load is over: what is left is the fade from black into the new scene.
    showLabels(false);
    engine::Log::info("Disable loading");
    // The callback keeps its own Ref to the panel, so it needs nothing from this component when
    // the fade ends.
    const engine::Ref<engine::GameObject> panel = loading;
    fade_ = fadeGroup(*group, 0.0f, duration).onComplete([panel] {
        engine::Log::info("Disable loading object!");
        if (panel) panel->setActive(false);
    });
}

void LoadingBehaviour::showLabels(bool shown) {
    for (const engine::Ref<engine::GameObject>& label : labels)
        if (label) label->setActive(shown);
}

float LoadingBehaviour::Opacity() const {
    const engine::CanvasGroup* group = groupOf(loading);
    // Alpha keeps its last value on an inactive panel, so activity is checked too: a panel
    // switched off at alpha 1 reports 0.
    return group && loading->activeInHierarchy() ? group->alpha : 0.0f;
}

bool LoadingBehaviour::LabelShown() const {
    return std::any_of(labels.begin(), labels.end(), [](const engine::Ref<engine::GameObject>& l) {
        return l && l->activeInHierarchy();
    });
}

void LoadingBehaviour::describe(engine::Describe<LoadingBehaviour>& d) {
    d.doc("the loading overlay over every scene change; survives scene loads");
    d.field(ENGINE_MEMBER(loading)).doc("the full-screen panel with a CanvasGroup");
    d.field(ENGINE_MEMBER(labels))
        .doc("the \"Loading\" text and icon: shown while a load is ahead, hidden as it fades out");
    d.method(ENGINE_MEMBER(EnableLoading)).doc("shows the overlay, fading in over the seconds");
    d.method(ENGINE_MEMBER(DisableLoading)).doc("fades the overlay out over the seconds");
    d.method(ENGINE_MEMBER(Opacity)).doc("the overlay's opacity now, 0 when hidden");
    d.method(ENGINE_MEMBER(LabelShown)).doc("whether the \"Loading\" label is on screen");
    d.singleton(&LoadingBehaviour::instance);
}

} // namespace game
