// A part of the falling body.
#include "player/PlayerRagDollPart.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Transform.h"

namespace game {

void PlayerRagDollPart::onCollisionEnter(const engine::Collision&) {
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAt("body_fall", transform().position());
}

} // namespace game
