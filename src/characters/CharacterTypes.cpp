// The component types of the characters (src/characters).
#include "characters/CharacterTypes.h"

#include "characters/HeadLookControllerSimple.h"
#include "characters/VorhaskBehaviour.h"

namespace game {

void registerCharacterTypes(engine::ComponentRegistry& registry) {
    registry.add<HeadLookControllerSimple>();
    registry.add<VorhaskBehaviour>();
}

} // namespace game
