// CustomCheckBoxBehaviour: a check box or switch of the settings. Clicked, it switches its
// setting by type (language and quality through their radio lists) and shows the new state.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"

namespace game {

class CustomCheckBoxBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(CustomCheckBoxBehaviour, engine::Behaviour)
public:
    // The last three are the desktop's own switches.
    ENGINE_NESTED_ENUM(CheckBoxType, LANGUAGE, QUALITY, MUSIC, SOUND, BLOOD, VISUAL_EFFECTS,
                       FULLSCREEN, SUBTITLES, INVERT_LOOK)
    ENGINE_NESTED_ENUM(CheckBoxActivationType, CHECK, SWITCH)

    bool state = false;
    engine::Ref<engine::Image> graphic;              // shows the state
    CheckBoxType checkBoxType = CheckBoxType::MUSIC; // ("type" is taken by the engine)
    CheckBoxActivationType activationType = CheckBoxActivationType::CHECK;
    engine::Ref<engine::Text> text;
    engine::Color checkedColor{0.85f, 0.1f, 0.08f, 1.0f};  // the tick's colour when on
    engine::Color notCheckedColor{0.3f, 0.3f, 0.3f, 0.6f}; // and when off

    void OnInitialize();
    void OnSwitch();
    void OnSelect();
    void OnDeselect();

    static void describe(engine::Describe<CustomCheckBoxBehaviour>& d);

protected:
    void awake() override;
    void start() override;

private:
    void show(bool selected);
};

} // namespace game
