// LoadingBehaviour: the loading overlay that covers every scene change. It lives from the
// start-up scene on and survives every load; a second one (the start-up scene loaded again)
// removes itself. The last call wins: each fade starts from its own fixed opacity. The
// "Loading…" label shows only while a load is ahead: it goes the moment the fade-out starts,
// so it never stands over the new scene's first view.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

#include <vector>

namespace game {

class LoadingBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(LoadingBehaviour, engine::Behaviour)
public:
    static inline engine::Ref<LoadingBehaviour> instance;

    engine::Ref<engine::GameObject> loading; // the full-screen panel, with a CanvasGroup
    std::vector<engine::Ref<engine::GameObject>> labels; // the "Loading…" text and its icon

    // Shows the overlay and fades it in from 0.01 over `duration` seconds.
    void EnableLoading(float duration);
    // Fades the overlay out from fully opaque over `duration` seconds, then hides it; the
    // labels hide at once.
    void DisableLoading(float duration);
    // The overlay's opacity now (0 when hidden).
    float Opacity() const;
    // Whether the "Loading…" label is on screen.
    bool LabelShown() const;

    // The overlay of the run, when there is one: scenes opened directly (--scene) have none.
    static void Enable(float duration) {
        if (instance) instance->EnableLoading(duration);
    }
    static void Disable(float duration) {
        if (instance) instance->DisableLoading(duration);
    }

    static void describe(engine::Describe<LoadingBehaviour>& d);

protected:
    void awake() override;

private:
    void showLabels(bool shown);

    engine::Tween fade_;
};

} // namespace game
