// The loose bricks and the brick wall.
#include "world/PushBrickBehaviour.h"

#include "engine/core/Routine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "world/Utileria.h"

#include <algorithm>

namespace game {

namespace {

// Turns bricks held in place into falling bodies, singly or as a group. A single brick is pushed
// at once and reports to the wall on its parent, which drops it from its list and shows `action`
// when the list is empty. A group waits 0.1 s in a routine, then pushes each body under
// bricksGroup and tells no wall. Both paths use this helper, which clears the kinematic flag
// before the impulse because a kinematic body does not respond to forces.
void empujarCuerpo(engine::Rigidbody* body, const glm::vec3& impulse) {
    if (!body) return;
    body->setIsKinematic(false);
    body->setUseGravity(true);
    body->addForce(impulse, engine::ForceMode::Impulse);
}

} // namespace

void BrickWallsBehaviour::OnPushBrick(PushBrickBehaviour& pushedBrick) {
    // Dead references are erased along with the pushed brick, so a brick destroyed elsewhere
    // cannot hold the way through shut. With three entries, one of them dead, two pushes empty the
    // list.
    std::erase_if(bricks, [&](const engine::Ref<PushBrickBehaviour>& b) {
        return !b || b.get() == &pushedBrick;
    });
    if (bricks.empty()) utileria::mostrar(action.get(), true);
}

void BrickWallsBehaviour::describe(engine::Describe<BrickWallsBehaviour>& d) {
    d.doc("a wall with loose bricks; its way through shows when all are out");
    d.field(ENGINE_MEMBER(bricks)).doc("the loose bricks still in the wall");
    d.field(ENGINE_MEMBER(action)).doc("shown when the last brick is out");
}

void PushBrickBehaviour::accion_general() {
    if (forceApplied) return;
    // Set before the push, so a second use can neither add another impulse nor report to the wall
    // again.
    forceApplied = true;
    accion = Accion::SinAccion;
    empujarCuerpo(getComponent<engine::Rigidbody>(), forceDirection);
    if (engine::Transform* parent = transform().parent())
        if (auto* wall = parent->gameObject().getComponent<BrickWallsBehaviour>())
            wall->OnPushBrick(*this);
    utileria::sonarEn("push_brick", transform().position());
    utileria::sonarEn("fall_brick", transform().position(), 1.0f, 0.35f);
    // Off for a moment, so the push does not catch on the bricks around it.
    if (auto* col = getComponent<engine::Collider>()) {
        col->setEnabled(false);
        // The brick may be destroyed before the delay ends, so the callback holds a reference it
        // can test, not the raw pointer.
        const engine::Ref<engine::Collider> later(col);
        engine::tween::delayedCall(0.025f, [later] {
            if (engine::Collider* c = later.get()) c->setEnabled(true);
        });
    }
}

void PushBrickBehaviour::describe(engine::Describe<PushBrickBehaviour>& d) {
    d.doc("a loose brick pushed out of its wall");
    d.field(ENGINE_MEMBER(forceApplied)).state().doc("pushed out");
    d.field(ENGINE_MEMBER(forceDirection)).unit("N s").doc("the push, an impulse");
}

void PushBrickInteraction::accion_general() {
    // forceApplied turns true only at the end of the routine. During the wait it is the cleared
    // enabled flag that stops a second use.
    if (forceApplied || !enabled()) return;
    accion = Accion::SinAccion;
    setEnabled(false);
    startRoutine(empujar());
}

engine::Routine PushBrickInteraction::empujar() {
    utileria::colliderActivo(gameObject(), false);
    utileria::mostrar(colliderOtroLado.get(), false);
    const engine::Ref<engine::GameObject> group = bricksGroup;
    co_await engine::wait(0.1f);
    if (engine::GameObject* g = group.get())
        for (auto* body : g->getComponentsInChildren<engine::Rigidbody>(true))
            empujarCuerpo(body, forceDirection);
    utileria::sonarEn("push_brick", transform().position());
    utileria::sonarEn("fall_brick", transform().position(), 1.0f, 0.35f);
    forceApplied = true;
}

void PushBrickInteraction::describe(engine::Describe<PushBrickInteraction>& d) {
    d.doc("a group of bricks pushed out together");
    d.field(ENGINE_MEMBER(forceApplied)).state().doc("pushed out");
    d.field(ENGINE_MEMBER(forceDirection)).unit("N s").doc("the push of each brick, an impulse");
    d.field(ENGINE_MEMBER(bricksGroup)).doc("the bricks pushed out together");
    d.field(ENGINE_MEMBER(colliderOtroLado)).doc("a blocker on the far side, removed");
}

} // namespace game
