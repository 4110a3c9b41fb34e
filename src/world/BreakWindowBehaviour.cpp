// The boarded window and the stake.
#include "world/BreakWindowBehaviour.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "player/Cartera.h"
#include "world/Cerraduras.h"
#include "world/Utileria.h"

#include <glm/geometric.hpp>

namespace game {

// Breaks a boarded window with the carried stake and leaves both in pieces. BreakWindowBehaviour
// offers Romper while a stake is carried; its action then marks the window broken, has the stake
// run OnBreak, throws the boards off, shows the object behind and switches itself off. OnBreak
// uses the stake up, frees its splinters as loose bodies and hides the stake. In both classes the
// flying parts are detached before their owner is switched off.
void Estaca::OnBreak() {
    const glm::vec3 at = transform().position();
    cerraduras::consumirLlave();
    accion = Accion::SinAccion;
    for (const auto& part : partes) {
        engine::GameObject* g = part.get();
        if (!g) continue;
        // A splinter still parented to the stake would vanish with it when the stake is
        // deactivated below.
        g->transform().setParent(nullptr, true);
        g->setActive(true);
        utileria::soltarCuerpo(g->getComponent<engine::Rigidbody>());
    }
    utileria::sonarEn("break_stake", at, 1.0f, 0.15f);
    utileria::sonarEn("break_wood_window", at);
    gameObject().setActive(false);
}

void Estaca::describe(engine::Describe<Estaca>& d) {
    d.doc("the stake: breaks the boarded window and splinters");
    d.field(ENGINE_MEMBER(partes)).doc("its splinters, shown when it breaks");
}

void BreakWindowBehaviour::MyUpdate() {
    accion = !broken && Cartera::lleva<Estaca>() ? Accion::Romper : Accion::SinAccion;
}

void BreakWindowBehaviour::accion_general() {
    // The conditions of MyUpdate are tested again at the moment of use, and broken is set before
    // anything else, so the window breaks once.
    if (broken || !Cartera::lleva<Estaca>()) return;
    broken = true;
    utileria::colliderActivo(gameObject(), false);
    // The stake assigned to this window is preferred; when that field is empty, the one in the
    // player's hand is broken instead.
    if (Estaca* stake = estaca.get())
        stake->OnBreak();
    else if (Cartera* c = Cartera::cartera.get())
        if (auto* carried = dynamic_cast<Estaca*>(c->objeto_en_mano.get())) carried->OnBreak();
    if (engine::GameObject* boards = breakWindow.get()) {
        // Taken off this object, which is deactivated at the end and would take child boards with
        // it.
        boards->transform().setParent(nullptr, true);
        auto* col = boards->getComponent<engine::Collider>();
        if (col) col->setEnabled(false);
        if (auto* body = boards->getComponent<engine::Rigidbody>()) {
            body->setIsKinematic(false);
            body->setUseGravity(true);
            const engine::Transform& t = boards->transform();
            // A unit forward vector times 5 plus 5 upwards: with level boards that is a push at 45
            // degrees, about 7.07 in strength. The torque tips them over around their own right
            // axis.
            body->addForce(glm::normalize(t.forward()) * 5.0f + glm::vec3{0, 5, 0},
                           engine::ForceMode::Impulse);
            body->addTorque(glm::normalize(t.right()) * -100.0f, engine::ForceMode::Impulse);
        }
        // The boards' collider comes back once they are clear of the frame.
        const engine::Ref<engine::Collider> later(col);
        // Runs 0.05 s later, when the boards may already be gone, so the reference is tested again
        // inside.
        if (col)
            engine::tween::delayedCall(0.05f, [later] {
                if (engine::Collider* c = later.get()) c->setEnabled(true);
            });
        utileria::sonarEn("wood_plank_drop", boards->transform().position());
    }
    utileria::mostrar(action.get(), true);
    accion = Accion::SinAccion;
    setEnabled(false);
    gameObject().setActive(false); // the boarded window's leftovers go with it
}

void BreakWindowBehaviour::describe(engine::Describe<BreakWindowBehaviour>& d) {
    d.doc("a boarded window broken with the stake");
    d.field(ENGINE_MEMBER(broken)).state().doc("broken for good");
    d.field(ENGINE_MEMBER(estaca)).doc("the stake that breaks it");
    d.field(ENGINE_MEMBER(breakWindow)).doc("the boards that fly off");
    d.field(ENGINE_MEMBER(action)).doc("an object shown once broken");
}

} // namespace game
