// PuzzlesManager: the puzzle choice per difficulty, the item placements, completions, zones and
// the hint button's target.
#include "puzzles/PuzzlesManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/ui/UiComponents.h"
#include "game/EstadoJuego.h"
#include "hints/CustomHintButtonBehaviour.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"
#include "hints/LocationBoosterBehaviour.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PuzzleTriggerBehaviour.h"

#include <algorithm>

namespace game {

namespace {

// Chooses the puzzles and item placements of a game, then follows the player's progress to aim the
// hint button. awake() collects the placements and puzzle records, and start() applies the
// difficulty. During play, zone events, items taken or dropped and completions change the shared
// state (currentActiveZones, itemHintEnabled, currentItemPuzzle), from which UpdateHintUI() works
// out one target, the item in hand going before the zones. HintsManager supplies the puzzles and
// the items they need, so its instance must be set before awake() runs here.
const std::string& nameOf(PUZZLE_TYPE t) {
    static const std::string unknown = "?";
    const std::string* n =
        enumInfo(static_cast<PUZZLE_TYPE*>(nullptr)).nameOf(static_cast<std::int32_t>(t));
    return n ? *n : unknown;
}

// The null pointer serves to pick the enumInfo overload by its type. The fallback is static
// because a reference to it is returned.
const std::string& nameOf(PUZZLE_ITEM i) {
    static const std::string unknown = "?";
    const std::string* n =
        enumInfo(static_cast<PUZZLE_ITEM*>(nullptr)).nameOf(static_cast<std::int32_t>(i));
    return n ? *n : unknown;
}

// Points into the hints manager's own data, not at a copy. Null means either no manager or a
// puzzle it does not know; callers then skip the items.
const std::vector<PUZZLE_ITEM>* itemsOf(PUZZLE_TYPE type) {
    const HintsManager* hints = HintsManager::instance.get();
    const PuzzleInfo* info = hints ? hints->puzzleInfo(type) : nullptr;
    return info ? &info->items : nullptr;
}

} // namespace

// Fifteen puzzles are in every game, and the difficulty adds up to three locks. Case 1 gives 15 or
// 16 puzzles depending on `extra`, case 2 gives 16 or 17, the default 17 or 18, and case 4 always
// 18.
std::vector<PUZZLE_TYPE> PuzzlesManager::PuzzlesForGame(int dificultad, bool extra) {
    using P = PUZZLE_TYPE;
    std::vector<P> chosen{P::ACCESO_CAJA_FUERTE,    P::ACCESO_CASA,
                          P::ACCESO_COBERTIZO,      P::ACCESO_LABORATORIO,
                          P::ACCESO_CAJON_REVELADO, P::TAKE_PICTURE,
                          P::GIVE_PICTURE,          P::ACCESO_GARAJE,
                          P::ACCESO_CAJON_VK,       P::CONSEGUIR_CURA,
                          P::ABRIR_JAULA,           P::CERRADURA_VERDE,
                          P::CERRADURA_ROJA,        P::CERRADURA_PANEL_ELECTRICO,
                          P::MADERAS_CLAVOS};
    auto add = [&](P p) { chosen.push_back(p); };
    switch (dificultad) {
    case 1: // Facil
        if (extra) add(P::CERRADURA_AZUL);
        break;
    case 2: // Normal
        add(P::CERRADURA_AZUL);
        if (extra) add(P::CERRADURA_CERROJO);
        break;
    case 4: // Extrema: the yellow lock whatever the extra-locks option says
        add(P::CERRADURA_AZUL);
        add(P::CERRADURA_CERROJO);
        add(P::CERRADURA_AMARILLA);
        break;
    // A number outside the listed cases lands here as well.
    default: // Fantasma and Dificil
        add(P::CERRADURA_AZUL);
        add(P::CERRADURA_CERROJO);
        if (extra) add(P::CERRADURA_AMARILLA);
        break;
    }
    return chosen;
}

void PuzzlesManager::awake() {
    instance = engine::Ref<PuzzlesManager>(this);
    items.clear();
    // Gathered before start() switches any placement off; placeOne() later draws its candidates
    // from this list.
    for (ItemLocationBehaviour* placement : gameObject().scene().findAll<ItemLocationBehaviour>())
        items.emplace_back(placement);
    // Every puzzle starts as not in the game and not completed; EnablePuzzles() sets `enabled`
    // later.
    puzzles.clear();
    if (const HintsManager* hints = HintsManager::instance.get()) {
        for (const PuzzleInfo& info : hints->puzzles)
            puzzles.push_back(PuzzleProgress{false, info.type, false});
    } else {
        // With no records, IsEnabled() is false for every puzzle, so zones are ignored and no
        // puzzle gets its items placed.
        engine::Log::error("PuzzlesManager: no hints manager, so no puzzles");
    }
    showHintButton(false);
}

void PuzzlesManager::start() {
    UpdateItemsByGameMode();
    // Must follow UpdateItemsByGameMode(), which empties currentGameItems. Placed earlier, this
    // item would drop out of the list and the booster could not find its placement.
    EnableItemWithoutPuzle(PUZZLE_ITEM::LLAVE_CORAZON);
    // A new game: every entry of the window shut, the booster unlocks of the last game gone.
    if (HintsWindowController* window = HintsWindowController::instance.get())
        window->RefreshItems(true);
}

// A running booster is stopped before it is aimed again. The target is the placement kept for this
// game, not just any placement of the item.
void PuzzlesManager::OnEnableItemBooster(PUZZLE_ITEM item) {
    LocationBoosterBehaviour* b = booster.get();
    if (!b) return;
    if (b->isEnabled) b->OnDisableBooster();
    for (const engine::Ref<ItemLocationBehaviour>& p : currentGameItems)
        if (p && p->data.item == item) return b->OnEnableBooster(p.get());
    // Reached when no kept placement holds the item, as for POLEA, which is made during play and
    // so has nothing placed.
    b->OnEnableBooster(nullptr);
}

void PuzzlesManager::OnDisableItemBooster() {
    if (LocationBoosterBehaviour* b = booster.get()) b->OnDisableBooster();
}

// Without an options object the game falls back to Dificil with no extra locks, which gives 17
// puzzles: the fifteen common ones, CERRADURA_AZUL and CERRADURA_CERROJO.
void PuzzlesManager::UpdateItemsByGameMode() {
    const EstadoJuego* options = EstadoJuego::estadoJuego.get();
    const int dificultad = options ? static_cast<int>(options->dificultad)
                                   : static_cast<int>(EstadoJuego::Dificultad::Dificil);
    EnablePuzzles(PuzzlesForGame(dificultad, options && options->bloqueosAdicionales));
}

// Rebuilds the choice of puzzles and placements. The `completed` flags are left as they are; only
// awake() resets them.
void PuzzlesManager::EnablePuzzles(const std::vector<PUZZLE_TYPE>& chosen) {
    currentGameItems.clear();
    // All three extra locks go off first, since OnDisablePuzzle() handles items only.
    // OnEnablePuzzle() turns the chosen ones back on.
    for (engine::GameObject* lock :
         {candado_azul.get(), cerradura_cerrojo.get(), cerradura_amarilla.get()})
        if (lock) lock->setActive(false);
    auto isChosen = [&](PUZZLE_TYPE t) {
        return std::find(chosen.begin(), chosen.end(), t) != chosen.end();
    };
    // Every unchosen puzzle first, so an item shared with a chosen one is placed after.
    for (PuzzleProgress& p : puzzles) {
        if (isChosen(p.type)) continue;
        p.enabled = false;
        OnDisablePuzzle(p.type);
    }
    for (PuzzleProgress& p : puzzles) {
        if (!isChosen(p.type)) continue;
        p.enabled = true;
        OnEnablePuzzle(p.type);
    }
}

// Switches off every placement of every item the puzzle needs, including items a chosen puzzle
// shares, so it must run before any OnEnablePuzzle().
void PuzzlesManager::OnDisablePuzzle(PUZZLE_TYPE type) {
    const std::vector<PUZZLE_ITEM>* needed = itemsOf(type);
    if (!needed) return;
    for (PUZZLE_ITEM item : *needed)
        for (const engine::Ref<ItemLocationBehaviour>& placement : items)
            if (placement && placement->data.item == item) placement->gameObject().setActive(false);
}

void PuzzlesManager::OnEnablePuzzle(PUZZLE_TYPE type) {
    engine::Log::info("Enable puzle {}", nameOf(type));
    if (const std::vector<PUZZLE_ITEM>* needed = itemsOf(type)) {
        for (PUZZLE_ITEM item : *needed) {
            // Two chosen puzzles can need the same item. The second finds it already placed and
            // skips it; a second draw could move the item and would list it twice.
            const bool placed = std::any_of(currentGameItems.begin(), currentGameItems.end(),
                                            [&](const engine::Ref<ItemLocationBehaviour>& p) {
                                                return p && p->data.item == item;
                                            });
            if (!placed) placeOne(item);
        }
    }
    // Only these three puzzles have a lock object to switch on; for the others `lock` stays null.
    engine::GameObject* lock = type == PUZZLE_TYPE::CERRADURA_AZUL       ? candado_azul.get()
                               : type == PUZZLE_TYPE::CERRADURA_CERROJO  ? cerradura_cerrojo.get()
                               : type == PUZZLE_TYPE::CERRADURA_AMARILLA ? cerradura_amarilla.get()
                                                                         : nullptr;
    if (lock) lock->setActive(true);
}

// Makes no check for an earlier draw, unlike OnEnablePuzzle(): an item already in currentGameItems
// would be drawn again and listed twice.
void PuzzlesManager::EnableItemWithoutPuzle(PUZZLE_ITEM item) {
    placeOne(item);
}

// Keeps one placement of the item at random and records it in currentGameItems, where the booster
// and OnEnablePuzzle() look for it.
void PuzzlesManager::placeOne(PUZZLE_ITEM item) {
    std::vector<ItemLocationBehaviour*> variations;
    for (const engine::Ref<ItemLocationBehaviour>& p : items)
        if (p && p->data.item == item) variations.push_back(p.get());
    if (variations.empty()) {
        // Only an item that should lie somewhere from the start is missing.
        if (madeDuringPlay(item))
            engine::Log::info("{} is made during play: nothing to place", nameOf(item));
        else
            engine::Log::error("No se han encontrado items del tipo {}", nameOf(item));
        return;
    }
    // The index relies on range() leaving out its upper bound.
    const int kept = engine::random().range(0, static_cast<int>(variations.size()));
    currentGameItems.emplace_back(variations[static_cast<std::size_t>(kept)]);
    engine::Log::info("Enable 1 item variation of {}", nameOf(item));
    // With three variations and `kept` at 1, variations 0 and 2 go off and 1 goes on, even if
    // OnDisablePuzzle() had switched it off for another puzzle.
    for (std::size_t i = 0; i < variations.size(); ++i)
        variations[i]->gameObject().setActive(static_cast<int>(i) == kept);
}

// Null means the hints do not list the puzzle. A listed puzzle that is not in this game still has
// a record, with `enabled` false.
PuzzleProgress* PuzzlesManager::progress(PUZZLE_TYPE type) {
    for (PuzzleProgress& p : puzzles)
        if (p.type == type) return &p;
    return nullptr;
}

bool PuzzlesManager::IsCompleted(PUZZLE_TYPE type) const {
    return std::any_of(puzzles.begin(), puzzles.end(),
                       [&](const PuzzleProgress& p) { return p.type == type && p.completed; });
}

bool PuzzlesManager::IsEnabled(PUZZLE_TYPE type) const {
    return std::any_of(puzzles.begin(), puzzles.end(),
                       [&](const PuzzleProgress& p) { return p.type == type && p.enabled; });
}

// Counts a puzzle once: a repeated call only logs and leaves the hints alone.
void PuzzlesManager::OnCompletePuzzle(PUZZLE_TYPE type) {
    PuzzleProgress* p = progress(type);
    if (!p) {
        engine::Log::warning("PuzzlesManager: no puzzle {} in this game", nameOf(type));
        return;
    }
    if (p->completed) {
        engine::Log::warning("El puzzle ya ha sido completado antes...");
        return;
    }
    p->completed = true;
    const auto zone = std::find_if(
        currentActiveZones.begin(), currentActiveZones.end(),
        [&](const engine::Ref<PuzzleTriggerBehaviour>& z) { return z && z->puzzle == type; });
    // The player may still be standing in the volume, so the zone is taken out here instead of
    // waiting for the trigger. A later exit event no longer finds it and just refreshes the hint.
    if (zone != currentActiveZones.end()) {
        engine::Ref<PuzzleTriggerBehaviour> leaving = *zone; // copy: the list changes
        OnExitPuzzleZone(*leaving);
    }
    // The item in hand was pointing at this puzzle, so its hint ends and the button falls back to
    // the remaining zones.
    if (itemHintEnabled && currentItemPuzzle == type) {
        itemHintEnabled = false;
        UpdateHintUI();
    }
}

void PuzzlesManager::OnEnterPuzzleZone(PuzzleTriggerBehaviour& zone) {
    if (!IsEnabled(zone.puzzle) || IsCompleted(zone.puzzle)) return;
    currentActiveZones.emplace_back(&zone);
    // Zones are kept in the order of entry, so the earliest is in front. UpdateHintUI() may still
    // move on to a locked one.
    currentZone = currentActiveZones.front();
    UpdateHintUI();
}

void PuzzlesManager::OnExitPuzzleZone(PuzzleTriggerBehaviour& zone) {
    // Completion is not tested here, unlike on entry: OnCompletePuzzle() calls this after marking
    // the puzzle completed, and such a test would leave its zone in the list.
    if (!IsEnabled(zone.puzzle)) return;
    const auto it = std::find_if(
        currentActiveZones.begin(), currentActiveZones.end(),
        [&](const engine::Ref<PuzzleTriggerBehaviour>& z) { return z.get() == &zone; });
    if (it != currentActiveZones.end()) {
        currentActiveZones.erase(it);
        // Cleared even when other zones remain; UpdateHintUI() picks the next one unless an item
        // hint is on.
        currentZone = nullptr;
    }
    UpdateHintUI();
}

void PuzzlesManager::OnTakeItem(ItemLocationBehaviour& item) {
    itemHintEnabled = false;
    // While the booster runs, each taken placement is passed to it, not only the one it was aimed
    // at.
    if (LocationBoosterBehaviour* b = booster.get())
        if (b->isEnabled) b->OnReachTarget(item);
    const HintsManager* hints = HintsManager::instance.get();
    if (!hints) return;
    // The first uncompleted puzzle in the hints' order that lists the item wins. If the second and
    // fifth puzzles need it and the second is done, the hint goes to the fifth.
    for (const PuzzleInfo& info : hints->puzzles) {
        if (IsCompleted(info.type)) continue;
        if (std::find(info.items.begin(), info.items.end(), item.data.item) == info.items.end())
            continue;
        itemHintEnabled = true;
        currentItemPuzzle = info.type;
        UpdateHintUI();
        return;
    }
}

// Which item was dropped does not matter, because only one item hint is held at a time. The button
// then goes back to the zones or hides.
void PuzzlesManager::OnDropItem(ItemLocationBehaviour& /*item*/) {
    if (!itemHintEnabled) return;
    itemHintEnabled = false;
    UpdateHintUI();
}

void PuzzlesManager::UpdateHintUI() {
    // Has to come first: the zone code below dereferences the references without checking them.
    std::erase_if(currentActiveZones,
                  [](const engine::Ref<PuzzleTriggerBehaviour>& z) { return !z; });
    if (itemHintEnabled) {
        hintShown = true;
        hintPuzzle = currentItemPuzzle;
    } else if (!currentActiveZones.empty()) {
        // A zone whose hint is still locked comes first: that is the one an advert can unlock.
        currentZone = currentActiveZones.front();
        if (const HintsManager* hints = HintsManager::instance.get()) {
            for (const engine::Ref<PuzzleTriggerBehaviour>& z : currentActiveZones) {
                // With an unlocked zone entered first and a locked one second, the second is
                // chosen. When all are unlocked, the front one stays.
                if (!hints->IsUnlocked(z->puzzle)) {
                    currentZone = z;
                    break;
                }
            }
        }
        hintShown = true;
        hintPuzzle = currentZone->puzzle;
    } else {
        // hintPuzzle keeps its last value here, so read it only while hintShown is true.
        hintShown = false;
    }
    showHintButton(hintShown);
    if (!hintShown || !hintButton) return;
    const HintsManager* hints = HintsManager::instance.get();
    const PuzzleInfo* info = hints ? hints->puzzleInfo(hintPuzzle) : nullptr;
    if (auto* button = hintButton->getComponent<CustomHintButtonBehaviour>(); button && info)
        button->Init(*info);
}

// Switches the button's images and texts, not its object, whose own active state is left alone.
void PuzzlesManager::showHintButton(bool shown) {
    engine::GameObject* button = hintButton.get();
    if (!button) return;
    for (engine::Image* image : button->getComponentsInChildren<engine::Image>(true))
        image->setEnabled(shown);
    for (engine::Text* text : button->getComponentsInChildren<engine::Text>(true))
        text->setEnabled(shown);
}

void PuzzlesManager::describe(engine::Describe<PuzzlesManager>& d) {
    d.doc("the game's puzzles: which are in this game, which are done, where the items lie");
    d.singleton(&instance);
    d.field(ENGINE_MEMBER(puzzles)).state().doc("one per puzzle of the hints, in their order");
    d.field(ENGINE_MEMBER(items)).state().doc("every item placement found at creation");
    d.field(ENGINE_MEMBER(currentGameItems)).state().doc("the one placement kept per item");
    d.field(ENGINE_MEMBER(currentActiveZones)).state().doc("the puzzle zones the player is in");
    d.field(ENGINE_MEMBER(currentZone)).state().doc("the zone the hint button speaks of");
    // hintButton, booster and the three lock objects are not assigned by the methods here, and
    // each use checks them for null, so a scene may leave them out.
    d.field(ENGINE_MEMBER(hintButton)).doc("the display's hint button");
    d.field(ENGINE_MEMBER(booster)).doc("the display's location booster");
    d.field(ENGINE_MEMBER(candado_azul)).doc("the blue padlock's object (an extra lock)");
    d.field(ENGINE_MEMBER(cerradura_amarilla)).doc("the yellow lock's object (an extra lock)");
    d.field(ENGINE_MEMBER(cerradura_cerrojo)).doc("the bolt lock's object (an extra lock)");
    d.field(ENGINE_MEMBER(itemHintEnabled)).state().doc("the button speaks of the item in hand");
    d.field(ENGINE_MEMBER(currentItemPuzzle)).state().doc("the puzzle of the item in hand");
    d.field(ENGINE_MEMBER(hintShown)).state().doc("the hint button is shown");
    d.field(ENGINE_MEMBER(hintPuzzle)).state().doc("the puzzle the hint button speaks of");
    d.method(ENGINE_MEMBER(OnCompletePuzzle)).doc("records a completed puzzle");
    d.method(ENGINE_MEMBER(IsCompleted)).doc("whether a puzzle has been completed");
    d.method(ENGINE_MEMBER(IsEnabled)).doc("whether a puzzle is part of this game");
    d.method(ENGINE_MEMBER(UpdateHintUI)).doc("points the hint button again");
    d.method(ENGINE_MEMBER(OnEnableItemBooster)).doc("starts the location booster for an item");
    d.method(ENGINE_MEMBER(OnDisableItemBooster)).doc("stops the location booster");
}

} // namespace game
