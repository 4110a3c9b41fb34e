// The well's hook and crank.
#include "world/PozoCuboInteraction.h"

#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "player/Cartera.h"
#include "player/Jugador.h"
#include "player/ObjetosEnMano.h"
#include "world/Cerraduras.h"
#include "world/Utileria.h"

#include <glm/geometric.hpp>

namespace game {

// Hangs a bucket on a hook and sends it down and up in a timed routine. PozoCuboInteraction keeps
// the cubo reference: its action moves a Cubo from the hand to the hook, and OnTakeCube clears it
// again. ManivelaPozo reads that reference through interaccionPozo and does not turn without a
// bucket. While its routine runs, usando withdraws the action of both and makes MyUpdate fit the
// long rope to the moving cuerda.
void PozoCuboInteraction::MyUpdate() {
    const ManivelaPozo* crank = manivela.get();
    accion = crank && crank->usando ? Accion::SinAccion : Accion::Agarrar;
}

void PozoCuboInteraction::accion_general() {
    if (cubo) return;
    Cartera* c = Cartera::cartera.get();
    auto* bucket = c ? dynamic_cast<Cubo*>(c->objeto_en_mano.get()) : nullptr;
    if (!bucket) {
        cerraduras::mensaje("message_waterwell_tip", 6.0f);
        return;
    }
    c->objeto_en_mano = nullptr;
    ObjetosEnMano::vaciar_manos();
    bucket->transform().setParent(
        posicionCuboInicio.get() ? posicionCuboInicio.get() : &transform(), false);
    bucket->gameObject().setActive(true);
    bucket->Colocar();
    // The link goes both ways: pozo gives the bucket its hook, and cubo lets the crank see that
    // something hangs there.
    bucket->pozo = engine::Ref<PozoCuboInteraction>(this);
    cubo = engine::Ref<Cubo>(bucket);
    // The hook's own collider stays off while a bucket hangs. OnTakeCube has to undo this and
    // clear cubo too, or accion_general would refuse the next bucket.
    utileria::colliderActivo(gameObject(), false);
}

void PozoCuboInteraction::OnTakeCube() {
    utileria::colliderActivo(gameObject(), true);
    cubo = nullptr;
}

void PozoCuboInteraction::describe(engine::Describe<PozoCuboInteraction>& d) {
    d.doc("the well's hook: the bucket hangs here to be lowered");
    d.field(ENGINE_MEMBER(posicionCuboInicio)).doc("where the bucket hangs");
    d.field(ENGINE_MEMBER(manivela)).doc("the crank");
    d.field(ENGINE_MEMBER(cubo)).state().doc("the bucket hanging, or none");
    d.method(ENGINE_MEMBER(OnTakeCube)).doc("the hanging bucket was taken");
}

void ManivelaPozo::start() {
    Elemento::start();
    accion = Accion::Agarrar;
    // The rope must stand at its top when this runs: the height read here is where the bucket
    // returns to and the zero from which stretchLongRope measures the descent.
    if (engine::Transform* rope = cuerda.get()) maxHeight = rope->localPosition().y;
    // The short rope runs from the hook up to the drum: the long one starts where it does.
    if (const engine::GameObject* shortRope = cuerdaCorta.get()) {
        const engine::Transform& t = shortRope->transform();
        // The cylinder reaches one scale unit to each side of its centre: a centre at 3 with scale
        // 0.5 gives a bottom of 2.5 and a top of 3.5.
        ropeBottom_ = t.localPosition().y - t.localScale().y;
        ropeTop_ = t.localPosition().y + t.localScale().y;
    }
}

void ManivelaPozo::stretchLongRope() {
    const engine::Transform* rope = cuerda.get();
    engine::GameObject* longRope = cuerdaLarga.get();
    if (!rope || !longRope) return;
    // Its top stays at the drum however far the bucket has gone down (a cylinder two units
    // long, as the short rope is).
    const float top = ropeTop_ + (maxHeight - rope->localPosition().y);
    engine::Transform& t = longRope->transform();
    // The centre is the mean of the two ends and the scale half the distance between them. With
    // ropeBottom_ 1, ropeTop_ 3 and the rope 4 below maxHeight, top is 7, so the centre is 4 and
    // the scale 3, which spans 1 to 7.
    t.setLocalPosition({t.localPosition().x, (top + ropeBottom_) * 0.5f, t.localPosition().z});
    t.setLocalScale({t.localScale().x, (top - ropeBottom_) * 0.5f, t.localScale().z});
}

void ManivelaPozo::MyUpdate() {
    // Tested before the reach, so that a player standing near is not offered the crank again in
    // mid-turn.
    if (usando) {
        accion = Accion::SinAccion;
        stretchLongRope();
        return;
    }
    const Jugador* player = jugador();
    const bool near =
        player && glm::distance(player->transform().position(), transform().position()) <
                      static_cast<float>(interactDistance);
    canBeSelected = near;
    accion = near ? Accion::Agarrar : Accion::SinAccion;
}

Jugador* ManivelaPozo::jugador() {
    // Searching the scene every frame cost more than the rest of the crank's update together.
    if (!jugador_) jugador_ = engine::Ref<Jugador>(Jugador::find());
    return jugador_.get();
}

void ManivelaPozo::accion_general() {
    if (usando) return;
    const PozoCuboInteraction* hook = interaccionPozo.get();
    if (!hook || !hook->cubo) return;
    startRoutine(bajarCubo());
}

engine::Routine ManivelaPozo::bajarCubo() {
    // These copies live in the routine and are tested again after the waits, as the objects may be
    // gone by then.
    const engine::Ref<engine::Transform> handle = manivelaTransform;
    const engine::Ref<engine::Transform> rope = cuerda;
    const engine::Ref<PozoCuboInteraction> hook = interaccionPozo;
    utileria::controlJugador(false);
    usando = true;
    accion = Accion::SinAccion;
    if (handle)
        engine::tween::localRotate(*handle, {1800, 0, 0}, turnTime, engine::RotateMode::Additive)
            .setEase(engine::Ease::Linear);
    utileria::mostrar(cuerdaCorta.get(), false);
    utileria::mostrar(cuerdaLarga.get(), true);
    utileria::sonarEn("ww_handle", transform().position());
    if (rope) engine::tween::localMoveY(*rope, minHeight, turnTime);
    // The tweens run on their own; waiting the same turnTime is what keeps the routine in step
    // with them.
    co_await engine::wait(turnTime);

    // Read at the bottom rather than before the descent, so it reflects what hangs there now. A
    // missing bucket gets the same message as one not repaired.
    Cubo* bucket = hook ? hook->cubo.get() : nullptr;
    if (bucket && bucket->isFixed)
        bucket->Llenar();
    else
        cerraduras::mensaje("message_needrepair_cube", 6.0f);
    co_await engine::wait(1.0f);

    utileria::sonarEn("ww_handle", transform().position());
    if (handle)
        engine::tween::localRotate(*handle, {-1800, 0, 0}, turnTime, engine::RotateMode::Additive)
            .setEase(engine::Ease::Linear);
    // Returns to the height recorded in start while the handle turns back by the same five turns,
    // so a full run ends where it began.
    if (rope) engine::tween::localMoveY(*rope, maxHeight, turnTime);
    co_await engine::wait(turnTime);

    utileria::mostrar(cuerdaCorta.get(), true);
    utileria::mostrar(cuerdaLarga.get(), false);
    accion = Accion::Agarrar;
    // usando and the player's control are given back only at this end of the routine, so an early
    // exit added above would have to restore both.
    usando = false;
    utileria::controlJugador(true);
}

void ManivelaPozo::describe(engine::Describe<ManivelaPozo>& d) {
    d.doc("the well's crank: lowers the hanging bucket into the water and back");
    d.field(ENGINE_MEMBER(interaccionPozo)).doc("the hook");
    d.field(ENGINE_MEMBER(manivelaTransform)).doc("the handle that turns");
    d.field(ENGINE_MEMBER(cuerda)).doc("the rope whose height moves");
    d.field(ENGINE_MEMBER(cuerdaCorta)).doc("the short rope model");
    d.field(ENGINE_MEMBER(cuerdaLarga)).doc("the long rope model");
    d.field(ENGINE_MEMBER(nudo)).doc("the knot");
    d.field(ENGINE_MEMBER(minHeight)).unit("m").doc("the rope's local height at the bottom");
    d.field(ENGINE_MEMBER(maxHeight)).state().unit("m").doc("its local height at the top");
    d.field(ENGINE_MEMBER(usando)).state().doc("turning: neither crank nor hook offers anything");
    d.field(ENGINE_MEMBER(interactDistance)).unit("m").range(0, std::nullopt).doc("reach");
}

} // namespace game
