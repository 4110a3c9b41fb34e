// Hint_PuzzleWidgetItemBehaviour: a row of a puzzle's entry naming one item the puzzle needs;
// tapping it shows that item on the window's items page.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiComponents.h"
#include "puzzles/PuzzleVocabulary.h"

namespace game {

class Hint_PuzzleWidgetItemBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(Hint_PuzzleWidgetItemBehaviour, engine::Behaviour)
public:
    // Reflected as "type" (the C++ name `type` is the component's run-time type).
    PUZZLE_ITEM item = PUZZLE_ITEM::LLAVE_VERDE;
    engine::Ref<engine::Text> itemNameTxt;

    void Initialize(PUZZLE_ITEM item);
    void UpdateLanguage();
    void OnClickShowItem();

    static void describe(engine::Describe<Hint_PuzzleWidgetItemBehaviour>& d);

protected:
    void awake() override;
};

} // namespace game
