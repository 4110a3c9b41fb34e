// UI_TakeSnapshot: the heads-up display's picture button. It shows while the instant camera is
// in the hands and has not taken its picture; a press asks the camera to take it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/Widgets.h"

namespace game {

class UI_TakeSnapshot : public engine::Behaviour {
    ENGINE_COMPONENT(UI_TakeSnapshot, engine::Behaviour)
public:
    engine::Ref<engine::Image> icono; // the camera icon drawn over the button

    void OnClick();
    // Shows or hides the scene's picture button (its image, icon and touch).
    static void ShowImage(bool shown);
    static bool ImageShown();

    static void describe(engine::Describe<UI_TakeSnapshot>& d);

protected:
    void awake() override;

private:
    void show(bool shown);
};

} // namespace game
