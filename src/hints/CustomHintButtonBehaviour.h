// CustomHintButtonBehaviour: the display's contextual hint button, which the puzzle registry
// points at the puzzle the player stands in or the item in hand. It names the puzzle and shows a
// video icon while the hint is locked: a tap then starts the unlocking advert at once; on an
// unlocked hint a tap opens the window on it.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Icons.h"
#include "engine/ui/UiComponents.h"
#include "puzzles/PuzzleVocabulary.h"

namespace game {

class PuzzleTriggerBehaviour;

class CustomHintButtonBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(CustomHintButtonBehaviour, engine::Behaviour)
public:
    engine::Ref<engine::Text> text;       // the puzzle's name
    engine::Ref<engine::Text> title_text; // keeps the text set in the scene
    engine::Ref<engine::Image> img;
    engine::Icon videoIcon = engine::Icon::Video;
    engine::Icon withoutVideoIcon = engine::Icon::Hint;
    PUZZLE_TYPE puzzleType = PUZZLE_TYPE::CERRADURA_VERDE;

    void Init(const PuzzleTriggerBehaviour& zone);
    void Init(const PuzzleInfo& puzzle);
    void OnClick();
    void OnUnlockPuzzleWithVideo();

    static void describe(engine::Describe<CustomHintButtonBehaviour>& d);

protected:
    void awake() override;
};

} // namespace game
