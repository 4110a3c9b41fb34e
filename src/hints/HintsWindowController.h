// HintsWindowController: the hints window, shared by the menu and the game: a puzzles page with
// one folding entry per puzzle and an items page with one per item, made once from the hints
// manager's lists and kept for the whole run. In the game, opening it stops game time and the
// sound; closing it starts them again. While open it refreshes its entries twice a second of
// real time (which video buttons can be pressed, what has been taken, the booster's distance).
//
// The menu opens it with ShowHintsWindow(); the display's hints button does the same. Escape,
// the pause key and the pad's Back or B close it.
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"
#include "hints/Hint_ItemWidgetBehaviour.h"
#include "hints/Hint_PuzzleWidgetBehaviour.h"
#include "hints/HintsData.h"

#include <cstdint>
#include <vector>

namespace game {

struct HintsSection {
    Hints_Section sectionType = Hints_Section::PUZZLES;
    engine::Ref<engine::GameObject> section; // the page's content
    engine::Ref<engine::Image> button;       // the page's tab

    using Self = HintsSection;
    static void describe(engine::Describe<HintsSection>& d) {
        d.doc("a page of the hints window");
        d.field(ENGINE_MEMBER(sectionType)).doc("which page");
        d.field(ENGINE_MEMBER(section)).doc("the page's content");
        d.field(ENGINE_MEMBER(button)).doc("the page's tab");
    }
};

class HintsWindowController : public engine::Behaviour {
    ENGINE_COMPONENT(HintsWindowController, engine::Behaviour)
public:
    static inline engine::Ref<HintsWindowController> instance;
    static constexpr float kRefreshSeconds = 0.5f;

    engine::Ref<engine::GameObject> window;
    engine::Ref<engine::GameObject> mainWindow;
    HintsSection puzlesSection;
    HintsSection itemsSection{Hints_Section::ITEMS, {}, {}};
    Hints_Section selectedSection = Hints_Section::PUZZLES;
    engine::Ref<engine::GameObject> puzzleWidgetsParent;
    engine::Ref<engine::GameObject> itemWidgetsParent;
    engine::Ref<engine::ScrollRect> puzzlesScroll;
    engine::Ref<engine::ScrollRect> itemsScroll;
    // The entry templates, kept switched off inside the window.
    engine::Ref<engine::GameObject> puzzleWidgetTemplate;
    engine::Ref<engine::GameObject> puzzleItemTemplate;
    engine::Ref<engine::GameObject> itemWidgetTemplate;
    engine::Ref<engine::GameObject> itemLocationTemplate;
    std::vector<engine::Ref<Hint_PuzzleWidgetBehaviour>> puzzle_items;
    std::vector<engine::Ref<Hint_ItemWidgetBehaviour>> items;
    engine::Color selectedColor{0.93f, 0.86f, 0.62f, 1.0f};
    engine::Color notSelectedColor{0.35f, 0.33f, 0.30f, 1.0f};
    bool opened = false;
    engine::Ref<Hint_ItemWidgetBehaviour> unlockBoosterForItem;
    bool initialized = false;

    void ShowHintsWindow();
    void CloseHintsWindow();
    void OnClickSection(Hints_Section type);
    void OnShowPuzzle(PUZZLE_TYPE type);
    void OnShowItem(PUZZLE_ITEM item);
    void RefreshItems(bool onStart);
    void WatchVideoForUnlockBoster(Hint_ItemWidgetBehaviour& item);
    void OnUnlockLocationBooster();
    void UpdateSection();
    void Initialize();
    Hint_PuzzleWidgetBehaviour* puzzleEntry(PUZZLE_TYPE type) const;
    Hint_ItemWidgetBehaviour* itemEntry(PUZZLE_ITEM item) const;
    // Whether the window is open in the game (there, it holds game time at 0).
    static bool pausesTheGame();
    // Whether the window has the keyboard's and the pad's back this frame: it is open, or
    // Escape or Back closed it in this frame (so the pause window or the menu's panels do not
    // take the same press).
    static bool holdsBack();

    static void describe(engine::Describe<HintsWindowController>& d);

protected:
    void awake() override;
    void start() override;
    void update() override;

private:
    std::int64_t closedByBackFrame_ = -1;

    engine::Routine refreshWhileOpen();
    engine::Routine showPuzzle(PUZZLE_TYPE type);
    engine::Routine showItem(PUZZLE_ITEM item);
    void setGamePaused(bool paused);
};

} // namespace game
