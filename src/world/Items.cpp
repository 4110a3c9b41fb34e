// The pick-up items' own rules: the glove's sound and the clothing.
#include "engine/audio/AudioManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "world/Guante.h"
#include "world/Vestimenta.h"

namespace game {

void Guante::tomado() {
    // Without a current audio manager the glove is still taken, just silently.
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCue("wear_gloves");
}

void Guante::accion_secundaria(bool expulsarHaciaAdelante) {
    engine::Log::debug("Tirar guante...");
    ObjetoDeMano::accion_secundaria(expulsarHaciaAdelante);
}

void Vestimenta::accion_general() {
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAt("agarrar_objeto", transform().position());
    // Hidden rather than destroyed, so references to the clothing stay valid. The pick-up sound is
    // started first, at a position in the world.
    gameObject().setActive(false);
}

} // namespace game
