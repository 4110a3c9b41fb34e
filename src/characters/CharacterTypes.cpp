// The component types of the characters (src/characters).
#include "characters/CharacterTypes.h"

#include "characters/DoorPigDetector.h"
#include "characters/FastHide.h"
#include "characters/FoodPuzleDetector.h"
#include "characters/HeadLookControllerSimple.h"
#include "characters/HoleTrigger.h"
#include "characters/OverPigDetector.h"
#include "characters/PigAnimationEvents.h"
#include "characters/PigHitDetector.h"
#include "characters/PlayerNearScientistTrigger.h"
#include "characters/PutMusicBoxTrigger.h"
#include "characters/TakeMusicBoxTrigger.h"
#include "characters/VorhaskBehaviour.h"
#include "characters/VorhaskMenu.h"

namespace game {

// Adds the characters' component classes to the registry passed in, one call for each class, so a
// new component of this folder needs both its include above and its own line here.
void registerCharacterTypes(engine::ComponentRegistry& registry) {
    registry.add<HeadLookControllerSimple>();
    registry.add<VorhaskBehaviour>();
    // The sensors and triggers.
    registry.add<FastHide>();
    registry.add<HoleTrigger>();
    registry.add<PigHitDetector>();
    registry.add<OverPigDetector>();
    // This one and the next work as a pair on the pig: entering the food's trigger starts its run
    // at the door, and the door bursts just for a pig in that run.
    registry.add<DoorPigDetector>();
    registry.add<FoodPuzleDetector>();
    registry.add<TakeMusicBoxTrigger>();
    registry.add<PutMusicBoxTrigger>();
    registry.add<PlayerNearScientistTrigger>();
    registry.add<PigAnimationEvents>();
    registry.add<VorhaskMenu>();
}

} // namespace game
