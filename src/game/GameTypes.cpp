// The game's component types.
#include "game/GameTypes.h"

#include "game/Copiar.h"
#include "game/EstadoEscena.h"
#include "game/EstadoJuego.h"
#include "game/Guardado.h"
#include "game/Informacion.h"
#include "game/Posicionar.h"

namespace game {

void registerGameTypes(engine::ComponentRegistry& registry) {
    registry.add<EstadoJuego>();
    registry.add<EstadoEscena>();
    registry.add<Informacion>();
    registry.add<Guardado>();
    registry.add<Copiar>();
    registry.add<Posicionar>();
}

} // namespace game
