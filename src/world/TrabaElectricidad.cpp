// TrabaElectricidad: cutting the electric panel's wires.
#include "world/TrabaElectricidad.h"

#include "engine/render/MeshRenderer.h"
#include "player/Cartera.h"
#include "world/Cerraduras.h"
#include "world/Pinza.h"
#include "world/Utileria.h"

namespace game {

// Solves the bunker's electric lock once two wires are cut, in either order. accion_general makes
// the panel's own cut and needs the pliers; Cortar1 records the cut made at the fuse box. Both end
// in comprobar, which acts only when cortado1 and cortado2 are set, and then once. awake publishes
// the panel through the static instance, so a panel that wakes later replaces an earlier one.
void TrabaElectricidad::awake() {
    Elemento::awake();
    instance = engine::Ref<TrabaElectricidad>(this);
}

void TrabaElectricidad::MyUpdate() {
    accion = !cortado2 && Cartera::lleva<Pinza>() ? Accion::Cortar : Accion::SinAccion;
}

void TrabaElectricidad::accion_general() {
    // Tests the state again, since accion holds what the last MyUpdate saw.
    if (cortado2 || !Cartera::lleva<Pinza>()) return;
    cortado2 = true;
    accion = Accion::SinAccion;
    utileria::mostrar(cable.get(), false);
    utileria::mostrar(cablesCortados.get(), true);
    // The light is optional: without an object or a MeshRenderer the cut still counts.
    if (engine::GameObject* light = indicador.get())
        if (auto* r = light->getComponent<engine::MeshRenderer>())
            r->material.color = {0.1f, 0.9f, 0.2f, 1.0f};
    utileria::sonarEn("cortar", transform().position(), 0.3f);
    comprobar();
}

void TrabaElectricidad::Cortar1() {
    cortado1 = true;
    comprobar();
}

void TrabaElectricidad::comprobar() {
    // If Cortar1 comes first, cortado2 is still false and this returns; the later cut at the panel
    // passes. desbloqueada stops further Cortar1 calls from reporting the lock again.
    if (desbloqueada || !cortado1 || !cortado2) return;
    desbloqueada = true;
    // With no door set the puzzle is still completed below.
    if (BunkerDoorBehaviour* door = bunker.get()) door->SolveLock();
    cerraduras::trabaAbierta("electricidad");
    cerraduras::completar(PUZZLE_TYPE::CERRADURA_PANEL_ELECTRICO);
}

void TrabaElectricidad::describe(engine::Describe<TrabaElectricidad>& d) {
    d.doc("the electric panel: a bunker lock solved when both its wires are cut");
    d.singleton(&TrabaElectricidad::instance);
    d.field(ENGINE_MEMBER(bunker)).doc("the bunker door it is a lock of");
    d.field(ENGINE_MEMBER(cable)).doc("the intact second wire, hidden when cut");
    d.field(ENGINE_MEMBER(cablesCortados)).doc("the cut wires, shown when cut");
    d.field(ENGINE_MEMBER(indicador)).doc("the indicator light that turns green");
    d.field(ENGINE_MEMBER(cortado1)).state().doc("the fuse box's wire is cut");
    d.field(ENGINE_MEMBER(cortado2)).state().doc("the panel's own wire is cut");
    d.field(ENGINE_MEMBER(desbloqueada)).state().doc("solved");
    d.method(ENGINE_MEMBER(Cortar1)).doc("the fuse box's wire is cut");
}

} // namespace game
