// Elemento: the base of every interactive world element.
#include "world/Elemento.h"

#include "engine/core/GameObject.h"
#include "engine/data/Localization.h"
#include "game/Informacion.h"
#include "puzzles/ItemLocationBehaviour.h"
#include "puzzles/PuzzlesManager.h"
#include "world/ElementsManager.h"

namespace game {

// Gives interactive objects their common ground: a name, colliders, a current action and a place
// in the ElementsManager. awake fetches what sits on the object, start calls the virtual
// Initialize, and enabling or disabling schedules the change in the registry, which then drives
// MyUpdate. Subclasses that override these steps need to call the base version, or its part of the
// setup is lost. An element with SinAccion counts as not Enabled even while the component is on.
bool Elemento::Enabled() const {
    return enabled() && accion != Accion::SinAccion;
}

void Elemento::awake() {
    colliders.clear();
    informacion = engine::Ref<Informacion>(getComponent<Informacion>());
    // Done once, so code that changes nameKey later must translate it again, as Cubo::FixCube
    // does. An empty key gives an empty name.
    traduccion = nameKey.empty() ? std::string{} : engine::Localization::translate(nameKey);
}

void Elemento::start() {
    Initialize();
}

void Elemento::Initialize() {
    // Cleared first, so a second Initialize does not list the colliders twice.
    colliders.clear();
    for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true))
        colliders.emplace_back(c);
}

// Registration waits a quarter second, so the registry's own pass never sees its list change.
void Elemento::onEnable() {
    // The registry is looked up when the delay ends, so one that appears in the meantime is still
    // found.
    invoke("register", registrationDelay, [this] {
        if (ElementsManager* registry = ElementsManager::instance.get())
            registry->RegisterElement(*this);
    });
}

void Elemento::onDisable() {
    // The delay equals the one in onEnable, so the two changes fall due in the order they were
    // asked for: disabled at 1.0 s and enabled at 1.1 s, they are due at 1.25 s and 1.35 s.
    invoke("unregister", registrationDelay, [this] {
        if (ElementsManager* registry = ElementsManager::instance.get())
            registry->UnregisterElement(*this);
    });
}

// The base treats drop and throw alike, and does nothing for an object without an
// ItemLocationBehaviour.
void Elemento::accion_secundaria(bool /*expulsarHaciaAdelante*/) {
    ItemLocationBehaviour* placement = getComponent<ItemLocationBehaviour>();
    if (!placement) return;
    if (PuzzlesManager* registry = PuzzlesManager::instance.get()) registry->OnDropItem(*placement);
}

void Elemento::accion_comun_con_enemigo(bool /*byPlayer*/, bool /*byLinkedContainer*/) {}

// Holds only until accion is written again; DrawerLockBehaviour::MyUpdate, for one, sets Agarrar
// on each pass.
void Elemento::asignar_accion(Accion nueva, bool /*cambiar_layer*/) {
    accion = nueva;
}

void Elemento::describe(engine::Describe<Elemento>& d) {
    d.doc("something in the world the player can act on: an item, a door, a lock, a prop");
    d.field(ENGINE_MEMBER(accion)).doc("the action offered now; its icon; SinAccion: none");
    d.field(ENGINE_MEMBER(interactableByEnemie))
        .doc("the characters may use it on their way (open this door)");
    d.field(ENGINE_MEMBER(canBeSelected)).doc("the view ray may select it");
    d.field(ENGINE_MEMBER(guardado)).state().doc("kept behind a closed handle: offers nothing");
    d.field(ENGINE_MEMBER(informacion)).state().doc("the free text on the same object, if any");
    d.field(ENGINE_MEMBER(nameKey)).doc("translation key of the name shown when selected");
    d.field(ENGINE_MEMBER(traduccion)).state().doc("the name in the current language");
    d.field(ENGINE_MEMBER(colliders)).state().doc("the colliders of the object and its children");
    d.readOnly("Enabled", [](const Elemento& e) {
         return e.Enabled();
     }).doc("enabled and offering an action");
    d.method(ENGINE_MEMBER(accion_general)).doc("the main action: the hand button");
    d.method(ENGINE_MEMBER(accion_secundaria)).doc("drop (false) or throw (true) when carried");
    d.method(ENGINE_MEMBER(accion_comun_con_enemigo))
        .doc("open or close, by the player (true) or a character; the second: a linked leaf");
    d.method(ENGINE_MEMBER(MyUpdate)).doc("the per-frame step the registry calls");
}

} // namespace game
