// CraftTable: the saw bench that turns the plank into the pulley.
#pragma once

#include "engine/core/GameObject.h"
#include "world/Elemento.h"

namespace game {

class CraftTable : public Elemento {
    ENGINE_COMPONENT(CraftTable, Elemento)
public:
    static constexpr float noiseDistance = 20.0f;

    engine::Ref<engine::GameObject> polea;         // the pulley it makes; hidden at start
    engine::Ref<engine::GameObject> efectoCrafing; // shown while crafting
    engine::Ref<engine::GameObject> madera;        // the plank shown on the table
    engine::Ref<engine::Transform> sierra;         // the saw blade

    void accion_general() override;

    static void describe(engine::Describe<CraftTable>& d);

protected:
    void start() override;

private:
    engine::Routine fabricar();
};

} // namespace game
