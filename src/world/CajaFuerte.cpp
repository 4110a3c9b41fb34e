// CajaFuerte: opening the safe.
#include "world/CajaFuerte.h"

#include "player/Cartera.h"
#include "world/Codigo.h"
#include "world/LlaveRoja.h"
#include "world/Utileria.h"

namespace game {

// Opens the safe a single time, when the mirror is broken and the player carries the note. The
// references are found in awake; MyUpdate then keeps the collider and the offered action in step
// with puedeAbrirse. Using the safe tests the same condition again, sets abierta, which nothing
// here clears, and tells the red keys that they are free.
void CajaFuerte::awake() {
    Elemento::awake();
    if (engine::Transform* parent = transform().parent())
        animator =
            engine::Ref<engine::Animator>(parent->gameObject().getComponent<engine::Animator>());
    coll = engine::Ref<engine::Collider>(getComponent<engine::Collider>());
}

// Without a mirror assigned the answer is always no, so the safe stays shut.
bool CajaFuerte::puedeAbrirse() const {
    const Espejo* mirror = espejo.get();
    return !abierta && mirror && mirror->ya_esta_roto && Cartera::lleva<Codigo>();
}

void CajaFuerte::MyUpdate() {
    const bool can = puedeAbrirse();
    if (engine::Collider* c = coll.get()) c->setEnabled(can);
    accion = can ? Accion::Agarrar : Accion::SinAccion;
}

void CajaFuerte::accion_general() {
    if (!puedeAbrirse()) return;
    abierta = true;
    accion = Accion::SinAccion;
    if (engine::Animator* a = animator.get()) a->play("Abrir");
    // Switched off at once, without waiting for the next MyUpdate.
    if (engine::Collider* c = coll.get()) c->setEnabled(false);
    utileria::sonarEn("open_metal_door", transform().position());
    // The red key inside can be taken now (the code note is kept).
    engine::GameObject* holder =
        transform().parent() ? &transform().parent()->gameObject() : &gameObject();
    // The search starts at the parent, when there is one, so that it also finds a key that is a
    // sibling of this object and not its child.
    for (auto* key : holder->getComponentsInChildren<LlaveRoja>(true))
        key->cajaFuerteAbierta = true;
}

void CajaFuerte::describe(engine::Describe<CajaFuerte>& d) {
    d.doc("the safe behind the mirror, opened with the code note");
    d.field(ENGINE_MEMBER(espejo)).doc("the mirror that must be broken first");
    d.field(ENGINE_MEMBER(animator)).state().doc("the animator of its parent");
    d.field(ENGINE_MEMBER(coll)).state().doc("its collider, on only while it can be opened");
    d.field(ENGINE_MEMBER(abierta)).state().doc("open for good");
}

} // namespace game
