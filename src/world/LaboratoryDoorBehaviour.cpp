// LaboratoryDoorBehaviour: sliding the laboratory door open.
#include "world/LaboratoryDoorBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "player/Jugador.h"
#include "world/Utileria.h"

namespace game {

void LaboratoryDoorBehaviour::OnOpen() {
    // Only the first call acts; a repeat would restart the slide and queue a second noise.
    if (abierta) return;
    abierta = true;
    if (Jugador* player = Jugador::find()) player->labCompleted = true;
    utileria::sonarSiguiendo("open_laboratory_door", transform());
    engine::Tween slide = engine::tween::localMoveY(transform(), openedY, openTime);
    if (!animationCurve.empty()) slide.setEase(animationCurve); // a curve with no keys: linear
    // The cut is shrunk to nothing before the refresh, so that the refresh works with the empty
    // size. This happens as the slide starts, so the doorway's cut is lifted while the door is
    // still moving.
    if (engine::NavmeshCut* cut = navmeshCut.get()) {
        cut->size = glm::vec3{0.0f};
        cut->refresh();
    }
    // The delay counts from the start of the slide: with the default times the noise comes at 2 s,
    // one second before the door stops at 3 s. It is made at noisePosition, which is set
    // separately from the door's own position.
    invoke("ruido", noiseDelay, [this] {
        // The butcher hears it: AddNoise(noisePosition, 0, "").
        utileria::ruido(gameObject(), noisePosition, 0.0f);
    });
}

void LaboratoryDoorBehaviour::describe(engine::Describe<LaboratoryDoorBehaviour>& d) {
    d.doc("the laboratory's sliding door, opened by the blowtorch lock");
    d.field(ENGINE_MEMBER(openedY)).unit("m").doc("the door's local height when open");
    d.field(ENGINE_MEMBER(openTime)).unit("s").range(0, std::nullopt).doc("opening time");
    d.field(ENGINE_MEMBER(animationCurve)).doc("the opening's easing");
    d.field(ENGINE_MEMBER(navmeshCut)).doc("the closed doorway's path cut");
    d.field(ENGINE_MEMBER(noisePosition)).unit("m").doc("where the butcher hears it open");
    d.field(ENGINE_MEMBER(abierta)).state().doc("open for good");
    d.method(ENGINE_MEMBER(OnOpen)).doc("the door slides open");
}

} // namespace game
