// The instant camera and its photograph.
#include "world/PolaroidItemBehaviour.h"

#include "effects/UI_TakeSnapshot.h"
#include "engine/core/GameObject.h"
#include "player/Jugador.h"
#include "puzzles/PuzzleTriggerBehaviour.h"
#include "puzzles/PuzzlesManager.h"
#include "ui/CustomMessage.h"

namespace game {

// Limits the camera to one photograph in one zone and keeps the print out of sight until then.
// Taking the camera shows the snapshot image unless isUsed is set; OnTakePicture then gives a tip
// outside the TAKE_PICTURE zone, or completes the puzzle inside it and passes the rest to Jugador.
// The print hides itself after kHideDelay, unless it is in the hand by then.
void PolaroidPicture::Initialize() {
    ObjetoDeMano::Initialize();
    invoke("hide", kHideDelay, [this] {
        if (!enMano()) gameObject().setActive(false);
    });
}

void PolaroidItemBehaviour::accion_general() {
    ObjetoDeMano::accion_general();
    // Asked after the base action, which can turn the item away: enMano() tells whether the camera
    // really reached the hand.
    if (enMano() && !isUsed) UI_TakeSnapshot::ShowImage(true);
}

void PolaroidItemBehaviour::accion_secundaria(bool expulsarHaciaAdelante) {
    if (isUsing) return;
    UI_TakeSnapshot::ShowImage(false);
    ObjetoDeMano::accion_secundaria(expulsarHaciaAdelante);
}

void PolaroidItemBehaviour::OnTakePicture() {
    // The button may be pressed again while the picture is being taken: one picture only.
    if (isUsing || isUsed) return;
    const PuzzlesManager* puzzles = PuzzlesManager::instance.get();
    // No manager, no current zone and a zone of another puzzle all lead to the same tip.
    const PuzzleTriggerBehaviour* zone = puzzles ? puzzles->currentZone.get() : nullptr;
    if (!zone || zone->puzzle != PUZZLE_TYPE::TAKE_PICTURE) {
        if (CustomMessage* box = CustomMessage::find())
            box->ShowMessage("polaroid_tip", kTipSeconds);
        return;
    }
    UI_TakeSnapshot::ShowImage(false);
    // The instance needs no null test here: zone can only be set when the manager was found above.
    PuzzlesManager::instance->OnCompletePuzzle(PUZZLE_TYPE::TAKE_PICTURE);
    if (Jugador* player = Jugador::find()) player->OnTakePicture();
}

void PolaroidItemBehaviour::describe(engine::Describe<PolaroidItemBehaviour>& d) {
    d.doc("the instant camera: one picture, taken in the picture zone");
    d.field(ENGINE_MEMBER(isUsed)).state().doc("the picture has been taken");
    d.field(ENGINE_MEMBER(isUsing)).state().doc("the picture is being taken");
    d.field(ENGINE_MEMBER(picture)).doc("the photograph it produces");
    d.method(ENGINE_MEMBER(OnTakePicture)).doc("the picture button: takes the picture here");
}

} // namespace game
