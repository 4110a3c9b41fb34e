// The pause button.
#include "ui/UI_Configuracion.h"

#include "engine/audio/AudioManager.h"
#include "engine/ui/Widgets.h"
#include "game/GameSceneController.h"

namespace game {

// Makes the button on this object pause the game: awake hooks OnClick to it, and OnClick plays the
// click cue and asks the scene controller to pause. Either step is skipped if its manager is
// absent, without stopping the other.
void UI_Configuracion::awake() {
    if (auto* button = getComponent<engine::Button>())
        button->onClick.addListener([this] { OnClick(); });
}

void UI_Configuracion::OnClick() {
    if (engine::AudioManager* a = engine::AudioManager::current()) a->playCue("UI_click", 1.0f);
    if (GameSceneController::instance) GameSceneController::instance->OnPause(true);
}

void UI_Configuracion::describe(engine::Describe<UI_Configuracion>& d) {
    d.doc("the in-game pause button");
    d.method(ENGINE_MEMBER(OnClick)).doc("clicks and pauses the game");
}

} // namespace game
