// The component types of the story sequences (src/story).
#include "story/StoryTypes.h"

#include "story/AmeliaDoor.h"
#include "story/Aviso.h"
#include "story/AvisoAbrirPuertaPrincipal.h"
#include "story/AvisoDisparoInicio.h"
#include "story/AvisoGuantes.h"
#include "story/AvisoInicial.h"
#include "story/AvisoPsicopataDespierte.h"
#include "story/CamaraFinal.h"
#include "story/EmergencyLightBehaviour.h"
#include "story/GameOverAnimationEvents.h"
#include "story/GameOverController.h"
#include "story/GameOverController2.h"
#include "story/GameOverController3.h"
#include "story/GameOverController4.h"
#include "story/Mirar_A.h"
#include "story/OnCompleteCameraAnimationEvents.h"
#include "story/StartAnimationBehaviour.h"

namespace game {

// Adds the story components to the engine's registry, one call for each type. A new story
// component needs both its include above and its own add call here.
void registerStoryTypes(engine::ComponentRegistry& registry) {
    // The shared base is registered as a type of its own, ahead of controllers 2 to 4, which
    // derive from it. Its header arrives through theirs, so those includes cannot be dropped
    // without including it directly.
    registry.add<GameOverSequence>();
    registry.add<GameOverController>();
    registry.add<GameOverController2>();
    registry.add<GameOverController3>();
    registry.add<GameOverController4>();
    registry.add<GameOverAnimationEvents>();
    registry.add<AmeliaDoor>();
    registry.add<CamaraFinal>();
    registry.add<OnCompleteCameraAnimationEvents>();
    registry.add<StartAnimationBehaviour>();
    registry.add<EmergencyLightBehaviour>();
    registry.add<Mirar_A>();
    registry.add<Aviso>();
    registry.add<AvisoInicial>();
    registry.add<AvisoAbrirPuertaPrincipal>();
    registry.add<AvisoDisparoInicio>();
    registry.add<AvisoGuantes>();
    registry.add<AvisoPsicopataDespierte>();
}

} // namespace game
