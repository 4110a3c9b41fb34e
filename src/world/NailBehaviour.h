// Planks held by nails that the pincers pull. NailBehaviour: one nail; when the last nail of
// its plank is out the plank falls and its lock is told. WoodLockBehaviour: the bunker's
// wooden lock, solved once enough planks are off. WoodPlankBehaviour: a falling plank that
// cracks on the wooden floor once.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsCallbacks.h"
#include "engine/physics/Rigidbody.h"
#include "world/BunkerDoorBehaviour.h"
#include "world/Elemento.h"

#include <vector>

namespace game {

class WoodLockBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(WoodLockBehaviour, engine::Behaviour)
public:
    int removedPlankCount = 0;
    int neededRemovePlankCount = 2;
    engine::Ref<BunkerDoorBehaviour> bunker; // the door it is one of the locks of

    void OnRemovedPlank();
    bool CheckCompleted() const { return removedPlankCount == neededRemovePlankCount; }

    static void describe(engine::Describe<WoodLockBehaviour>& d);
};

class WoodPlankBehaviour : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(WoodPlankBehaviour, engine::Behaviour)
public:
    static constexpr float crackHeight = 2.0f; // m: lower than this, the landing cracks

    bool used = false;

    void onCollisionEnter(const engine::Collision& collision) override;

    static void describe(engine::Describe<WoodPlankBehaviour>& d);
};

class NailBehaviour : public Elemento {
    ENGINE_COMPONENT(NailBehaviour, Elemento)
public:
    ENGINE_NESTED_ENUM(LockType, ROOF, DOOR)

    engine::Ref<engine::Rigidbody> rb;
    bool removed = false;
    engine::Ref<engine::GameObject> wood_plank;    // the plank it holds
    std::vector<engine::Ref<NailBehaviour>> nails; // every nail of that plank, itself too
    engine::Ref<engine::GameObject> parent;        // the object carrying the plank lock
    LockType lockType = LockType::DOOR;

    void MyUpdate() override;
    void accion_general() override;
    bool CheckRelease() const;

    static void describe(engine::Describe<NailBehaviour>& d);

protected:
    void awake() override;
};

} // namespace game
