// AgePopup: the age question of the very first start. Confirming an age above the slider's
// start stores it as "Age"; anything else shows the warning and keeps the question open.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Widgets.h"

#include <string>

namespace game {

class AgePopup : public engine::Behaviour {
    ENGINE_COMPONENT(AgePopup, engine::Behaviour)
public:
    static inline engine::Ref<AgePopup> instance;

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Slider> ageSlider;
    engine::Ref<engine::Text> ageText;
    engine::Ref<engine::GameObject> alert; // shown for an age that cannot be right
    int startAge = 1;
    std::string userAgreementUrl = "https://vorhask-farm.example/terms";
    std::string privacyPolicyUrl = "https://vorhask-farm.example/privacy";

    void Show(); // the menu waits until Open() is false
    void Hide();
    bool Open() const { return open_; }
    void OnUpdateAge(float age);
    void ClickAgreeButton();
    void ClickUserAgreement();
    void ClickPrivacy();

    static void describe(engine::Describe<AgePopup>& d);

protected:
    void awake() override;

private:
    bool open_ = false;
};

} // namespace game
