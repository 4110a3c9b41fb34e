// The final camera.
#include "story/CamaraFinal.h"

#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "story/AmeliaDoor.h"
#include "ui/SimpleCamController.h"
#include "ui/UI_Canvas.h"

namespace game {

// Runs the ending from the opened door to the closing cinematic. Final switches the butcher off
// and, 1.5 s later, Abrir puts the camera in the player's place and starts its clip. The later
// steps move Amelia from the bed to the player's arms, blacken the screen and at last switch on
// the ending object while the camera goes off. References left empty are skipped, so the remaining
// steps still run.
void CamaraFinal::Final() {
    if (deactivateButcher) deactivateButcher();
    // Timed on the engine's clock: the camera's own object is still switched off.
    const engine::Ref<CamaraFinal> self(this);
    engine::tween::delayedCall(1.5f, [self] {
        if (self) self->Abrir();
    });
}

void CamaraFinal::Abrir() {
    // The camera leaves its old parent for a fresh holder and is set to that holder's origin, so
    // its earlier position does not carry over into the clip.
    engine::GameObject& holder = engine::scenes().activeScene().createObject("Entidad");
    transform().setParent(&holder.transform(), false);
    transform().setLocalPosition(glm::vec3(0.0f));
    gameObject().setActive(true);
    if (jugador) jugador->setActive(false);
    if (engine::Animator* a = animator.get()) {
        // The animator is switched on before it is told to play, so it may stay disabled until the
        // ending.
        a->setEnabled(true);
        a->play("Cinematica_1");
    }
}

void CamaraFinal::CogerChica() {
    // The Amelia in the bed belongs to the door and the one in the arms to this camera. The two
    // are switched separately, so the second appears even when there is no door.
    if (AmeliaDoor* door = AmeliaDoor::puertaFinal.get())
        if (door->mujer_en_la_cama) door->mujer_en_la_cama->setActive(false);
    if (chica_en_brazos) chica_en_brazos->setActive(true);
}

void CamaraFinal::activar_pantalla_negra() {
    if (UI_Canvas* ui = UI_Canvas::ui_canvas.get()) UI_Canvas::setShown(ui->pantalla_negra, true);
}

void CamaraFinal::cambiar_de_escena() {
    if (ending) ending->setActive(true);
    if (engine::AudioManager* a = engine::AudioManager::current()) a->stopAll();
    if (SimpleCamController::instance) SimpleCamController::instance->gameObject().setActive(false);
    // The camera's own object goes off last, after the other steps of the handover are done.
    gameObject().setActive(false);
}

void CamaraFinal::describe(engine::Describe<CamaraFinal>& d) {
    d.doc("the final camera: Amelia carried out, then the ending cinematic");
    d.field(ENGINE_MEMBER(jugador)).doc("the player, switched off while the camera plays");
    d.field(ENGINE_MEMBER(animator)).doc("the camera's animator (state Cinematica_1)");
    d.field(ENGINE_MEMBER(ending)).doc("the ending cinematic");
    d.field(ENGINE_MEMBER(chica_en_brazos)).doc("Amelia carried in the player's arms");
    d.method(ENGINE_MEMBER(Final)).doc("the door opened: the camera takes over 1.5 s later");
    d.method(ENGINE_MEMBER(Abrir)).doc("the camera's clip starts");
    d.method(ENGINE_MEMBER(CogerChica)).doc("Amelia in the player's arms");
    d.method(ENGINE_MEMBER(activar_pantalla_negra)).doc("the black screen");
    d.method(ENGINE_MEMBER(cambiar_de_escena)).doc("the ending cinematic starts");
}

} // namespace game
