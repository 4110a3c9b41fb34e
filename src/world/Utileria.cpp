// What the puzzle props share.
#include "world/Utileria.h"

#include "characters/VorhaskBehaviour.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "player/Jugador.h"
#include "player/PlayerMovement.h"
#include "ui/SimpleCamController.h"

namespace game::utileria {

// Gives the puzzle props small helpers for noises, falling bodies, player control, sounds and
// visibility. Most look up a shared object, such as the butcher, the camera or the audio manager,
// at each call and skip it when it is absent, so props can call them in scenes without it. ruido
// logs first, so a noise leaves a trace even where nobody hears it.
void ruido(const engine::GameObject& who, const glm::vec3& position, float distance,
           std::string_view name) {
    engine::Log::info("noise: {}{}{} at ({:.2f}, {:.2f}, {:.2f}), heard {} m away", who.name(),
                      name.empty() ? "" : " ", name, position.x, position.y, position.z, distance);
    // The butcher decides himself whether he listens (not before the house is entered, not
    // while he chases); he is simply absent from scenes without him.
    if (VorhaskBehaviour* butcher = VorhaskBehaviour::instance.get())
        butcher->AddNoise(position, distance, std::string(name));
}

void soltarCuerpo(engine::Rigidbody* body) {
    if (!body) return;
    body->setIsKinematic(false);
    body->setUseGravity(true);
    body->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
}

// False when there is no player at all.
bool jugadorAtrapado() {
    const Jugador* player = Jugador::find();
    return player && player->muerto;
}

void controlJugador(bool on) {
    // A scripted use may end after the player was caught; giving control back then would free him.
    // Taking control away always goes through.
    if (on && jugadorAtrapado()) return;
    // Looking and moving are switched independently, so a scene with only one of the two still
    // works.
    if (SimpleCamController* look = SimpleCamController::instance.get()) look->canLook = on;
    if (PlayerMovement* movement = PlayerMovement::instance.get()) movement->canControl = on;
}

void sonarEn(std::string_view cue, const glm::vec3& at, float volume, float delay) {
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAt(cue, at, volume, delay);
}

void sonarSiguiendo(std::string_view cue, engine::Transform& at, float volume, float delay) {
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAttached(cue, at, volume, delay);
}

void mostrar(engine::GameObject* g, bool shown) {
    // Accepts null, so callers can pass an unset reference's get() directly.
    if (g) g->setActive(shown);
}

void colliderActivo(engine::GameObject& g, bool on) {
    // Switches the one collider getComponent returns; without a collider nothing happens.
    if (auto* c = g.getComponent<engine::Collider>()) c->setEnabled(on);
}

} // namespace game::utileria
