// ZonaPerro: the dog's yard.
#include "world/ZonaPerro.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"

namespace game {

// Switches the sound source of the dog on and off as the player enters and leaves. The source is
// settled once in awake, and both trigger callbacks then use that reference.
void ZonaPerro::awake() {
    // A source assigned beforehand is kept, and the parent is not searched.
    if (audioSource) return;
    if (engine::Transform* parent = transform().parent())
        audioSource = engine::Ref<engine::AudioSource>(
            parent->gameObject().getComponent<engine::AudioSource>());
    if (!audioSource) engine::Log::warning("{}: a dog zone without its dog", gameObject().name());
}

void ZonaPerro::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    // Without a source the callback does nothing; awake has already logged the warning.
    if (engine::AudioSource* dog = audioSource.get()) dog->setEnabled(true);
}

void ZonaPerro::onTriggerExit(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    if (engine::AudioSource* dog = audioSource.get()) dog->setEnabled(false);
}

void ZonaPerro::describe(engine::Describe<ZonaPerro>& d) {
    d.doc("the dog's yard: the dog barks while the player is in it");
    d.field(ENGINE_MEMBER(audioSource)).doc("the dog's sound source; its parent's when empty");
}

} // namespace game
