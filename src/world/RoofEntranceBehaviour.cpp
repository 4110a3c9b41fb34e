// RoofEntranceBehaviour: the way out through the roof.
#include "world/RoofEntranceBehaviour.h"

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "player/Jugador.h"
#include "world/Cerraduras.h"
#include "world/Utileria.h"

namespace game {

// Offers the climb through the roof once enough planks are off and the player is in the zone. The
// two conditions can come true in either order, so OnRemovedPlank() and OnEnterZone() each check
// the other before calling offer(), which switches the collider and the action together. Leaving
// the zone withdraws the offer, and accion_general() hands the climb itself to the player.
void RoofEntranceBehaviour::Initialize() {
    Elemento::Initialize();
    removedPlankCount = 0;
    offer(false);
}

void RoofEntranceBehaviour::offer(bool on) {
    if (auto* c = getComponent<engine::Collider>()) c->setEnabled(on);
    accion = on ? Accion::Agarrar : Accion::SinAccion;
}

void RoofEntranceBehaviour::OnRemovedPlank() {
    ++removedPlankCount;
    // Testing for equality completes the puzzle once. With 2 needed, the first plank returns here,
    // the second goes on and a third would return again, while CheckAvailable() stays true from
    // the second on.
    if (removedPlankCount != neededRemovePlankCount) return;
    cerraduras::completar(PUZZLE_TYPE::MADERAS_CLAVOS);
    // The player pulled the last nail from under the hole; the climb is there at once.
    if (jugadorEnZona) offer(true);
}

void RoofEntranceBehaviour::OnEnterZone() {
    jugadorEnZona = true;
    if (CheckAvailable()) offer(true);
}

void RoofEntranceBehaviour::OnExitZone() {
    jugadorEnZona = false;
    offer(false);
}

void RoofEntranceBehaviour::accion_general() {
    if (!CheckAvailable() || accion != Accion::Agarrar) return;
    engine::Transform* start = startPoint.get();
    engine::Transform* end = endPoint.get();
    Jugador* player = Jugador::find();
    // Everything the climb needs is checked before anything changes, so a failed attempt leaves
    // the window and the offer as they were.
    if (!start || !end || !player) {
        engine::Log::warning("{}: the roof climb needs its two points and the player",
                             gameObject().name());
        return;
    }
    utileria::mostrar(window.get(), false);
    // Clears the zone flag as well as the offer, so the climb cannot start again until
    // OnEnterZone() runs once more.
    OnExitZone();
    ++usos;
    player->JumpToRoof(*start, *end);
}

void RoofEntranceBehaviour::describe(engine::Describe<RoofEntranceBehaviour>& d) {
    d.doc("the boarded hole in the roof: once its planks are off, the climb out onto the roof");
    d.field(ENGINE_MEMBER(window)).doc("the old roof window, hidden by the climb");
    d.field(ENGINE_MEMBER(removedPlankCount)).state().doc("planks off so far");
    d.field(ENGINE_MEMBER(neededRemovePlankCount))
        .range(1, std::nullopt)
        .doc("planks to take off before the hole is free");
    d.field(ENGINE_MEMBER(startPoint)).doc("where the camera reaches the hole's lip");
    d.field(ENGINE_MEMBER(endPoint)).doc("where the body stands on the roof after the climb");
    d.field(ENGINE_MEMBER(jugadorEnZona)).state().doc("the player stands under the hole");
    d.field(ENGINE_MEMBER(usos)).state().doc("climbs so far");
    d.method(ENGINE_MEMBER(OnRemovedPlank)).doc("one plank came off");
    d.method(ENGINE_MEMBER(OnEnterZone)).doc("the player came under the hole");
    d.method(ENGINE_MEMBER(OnExitZone)).doc("the player left it");
    d.method(ENGINE_MEMBER(CheckAvailable)).doc("every plank is off");
}

} // namespace game
