// RoofEntranceBehaviour: the hole in the house's roof, boarded with nailed planks. Once the
// pincers have pulled every plank, the player standing under it can climb out through it onto
// the roof (a scripted climb from `startPoint` to `endPoint`).
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "world/Elemento.h"

namespace game {

class RoofEntranceBehaviour : public Elemento {
    ENGINE_COMPONENT(RoofEntranceBehaviour, Elemento)
public:
    engine::Ref<engine::GameObject> window; // the old roof window, pushed away by the climb
    int removedPlankCount = 0;
    int neededRemovePlankCount = 2;
    engine::Ref<engine::Transform> startPoint; // the camera at the hole's lip
    engine::Ref<engine::Transform> endPoint;   // the body on the roof
    bool jugadorEnZona = false;                // the player stands under the hole
    int usos = 0;                              // climbs so far

    void Initialize() override;
    void accion_general() override;
    void OnRemovedPlank();
    void OnEnterZone();
    void OnExitZone();
    bool CheckAvailable() const { return removedPlankCount >= neededRemovePlankCount; }

    static void describe(engine::Describe<RoofEntranceBehaviour>& d);

private:
    void offer(bool on);
};

} // namespace game
