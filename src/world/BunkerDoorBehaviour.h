// BunkerDoorBehaviour: the bunker's door. It can be used only once both its locks (the
// electric panel and the nailed planks) are solved; it then swings open for good and the
// characters' paths pass through.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/nav/NavmeshCut.h"
#include "engine/tween/Easing.h"
#include "world/Elemento.h"

#include <glm/vec3.hpp>

namespace game {

class BunkerDoorBehaviour : public Elemento {
    ENGINE_COMPONENT(BunkerDoorBehaviour, Elemento)
public:
    int lockCount = 2;
    engine::Ref<engine::Transform> door; // the leaf
    bool opened = false;
    glm::vec3 openedRotation{0.0f, 100.0f, 0.0f};
    engine::Ease openCurve = engine::Ease::InOutQuad;
    float openTime = 2.0f;
    engine::Ref<engine::NavmeshCut> navmeshCut;

    void MyUpdate() override;
    void accion_general() override;
    void SolveLock() { --lockCount; }

    static void describe(engine::Describe<BunkerDoorBehaviour>& d);
};

// The nailed beam across a door: pulling its two nails with the pincers makes it fall.
class TrabaMadera : public engine::Behaviour {
    ENGINE_COMPONENT(TrabaMadera, engine::Behaviour)
public:
    int clavosSacados = 0;
    engine::Ref<BunkerDoorBehaviour> bunker; // a bunker lock it counts as, if any

    void SacarClavo();
    void Caer();

    static void describe(engine::Describe<TrabaMadera>& d);
};

class TrabaClavo : public Elemento {
    ENGINE_COMPONENT(TrabaClavo, Elemento)
public:
    engine::Ref<TrabaMadera> madera; // found on the parent at creation
    bool caido = false;

    void MyUpdate() override;
    void accion_general() override;

    static void describe(engine::Describe<TrabaClavo>& d);

protected:
    void awake() override;
};

} // namespace game
