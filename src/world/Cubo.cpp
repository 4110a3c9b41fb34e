// Cubo: repairing, filling, carrying and hanging the bucket.
#include "world/Cubo.h"

#include "engine/data/Localization.h"
#include "player/Cartera.h"
#include "player/ObjetosEnMano.h"
#include "world/BanieraBehaviour.h"
#include "world/Cerraduras.h"
#include "world/Guante.h"
#include "world/PozoCuboInteraction.h"
#include "world/Soplete.h"
#include "world/Utileria.h"

namespace game {

// Takes the bucket through its states: holed or repaired, empty or full, hanging or loose. Repair
// comes from the torch routine or from the bathtub, and both go through FixCube. Flags decide
// which parts are visible, and isFixed also picks the hand model through modelo(). The liquid in
// the hand model is set from lleno in accion_general, when the repaired bucket is taken.
void CuboHand::describe(engine::Describe<CuboHand>& d) {
    d.doc("the repaired bucket's hand model");
    d.field(ENGINE_MEMBER(liquido)).doc("the liquid in the hand model, shown when full");
}

void Cubo::start() {
    ObjetoDeMano::start();
    isFixed = false;
    utileria::mostrar(liquido.get(), false);
    utileria::mostrar(cuboArreglado.get(), false);
    utileria::mostrar(cuboAgujereado.get(), true);
    mostrarAsas();
}

// Both handles follow colocado, one shown and the other hidden, so call this after changing the
// flag.
void Cubo::mostrarAsas() {
    utileria::mostrar(asaColocado.get(), colocado);
    utileria::mostrar(asaNormal.get(), !colocado);
}

void Cubo::accion_general() {
    // Without the glove the message ends the action. With it the tub is told first, and the
    // ordinary pick-up further down still runs.
    if (accion == Accion::AgarrarConGuante) {
        if (!Cartera::lleva<Guante>()) {
            cerraduras::mensaje("use_gloves_message", 6.0f);
            return;
        }
        if (BanieraBehaviour* tub = BanieraBehaviour::instance.get()) tub->OnTakeItem(*this);
    }
    // With the torch in hand the bucket is repaired where it lies.
    if (accion == Accion::Agarrar && !isFixed && Soplete::enMano()) {
        startRoutine(reparar());
        return;
    }
    // Objeto's version is called by name, which passes over ObjetoDeMano's; the hand model is then
    // chosen here.
    Objeto::accion_general();
    ObjetosEnMano::activar_elemento(&gameObject(), modelo(), "E_Hand");
    if (isFixed)
        if (engine::GameObject* hand = ObjetosEnMano::modelo("cuboArreglado"))
            if (auto* model = hand->getComponent<CuboHand>()) model->SetState(lleno);
    if (colocado) {
        colocado = false;
        mostrarAsas();
        // The hook is told while pozo still points to it; with pozo cleared first, it would not
        // learn that its bucket is gone.
        if (PozoCuboInteraction* hook = pozo.get()) hook->OnTakeCube();
        pozo = nullptr;
    }
}

void Cubo::accion_secundaria(bool expulsarHaciaAdelante) {
    utileria::mostrar(asaNormal.get(), true);
    utileria::mostrar(asaColocado.get(), false);
    ObjetoDeMano::accion_secundaria(expulsarHaciaAdelante);
}

engine::Routine Cubo::reparar() {
    // Kept across the waits, because the hand may hold something else by then; isUsing is cleared
    // on the same torch that had it set.
    const engine::Ref<Soplete> torch(Soplete::enMano());
    Soplete::encender(&gameObject());
    utileria::sonarEn("blowtorch", transform().position());
    if (torch) torch->isUsing = true;
    utileria::controlJugador(false);
    co_await engine::wait(1.05f);
    // The bathtub may have repaired it during the 1.05 s wait, and a second FixCube would repeat
    // the message. The player gets control back 2.05 s after losing it.
    if (!isFixed) FixCube();
    co_await engine::wait(1.0f);
    utileria::controlJugador(true);
    if (torch) torch->isUsing = false;
}

void Cubo::FixCube() {
    isFixed = true;
    utileria::mostrar(cuboArreglado.get(), true);
    utileria::mostrar(cuboAgujereado.get(), false);
    nameKey = "bucket_fixed";
    // Elemento::awake translates the name just once, so without this the old name would stay under
    // the new key.
    traduccion = engine::Localization::translate(nameKey);
    cerraduras::mensaje("message_repaired_cube", 6.0f);
}

void Cubo::OnEnterBaniera() {
    if (isFixed) return;
    utileria::sonarEn("bubbles", transform().position());
    FixCube();
}

void Cubo::Llenar() {
    lleno = true;
    utileria::mostrar(liquido.get(), true);
    cerraduras::mensaje("message_fill_cube", 6.0f);
}

void Cubo::Vaciar() {
    lleno = false;
    utileria::mostrar(liquido.get(), false);
}

// The zeroed local pose puts the bucket at its parent's origin, so it must already be parented to
// the hook. pozo is not set here either; accion_general needs it to tell the hook when the bucket
// is taken.
void Cubo::Colocar() {
    colocado = true;
    mostrarAsas();
    if (engine::Rigidbody* body = rb.get()) body->setIsKinematic(true);
    transform().setLocalPosition({0, 0, 0});
    transform().setLocalEulerAngles({0, 0, 0});
}

void Cubo::describe(engine::Describe<Cubo>& d) {
    d.doc("the holed bucket: repaired, filled and carried to the experiment");
    d.field(ENGINE_MEMBER(cuboAgujereado)).doc("the holed model, shown until repaired");
    d.field(ENGINE_MEMBER(cuboArreglado)).doc("the repaired model");
    d.field(ENGINE_MEMBER(isFixed)).state().doc("repaired");
    d.field(ENGINE_MEMBER(lleno)).state().doc("filled with liquid");
    d.field(ENGINE_MEMBER(liquido)).doc("the visible liquid, hidden while empty");
    d.field(ENGINE_MEMBER(colocado)).state().doc("hanging on the well's hook");
    d.field(ENGINE_MEMBER(asaColocado)).doc("the handle in its hanging pose");
    d.field(ENGINE_MEMBER(asaNormal)).doc("the handle in its carrying pose");
    d.field(ENGINE_MEMBER(pozo)).state().doc("the hook it hangs on");
    d.method(ENGINE_MEMBER(FixCube)).doc("repairs it");
    d.method(ENGINE_MEMBER(Llenar)).doc("fills it");
    d.method(ENGINE_MEMBER(Vaciar)).doc("empties it");
}

} // namespace game
