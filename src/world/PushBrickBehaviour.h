// Loose bricks pushed out of a wall. PushBrickBehaviour: one brick, pushed out by hand; the
// wall (BrickWallsBehaviour) shows its way through when the last is out. PushBrickInteraction:
// a group of bricks pushed out together.
#pragma once

#include "engine/core/GameObject.h"
#include "world/Elemento.h"

#include <glm/vec3.hpp>

#include <vector>

namespace game {

class PushBrickBehaviour;

class BrickWallsBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(BrickWallsBehaviour, engine::Behaviour)
public:
    std::vector<engine::Ref<PushBrickBehaviour>> bricks; // the loose bricks still in
    engine::Ref<engine::GameObject> action;              // shown when all are out

    void OnPushBrick(PushBrickBehaviour& pushedBrick);

    static void describe(engine::Describe<BrickWallsBehaviour>& d);
};

class PushBrickBehaviour : public Elemento {
    ENGINE_COMPONENT(PushBrickBehaviour, Elemento)
public:
    bool forceApplied = false;
    glm::vec3 forceDirection{0.0f, 0.0f, 2.0f}; // the push, an impulse

    void MyUpdate() override { accion = forceApplied ? Accion::SinAccion : Accion::Agarrar; }
    void accion_general() override;

    static void describe(engine::Describe<PushBrickBehaviour>& d);
};

class PushBrickInteraction : public Elemento {
    ENGINE_COMPONENT(PushBrickInteraction, Elemento)
public:
    bool forceApplied = false;
    glm::vec3 forceDirection{0.0f, 0.0f, 2.0f};
    engine::Ref<engine::GameObject> bricksGroup;      // the bricks pushed out together
    engine::Ref<engine::GameObject> colliderOtroLado; // a blocker on the far side

    void accion_general() override;

    static void describe(engine::Describe<PushBrickInteraction>& d);

private:
    engine::Routine empujar();
};

} // namespace game
