// The nailed planks and the bunker's wooden lock.
#include "world/NailBehaviour.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Log.h"
#include "player/Cartera.h"
#include "world/Cerraduras.h"
#include "world/RoofEntranceBehaviour.h"
#include "world/Tenaza.h"
#include "world/Utileria.h"

#include <algorithm>

namespace game {

// Takes planks off nail by nail and reports each freed plank to whatever it kept shut. Using a
// nail with a Tenaza in hand marks it removed; once CheckRelease finds the whole nails list out,
// the plank's body is let go and the object in parent is told, through the component that lockType
// selects. The wooden lock counts those reports and, at its number, solves its part of the bunker
// door and completes the puzzle. The plank's landing sound is separate and needs only a collision.
void WoodLockBehaviour::OnRemovedPlank() {
    ++removedPlankCount;
    // The test is an equality, so the steps below run only for the report that reaches the number:
    // with 2 needed, the second plank passes and a third, making 3, returns here.
    if (!CheckCompleted()) return;
    if (BunkerDoorBehaviour* door = bunker.get()) door->SolveLock();
    cerraduras::completar(PUZZLE_TYPE::MADERAS_CLAVOS);
    cerraduras::trabaAbierta("madera");
}

void WoodLockBehaviour::describe(engine::Describe<WoodLockBehaviour>& d) {
    d.doc("the bunker's wooden lock: solved once enough nailed planks are off");
    d.field(ENGINE_MEMBER(removedPlankCount)).state().doc("planks off so far");
    d.field(ENGINE_MEMBER(neededRemovePlankCount)).range(1, std::nullopt).doc("planks to take off");
    d.field(ENGINE_MEMBER(bunker)).doc("the bunker door it is a lock of");
    d.method(ENGINE_MEMBER(OnRemovedPlank)).doc("one plank came off");
}

void WoodPlankBehaviour::onCollisionEnter(const engine::Collision& collision) {
    if (used || !collision.gameObject().compareTag("wood")) return;
    const glm::vec3 p = transform().position();
    // The height is that of the plank's own origin, not of the contact point. A hit at 2.0 or
    // higher returns before used is set, so a later, lower one can still crack.
    if (p.y >= crackHeight) return;
    used = true;
    utileria::sonarEn("floor_wood_break", p + glm::vec3{0, 0.5f, 0});
}

void WoodPlankBehaviour::describe(engine::Describe<WoodPlankBehaviour>& d) {
    d.doc("a nailed plank: cracks once when it lands on a wooden floor");
    d.field(ENGINE_MEMBER(used)).state().doc("its landing has cracked");
}

void NailBehaviour::awake() {
    Elemento::awake();
    if (!rb) rb = engine::Ref<engine::Rigidbody>(getComponent<engine::Rigidbody>());
}

void NailBehaviour::MyUpdate() {
    accion = !removed && Cartera::lleva<Tenaza>() ? Accion::Agarrar : Accion::SinAccion;
}

bool NailBehaviour::CheckRelease() const {
    // Null entries count as out, and an empty list passes at once, so a nail without a list frees
    // its plank alone.
    return std::all_of(nails.begin(), nails.end(),
                       [](const engine::Ref<NailBehaviour>& n) { return !n || n->removed; });
}

void NailBehaviour::accion_general() {
    if (removed || !Cartera::lleva<Tenaza>()) return;
    // Set before CheckRelease runs, because the nail is in its own list and would otherwise hold
    // the plank up. With nails A and B, pulling A stops at B; pulling B finds both out.
    removed = true;
    accion = Accion::SinAccion;
    if (engine::Rigidbody* body = rb.get()) {
        utileria::soltarCuerpo(body);
        body->setVelocity({0, 0, -0.25f});
    }
    utileria::sonarEn("quitando_clavo", transform().position(), 0.3f);
    if (CheckRelease()) {
        if (engine::GameObject* plank = wood_plank.get())
            if (auto* body = plank->getComponent<engine::Rigidbody>()) utileria::soltarCuerpo(body);
        // A null parent and a parent without the expected component end alike: the plank has
        // already been let go, but no lock counts it and a warning is logged.
        engine::GameObject* lockObject = parent.get();
        if (lockType == LockType::DOOR) {
            if (auto* lock = lockObject ? lockObject->getComponent<WoodLockBehaviour>() : nullptr)
                lock->OnRemovedPlank();
            else
                engine::Log::warning("{}: a door plank without its wooden lock",
                                     gameObject().name());
        } else if (auto* roof =
                       lockObject ? lockObject->getComponent<RoofEntranceBehaviour>() : nullptr) {
            roof->OnRemovedPlank();
        } else {
            engine::Log::warning("{}: a roof plank without its roof entrance", gameObject().name());
        }
    }
    setEnabled(false);
}

void NailBehaviour::describe(engine::Describe<NailBehaviour>& d) {
    d.doc("a nail pulled with the pincers; the last of its plank lets the plank fall");
    d.field(ENGINE_MEMBER(rb)).doc("its body; its own when empty");
    d.field(ENGINE_MEMBER(removed)).state().doc("pulled out");
    d.field(ENGINE_MEMBER(wood_plank)).doc("the plank it holds");
    d.field(ENGINE_MEMBER(nails)).doc("every nail of that plank, itself included");
    d.field(ENGINE_MEMBER(parent)).doc("the object carrying the plank's lock");
    d.field(ENGINE_MEMBER(lockType)).doc("ROOF: the roof entrance; DOOR: the bunker's wooden lock");
    d.method(ENGINE_MEMBER(CheckRelease)).doc("every nail of its plank is out");
}

} // namespace game
