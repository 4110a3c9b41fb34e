// ZonaPeligrosa: the watched zone.
#include "world/ZonaPeligrosa.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "world/CamaraDeVigilancia.h"
#include "world/Utileria.h"

namespace game {

// Turns an entry into an armed zone into a noise at the zone and a beep at its camera. The camera
// is looked up on the parents in awake and start, and again on arming or entry while it is still
// unknown; the found reference is shared by them all. Entries do nothing until OnEnableCamera has
// set the armed flag.
CamaraDeVigilancia* ZonaPeligrosa::buscarCamara() {
    // The walk starts at the parent, skips the zone's own object and ends at the nearest camera. A
    // reference that is already set skips the loop, so an assigned camera wins over the parents.
    for (engine::Transform* t = transform().parent(); t && !camara; t = t->parent())
        camara =
            engine::Ref<CamaraDeVigilancia>(t->gameObject().getComponent<CamaraDeVigilancia>());
    return camara.get();
}

void ZonaPeligrosa::awake() {
    buscarCamara();
}

// The camera may be put on the parent after the zone was made (code that builds the pair).
void ZonaPeligrosa::start() {
    if (!buscarCamara())
        engine::Log::warning("{}: a watched zone without its camera", gameObject().name());
}

void ZonaPeligrosa::OnEnableCamera() {
    activada = true;
    // The zone is armed even when no camera is found; only the animation is left out.
    if (CamaraDeVigilancia* c = buscarCamara()) c->PlayAnimation();
    engine::Log::info("watched zone armed: {}", gameObject().name());
}

void ZonaPeligrosa::onTriggerEnter(engine::Collider& other) {
    if (!activada) return;
    engine::GameObject& who = other.gameObject();
    if (!who.compareTag("Jugador") && !who.compareTag("Police")) return;
    CamaraDeVigilancia* c = buscarCamara();
    // A broken camera ends both noise and beep, while a missing one does not: the beep then comes
    // from the zone itself.
    if (c && c->rota) return;
    utileria::ruido(gameObject(), transform().position(), noiseDistance);
    const float now = engine::gameTime().time();
    // Walking in and out of the zone calls him every time, but the beep does not stutter.
    if (now - ultimaReproduccion > alarmInterval) {
        utileria::sonarEn("camera", c ? c->transform().position() : transform().position());
        ultimaReproduccion = now;
        ++alarmas;
    }
}

void ZonaPeligrosa::describe(engine::Describe<ZonaPeligrosa>& d) {
    d.doc("the surveillance camera's zone: once armed, the player or an officer calls the butcher");
    d.field(ENGINE_MEMBER(camara)).doc("its camera; found on a parent when empty");
    d.field(ENGINE_MEMBER(ultimaReproduccion)).state().unit("s").doc("game time of the last beep");
    d.field(ENGINE_MEMBER(activada)).state().doc("armed (the barn's padlock is open)");
    d.field(ENGINE_MEMBER(alarmas)).state().doc("beeps so far");
    d.method(ENGINE_MEMBER(OnEnableCamera)).doc("arms the zone and starts the camera's sweep");
}

} // namespace game
