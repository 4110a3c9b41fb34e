// ZonaMortal: the scalding steam of the water heater. It is a warning, not a trap: the player
// walking into it cries out and is told to keep away, at most once every few seconds; the
// steam itself blocks nothing and catches no one.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class ZonaMortal : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(ZonaMortal, engine::Behaviour)
public:
    static constexpr float warningInterval = 4.0f; // s between two warnings

    float ultimoAviso = -1000.0f; // game time of the last warning
    int quemaduras = 0;           // times the player walked into the steam

    void onTriggerEnter(engine::Collider& other) override;

    static void describe(engine::Describe<ZonaMortal>& d);
};

} // namespace game
