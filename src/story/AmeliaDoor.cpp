// The final door.
#include "story/AmeliaDoor.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"
#include "game/EstadoJuego.h"
#include "game/GameSceneController.h"
#include "game/LockCounts.h"
#include "player/Jugador.h"
#include "player/ObjetosEnMano.h"
#include "story/CamaraFinal.h"
#include "ui/UI_Canvas.h"
#include "world/ContainerLockBehaviour.h"

namespace game {

// Counts the opened locks against the number the game's set-up asks for and, when the two are
// equal, lets the player's action start the ending. Locks report through TrabaAbierta, MyUpdate
// turns the count into the offered action, and accion_general checks the count again, opens the
// barn and the house and then calls abrir. From there the final camera takes over, the player's
// movement and pointer go off and the game is marked finished. awake publishes the door in
// puertaFinal, where the final camera looks for it.
void AmeliaDoor::awake() {
    Elemento::awake();
    canBeSelected = true;
    puertaFinal = this;
    if (!camara_final) camara_final = engine::scenes().findFirst<CamaraFinal>(true);
    if (!animator) animator = getComponent<engine::Animator>();
}

int AmeliaDoor::NeededLockAmount() const {
    const EstadoJuego* options = EstadoJuego::estadoJuego.get();
    // Without options the difficulty is passed as -1, outside 0..4, so the needed amount is -1.
    // The count starts at 0 and TrabaAbierta only raises it, so the door then stays unusable.
    const int d = options ? static_cast<int>(options->dificultad) : -1;
    return GetLockCounts(d, options && options->bloqueosAdicionales).neededAtDoor;
}

void AmeliaDoor::TrabaAbierta() {
    ++trabas_desbloqueadas;
}

void AmeliaDoor::MyUpdate() {
    // The test is for equality: with 3 locks needed, counts 0 to 2 offer nothing and 3 offers the
    // action.
    accion = trabas_desbloqueadas == NeededLockAmount() ? Accion::Agarrar : Accion::SinAccion;
}

void AmeliaDoor::accion_general() {
    if (trabas_desbloqueadas != NeededLockAmount()) return;
    using State = ContainerBehaviour::containerState;
    // The barn is worked only from CLOSED, while the house door below is worked from any state but
    // OPENED.
    if (ContainerBehaviour* barn = graneroDoor.get(); barn && barn->state == State::CLOSED)
        barn->accion_comun_con_enemigo(true, false);
    if (ContainerBehaviour* house = mainDoor.get(); house && house->state != State::OPENED) {
        // The bar goes before the door it holds: it is worked, its plank hidden and its state set
        // to OPENED, so the lock already reads as open when the house door's own action runs.
        if (ContainerLockBehaviour* bar = house->doorLock.get();
            bar && bar->state == lockerState::CLOSED) {
            bar->accion_comun_con_enemigo(true, false);
            if (bar->wood_plank) bar->wood_plank->setActive(false);
            bar->state = lockerState::OPENED;
        }
        house->accion_comun_con_enemigo(true, false);
    }
    // abierta keeps a repeated action from running the ending, and logging the completed game, a
    // second time.
    if (!abierta) abrir();
}

void AmeliaDoor::abrir() {
    // The hook is null until something is wired to it, hence the test before the call.
    if (deactivatePatrolCar) deactivatePatrolCar();
    engine::AudioManager* a = engine::AudioManager::current();
    if (a) a->stopCue("chase");
    engine::analytics().logEvent("CompleteGame", {{"ending", "FreeAmelia"}});
    abierta = true;
    accion = Accion::SinAccion;
    if (animator) animator->play("Abrir");
    // The catch and the padlock become children of the door, so they move with it as it swings.
    // Either may be empty.
    for (engine::GameObject* follower : {traba_con_electricidad.get(), candado_rojo.get()})
        if (follower) follower->transform().setParent(&transform(), true);
    ObjetosEnMano::vaciar_manos();
    if (CamaraFinal* camera = camara_final.get()) camera->Final();
    if (a) {
        a->playCueAt("open_metal_door", transform());
        a->playCue("suspenso3");
    }
    if (Jugador* player = Jugador::find()) player->movimiento_estado(false);
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) {
        ui->estado_ui_de_movimiento(false);
        UI_Canvas::setShown(ui->punto, false);
    }
    // The count is checked first because controller 0 exists only when there is at least one.
    if (a && a->playlistControllerCount() > 0) a->playlistController(0).stop();
    if (GameSceneController* g = GameSceneController::instance.get()) g->gameFinished = true;
}

void AmeliaDoor::describe(engine::Describe<AmeliaDoor>& d) {
    d.doc("the final door: opened once every lock the difficulty asks for is open");
    d.field(ENGINE_MEMBER(trabas_desbloqueadas))
        .state()
        .range(0, std::nullopt)
        .doc("locks of the door opened so far");
    d.field(ENGINE_MEMBER(abierta)).state().doc("the door has been opened");
    d.field(ENGINE_MEMBER(camara_final)).doc("the final camera; the scene's when empty");
    d.field(ENGINE_MEMBER(animator)).doc("the door's animator; its own when empty");
    d.field(ENGINE_MEMBER(mujer_en_la_cama)).doc("Amelia lying in the bed");
    d.field(ENGINE_MEMBER(traba_con_electricidad)).doc("the electric catch, swings with the door");
    d.field(ENGINE_MEMBER(candado_rojo)).doc("the red padlock, swings with the door");
    d.field(ENGINE_MEMBER(mainDoor)).doc("the house's main door, opened for the way out");
    d.field(ENGINE_MEMBER(graneroDoor)).doc("the barn door, opened for the way out");
    d.method(ENGINE_MEMBER(NeededLockAmount)).doc("locks needed on this game's set-up (-1: none)");
    d.method(ENGINE_MEMBER(TrabaAbierta)).doc("one more lock of the door is open");
    d.singleton(&AmeliaDoor::puertaFinal);
}

} // namespace game
