// OnCompleteCameraAnimationEvents: the ending cinematic after Amelia is freed: the escape by
// car, the butcher's scream, the end sign, and the invitation to rate the game, shown at every
// ending until its rate button has been pressed once; after that the menu comes back by itself.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class OnCompleteCameraAnimationEvents : public engine::Behaviour {
    ENGINE_COMPONENT(OnCompleteCameraAnimationEvents, engine::Behaviour)
public:
    engine::Ref<engine::GameObject> oldCar;
    engine::Ref<engine::Transform> startCar;
    engine::Ref<engine::GameObject> rateMessage;
    engine::Ref<engine::GameObject> buttons;
    engine::Ref<engine::Animator> vorhask;
    bool signShown = false;

    void OnPlayCar();
    void VorhaskAppears();
    void VorhaskScare();
    void OnEndAnimation();
    void ShowRatePrompt();
    bool RatePromptShown() const;
    void OnClickRateButton();
    void BackToMenu();

    static void describe(engine::Describe<OnCompleteCameraAnimationEvents>& d);

protected:
    void onEnable() override;

private:
    bool enabledOnce_ = false;
};

} // namespace game
