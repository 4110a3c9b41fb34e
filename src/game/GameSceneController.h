// GameSceneController: the game scene's own start-up (fog and sight by difficulty, the
// butcher's first reset), pause and resume, the extra-life window and the way back to the menu.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace engine {
class CanvasGroup;
}

namespace game {

class JoystickSlider;
class Sensibilidad;
class UITransparencySlider;

class GameSceneController : public engine::Behaviour {
    ENGINE_COMPONENT(GameSceneController, engine::Behaviour)
public:
    static inline engine::Ref<GameSceneController> instance;

    engine::Ref<engine::GameObject> pauseWindow;
    engine::Ref<engine::GameObject> gameoverWindow; // shown by the game-over sequences
    engine::Ref<engine::GameObject> extraLifeWindow;
    engine::Ref<Sensibilidad> sensibility;         // look-sensitivity slider
    engine::Ref<engine::GameObject> joystickUI;    // the on-screen joystick, resized
    glm::vec2 defaultJoystickSize{300.0f, 300.0f}; // canvas units at a slider value of 1
    engine::Ref<JoystickSlider> joystickConfig;
    engine::Ref<UITransparencySlider> transparencyConfig;
    engine::Ref<engine::CanvasGroup> uiCanvas; // the on-screen controls' group
    bool paused = false;                       // follows the pause window (shown = paused)
    bool gameFinished = false;                 // an ending has been reached; only ever goes to true
    // Set by the hints window while it is open: pause and resume are refused meanwhile.
    bool hintsWindowOpen = false;

    void OnPause(bool paused);
    void ShowExtraLifeWindow();
    void AcceptExtraLifeWindow();
    void DenieExtraLifeWindow();
    void OnGetExtraLife();
    void OnCancelExtraLife();
    void OnBackToMenu();
    void InitializeVorhask();

    static void describe(engine::Describe<GameSceneController>& d);
    std::vector<std::string> validate() const override;

protected:
    void awake() override;
    void start() override;

private:
    engine::Routine backToMenu();
    void saveSliders();
};

} // namespace game
