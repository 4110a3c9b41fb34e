// The component types of the player (src/player).
#include "player/PlayerTypes.h"

#include "player/ChangeSlopeLimitTrigger.h"
#include "player/DraggingZone.h"
#include "player/Joystick.h"
#include "player/JoystickSlider.h"
#include "player/Jugador.h"
#include "player/Parpadeo.h"
#include "player/PisoCrujiente.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRagDoll.h"
#include "player/PlayerRagDollPart.h"
#include "player/Sensibilidad.h"

namespace game {

void registerPlayerTypes(engine::ComponentRegistry& registry) {
    registry.add<Jugador>();
    registry.add<PlayerMovement>();
    registry.add<Joystick>();
    registry.add<PisoCrujiente>();
    registry.add<ChangeSlopeLimitTrigger>();
    registry.add<Sensibilidad>();
    registry.add<JoystickSlider>();
    registry.add<DraggingZone>();
    registry.add<PlayerRagDoll>();
    registry.add<PlayerRagDollPart>();
    registry.add<Parpadeo>();
}

} // namespace game
