// The first start's age question.
#include "ui/AgePopup.h"

#include "engine/data/Prefs.h"
#include "engine/platform/AppServices.h"

#include <cmath>

namespace game {

// Runs the age question from the slider to the stored answer. awake puts startAge on the slider
// before it listens for changes, then calls OnUpdateAge itself so that the label is filled and the
// warning hidden from the outset. Slider moves go through OnUpdateAge, and the agree button either
// raises the warning or stores "Age" and closes.
void AgePopup::awake() {
    if (ageSlider) {
        ageSlider->setValueWithoutNotify(static_cast<float>(startAge));
        ageSlider->onValueChanged.addListener([this](float v) { OnUpdateAge(v); });
    }
    OnUpdateAge(static_cast<float>(startAge));
}

// open_ is kept apart from the panel, so Open() answers correctly even when popup is null.
void AgePopup::Show() {
    if (popup) popup->setActive(true);
    open_ = true;
}

void AgePopup::Hide() {
    if (popup) popup->setActive(false);
    open_ = false;
}

// Moving the slider takes back an earlier warning. The label rounds just as ClickAgreeButton does,
// so the age shown is the age stored.
void AgePopup::OnUpdateAge(float age) {
    if (alert) alert->setActive(false);
    if (ageText) ageText->text = std::to_string(static_cast<int>(std::nearbyint(age)));
}

void AgePopup::ClickAgreeButton() {
    const float age = ageSlider ? ageSlider->value() : static_cast<float>(startAge);
    // An untouched slider counts as no answer: with startAge 1, an age of 1 is refused and 18 is
    // accepted.
    if (age <= static_cast<float>(startAge)) {
        if (alert) alert->setActive(true);
        return;
    }
    // Rounded to the nearest whole number, halves to the even one.
    engine::prefs().setInt("Age", static_cast<int>(std::nearbyint(age)));
    Hide();
}

void AgePopup::ClickUserAgreement() {
    engine::AppServices::openUrl(userAgreementUrl);
}

void AgePopup::ClickPrivacy() {
    engine::AppServices::openUrl(privacyPolicyUrl);
}

void AgePopup::describe(engine::Describe<AgePopup>& d) {
    d.doc("the age question of the first start");
    d.field(ENGINE_MEMBER(popup)).doc("the question's panel");
    d.field(ENGINE_MEMBER(ageSlider)).doc("the age slider");
    d.field(ENGINE_MEMBER(ageText)).doc("shows the slider's age");
    d.field(ENGINE_MEMBER(alert)).doc("the warning for an age that cannot be right");
    d.field(ENGINE_MEMBER(startAge)).unit("years").range(0, 120).doc("the slider's start");
    d.field(ENGINE_MEMBER(userAgreementUrl)).doc("the user agreement page");
    d.field(ENGINE_MEMBER(privacyPolicyUrl)).doc("the privacy policy page");
    d.method(ENGINE_MEMBER(Show)).doc("asks the question");
    d.method(ENGINE_MEMBER(Hide)).doc("closes the question");
    d.method(ENGINE_MEMBER(Open)).doc("the question is open");
    d.method(ENGINE_MEMBER(OnUpdateAge)).doc("the slider moved");
    d.method(ENGINE_MEMBER(ClickAgreeButton)).doc("confirms the age");
    d.method(ENGINE_MEMBER(ClickUserAgreement)).doc("opens the user agreement");
    d.method(ENGINE_MEMBER(ClickPrivacy)).doc("opens the privacy policy");
    d.singleton(&AgePopup::instance);
}

} // namespace game
