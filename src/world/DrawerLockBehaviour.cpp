// The drawer padlocks.
#include "world/DrawerLockBehaviour.h"

#include "player/Cartera.h"
#include "world/Cerraduras.h"
#include "world/LlaveCajonVK.h"
#include "world/LlaveCamara.h"

namespace game {

using State = ContainerBehaviour::containerState;

// Opens a padlocked drawer with a carried key. accion_general acts while the drawer is
// CLOSED_WITH_KEY and uses up the key; 0.15 s later OpenLock unlocks and opens the drawer and
// completes the puzzle. Subclasses choose the key, the puzzle and the message through virtual
// methods. The base llevaLlave returns false, so a plain DrawerLockBehaviour gets no further than
// its message.
void DrawerLockBehaviour::awake() {
    Elemento::awake();
    if (!boxCollider) boxCollider = engine::Ref<engine::Collider>(getComponent<engine::Collider>());
    if (engine::GameObject* shown = key.get()) shown->setActive(false);
}

void DrawerLockBehaviour::accion_general() {
    const ContainerBehaviour* d = drawer.get();
    if (!d || d->state != State::CLOSED_WITH_KEY) return;
    if (!llevaLlave()) return cerraduras::mensaje(mensajeSinLlave(), segundosMensaje());
    cerraduras::consumirLlave();
    if (engine::Collider* c = boxCollider.get()) c->setEnabled(false);
    if (engine::GameObject* shown = key.get()) shown->setActive(true);
    cerraduras::sonar("use_padlock_key", transform());
    accion = Accion::SinAccion;
    invoke("OpenLock", 0.15f, [this] { OpenLock(); });
}

void DrawerLockBehaviour::OpenLock() {
    if (ContainerBehaviour* d = drawer.get()) {
        // Set before the next call, so the drawer is no longer CLOSED_WITH_KEY when it is asked to
        // open. The arguments say: by the player, and not as a linked leaf.
        d->state = State::CLOSED;
        d->accion_comun_con_enemigo(true, false);
    }
    cerraduras::completar(puzzle());
}

void DrawerLockBehaviour::describe(engine::Describe<DrawerLockBehaviour>& d) {
    d.doc("a padlock on a drawer: opened with its key, it opens the drawer");
    d.field(ENGINE_MEMBER(drawer)).doc("the locked drawer");
    d.field(ENGINE_MEMBER(key)).doc("the key shown in the lock once used");
    d.field(ENGINE_MEMBER(boxCollider)).doc("the padlock's collider; the own one when empty");
    d.method(ENGINE_MEMBER(OpenLock)).doc("unlocks and opens the drawer, completes the puzzle");
}

bool CameraDrawerLockbehaviour::llevaLlave() const {
    return Cartera::lleva<LlaveCamara>();
}

bool RopeDrawerLockbehaviour::llevaLlave() const {
    return Cartera::lleva<LlaveCajonVK>();
}

} // namespace game
