// The key locks of the final door: each is selectable only while the player carries its key
// and it is not open yet; opened, it counts for the final door and completes its puzzle.
// The shotgun breaks the hook (Gancho), which completes no puzzle.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "player/Disparable.h"
#include "puzzles/PuzzleVocabulary.h"
#include "world/Elemento.h"

namespace game {

// Declares the final door's locks as one base with a fixed opening course and four subclasses that
// fill in its hooks. MyUpdate and accion_general live in the base and call llevaHerramienta,
// abrir, nombre and puzzle, so a new lock overrides these and leaves the course alone. Gancho is
// no Elemento and offers no action; it reacts to shots through Disparable. The abierta and
// esta_roto flags only go from false to true.
class TrabaPuertaFinal : public Elemento {
    ENGINE_COMPONENT(TrabaPuertaFinal, Elemento)
public:
    bool abierta = false;

    void MyUpdate() override;
    void accion_general() override;

    static void describe(engine::Describe<TrabaPuertaFinal>& d);

protected:
    // False by default, so a plain TrabaPuertaFinal offers no action and accion_general returns
    // before it reaches the other hooks.
    virtual bool llevaHerramienta() const { return false; }
    // Only the lock's own effect belongs here; abierta is already set, and the report to the door
    // and the puzzle follows in accion_general.
    virtual void abrir() {}
    // The name under which accion_general reports this lock to the final door.
    virtual const char* nombre() const { return ""; }
    // A subclass that forgets to override this would complete the red lock's puzzle.
    virtual PUZZLE_TYPE puzzle() const { return PUZZLE_TYPE::CERRADURA_ROJA; }
    void animarPadre(const char* estado);
};

class TrabaCerrojo : public TrabaPuertaFinal {
    ENGINE_COMPONENT(TrabaCerrojo, TrabaPuertaFinal)
public:
    static void describe(engine::Describe<TrabaCerrojo>& d) { d.doc("the final door's bolt"); }

protected:
    bool llevaHerramienta() const override;
    void abrir() override;
    const char* nombre() const override { return "cerrojo_metal"; }
    PUZZLE_TYPE puzzle() const override { return PUZZLE_TYPE::CERRADURA_CERROJO; }
};

// Does not consume its key, so the player still carries it afterwards.
class TrabaLlaveRoja : public TrabaPuertaFinal {
    ENGINE_COMPONENT(TrabaLlaveRoja, TrabaPuertaFinal)
public:
    static void describe(engine::Describe<TrabaLlaveRoja>& d) {
        d.doc("the final door's red padlock");
    }

protected:
    bool llevaHerramienta() const override;
    void abrir() override;
    const char* nombre() const override { return "llave_roja"; }
    PUZZLE_TYPE puzzle() const override { return PUZZLE_TYPE::CERRADURA_ROJA; }
};

// The only lock here that drops off physically: staple and padlock each fall with their own body.
class TrabaLlaveAzul : public TrabaPuertaFinal {
    ENGINE_COMPONENT(TrabaLlaveAzul, TrabaPuertaFinal)
public:
    engine::Ref<engine::GameObject> candado; // the padlock that falls off

    static void describe(engine::Describe<TrabaLlaveAzul>& d);

protected:
    bool llevaHerramienta() const override;
    void abrir() override;
    const char* nombre() const override { return "llave_azul"; }
    PUZZLE_TYPE puzzle() const override { return PUZZLE_TYPE::CERRADURA_AZUL; }
};

// Opened by LlaveLaboratorio; no key class bears the colour's name.
class TrabaLlaveAmarilla : public TrabaPuertaFinal {
    ENGINE_COMPONENT(TrabaLlaveAmarilla, TrabaPuertaFinal)
public:
    engine::Ref<engine::GameObject> llave_colocada; // the key shown turning in the lock
    // Local angles in degrees: a quarter turn about z.
    glm::vec3 keyEndRotation{0.0f, 0.0f, 90.0f};

    static void describe(engine::Describe<TrabaLlaveAmarilla>& d);

protected:
    void awake() override;
    bool llevaHerramienta() const override;
    void abrir() override;
    const char* nombre() const override { return "llave_amarilla"; }
    PUZZLE_TYPE puzzle() const override { return PUZZLE_TYPE::CERRADURA_AMARILLA; }
};

class Gancho : public engine::Behaviour, public Disparable {
    ENGINE_COMPONENT(Gancho, engine::Behaviour)
public:
    engine::Ref<engine::Rigidbody> body;
    // Set by the first shot; further shots are then ignored.
    bool esta_roto = false;

    void OnShoot(engine::Transform& hit) override;
    // Called by the timer that OnShoot starts, and also exposed through describe.
    void desactivar();

    static void describe(engine::Describe<Gancho>& d);

protected:
    void awake() override;
};

} // namespace game
