// CajaDeFusibles: cutting the fuse box's wire.
#include "world/CajaDeFusibles.h"

#include "player/Cartera.h"
#include "world/Pinza.h"
#include "world/Utileria.h"

namespace game {

// Lets the player cut a wire once the box's cover has fallen and a Pinza is carried. awake gathers
// the animator and the cover from the parent object, and start fills in the electric panel.
// puedeCortarse is the one rule behind both the offered action and the cut itself. The cut plays
// the animation, tells the panel through Cortar1 and sets cortado, which rules out a second cut.
void CajaDeFusibles::awake() {
    Elemento::awake();
    if (engine::Transform* parent = transform().parent()) {
        animator =
            engine::Ref<engine::Animator>(parent->gameObject().getComponent<engine::Animator>());
        // A cover assigned beforehand stays; the search under the parent fills only an empty
        // field.
        if (!inestable)
            inestable = engine::Ref<Inestable>(
                parent->gameObject().getComponentInChildren<Inestable>(true));
    }
}

void CajaDeFusibles::start() {
    Elemento::start();
    if (!visor) visor = TrabaElectricidad::instance;
}

bool CajaDeFusibles::puedeCortarse() const {
    const Inestable* part = inestable.get();
    // A box with no cover found can never be cut, since the fall of that part is a condition.
    return !cortado && part && part->caido && Cartera::lleva<Pinza>();
}

void CajaDeFusibles::MyUpdate() {
    accion = puedeCortarse() ? Accion::Cortar : Accion::SinAccion;
}

void CajaDeFusibles::accion_general() {
    if (!puedeCortarse()) return;
    if (engine::Animator* a = animator.get()) a->play("Cortar");
    // The panel is optional: without one the wire still counts as cut.
    if (TrabaElectricidad* panel = visor.get()) panel->Cortar1();
    utileria::sonarEn("cut", transform().position());
    cortado = true;
    accion = Accion::SinAccion;
}

void CajaDeFusibles::describe(engine::Describe<CajaDeFusibles>& d) {
    d.doc("the fuse box: once its cover has fallen, the pliers cut the panel's first wire");
    d.field(ENGINE_MEMBER(visor)).doc("the electric panel; the scene's when empty");
    d.field(ENGINE_MEMBER(animator)).state().doc("the animator of its parent");
    d.field(ENGINE_MEMBER(cortado)).state().doc("its wire is cut");
    d.field(ENGINE_MEMBER(inestable)).doc("its unstable cover; found beside it when empty");
}

} // namespace game
