// CamaraDeVigilancia: the surveillance camera.
#include "world/CamaraDeVigilancia.h"

#include "engine/core/Log.h"
#include "player/Cartera.h"
#include "world/Martillo.h"
#include "world/Utileria.h"

namespace game {

// Keeps the camera's intact and broken looks, its watched zone and its sweep in step with one
// flag, rota. The hammer and a shot both end in romper, which swaps the models, hides the zone,
// stops the animator and shows the sparks for a moment. PlayAnimation starts the sweep and is
// refused once rota is set, which nothing here clears.
void CamaraDeVigilancia::awake() {
    Elemento::awake();
    // An index past the last child gives an empty reference, so a camera with fewer children keeps
    // that part unset.
    const auto child = [this](int i) {
        return i < transform().childCount()
                   ? engine::Ref<engine::GameObject>(&transform().child(i)->gameObject())
                   : engine::Ref<engine::GameObject>();
    };
    if (!camara_sana) camara_sana = child(0);
    if (!camara_rota) camara_rota = child(1);
    if (!zona_peligrosa) zona_peligrosa = child(2);
    if (!animator) animator = engine::Ref<engine::Animator>(getComponent<engine::Animator>());
}

void CamaraDeVigilancia::MyUpdate() {
    accion = !rota && Cartera::lleva<Martillo>() ? Accion::Romper : Accion::SinAccion;
}

void CamaraDeVigilancia::accion_general() {
    if (rota || !Cartera::lleva<Martillo>()) return;
    romper();
}

// A shot needs no hammer, and the part that was hit makes no difference.
void CamaraDeVigilancia::OnShoot(engine::Transform& /*hit*/) {
    romper();
}

void CamaraDeVigilancia::romper() {
    // Broken once: a second hit would only replay the sparks.
    if (rota) return;
    rota = true;
    accion = Accion::SinAccion;
    utileria::mostrar(camara_sana.get(), false);
    utileria::mostrar(camara_rota.get(), true);
    // Hidden together with the model swap, so a broken camera leaves no watched zone showing
    // behind it.
    utileria::mostrar(zona_peligrosa.get(), false);
    // A broken camera stops sweeping.
    if (engine::Animator* a = animator.get()) a->setEnabled(false);
    utileria::mostrar(particulas.get(), true);
    // The sparks are hidden again 0.8 s later; since romper runs its body once, one call is
    // enough.
    invoke("desactivar_particulas", sparksSeconds, [this] { desactivar_particulas(); });
    utileria::sonarEn("break_camera", transform().position(), 1.0f);
    engine::Log::info("surveillance camera broken: {}", gameObject().name());
}

void CamaraDeVigilancia::desactivar_particulas() {
    utileria::mostrar(particulas.get(), false);
}

void CamaraDeVigilancia::PlayAnimation() {
    engine::Animator* a = animator.get();
    // romper switched the animator off; without the test on rota, arming a broken camera would
    // switch it on again and make it sweep.
    if (!a || rota) return;
    a->setEnabled(true);
    a->play("Beep_Beep");
}

void CamaraDeVigilancia::describe(engine::Describe<CamaraDeVigilancia>& d) {
    d.doc("the surveillance camera: sweeps once armed; the hammer or a shot breaks it");
    d.field(ENGINE_MEMBER(zona_peligrosa)).doc("the watched zone; the third child when empty");
    d.field(ENGINE_MEMBER(camara_sana)).doc("the intact model; the first child when empty");
    d.field(ENGINE_MEMBER(camara_rota)).doc("the broken model; the second child when empty");
    d.field(ENGINE_MEMBER(rota)).state().doc("broken: the zone no longer reacts");
    d.field(ENGINE_MEMBER(particulas)).doc("the sparks shown for a moment when it breaks");
    d.field(ENGINE_MEMBER(animator)).doc("its sweep; its own when empty");
    d.method(ENGINE_MEMBER(romper)).doc("breaks it for good");
    d.method(ENGINE_MEMBER(PlayAnimation)).doc("starts the sweep");
    d.method(ENGINE_MEMBER(desactivar_particulas)).doc("hides the sparks");
}

} // namespace game
