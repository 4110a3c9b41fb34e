// The cage's rope-and-pulley mechanism.
#include "world/InteraccionCuerdaMecanismoJaula.h"

#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "player/Cartera.h"
#include "world/Cerraduras.h"
#include "world/Cuerda.h"
#include "world/Polea.h"
#include "world/Utileria.h"

#include <glm/geometric.hpp>

namespace game {

namespace {

// Seen and felt, or neither: the rope and pulley pieces exist from the start, only shown.
void mostrarTodos(const std::vector<engine::Ref<engine::GameObject>>& objects, bool shown) {
    for (const engine::Ref<engine::GameObject>& g : objects)
        utileria::mostrar(g.get(), shown);
}

} // namespace

void InteraccionCuerdaMecanismoJaula::start() {
    Elemento::start();
    accion = Accion::Agarrar;
    // Both sets start hidden; colocarCuerda and colocarPolea bring them up in turn.
    mostrarTodos(cuerdaActivadaObjetos, false);
    mostrarTodos(poleaActivadaObjetos, false);
}

void InteraccionCuerdaMecanismoJaula::accion_general() {
    const Cartera* c = Cartera::cartera.get();
    // An empty hand gets the general tip at either stage, before any check on the rope or the
    // garage door.
    if (!c || !c->objeto_en_mano) return cerraduras::mensaje("message_cage_tip", 6.0f);
    if (!cuerdaColocada) {
        // The rope is tied to the garage door's edge: an open door leaves it nothing to pull.
        const ContainerBehaviour* garage = door.get();
        // Only the exact state CLOSED is accepted, so a door locked with a key is refused like an
        // open one, and so is an unset reference. This is checked only for the rope, not again for
        // the pulley.
        if (!garage || garage->state != ContainerBehaviour::containerState::CLOSED)
            return cerraduras::mensaje("message_cage_dooropened_error", 6.0f);
        if (!Cartera::lleva<Cuerda>())
            return cerraduras::mensaje("message_cage_useitem_error", 6.0f);
        colocarCuerda();
    } else if (!poleaColocada && Cartera::lleva<Polea>()) {
        // Reached only on a use after the one that tied the rope, so each use places one piece at
        // most. With the rope tied, holding something other than the pulley does nothing and shows
        // no message.
        colocarPolea();
    }
}

// Lays the rope between the wheel and the knot from their current positions, keeping no state of
// its own, so it can be called as often as the cage door moves.
void InteraccionCuerdaMecanismoJaula::tensarCuerda() {
    engine::Transform* rope = cuerdaPuerta.get();
    const engine::Transform* wheel = rueda.get();
    const engine::Transform* knot = nudoPuerta.get();
    if (!rope || !wheel || !knot) return;
    const glm::vec3 from = wheel->position(), to = knot->position();
    const float length = glm::distance(from, to);
    // With both ends at nearly the same point there is no direction to face, so the rope keeps its
    // last pose.
    if (length < 1e-3f) return;
    // The box is placed by its middle, turned along the line and stretched in z. For example, a
    // wheel at (0, 3, 0) and a knot at (0, 1, 0) give a centre of (0, 2, 0) and a z scale of 2,
    // while x and y keep the rope's thickness.
    rope->setPosition((from + to) * 0.5f);
    rope->setForward(to - from);
    const glm::vec3 s = rope->localScale();
    rope->setLocalScale({s.x, s.y, length});
}

void InteraccionCuerdaMecanismoJaula::colocarCuerda() {
    cuerdaColocada = true;
    mostrarTodos(cuerdaActivadaObjetos, true);
    cerraduras::consumirLlave();
    cerraduras::mensaje("message_cage_useitem", 6.0f, 1);
    cerraduras::sonar("place_item", transform());
}

void InteraccionCuerdaMecanismoJaula::colocarPolea() {
    poleaColocada = true;
    // The loose rope gives way to the rope run over the pulley.
    mostrarTodos(cuerdaActivadaObjetos, false);
    mostrarTodos(poleaActivadaObjetos, true);
    // Fits the rope to the closed cage door now; otherwise it would keep its authored pose until
    // AbrirJaula starts moving it.
    tensarCuerda();
    accion = Accion::SinAccion;
    cerraduras::consumirLlave();
    utileria::colliderActivo(gameObject(), false);
    cerraduras::mensaje("message_cage_useitem", 6.0f, 2);
    cerraduras::sonar("place_item", transform());
    // The player's part ends here, with the prompt, the collider and the component all switched
    // off. AbrirJaula does not look at the enabled state, so it can still be called directly.
    setEnabled(false);
}

void InteraccionCuerdaMecanismoJaula::AbrirJaula() {
    if (jaulaAbierta) return;
    // The pulley can only be hung after the rope, so this one flag stands for both pieces. The
    // latch below is not yet set, so a call made too early does not spoil a later one.
    if (!poleaColocada) {
        engine::Log::warning("{}: the cage opens only through the pulley", gameObject().name());
        return;
    }
    jaulaAbierta = true;
    // The camera reaches the cage first; then the garage door swings up as far as it opens by
    // hand, in the time it takes.
    constexpr float lookFirst = 0.3f;
    // Used when there is no garage door or it has no transform to turn; otherwise the door's own
    // opening time sets the pace for the wheel and the cage door too.
    float pull = 2.5f;
    if (ContainerBehaviour* garage = door.get(); garage && garage->trans) {
        pull = garage->actionTime;
        engine::tween::localRotate(*garage->trans, garage->rotationOpened, pull)
            .setDelay(lookFirst)
            .setEase(engine::Ease::InOutQuad);
        utileria::sonarEn(garage->soundClip, garage->transform().position(), 1.0f, lookFirst);
    }
    // The turn is added to the wheel's present rotation: -720 degrees is two full turns, which as
    // a target angle would match an unturned wheel. Delay, length and easing equal the garage
    // door's, so both move together.
    if (engine::Transform* wheel = rueda.get())
        engine::tween::localRotate(*wheel, {-720.0f, 0.0f, 0.0f}, pull,
                                   engine::RotateMode::Additive)
            .setDelay(lookFirst)
            .setEase(engine::Ease::InOutQuad);
    // The rope takes up its slack before the cage door moves.
    constexpr float slack = 0.4f;
    // Starting later by the slack and lasting shorter by the same amount makes both doors stop
    // together. With a pull of 2.5 s the hinge turns from 0.7 s to 2.8 s, and the garage door from
    // 0.3 s to 2.8 s. The pull must stay longer than the slack, or no time is left for the swing.
    if (engine::Transform* hinge = puertaJaula.get()) {
        engine::tween::localRotate(*hinge, rotacionAbierta, pull - slack)
            .setDelay(lookFirst + slack)
            .setEase(engine::Ease::InOutQuad);
        utileria::sonarEn("gate_open", hinge->position(), 1.0f, lookFirst + slack);
    }
    // The rope follows the door's edge as it swings.
    if (engine::Transform* rope = cuerdaPuerta.get())
        engine::tween::floatTo(
            engine::Ref<engine::Object>(rope), [] { return 0.0f; },
            [this, self = engine::Ref<InteraccionCuerdaMecanismoJaula>(this)](float) {
                // The tween's value is ignored; it serves only to call this repeatedly. It runs
                // 0.1 s past the doors' end, to 2.9 s for a 2.5 s pull, so the last calls see the
                // door at rest. The self reference is tested because the lambda also holds a bare
                // this, which must not be used once the mechanism is gone.
                if (self) tensarCuerda();
            },
            1.0f, lookFirst + pull + 0.1f);
}

void InteraccionCuerdaMecanismoJaula::describe(
    engine::Describe<InteraccionCuerdaMecanismoJaula>& d) {
    d.doc("the cage's rope-and-pulley mechanism: the rope, then the pulley");
    d.field(ENGINE_MEMBER(cuerdaActivadaObjetos)).doc("the pieces shown once the rope is tied");
    d.field(ENGINE_MEMBER(poleaActivadaObjetos)).doc("the pieces shown once the pulley hangs");
    d.field(ENGINE_MEMBER(cuerdaColocada)).state().doc("the rope is tied");
    d.field(ENGINE_MEMBER(poleaColocada)).state().doc("the pulley hangs: the cage can be opened");
    d.field(ENGINE_MEMBER(door)).doc("the garage door the rope is tied to");
    d.field(ENGINE_MEMBER(puertaJaula)).doc("the cage door's hinge");
    d.field(ENGINE_MEMBER(rotacionAbierta)).unit("degrees").doc("the hinge's local angles, open");
    d.field(ENGINE_MEMBER(rueda)).doc("the pulley's wheel, turning while the rope runs");
    d.field(ENGINE_MEMBER(cuerdaPuerta)).doc("the rope from the pulley to the cage door");
    d.field(ENGINE_MEMBER(nudoPuerta)).doc("where that rope is tied on the cage door");
    d.field(ENGINE_MEMBER(jaulaAbierta)).state().doc("the cage door has been pulled open");
    d.method(ENGINE_MEMBER(AbrirJaula)).doc("the cutscene's pull: garage door up, cage door open");
}

} // namespace game
