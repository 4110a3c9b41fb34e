// Elemento: the one contract between the player's hands and everything in the world that the
// player can act on. The hands ask the element in view which action it offers (the icon) and
// then call its main action; carried elements also answer the secondary action (drop or
// throw); the characters open doors through the shared action. While enabled, an element is
// driven by the scene's ElementsManager, which calls MyUpdate every frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"

#include <string>
#include <vector>

namespace game {

class Informacion;

class Elemento : public engine::Behaviour {
    ENGINE_COMPONENT(Elemento, engine::Behaviour)
public:
    // The action an element offers; also the index of its icon in the hands controller.
    ENGINE_NESTED_ENUM(Accion, Agarrar, AgarrarConGuante, Romper, Cortar, Disparar, SinAccion)

    // Seconds between an enable or disable and the matching change in the registry.
    static constexpr float registrationDelay = 0.25f;

    Accion accion = Accion::Agarrar;
    bool interactableByEnemie = false; // the characters may use it on their way
    bool canBeSelected = true;         // the view ray may select it
    // Kept behind a closed handle (a drawer, a small door): offers nothing until it opens,
    // whatever an item's own per-frame reset would offer.
    bool guardado = false;
    engine::Ref<Informacion> informacion;
    std::string nameKey;    // translation key of the element's name
    std::string traduccion; // the name in the current language, fetched at creation
    std::vector<engine::Ref<engine::Collider>> colliders; // own and children's, inactive too

    // Enabled and offering an action.
    virtual bool Enabled() const;
    virtual void Initialize();
    virtual void accion_general() {}
    virtual void accion_general_guantes() {}
    // Drop (false) or throw forward (true) when carried; the base reports a dropped item
    // placement to the puzzle registry.
    virtual void accion_secundaria(bool expulsarHaciaAdelante);
    // Open or close: the action the player shares with the characters.
    virtual void accion_comun_con_enemigo(bool byPlayer, bool byLinkedContainer);
    virtual void MyUpdate() {}
    virtual void OnFinishMessage() {}

    // The second argument is kept for the callers' sake; it changes nothing.
    void asignar_accion(Accion nueva, bool cambiar_layer);

    static void describe(engine::Describe<Elemento>& d);

protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
};

} // namespace game
