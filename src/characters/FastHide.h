// FastHide: a hiding spot (a wardrobe, the floor under a bed). Standing in its volume makes it
// the player's current spot and shows the hide button; the button (or the hide key) puts the
// player inside, the camera at `camPosition` looking out, and back out at the spot's front
// (`enemiePositionToDiscover`). A butcher who saw the player hide comes to the front and, once
// he stands in the volume, pulls the player out; one who did not see it walks past.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsCallbacks.h"

namespace game {

class Jugador;

class FastHide : public engine::Behaviour, public engine::PhysicsCallbacks {
    ENGINE_COMPONENT(FastHide, engine::Behaviour)
public:
    bool isHiddenHere = false;                               // the player hides here
    engine::Ref<engine::Transform> camPosition;              // the camera while hidden
    engine::Ref<engine::Transform> enemiePositionToDiscover; // the front: out here, searched here

    // In (the player is not hidden here) or out (hidden here), at the player's current spot:
    // what the hide button and the hide key do. False when the player has no current spot.
    static bool Esconderse(Jugador* player);

    void OnHide();
    void OnExitHide();
    // The butcher caught the player hidden here: the player stands at the front again, the
    // view at the eyes (nothing of OnExitHide's hand-back of control).
    void PullOut();

    void onTriggerStay(engine::Collider& other) override;
    void onTriggerExit(engine::Collider& other) override;

    static void describe(engine::Describe<FastHide>& d);
    std::vector<std::string> validate() const override;
};

} // namespace game
