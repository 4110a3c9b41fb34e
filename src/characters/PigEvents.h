// PigEvents: what the pig's detectors tell the pig. The pig's behaviour implements it when the
// pig comes to the farm; until then a detector finds no pig and does nothing.
#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Collider;
} // namespace engine

namespace game {

class PigEvents {
public:
    virtual ~PigEvents() = default;
    // Something came against its snout.
    virtual void OnHitDetected(engine::Collider& other) = 0;
    // The player climbed onto its back, or got off.
    virtual void OnOverPig() = 0;
    virtual void OnLeavePig() = 0;
    // It found food in its cage: it runs to break its cell door.
    virtual void BreakDoor() = 0;
    // It is running at its cell door (its BREAK_DOOR state).
    virtual bool IsBreakingDoor() const = 0;
    // Where the pig is.
    virtual engine::Transform& PigTransform() = 0;

    // The pig this object belongs to (itself or an ancestor), or null.
    static PigEvents* Of(const engine::GameObject& g) {
        return g.getComponentInParent<PigEvents>();
    }
};

} // namespace game
