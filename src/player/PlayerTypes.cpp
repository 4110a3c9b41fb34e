// The component types of the player (src/player).
#include "player/PlayerTypes.h"
#include "player/CameraAnimationEvents.h"
#include "player/EventosAnimacion.h"
#include "player/EventosAudio.h"

#include "player/AddInteractableHUD.h"
#include "player/Arma.h"
#include "player/Bambu.h"
#include "player/Cartera.h"
#include "player/Cartucho.h"
#include "player/ChangeSlopeLimitTrigger.h"
#include "player/Controlador.h"
#include "player/Dardo.h"
#include "player/DraggingZone.h"
#include "player/Escopeta.h"
#include "player/HUD.h"
#include "player/Hueso.h"
#include "player/InteractableHUD.h"
#include "player/ItemsInteractorPreview.h"
#include "player/Joystick.h"
#include "player/JoystickSlider.h"
#include "player/Jugador.h"
#include "player/Objeto.h"
#include "player/ObjetosEnMano.h"
#include "player/Parpadeo.h"
#include "player/PisoCrujiente.h"
#include "player/PlayerMovement.h"
#include "player/PlayerRagDoll.h"
#include "player/PlayerRagDollPart.h"
#include "player/Sensibilidad.h"
#include "player/UI_Disparar.h"
#include "player/Vista.h"

namespace game {

// Makes the player's component types known to the registry, one add call per type. The types are
// template arguments, so each needs its declaration from the includes above. A new player
// component needs both its header and a line here, or this function leaves it unregistered. The
// function keeps no state of its own; everything goes into the registry passed in.
void registerPlayerTypes(engine::ComponentRegistry& registry) {
    registry.add<Jugador>();
    registry.add<CameraAnimationEvents>();
    registry.add<EventosAudio>();
    registry.add<EventosAnimacion>();
    registry.add<PlayerMovement>();
    registry.add<Joystick>();
    registry.add<PisoCrujiente>();
    registry.add<ChangeSlopeLimitTrigger>();
    registry.add<Sensibilidad>();
    registry.add<JoystickSlider>();
    registry.add<DraggingZone>();
    // RagDollItem has no line here: it is a plain struct held by value in ragdollJoints, not a
    // component, and carries its own describe.
    registry.add<PlayerRagDoll>();
    registry.add<PlayerRagDollPart>();
    registry.add<Parpadeo>();
    registry.add<Cartera>();
    registry.add<ObjetosEnMano>();
    registry.add<Vista>();
    registry.add<Controlador>();
    registry.add<Objeto>();
    registry.add<Arma>();
    registry.add<Escopeta>();
    registry.add<Bambu>();
    registry.add<Dardo>();
    registry.add<Cartucho>();
    registry.add<Hueso>();
    registry.add<DispararRigidbody>();
    registry.add<UI_Disparar>();
    // Declared in UI_Disparar.h next to the shoot button, so there is no header of its own among
    // the includes.
    registry.add<BotonArrojar>();
    registry.add<HUD>();
    registry.add<InteractableHUD>();
    registry.add<InteractableHudCustomDrawDistance>();
    registry.add<ItemsInteractorPreview>();
    registry.add<AddHudCustomDrawDistance>();
    registry.add<AddInteractableHUD>();
    registry.add<AddMultipleInteractableHUD>();
}

} // namespace game
