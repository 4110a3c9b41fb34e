// The component types of the hints (src/hints).
#include "hints/HintsTypes.h"

#include "hints/CustomHintButtonBehaviour.h"
#include "hints/Hint_ItemWidgetBehaviour.h"
#include "hints/Hint_ItemWidgetLocationBehaviour.h"
#include "hints/Hint_PuzzleWidgetBehaviour.h"
#include "hints/Hint_PuzzleWidgetItemBehaviour.h"
#include "hints/HintsManager.h"
#include "hints/HintsSectionButton.h"
#include "hints/HintsWindowController.h"
#include "hints/LocationBoosterBehaviour.h"
#include "hints/UI_Hints.h"

namespace game {

// Adds the hint components to the engine's registry, one call per type, so a new component of this
// folder needs its own line here.
void registerHintsTypes(engine::ComponentRegistry& registry) {
    // Hint_WidgetBehaviour has no line of its own: its OnSwitchState is pure virtual, so no object
    // can be of exactly that type.
    registry.add<HintsManager>();
    registry.add<HintsWindowController>();
    registry.add<HintsSectionButton>();
    registry.add<Hint_PuzzleWidgetBehaviour>();
    registry.add<Hint_PuzzleWidgetItemBehaviour>();
    registry.add<Hint_ItemWidgetBehaviour>();
    registry.add<Hint_ItemWidgetLocationBehaviour>();
    registry.add<CustomHintButtonBehaviour>();
    registry.add<LocationBoosterBehaviour>();
    registry.add<UI_Hints>();
}

} // namespace game
