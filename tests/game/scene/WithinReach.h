// Whether a player can take or use a thing in the farm: a walkable floor point around it, joined
// to the start, from whose eyes the view ray (2.2 m) meets the thing, or a part of it, with
// nothing solid in between. The reach tests of the props and of the final door's keys share it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/nav/NavGraph.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace game_test {

// Empty when `target` is within reach from some floor `radii` metres around it; else what stood
// in the way of the last try.
inline std::string whyOutOfReach(engine::NavGraph& graph, const glm::vec3& start,
                                 const engine::GameObject& target,
                                 std::initializer_list<float> radii) {
    constexpr float eyes = 1.6f, reach = 2.2f;
    const engine::LayerMask viewLayers = engine::LayerMask::getMask(
        {"Estatico", "Elemento", "ElementoConColision", "Police", "Scientist", "Rebecca"});
    const auto* col = target.getComponent<engine::Collider>();
    if (!col) return "it has no collider for the view ray";
    const auto [lo, hi] = col->bounds();
    const glm::vec3 at = (lo + hi) * 0.5f;
    std::string blocker = "no floor around it";
    for (float r : radii)
        for (int k = 0; k < 12; ++k) {
            const float a = glm::radians(30.0f * static_cast<float>(k));
            const glm::vec3 around = at + glm::vec3(r * std::cos(a), -1.0f, r * std::sin(a));
            const auto floor = graph.mesh().nearestPoint(around, {0.25f, 1.6f, 0.25f});
            if (!floor) continue;
            const glm::vec3 eye = *floor + glm::vec3(0, eyes, 0);
            if (glm::distance(eye, at) >= reach) continue;
            const auto hit = engine::Physics::raycast(eye, at - eye, reach, {viewLayers, false});
            if (!hit) continue;
            bool itself = false;
            for (const engine::Transform* t = &hit->collider->transform(); t && !itself;
                 t = t->parent())
                itself = t == &target.transform();
            if (!itself) {
                blocker = "hidden behind " + hit->collider->gameObject().name();
                continue;
            }
            if (graph.findPath(start, *floor).status == engine::NavPathStatus::Complete) return {};
            blocker = "no way to it from the start";
        }
    return blocker;
}

} // namespace game_test
