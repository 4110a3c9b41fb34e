// JumpBranchBehaviour: the tree by the shed. Using it, the player climbs onto the branch and
// jumps from it through the shed's roof hatch into the shed (a scripted jump from `startPoint`,
// the camera on the branch, to `endPoint`, the body inside).
#pragma once

#include "engine/core/Transform.h"
#include "world/Elemento.h"

namespace game {

class JumpBranchBehaviour : public Elemento {
    ENGINE_COMPONENT(JumpBranchBehaviour, Elemento)
public:
    engine::Ref<engine::Transform> startPoint; // the camera on the branch
    engine::Ref<engine::Transform> endPoint;   // the body after the landing
    int saltos = 0;                            // jumps so far

    void accion_general() override;

    static void describe(engine::Describe<JumpBranchBehaviour>& d);
};

} // namespace game
