// TrabaSoplete: burning through the laboratory's lock.
#include "world/TrabaSoplete.h"

#include "engine/tween/Tween.h"
#include "player/Cartera.h"
#include "story/EmergencyLightBehaviour.h"
#include "world/Cerraduras.h"
#include "world/Soplete.h"
#include "world/Utileria.h"

namespace game {

// Burns through the laboratory's lock as a timed sequence. start puts the gauge at its rest
// height, MyUpdate offers the action only while a torch is carried and the lock is unused, and
// accion_general starts quemar. That coroutine takes the player's control, lights the torch,
// raises the gauge, then gives control back, sets off the light and opens the door.
void TrabaSoplete::start() {
    Elemento::start();
    if (engine::Transform* bar = hydrogenBar.get()) bar->setLocalScale({1, startValue, 1});
}

void TrabaSoplete::MyUpdate() {
    accion = !used && Cartera::lleva<Soplete>() ? Accion::Agarrar : Accion::SinAccion;
}

void TrabaSoplete::accion_general() {
    if (isUsing || used || !Cartera::lleva<Soplete>()) return;
    startRoutine(quemar());
}

engine::Routine TrabaSoplete::quemar() {
    // Held as Refs and tested before each use, because the torch or the gauge may be gone after a
    // wait.
    const engine::Ref<Soplete> torch(Soplete::enMano());
    const engine::Ref<engine::Transform> bar = hydrogenBar;
    isUsing = true;
    // Set at the start, not at the end, so a second press during the waits cannot start the
    // routine again.
    used = true;
    accion = Accion::SinAccion;
    Soplete::encender(torch ? &torch->gameObject() : nullptr);
    utileria::sonarEn("blowtorch", transform().position());
    if (torch) torch->isUsing = true;
    if (bar) engine::tween::scale(*bar, {1, endValue, 1}, 5.0f);
    utileria::controlJugador(false);
    cerraduras::completar(PUZZLE_TYPE::ACCESO_LABORATORIO);
    co_await engine::wait(2.05f);
    // Has no effect if the player was caught meanwhile: controlJugador refuses to give control
    // back then.
    utileria::controlJugador(true);
    if (torch) torch->isUsing = false;
    isUsing = false;
    co_await engine::wait(1.0f);
    // The emergency light over the laboratory door: the one set here, else the scene's.
    EmergencyLightBehaviour* alarm =
        light ? light->getComponent<EmergencyLightBehaviour>() : nullptr;
    if (!alarm) alarm = EmergencyLightBehaviour::instance.get();
    if (alarm)
        alarm->StartEmergencyLight(30.0f);
    else
        utileria::mostrar(light.get(), true);
    // The waits add up: control returns at 2.05, the light comes at 3.05 and the door opens at
    // 5.05, just after the gauge's rise of 5.0 has ended.
    co_await engine::wait(2.0f);
    if (LaboratoryDoorBehaviour* door = labDoor.get()) door->OnOpen();
    // The delay counts from the door's opening, so the gauge starts to sink at about 30.05.
    if (bar) engine::tween::scale(*bar, {1, startValue, 1}, 5.0f).setDelay(25.0f);
}

void TrabaSoplete::describe(engine::Describe<TrabaSoplete>& d) {
    d.doc("the laboratory's lock, burnt through with the blowtorch");
    d.field(ENGINE_MEMBER(isUsing)).state().doc("burning now");
    d.field(ENGINE_MEMBER(used)).state().doc("burnt through: for good");
    d.field(ENGINE_MEMBER(startValue)).doc("the gauge's height scale at rest");
    d.field(ENGINE_MEMBER(endValue)).doc("the gauge's height scale when burnt through");
    d.field(ENGINE_MEMBER(hydrogenBar)).doc("the gauge");
    d.field(ENGINE_MEMBER(labDoor)).doc("the laboratory door it opens");
    d.field(ENGINE_MEMBER(light)).doc("a light shown when the lock gives");
}

} // namespace game
