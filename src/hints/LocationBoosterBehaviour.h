// LocationBoosterBehaviour: the strongest hint. Once unlocked for an item in the hints window, it
// shows on the display the item's name and the straight-line distance from the player to the
// one placement of it kept in this game, measured twenty times a second of game time (so it
// stands still while a window pauses the game). One item at a time; it stops itself when the
// player takes that item or dies.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiComponents.h"

#include <glm/vec3.hpp>

namespace game {

class ItemLocationBehaviour;
class Jugador;

class LocationBoosterBehaviour : public engine::Behaviour {
    ENGINE_COMPONENT(LocationBoosterBehaviour, engine::Behaviour)
public:
    static constexpr float kMeasureSeconds = 0.05f;

    engine::Ref<ItemLocationBehaviour> currentTarget;
    engine::Ref<engine::GameObject> display; // the display's booster control
    engine::Ref<engine::Text> itemNameTxt;
    engine::Ref<engine::Text> distanceText;
    engine::Ref<engine::Image> icon;
    float currentDistance = 0.0f; // metres, the last measured
    engine::Ref<Jugador> player;
    bool isEnabled = false;
    glm::vec3 targetPosition{0.0f}; // taken once, when the booster starts

    void OnEnableBooster(ItemLocationBehaviour* item);
    void OnDisableBooster();
    void OnReachTarget(ItemLocationBehaviour& item);
    void OnClickBoosterUI();

    static void describe(engine::Describe<LocationBoosterBehaviour>& d);

protected:
    void awake() override;

private:
    engine::Routine guiding();
    void showDisplay(bool shown);
    engine::RoutineHandle routine_;
};

} // namespace game
