// What the puzzle props share: a noise for the butcher, a body let fall, the player's control
// taken and given back around a scripted use, a cue at a point.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

#include <glm/vec3.hpp>

#include <string_view>

namespace game::utileria {

// A noise the butcher hears: logged as "noise: <who> at (x, y, z), heard <distance> m away".
// The butcher is told of it (AddNoise) when he is in the scene.
void ruido(const engine::GameObject& who, const glm::vec3& position, float distance,
           std::string_view name = {});
// Dynamic with gravity and continuous dynamic collision: the body falls.
void soltarCuerpo(engine::Rigidbody* body);
// Looking and movement control off (false) or back on (true, unless the player is caught).
void controlJugador(bool on);
bool jugadorAtrapado();
void sonarEn(std::string_view cue, const glm::vec3& at, float volume = 1.0f, float delay = 0.0f);
// A cue that follows the transform.
void sonarSiguiendo(std::string_view cue, engine::Transform& at, float volume = 1.0f,
                    float delay = 0.0f);
void mostrar(engine::GameObject* g, bool shown);
void colliderActivo(engine::GameObject& g, bool on);

} // namespace game::utileria
