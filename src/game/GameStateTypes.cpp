// The component types of the game's state and scene aids (src/game).
#include "game/GameStateTypes.h"

#include "game/BotonResumir.h"
#include "game/Copiar.h"
#include "game/EstadoEscena.h"
#include "game/EstadoJuego.h"
#include "game/GameSceneController.h"
#include "game/Guardado.h"
#include "game/Informacion.h"
#include "game/Posicionar.h"

namespace game {

void registerGameStateTypes(engine::ComponentRegistry& registry) {
    registry.add<EstadoJuego>();
    registry.add<EstadoEscena>();
    registry.add<Informacion>();
    registry.add<Guardado>();
    registry.add<Copiar>();
    registry.add<Posicionar>();
    registry.add<GameSceneController>();
    registry.add<BotonResumir>();
}

} // namespace game
