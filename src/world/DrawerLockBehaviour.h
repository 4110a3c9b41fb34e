// The padlocks on drawers: used with their key (carried) on the locked drawer, the key is used
// up, the padlock opens and the drawer slides open, completing the lock's puzzle; without the
// key the player is told what is missing.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "puzzles/PuzzleVocabulary.h"
#include "world/ContainerBehaviour.h"

namespace game {

class DrawerLockBehaviour : public Elemento {
    ENGINE_COMPONENT(DrawerLockBehaviour, Elemento)
public:
    engine::Ref<ContainerBehaviour> drawer;
    engine::Ref<engine::GameObject> key; // the key shown in the lock once used
    engine::Ref<engine::Collider> boxCollider;

    void accion_general() override;
    void MyUpdate() override { accion = Accion::Agarrar; }
    void OpenLock();

    static void describe(engine::Describe<DrawerLockBehaviour>& d);

protected:
    void awake() override;
    virtual bool llevaLlave() const { return false; }
    virtual PUZZLE_TYPE puzzle() const { return PUZZLE_TYPE::ACCESO_CAJON_REVELADO; }
    virtual const char* mensajeSinLlave() const { return ""; }
    virtual float segundosMensaje() const { return 6.0f; }
};

// The developing room's drawer: the camera drawer key.
class CameraDrawerLockbehaviour : public DrawerLockBehaviour {
    ENGINE_COMPONENT(CameraDrawerLockbehaviour, DrawerLockBehaviour)
public:
    static void describe(engine::Describe<CameraDrawerLockbehaviour>& d) {
        d.doc("the padlock of the developing room's drawer (the camera drawer key)");
    }

protected:
    bool llevaLlave() const override;
    PUZZLE_TYPE puzzle() const override { return PUZZLE_TYPE::ACCESO_CAJON_REVELADO; }
    const char* mensajeSinLlave() const override { return "puzzle_access_camera_description"; }
    float segundosMensaje() const override { return 10.0f; }
};

// The butcher's drawer: his drawer key.
class RopeDrawerLockbehaviour : public DrawerLockBehaviour {
    ENGINE_COMPONENT(RopeDrawerLockbehaviour, DrawerLockBehaviour)
public:
    static void describe(engine::Describe<RopeDrawerLockbehaviour>& d) {
        d.doc("the padlock of the butcher's drawer (his drawer key)");
    }

protected:
    bool llevaLlave() const override;
    PUZZLE_TYPE puzzle() const override { return PUZZLE_TYPE::ACCESO_CAJON_VK; }
    const char* mensajeSinLlave() const override { return "message_needvkkey"; }
};

} // namespace game
