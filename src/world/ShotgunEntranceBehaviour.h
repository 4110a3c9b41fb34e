// ShotgunEntranceBehaviour: a way into the house that a shotgun shot breaks (tagged "Entrada").
// The first shot before the house is entered counts as the way in; every break is heard by
// the butcher. The door kind breaks its pane and unlocks the front door; the window kind shows
// the climb-in entrance, and can also be broken with the hammer.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/nav/NavmeshCut.h"
#include "player/Disparable.h"
#include "world/ContainerBehaviour.h"
#include "world/Elemento.h"

#include <vector>

namespace game {

class ShotgunEntranceBehaviour : public Elemento, public Disparable {
    ENGINE_COMPONENT(ShotgunEntranceBehaviour, Elemento)
public:
    static constexpr float breakNoiseDistance = 100.0f;

    std::vector<engine::Ref<engine::Transform>> noisePoints; // where its noises are placed
    engine::Ref<engine::Collider> col;                       // taken at initialisation
    int ruidos = 0;                                          // noises its breaking made

    void Initialize() override;
    virtual void OnShoot();
    void OnShoot(engine::Transform& /*hit*/) override { OnShoot(); }

    static void describe(engine::Describe<ShotgunEntranceBehaviour>& d);

protected:
    virtual bool esPuerta() const { return false; }
    // A noise at one of the noise points, chosen at random (the entrance itself without any).
    void ruidoAlRomper();
    // The broken pieces shown, detached and let fall.
    static void soltarCristales(const std::vector<engine::Ref<engine::GameObject>>& pieces);
};

class ShotgunDoorEntrance : public ShotgunEntranceBehaviour {
    ENGINE_COMPONENT(ShotgunDoorEntrance, ShotgunEntranceBehaviour)
public:
    static inline engine::Ref<ShotgunDoorEntrance> instance;

    engine::Ref<ContainerBehaviour> door; // the house door
    engine::Ref<engine::NavmeshCut> navMeshCut;
    std::vector<engine::Ref<engine::GameObject>> cristales_rotos;
    engine::Ref<engine::GameObject> cristal;      // the intact pane
    engine::Ref<engine::GameObject> cristalMarco; // the frame's glass edge

    void OnShoot() override;
    // The player got in by the window: the door can be opened from then on.
    void OnForceOpenDoor();

    static void describe(engine::Describe<ShotgunDoorEntrance>& d);

protected:
    void awake() override;
    bool esPuerta() const override { return true; }

private:
    void romperCristal();
    // The locked doorway's path cut goes: the butcher may path through the door.
    void abrirCorte();
};

class ShotgunWindowEntrance : public ShotgunEntranceBehaviour {
    ENGINE_COMPONENT(ShotgunWindowEntrance, ShotgunEntranceBehaviour)
public:
    engine::Ref<engine::GameObject> cristal;
    std::vector<engine::Ref<engine::GameObject>> cristales_rotos;
    engine::Ref<engine::GameObject> window_entrance; // the climb-in, hidden until broken
    bool rota = false;

    void OnShoot() override;
    void MyUpdate() override;
    // With the hammer: breaks it without counting as the way in.
    void accion_general() override;

    static void describe(engine::Describe<ShotgunWindowEntrance>& d);

protected:
    void start() override;

private:
    void romperVentana();
};

} // namespace game
