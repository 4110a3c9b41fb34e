// BunkerDoorBehaviour and the nailed beam.
#include "world/BunkerDoorBehaviour.h"

#include "engine/audio/AudioManager.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "player/Cartera.h"
#include "player/Jugador.h"
#include "world/Cerraduras.h"
#include "world/Tenaza.h"

namespace game {

// Ties a door to a count of locks and lets a nailed beam be one of them. Each pulled nail reports
// to its TrabaMadera; the second makes the beam fall, and the beam then calls SolveLock on its
// bunker door if it has one. With lockCount down from 2 to 0 the door offers its action, and using
// it swings the leaf open for good. Every lock must report just once, since SolveLock merely
// subtracts one.
void BunkerDoorBehaviour::MyUpdate() {
    accion = !opened && lockCount == 0 ? Accion::Agarrar : Accion::SinAccion;
}

void BunkerDoorBehaviour::accion_general() {
    if (opened || lockCount > 0) return;
    if (Jugador* player = Jugador::find()) player->bunkerCompleted = true;
    // Without a separate leaf the door's own transform turns.
    engine::Transform& leaf = door ? *door : transform();
    cerraduras::sonar("open_metal_door", leaf);
    engine::tween::localRotate(leaf, openedRotation, openTime).setEase(openCurve);
    // Set as the swing starts, not when it ends, so the door cannot be used again during the
    // openTime seconds.
    opened = true;
    if (engine::NavmeshCut* cut = navmeshCut.get()) {
        // The cut shrinks to nothing and is refreshed, which opens the doorway to path finding
        // while the leaf is still turning.
        cut->size = glm::vec3{0.0f};
        cut->refresh();
    }
}

void BunkerDoorBehaviour::describe(engine::Describe<BunkerDoorBehaviour>& d) {
    d.doc("the bunker's door: usable once both its locks are solved");
    d.field(ENGINE_MEMBER(lockCount)).range(0, std::nullopt).doc("locks still closed");
    d.field(ENGINE_MEMBER(door)).doc("the leaf; the own transform when empty");
    d.field(ENGINE_MEMBER(opened)).state().doc("opened for good");
    d.field(ENGINE_MEMBER(openedRotation)).unit("degrees").doc("the open leaf's local angles");
    d.field(ENGINE_MEMBER(openCurve)).doc("easing of the opening");
    d.field(ENGINE_MEMBER(openTime)).unit("s").range(0, std::nullopt).doc("opening time");
    d.field(ENGINE_MEMBER(navmeshCut)).doc("the path cut of the closed doorway");
    d.method(ENGINE_MEMBER(SolveLock)).doc("one of its locks is solved");
}

void TrabaMadera::SacarClavo() {
    // The test is for exactly 2: the first nail only counts, the second drops the beam, and a
    // further call would not drop it again.
    if (++clavosSacados == 2) Caer();
}

void TrabaMadera::Caer() {
    // The body is kinematic until now, held by its nails; here it is handed to physics.
    if (auto* body = getComponent<engine::Rigidbody>()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
    }
    cerraduras::sonar("madera_rompiendose", transform());
    cerraduras::trabaAbierta("madera");
    if (BunkerDoorBehaviour* door = bunker.get()) door->SolveLock();
}

void TrabaMadera::describe(engine::Describe<TrabaMadera>& d) {
    d.doc("a beam nailed across a door; it falls when both nails are out");
    d.field(ENGINE_MEMBER(clavosSacados)).state().doc("nails pulled");
    d.field(ENGINE_MEMBER(bunker)).doc("the bunker door it is a lock of, if any");
    d.method(ENGINE_MEMBER(SacarClavo)).doc("one nail is out");
}

void TrabaClavo::awake() {
    Elemento::awake();
    // A beam assigned beforehand is kept. Otherwise it is taken from the parent now, because
    // accion_general later detaches the nail and the parent link is lost.
    if (!madera)
        if (engine::Transform* parent = transform().parent())
            madera = engine::Ref<TrabaMadera>(parent->gameObject().getComponent<TrabaMadera>());
}

void TrabaClavo::MyUpdate() {
    accion = !caido && Cartera::lleva<Tenaza>() ? Accion::Agarrar : Accion::SinAccion;
}

void TrabaClavo::accion_general() {
    if (caido || !Cartera::lleva<Tenaza>()) return;
    // Set first, so that one nail can never count twice towards the beam's two.
    caido = true;
    // Detached so that the nail falls by itself and does not move with the beam.
    transform().setParent(nullptr, true);
    if (auto* body = getComponent<engine::Rigidbody>()) {
        body->setIsKinematic(false);
        body->setUseGravity(true);
        body->setCollisionDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
        // A small starting speed of 0.5 along negative z draws the nail out as it begins to fall.
        body->setVelocity({0.0f, 0.0f, -0.5f});
    }
    if (engine::AudioManager* audio = engine::AudioManager::current())
        audio->playCueAt("quitando_clavo", transform().position(), 0.3f);
    // Comes last, as the second nail makes the beam fall within this very call.
    if (TrabaMadera* beam = madera.get()) beam->SacarClavo();
}

void TrabaClavo::describe(engine::Describe<TrabaClavo>& d) {
    d.doc("a nail of the nailed beam, pulled with the pincers");
    d.field(ENGINE_MEMBER(madera)).doc("the beam; the parent's when empty");
    d.field(ENGINE_MEMBER(caido)).state().doc("pulled out");
}

} // namespace game
