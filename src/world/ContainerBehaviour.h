// ContainerBehaviour: a door, drawer or sliding door with an animated open/close cycle that the
// player and the characters share through one operation (accion_comun_con_enemigo). It never
// takes a new movement while it moves; a locked one only rattles until a lock unlocks it; a
// wooden bar across it stops it for everyone; a door locked from inside opens from the inner
// side once the player is in the house.
#pragma once

#include "engine/nav/NavmeshCut.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Easing.h"
#include "world/Elemento.h"

#include <glm/vec3.hpp>

#include <string>

namespace game {

class ContainerLockBehaviour;

ENGINE_ENUM(containerType, DOOR, DRAWER, VERTICALDOOR)
ENGINE_ENUM(AxisType, FORWARD, RIGHT)

class ContainerBehaviour : public Elemento {
    ENGINE_COMPONENT(ContainerBehaviour, Elemento)
public:
    ENGINE_NESTED_ENUM(containerState, OPENED, CLOSED, CLOSED_WITH_KEY, CLOSING, OPENING)

    // Reflected as "type" (the C++ name `type` is the component's run-time type).
    containerType kind = containerType::DOOR;
    containerState state = containerState::CLOSED;
    containerState startingState = containerState::CLOSED;
    engine::Ref<engine::Transform> trans; // the moving part; its own transform when empty
    glm::vec3 rotationOpened{0.0f, 90.0f, 0.0f};
    glm::vec3 rotationClosed{0.0f};
    float drawerOpened = 0.4f;
    float drawerClosed = 0.0f;
    AxisType axisType = AxisType::FORWARD;
    float actionTime = 0.5f;
    float closeTime = 0.5f;
    engine::Ref<engine::Collider> mCollider;
    engine::Ease openCurve = engine::Ease::OutQuad;
    engine::Ease closeCurve = engine::Ease::InQuad;
    std::string soundClip;
    std::string closeSoundClip;      // empty: the open cue
    bool checkForContainers = false; // double doors: the other leaves under the parent move too
    engine::Ref<ContainerLockBehaviour> doorLock;
    bool hasPadlock = false;
    bool closedInside = false;
    bool playerCanOpen = true;
    std::string playerCantOpenMessage = "message_blocked";
    // The characters' paths are cut at a locked door (they turn away from one), and pass once it
    // is unlocked by any means: a key, from inside, a broken pane.
    engine::Ref<engine::NavmeshCut> lockedNavmeshCut;

    void Initialize() override;
    void MyUpdate() override;
    void accion_comun_con_enemigo(bool byPlayer, bool byLinkedContainer) override;
    virtual void OnFinishAction();
    void SetColliders(bool s);
    bool moving() const {
        return state == containerState::OPENING || state == containerState::CLOSING;
    }

    static void describe(engine::Describe<ContainerBehaviour>& d);

private:
    void move(bool open, bool byPlayer, bool linked);
    bool fromInside(bool byPlayer) const;
    void refuse() const;
    void play(const std::string& cue) const;
};

} // namespace game
