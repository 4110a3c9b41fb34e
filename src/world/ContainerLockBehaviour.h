// ContainerLockBehaviour: a wooden bar across a door. Lifted, it falls to the floor and the
// doorway opens to the characters' paths; put back, it bars the door again.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/nav/NavmeshCut.h"
#include "engine/physics/Collider.h"
#include "world/Elemento.h"

#include <glm/vec3.hpp>

namespace game {

class ContainerBehaviour;

ENGINE_ENUM(lockerState, OPENED, CLOSED)

class ContainerLockBehaviour : public Elemento {
    ENGINE_COMPONENT(ContainerLockBehaviour, Elemento)
public:
    engine::Ref<engine::Transform> trans;
    engine::Ref<engine::GameObject> wood_plank; // the bar
    glm::vec3 startPosition{0.0f};              // the bar's resting pose, taken at start
    glm::vec3 startEuler{0.0f};
    engine::Ref<engine::Transform> endPosition; // where the lifted bar lands
    engine::Ref<engine::Collider> mCollider;
    lockerState state = lockerState::CLOSED;
    glm::vec3 applyTorque{0.0f, 0.0f, 2.0f};
    engine::Ref<engine::NavmeshCut> navMeshCut;
    bool busy = false;
    engine::Ref<ContainerBehaviour> container;

    void Initialize() override;
    void accion_general() override;
    void DisableLock();
    void EnableLock();
    void PlayFallSoundDelayed();
    void OnFinishAction();

    static void describe(engine::Describe<ContainerLockBehaviour>& d);

private:
    engine::Transform* bar() const;
};

} // namespace game
