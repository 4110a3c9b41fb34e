// Morza: placing and crushing the wooden box.
#include "world/Morza.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "player/Cartera.h"
#include "player/ObjetosEnMano.h"
#include "puzzles/PuzzlesManager.h"
#include "world/Utileria.h"

namespace game {

// Gives one action two uses: the first fixes the carried box in place, the second breaks it and
// retires this component. caja_colocada chooses between them, and both accion_general and the
// offer that MyUpdate renews read it. colocar leaves the box as a still child with trigger
// colliders; aplastar makes those colliders solid again and sets the pieces loose. The key is
// hidden in start and can show again only through the crush, if LlaveAzulEnJuego agrees.
void Morza::awake() {
    Elemento::awake();
    animator = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
    // A key set beforehand wins. The fallback goes by child order, so it is taken here, before
    // colocar adds the box as one more child.
    if (!llave_azul && transform().childCount() > 0)
        llave_azul = engine::Ref<engine::GameObject>(&transform().child(0)->gameObject());
}

void Morza::start() {
    Elemento::start();
    utileria::mostrar(llave_azul.get(), false);
}

void Morza::MyUpdate() {
    // The conditional binds more loosely than the ||, so this reads (placed or carrying) ? Agarrar
    // : SinAccion. Once the box is placed, empty hands are enough.
    accion = caja_colocada || Cartera::lleva<CajaDeMadera>() ? Accion::Agarrar : Accion::SinAccion;
}

void Morza::accion_general() {
    if (caja_colocada) {
        if (CajaDeMadera* caja = caja_de_madera.get()) aplastar(*caja);
        return;
    }
    Cartera* c = Cartera::cartera.get();
    // No Cartera, an empty hand and any other item all end as null here, and the use then changes
    // nothing.
    auto* carried = c ? dynamic_cast<CajaDeMadera*>(c->objeto_en_mano.get()) : nullptr;
    if (!carried) return;
    // Kept for the second use, when the box is no longer in the hand and could not be found
    // through the Cartera.
    caja_de_madera = engine::Ref<CajaDeMadera>(carried);
    colocar(*carried);
}

void Morza::colocar(CajaDeMadera& caja) {
    engine::GameObject& g = caja.gameObject();
    g.setActive(true);
    for (auto* col : g.getComponentsInChildren<engine::Collider>(true))
        col->setIsTrigger(true);
    caja.accion = Accion::SinAccion;
    // The parent comes first: the position and angles below are local, so they count from the vise
    // only once the box is its child.
    g.transform().setParent(&transform(), false);
    g.transform().setLocalPosition(caja_posicion);
    g.transform().setLocalEulerAngles(caja_rotacion);
    if (engine::Rigidbody* body = caja.rb.get()) {
        // A kinematic body ignores forces, so the box keeps the pose just given to it.
        body->setIsKinematic(true);
        body->setUseGravity(false);
        body->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    }
    caja.enTornillo = true;
    if (auto* own = g.getComponent<engine::BoxCollider>()) own->setEnabled(false);
    utileria::mostrar(caja.efecto.get(), false);
    ObjetosEnMano::vaciar_manos();
    if (Cartera* c = Cartera::cartera.get()) c->objeto_en_mano = nullptr;
    caja_colocada = true;
}

void Morza::aplastar(CajaDeMadera& caja) {
    engine::GameObject& g = caja.gameObject();
    // The box bursts: the whole box gives way to its pieces, which fall apart.
    utileria::mostrar(caja.entera.get(), false);
    for (const auto& piece : caja.trozos)
        if (engine::Rigidbody* body = piece.get()) body->gameObject().setActive(true);
    // The box's own body is left out and stays kinematic as colocar set it; only the other bodies
    // are released.
    for (auto* body : g.getComponentsInChildren<engine::Rigidbody>(true))
        if (body != caja.rb.get()) utileria::soltarCuerpo(body);
    utileria::sonarEn("break_box", g.transform().position(), 1.0f);
    // The key lies in the box only in games whose final door has the blue padlock.
    if (LlaveAzulEnJuego()) utileria::mostrar(llave_azul.get(), true);
    if (engine::Animator* a = animator.get()) a->play("Cerrar");
    caja_colocada = false;
    for (auto* col : g.getComponentsInChildren<engine::Collider>(true))
        col->setIsTrigger(false);
    // The butcher hears it: AddNoise(vise position, 20, "").
    utileria::ruido(gameObject(), transform().position(), crushNoiseDistance);
    accion = Accion::SinAccion;
    // Clearing accion would not be enough by itself, since MyUpdate works it out afresh from what
    // the hand carries.
    setEnabled(false);
}

bool Morza::LlaveAzulEnJuego() const {
    const PuzzlesManager* registry = PuzzlesManager::instance.get();
    return !registry || registry->IsEnabled(PUZZLE_TYPE::CERRADURA_AZUL);
}

void Morza::describe(engine::Describe<Morza>& d) {
    d.doc("the vise: the wooden box is placed in it, then crushed to free the blue key");
    d.field(ENGINE_MEMBER(caja_de_madera)).doc("the wooden box; the carried one when placed");
    d.field(ENGINE_MEMBER(caja_posicion)).unit("m").doc("the box's local position in the vise");
    d.field(ENGINE_MEMBER(caja_rotacion)).unit("degrees").doc("the box's local angles in the vise");
    d.field(ENGINE_MEMBER(llave_azul)).doc("the blue key; the first child when empty");
    d.field(ENGINE_MEMBER(animator)).state().doc("its animator, taken at creation");
    d.field(ENGINE_MEMBER(caja_colocada)).state().doc("the box is in the vise");
    d.method(ENGINE_MEMBER(LlaveAzulEnJuego)).doc("the blue padlock is part of this game");
}

} // namespace game
