// ScientistEvents: what the trigger around the scientist tells him. His behaviour implements it
// when he comes to the farm; until then the trigger finds nobody and does nothing.
#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Collider;
}

namespace game {

class ScientistEvents {
public:
    virtual ~ScientistEvents() = default;
    // Every collider that enters or leaves the area around him; he reacts to the player only.
    virtual void OnPlayerNearEnter(engine::Collider& other) = 0;
    virtual void OnPlayerNearExit(engine::Collider& other) = 0;

    // The scientist this object belongs to (itself or an ancestor), or null.
    static ScientistEvents* Of(const engine::GameObject& g) {
        return g.getComponentInParent<ScientistEvents>();
    }
};

} // namespace game
