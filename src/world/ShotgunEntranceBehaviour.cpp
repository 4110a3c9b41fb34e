// The house's shotgun entrances: the front door's pane and the kitchen window.
#include "world/ShotgunEntranceBehaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Analytics.h"
#include "player/Cartera.h"
#include "player/Jugador.h"
#include "world/Martillo.h"
#include "world/Utileria.h"

namespace game {

// Breaks the house's entrances when they are shot and opens the way they block. The base OnShoot()
// logs the entry if the player has not completed it yet, makes a noise and turns the collider off;
// the door and window versions call it first and then do their own breaking. The door hides its
// pane, unlocks and lifts its path cut, while the window shows its climb-in entrance. A hammer
// breaks the window through accion_general(), which skips the base shot and so logs nothing. The
// collider these steps switch off is the one taken here.
void ShotgunEntranceBehaviour::Initialize() {
    Elemento::Initialize();
    col = engine::Ref<engine::Collider>(getComponent<engine::Collider>());
}

void ShotgunEntranceBehaviour::OnShoot() {
    Jugador* player = Jugador::find();
    if (player && !player->entranceCompleted) {
        engine::analytics().logEvent("OnEnterHouse", {{"way", esPuerta() ? "door" : "window"}});
        // A window shot is logged but does not complete the entrance here; only the door does
        // that.
        if (esPuerta()) player->OnEntranceComplete();
    }
    ruidoAlRomper();
    if (engine::Collider* c = col.get()) c->setEnabled(false);
}

void ShotgunEntranceBehaviour::ruidoAlRomper() {
    glm::vec3 at = transform().position();
    if (!noisePoints.empty()) {
        // The index is valid only if the upper bound is exclusive: with three points, range(0, 3)
        // must give 0, 1 or 2.
        const auto& point = noisePoints[static_cast<std::size_t>(
            engine::random().range(0, static_cast<int>(noisePoints.size())))];
        // A point that no longer exists leaves the noise at the entrance's own position.
        if (point) at = point->position();
    }
    ++ruidos;
    // The butcher hears it: AddNoise(at, 100, "").
    utileria::ruido(gameObject(), at, breakNoiseDistance);
}

void ShotgunEntranceBehaviour::soltarCristales(
    const std::vector<engine::Ref<engine::GameObject>>& pieces) {
    for (const auto& piece : pieces) {
        engine::GameObject* g = piece.get();
        if (!g) continue;
        g->setActive(true);
        // The pieces must leave their parent before romperCristal() deactivates the pane's object,
        // or any piece under it would vanish with it.
        g->transform().setParent(nullptr, true);
        for (auto* body : g->getComponentsInChildren<engine::Rigidbody>(true))
            utileria::soltarCuerpo(body);
    }
}

void ShotgunEntranceBehaviour::describe(engine::Describe<ShotgunEntranceBehaviour>& d) {
    d.doc("a way into the house that a shotgun shot breaks");
    d.field(ENGINE_MEMBER(noisePoints)).doc("where the noises of its breaking are placed");
    d.field(ENGINE_MEMBER(col)).state().doc("its collider, taken at start");
    d.field(ENGINE_MEMBER(ruidos)).state().doc("noises its breaking made");
    d.method<void()>(ENGINE_MEMBER(OnShoot)).doc("a shotgun shot hit it");
}

// ---- the front door

void ShotgunDoorEntrance::awake() {
    ShotgunEntranceBehaviour::awake();
    instance = engine::Ref<ShotgunDoorEntrance>(this);
    // The pane is set in the door's leaf: it swings with the door once the door opens.
    if (ContainerBehaviour* d = door.get()) transform().setParent(&d->transform(), true);
}

// A shot makes two noises, one in the base call and one in romperCristal(), each with its own
// random point, so `ruidos` goes up by 2.
void ShotgunDoorEntrance::OnShoot() {
    ShotgunEntranceBehaviour::OnShoot();
    romperCristal();
}

void ShotgunDoorEntrance::romperCristal() {
    utileria::mostrar(cristal.get(), false);
    utileria::sonarEn("break_mirror", transform().position());
    if (engine::GameObject* edge = cristalMarco.get())
        if (auto* r = edge->getComponent<engine::MeshRenderer>()) r->setEnabled(true);
    soltarCristales(cristales_rotos);
    if (ContainerBehaviour* d = door.get()) {
        d->closedInside = false;
        d->state = ContainerBehaviour::containerState::CLOSED;
    }
    // The door opens by hand now, for the butcher's paths too.
    abrirCorte();
    ruidoAlRomper();
    // Comes last, since the steps above still use this object's position and, through it, its
    // noise points.
    gameObject().setActive(false);
}

// Unlocks the door without breaking the pane: there is no sound, noise or falling glass, and this
// object stays active.
void ShotgunDoorEntrance::OnForceOpenDoor() {
    if (ContainerBehaviour* d = door.get()) d->state = ContainerBehaviour::containerState::CLOSED;
    // The pane stays in the leaf, but its collider would stand in the doorway once it opens.
    if (engine::Collider* c = col.get()) c->setEnabled(false);
    abrirCorte();
}

void ShotgunDoorEntrance::abrirCorte() {
    if (engine::NavmeshCut* cut = navMeshCut.get()) {
        cut->setEnabled(false);
        // The refresh follows the switch, so that it acts on the cut already disabled.
        cut->refresh();
    }
}

void ShotgunDoorEntrance::describe(engine::Describe<ShotgunDoorEntrance>& d) {
    d.doc("the front door's pane: shot, it breaks and the door unlocks");
    d.singleton(&ShotgunDoorEntrance::instance);
    d.field(ENGINE_MEMBER(door)).doc("the house door it unlocks");
    d.field(ENGINE_MEMBER(navMeshCut)).doc("the door's path cut");
    d.field(ENGINE_MEMBER(cristales_rotos)).doc("the broken-glass pieces, hidden until shot");
    d.field(ENGINE_MEMBER(cristal)).doc("the intact pane");
    d.field(ENGINE_MEMBER(cristalMarco)).doc("the frame's glass edge, drawn once broken");
    d.method(ENGINE_MEMBER(OnForceOpenDoor)).doc("the player got in by the window");
}

// ---- the kitchen window

void ShotgunWindowEntrance::start() {
    ShotgunEntranceBehaviour::start();
    utileria::mostrar(window_entrance.get(), false);
}

void ShotgunWindowEntrance::MyUpdate() {
    const engine::Collider* c = col.get();
    // Once the window is broken its collider is off, and returning here keeps the SinAccion that
    // romperVentana() set. Until then the action follows the hammer: Romper while it is carried,
    // SinAccion when it is not.
    if (!c || !c->enabled()) return;
    accion = Cartera::lleva<Martillo>() ? Accion::Romper : Accion::SinAccion;
}

void ShotgunWindowEntrance::OnShoot() {
    ShotgunEntranceBehaviour::OnShoot();
    romperVentana();
}

void ShotgunWindowEntrance::accion_general() {
    // The hammer is checked again because `accion` is only as recent as the last MyUpdate().
    if (rota || !Cartera::lleva<Martillo>()) return;
    romperVentana();
}

void ShotgunWindowEntrance::romperVentana() {
    // Shots and the hammer both end here, and this guard lets the glass be released only once.
    if (rota) return;
    rota = true;
    utileria::mostrar(window_entrance.get(), true);
    utileria::mostrar(cristal.get(), false);
    utileria::sonarEn("break_mirror", transform().position());
    soltarCristales(cristales_rotos);
    ruidoAlRomper();
    // After a shot the base has already turned the collider off; the hammer path skips the base,
    // so it is done here too.
    if (engine::Collider* c = col.get()) c->setEnabled(false);
    accion = Accion::SinAccion;
}

void ShotgunWindowEntrance::describe(engine::Describe<ShotgunWindowEntrance>& d) {
    d.doc("a window the shotgun or the hammer breaks; the climb-in entrance then shows");
    d.field(ENGINE_MEMBER(cristal)).doc("the intact pane");
    d.field(ENGINE_MEMBER(cristales_rotos)).doc("the broken-glass pieces, hidden until broken");
    d.field(ENGINE_MEMBER(window_entrance)).doc("the climb-in entrance, hidden until broken");
    d.field(ENGINE_MEMBER(rota)).state().doc("broken for good");
}

} // namespace game
