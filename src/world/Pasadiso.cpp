// Pasadiso: crawling through the passage, and its power switch.
#include "world/Pasadiso.h"

#include "engine/core/Log.h"
#include "player/Jugador.h"
#include "player/PlayerMovement.h"
#include "ui/SimpleCamController.h"
#include "world/ShotgunEntranceBehaviour.h"
#include "world/Utileria.h"

#include <glm/geometric.hpp>

namespace game {

// Carries the player between two points in a fixed time, and lets a separate switch turn a
// passage's power flag off. MyUpdate offers the action within reach; accion_general asks destino
// for the end, stops the player looking around, starts the move and the camera animation, and
// schedules desactivar. That call closes the crawl and, when the end reached is interior, counts
// the house as entered. inUse covers the time between the two, so a second use cannot start, and
// going_ carries the chosen end over to the arrival.
void Pasadiso::awake() {
    Elemento::awake();
    if (!jugador)
        if (Jugador* player = Jugador::find())
            jugador = engine::Ref<engine::Transform>(&player->transform());
    if (!animator_camara)
        if (engine::GameObject* cam = camara.get())
            animator_camara = engine::Ref<engine::Animator>(cam->getComponent<engine::Animator>());
}

engine::Transform* Pasadiso::destino() const {
    const engine::Transform* player = jugador.get();
    engine::Transform* a = punto_1.get();
    engine::Transform* b = punto_2.get();
    // Without the player or one of the ends there is nothing to compare: the first end that is set
    // is returned, or null when neither is, which accion_general refuses.
    if (!player || !a || !b) return a ? a : b;
    const glm::vec3 p = player->position();
    // At 1 m from punto_1 and 5 m from punto_2, 1 >= 5 is false and punto_2 is returned. Equal
    // distances give punto_1.
    return glm::distance(p, a->position()) >= glm::distance(p, b->position()) ? a : b;
}

void Pasadiso::MyUpdate() {
    const engine::Transform* player = jugador.get();
    // Reach is measured to this object's own position, not to either end, and a player at exactly
    // minDistance is out of reach.
    const bool near =
        player && glm::distance(player->position(), transform().position()) < minDistance;
    accion = !inUse && near ? Accion::Agarrar : Accion::SinAccion;
}

void Pasadiso::accion_general() {
    if (inUse) return;
    engine::Transform* end = destino();
    Jugador* player = Jugador::find();
    // Checked before anything is changed, so a refused use leaves looking allowed and inUse false.
    SKIP_IF(!end || !player, "the passage needs its two ends and the player");
    if (PlayerMovement* movement = PlayerMovement::instance.get())
        if (movement->standup != endStandUp) movement->UpdateStandUp(endStandUp);
    if (SimpleCamController* look = SimpleCamController::instance.get()) look->canLook = false;
    player->lerp(engine::Ref<engine::Transform>(end), crawlTime);
    going_ = engine::Ref<engine::Transform>(end);
    inUse = true;
    accion = Accion::SinAccion;
    if (engine::Animator* a = animator_camara.get()) {
        // desactivar leaves this animator switched off after a crawl, so it has to be enabled
        // again before it can play.
        a->setEnabled(true);
        a->rebind();
        a->play(animationName);
    }
    // The delay is the same crawlTime given to the move. Were the two to differ, looking would
    // come back in mid-crawl or stay locked after the arrival.
    invoke("desactivar", crawlTime, [this] { desactivar(); });
    utileria::sonarEn(endStandUp ? "jump_hole" : "playerstep_crawl", transform().position());
}

void Pasadiso::desactivar() {
    if (engine::Animator* a = animator_camara.get()) {
        a->rebind();
        a->setEnabled(false);
    }
    if (SimpleCamController* look = SimpleCamController::instance.get()) {
        const engine::GameObject* cam = camara.get();
        const engine::Transform* rig = cam ? cam->transform().parent() : nullptr;
        // The angles come from the camera's parent, not from the camera object that was animated,
        // and are handed over before looking is allowed again.
        if (rig) look->OnFixEuler(rig->eulerAngles());
        // When jugadorAtrapado() holds at the end of the crawl, canLook is left as it is, so
        // arriving does not free the view.
        if (!utileria::jugadorAtrapado()) look->canLook = true;
    }
    inUse = false;
    // Through into the house, as by the kitchen window's climb: the house counts as entered
    // and the front door is forced open from inside.
    Jugador* player = Jugador::find();
    // The first test is needed because an unset interior and an empty going_ would both be null
    // and compare equal. A player whose entrance is already complete skips the whole step.
    if (interior && going_.get() == interior.get() && player && !player->entranceCompleted &&
        !utileria::jugadorAtrapado()) {
        if (ShotgunDoorEntrance* door = ShotgunDoorEntrance::instance.get())
            door->OnForceOpenDoor();
        player->OnEntranceComplete();
    }
    // Cleared last, since the arrival test above still reads it.
    going_ = nullptr;
}

void Pasadiso::describe(engine::Describe<Pasadiso>& d) {
    d.doc("a crawl passage: takes the player to its other end");
    d.field(ENGINE_MEMBER(jugador)).doc("the player; found at creation when empty");
    d.field(ENGINE_MEMBER(camara)).doc("the camera object whose animator plays the crawl");
    d.field(ENGINE_MEMBER(animator_camara))
        .doc("the camera's animator; the camera's own when empty");
    d.field(ENGINE_MEMBER(punto_1)).doc("one end");
    d.field(ENGINE_MEMBER(punto_2)).doc("the other end");
    d.field(ENGINE_MEMBER(con_electricidad)).doc("electrified");
    d.field(ENGINE_MEMBER(inUse)).state().doc("the player is crawling through");
    d.field(ENGINE_MEMBER(minDistance)).unit("m").range(0, std::nullopt).doc("reach");
    d.field(ENGINE_MEMBER(endStandUp)).doc("the player stands at the end instead of crouching");
    d.field(ENGINE_MEMBER(animationName)).doc("the camera animation of the crawl");
    d.field(ENGINE_MEMBER(interior)).doc("the end inside the house, for a way in; or none");
    d.method(ENGINE_MEMBER(desactivar)).doc("the crawl is over: looking comes back");
}

void CortadorDeElectricidad::accion_general() {
    if (cortado) return;
    cortado = true;
    // The animator is looked up through the parents at the moment of use. Without one the power is
    // still cut, only with no movement shown.
    if (auto* a = gameObject().getComponentInParent<engine::Animator>()) a->play("Cortar");
    if (Pasadiso* passage = pasadiso.get()) passage->con_electricidad = false;
    utileria::sonarEn("cortar_corriente", transform().position());
}

void CortadorDeElectricidad::describe(engine::Describe<CortadorDeElectricidad>& d) {
    d.doc("the switch that cuts the crawl passage's power");
    d.field(ENGINE_MEMBER(pasadiso)).doc("the passage it cuts");
    d.field(ENGINE_MEMBER(cortado)).state().doc("cut");
}

} // namespace game
