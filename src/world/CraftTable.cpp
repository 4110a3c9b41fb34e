// CraftTable: sawing the plank into the pulley.
#include "world/CraftTable.h"

#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "player/Cartera.h"
#include "player/Jugador.h"
#include "world/Cerraduras.h"
#include "world/Polea.h"
#include "world/Tablon.h"
#include "world/Utileria.h"

namespace game {

// Turns a carried plank into the pulley, once. start hides the pulley and offers the action;
// accion_general checks for the plank, withdraws the action and hands over to fabricar, a routine
// that shows the sawing, waits and then reveals the pulley as a body under gravity. The withdrawn
// action is what keeps the bench from running twice, since only start sets it back to Agarrar
// here.
void CraftTable::start() {
    Elemento::start();
    utileria::mostrar(polea.get(), false);
    accion = Accion::Agarrar;
}

void CraftTable::accion_general() {
    if (accion == Accion::SinAccion) return;
    if (!Cartera::lleva<Tablon>()) {
        cerraduras::mensaje("message_craft_tip", 6.0f);
        return;
    }
    accion = Accion::SinAccion; // for good
    startRoutine(fabricar());
}

engine::Routine CraftTable::fabricar() {
    utileria::mostrar(madera.get(), true);
    utileria::sonarEn("cut_wood", transform().position(), 1.0f, 0.25f);
    // Additive, so the 720 degrees are two full turns from the blade's present angle. They take 2
    // s, so the blade is still turning when the pulley appears after 1.5 s.
    if (engine::Transform* saw = sierra.get())
        engine::tween::localRotate(*saw, {0, 0, 720}, 2.0f, engine::RotateMode::Additive);
    cerraduras::consumirLlave();
    utileria::colliderActivo(gameObject(), false);
    utileria::mostrar(efectoCrafing.get(), true);
    co_await engine::wait(1.5f);
    utileria::mostrar(madera.get(), false);
    if (engine::GameObject* pulley = polea.get()) {
        // The pulley hides itself when it first starts, unless it is being revealed.
        if (auto* item = pulley->getComponent<Polea>()) item->revelada = true;
        pulley->setActive(true);
        if (auto* body = pulley->getComponent<engine::Rigidbody>()) {
            body->setIsKinematic(false);
            body->setUseGravity(true);
        }
    }
    // The noise is placed at the player, not at the table; with no player found, none is made.
    if (const Jugador* player = Jugador::find())
        // The butcher hears it: AddNoise(player position, 20, "").
        utileria::ruido(gameObject(), player->transform().position(), noiseDistance);
}

void CraftTable::describe(engine::Describe<CraftTable>& d) {
    d.doc("the saw bench: turns the plank into the pulley");
    d.field(ENGINE_MEMBER(polea)).doc("the pulley it makes, hidden until then");
    d.field(ENGINE_MEMBER(efectoCrafing)).doc("an effect shown while crafting");
    d.field(ENGINE_MEMBER(madera)).doc("the plank shown on the table");
    d.field(ENGINE_MEMBER(sierra)).doc("the saw blade that turns");
}

} // namespace game
