// The unstable things and the falling leg.
#include "world/Inestable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/physics/Collider.h"
#include "world/Utileria.h"

namespace game {

namespace {

// Registers the fields that Inestable and InestableInteraccion both declare. They share no base
// holding these fields, so T must have members with exactly these names; renaming one in either
// class breaks the build here.
template <typename T>
void describeCaida(engine::Describe<T>& d) {
    d.field("en_el_aire", &T::en_el_aire).state().doc("falling, until its first impact");
    d.field("caido", &T::caido).state().doc("has fallen");
    d.field("soundDelay", &T::soundDelay)
        .unit("s")
        .range(0, std::nullopt)
        .doc("seconds from the impact to its sound");
}

} // namespace

void inestable::caer(engine::GameObject& g, engine::Rigidbody* rb, bool& en_el_aire, bool& caido) {
    // Nothing here clears caido, so a thing falls once: a second touch, in the air or after the
    // landing, does nothing.
    if (caido) return;
    utileria::soltarCuerpo(rb);
    // Arms impacto, which ignores contacts until this flag is set.
    en_el_aire = true;
    caido = true;
    g.setLayer(engine::Layers::nameToLayer("Fantasma"));
}

void inestable::impacto(engine::GameObject& g, bool& en_el_aire, float soundDelay) {
    // Contacts before the fall and bounces after the first hit both end here. For example, a thing
    // resting on a shelf has the flag false and stays silent; caer sets it, the first hit clears
    // it and makes the noise, and the next bounce finds it false again. The noise goes out at
    // once, while soundDelay holds back only the audible clip.
    if (!en_el_aire) return;
    en_el_aire = false;
    // The butcher hears it: AddNoise(position, 40, "").
    utileria::ruido(g, g.transform().position(), noiseDistance);
    // The cue picks one of the sound table's falling clips at random.
    utileria::sonarEn("caida_objeto", g.transform().position(), 0.75f, soundDelay);
}

void Inestable::awake() {
    if (!rb) rb = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
}

void Inestable::onTriggerEnter(engine::Collider& other) {
    // Other colliders entering the trigger are ignored. Repeated entries by the player are
    // harmless, since caer returns early once caido is set.
    if (other.gameObject().compareTag("Jugador")) Caer();
}

void Inestable::onCollisionEnter(const engine::Collision& /*collision*/) {
    inestable::impacto(gameObject(), en_el_aire, soundDelay);
}

void Inestable::describe(engine::Describe<Inestable>& d) {
    d.doc("an unstable thing that falls when the player brushes it; one noise at its impact");
    d.field(ENGINE_MEMBER(rb)).doc("its body; its own when empty");
    describeCaida(d);
    d.method(ENGINE_MEMBER(Caer)).doc("it falls");
}

void InestableInteraccion::awake() {
    Elemento::awake();
    if (!rb) rb = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
}

void InestableInteraccion::accion_general() {
    if (caido) return;
    // Withdraws the prompt, as a fallen thing has no further use.
    accion = Accion::SinAccion;
    inestable::caer(gameObject(), rb.get(), en_el_aire, caido);
}

void InestableInteraccion::onCollisionEnter(const engine::Collision& /*collision*/) {
    inestable::impacto(gameObject(), en_el_aire, soundDelay);
}

void InestableInteraccion::describe(engine::Describe<InestableInteraccion>& d) {
    d.doc("an unstable thing that falls when touched; one noise at its impact");
    d.field(ENGINE_MEMBER(rb)).doc("its body; its own when empty");
    describeCaida(d);
}

void FallLegBehaviour::onTriggerEnter(engine::Collider& other) {
    // The two flags run from neither, to falling, to fallen. Testing both keeps the leg from being
    // dropped again during the fall or after it has landed.
    if (falling || fallen || !other.gameObject().compareTag("Jugador")) return;
    if (auto* body = getComponent<engine::Rigidbody>()) utileria::soltarCuerpo(body);
    if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
    falling = true;
}

void FallLegBehaviour::onCollisionEnter(const engine::Collision& /*collision*/) {
    // Contacts count only between the drop and the landing, so the leg makes one noise however
    // often it bounces. It uses the same noise distance as the unstable things, but its sound is
    // given no delay.
    if (!falling) return;
    falling = false;
    fallen = true;
    utileria::ruido(gameObject(), transform().position(), inestable::noiseDistance);
    utileria::sonarSiguiendo("fall_heavy_body", transform());
}

void FallLegBehaviour::describe(engine::Describe<FallLegBehaviour>& d) {
    d.doc("a heavy leg that drops when the player walks under it; one noise when it lands");
    d.field(ENGINE_MEMBER(falling)).state().doc("falling, until it lands");
    d.field(ENGINE_MEMBER(fallen)).state().doc("landed: it falls no more");
}

} // namespace game
