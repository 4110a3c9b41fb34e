// Hint_PuzzleWidgetBehaviour: a puzzle's entry in the hints window: its title, its hint text
// once unlocked, the items it needs, and the video button that unlocks the hint. It can be
// folded open only once the hint is unlocked. In the game it shows only puzzles of this game
// and marks completed ones; in the menu it lists every puzzle, none completed.
#pragma once

#include "engine/core/Color.h"
#include "hints/Hint_PuzzleWidgetItemBehaviour.h"
#include "hints/Hint_WidgetBehaviour.h"
#include "puzzles/PuzzleVocabulary.h"

#include <vector>

namespace game {

class Hint_PuzzleWidgetBehaviour : public Hint_WidgetBehaviour {
    ENGINE_COMPONENT(Hint_PuzzleWidgetBehaviour, Hint_WidgetBehaviour)
public:
    engine::Ref<engine::Text> description;
    engine::Ref<engine::GameObject> videoButtonForUnlock;
    engine::Ref<engine::Image> background;
    engine::Color enabledBackground{0.93f, 0.86f, 0.62f, 1.0f};  // an unlocked hint
    engine::Color disabledBackground{0.55f, 0.55f, 0.58f, 1.0f}; // a locked one
    std::vector<engine::Ref<Hint_PuzzleWidgetItemBehaviour>> items;
    PuzzleInfo info;
    engine::Ref<engine::GameObject> newIcon;
    engine::Ref<engine::GameObject> completedIcon;
    bool isNew = false;
    bool completed = false;       // as the last refresh saw it
    bool unlocked = false;        // as the last refresh saw it
    bool unlockFromWorld = false; // the unlock was asked for from the display's hint button

    // Keeps `info`, makes one row per needed item from `rowTemplate` and shuts at once.
    void Initialize(const PuzzleInfo& info, const engine::GameObject* rowTemplate);
    void UpdateLanguage();
    void UpdateItem(bool videoAvailable);
    void OnSwitchState() override;
    void Open(bool immediate);
    void Close(bool immediate);
    void OnClickVideoForUnlock() { OnClickVideoForUnlock(false); }
    void OnClickVideoForUnlock(bool fromWorld);
    // The advert was watched to the end: the hint is unlocked, shown and marked new.
    void OnWatchedVideoForUnlock();

    static void describe(engine::Describe<Hint_PuzzleWidgetBehaviour>& d);

protected:
    void awake() override;
};

} // namespace game
