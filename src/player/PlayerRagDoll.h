// PlayerRagDoll: the body that falls when the player is caught. The camera rides on its head
// while it falls; when the fall is over the player's capture flow goes on.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "player/DieReason.h"
#include "player/RagDollItem.h"

#include <string>
#include <vector>

namespace game {

class PlayerRagDoll : public engine::Behaviour {
    ENGINE_COMPONENT(PlayerRagDoll, engine::Behaviour)
public:
    std::vector<RagDollItem> ragdollJoints;
    engine::Ref<engine::Transform> eyes;               // where the camera rig rides
    engine::Ref<engine::GameObject> ragdoll;           // the body, hidden while not in use
    std::vector<engine::Ref<engine::GameObject>> legs; // shown only when the player stood
    bool inUse = false;                                // falling now
    DieReason lastDieReason = DieReason::VORHASK;

    void OnDie(DieReason type);
    // Every joint back to its rest pose, at rest and kinematic; the body hidden.
    void RestoreRagDoll();
    void AfterDie();
    void GetInfo();

    static void describe(engine::Describe<PlayerRagDoll>& d);
    std::vector<std::string> validate() const override;

protected:
    void start() override;
};

} // namespace game
