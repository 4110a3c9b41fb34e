// The component types of the hints (src/hints).
#include "hints/HintsTypes.h"

#include "hints/HintsManager.h"

namespace game {

void registerHintsTypes(engine::ComponentRegistry& registry) {
    registry.add<HintsManager>();
}

} // namespace game
