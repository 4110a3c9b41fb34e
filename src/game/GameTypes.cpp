// The game's component types.
#include "game/GameTypes.h"

#include "game/BotonResumir.h"
#include "game/Copiar.h"
#include "game/EstadoEscena.h"
#include "game/EstadoJuego.h"
#include "game/GameSceneController.h"
#include "game/Guardado.h"
#include "game/Informacion.h"
#include "game/Posicionar.h"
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
#include "ui/BotonMenu.h"
#include "ui/CustomMessage.h"
#include "ui/CustomSlider.h"
#include "ui/SimpleCamController.h"
#include "ui/SubtitleMessage.h"
#include "ui/Subtitles.h"
#include "ui/UITransparencySlider.h"
#include "ui/UI_Canvas.h"
#include "ui/UI_Configuracion.h"
#include "ui/UI_Hide.h"
#include "ui/UI_Hora.h"

namespace game {

void registerGameTypes(engine::ComponentRegistry& registry) {
    registry.add<EstadoJuego>();
    registry.add<EstadoEscena>();
    registry.add<Informacion>();
    registry.add<Guardado>();
    registry.add<Copiar>();
    registry.add<Posicionar>();
    registry.add<GameSceneController>();
    registry.add<BotonResumir>();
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
    registry.add<SimpleCamController>();
    registry.add<UI_Canvas>();
    registry.add<CustomMessage>();
    registry.add<SubtitleMessage>();
    registry.add<Subtitles>();
    registry.add<UI_Hora>();
    registry.add<UI_Configuracion>();
    registry.add<UI_Hide>();
    registry.add<BotonMenu>();
    registry.add<CustomSlider>();
    registry.add<UITransparencySlider>();
}

} // namespace game
