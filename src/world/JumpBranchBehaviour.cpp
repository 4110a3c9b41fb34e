// JumpBranchBehaviour: the jump from the tree's branch.
#include "world/JumpBranchBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "player/Jugador.h"
#include "player/PlayerMovement.h"
#include "world/Cerraduras.h"

namespace game {

void JumpBranchBehaviour::accion_general() {
    engine::Transform* start = startPoint.get();
    engine::Transform* end = endPoint.get();
    Jugador* player = Jugador::find();
    if (!start || !end || !player) {
        engine::Log::warning("{}: the branch jump needs its two points and the player",
                             gameObject().name());
        return;
    }
    // A press while the player has no control (caught, or already jumping) would start the
    // jump over from wherever the camera is.
    const PlayerMovement* movement = PlayerMovement::instance.get();
    if (player->muerto || (movement && !movement->canControl)) return;
    ++saltos;
    player->JumpFromBranch(*start, *end);
    cerraduras::completar(PUZZLE_TYPE::ACCESO_COBERTIZO);
}

void JumpBranchBehaviour::describe(engine::Describe<JumpBranchBehaviour>& d) {
    d.doc("the tree's branch: the jump from it into the shed");
    d.field(ENGINE_MEMBER(startPoint)).doc("where the camera stands on the branch");
    d.field(ENGINE_MEMBER(endPoint)).doc("where the body lands");
    d.field(ENGINE_MEMBER(saltos)).state().doc("jumps so far");
}

} // namespace game
