// Tirador: opening a drawer, a small door or a passage by its handle.
#include "world/Tirador.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "player/Objeto.h"
#include "world/Utileria.h"

namespace game {

// Opens a drawer, small door or passage once and frees the element kept inside. awake finds the
// animator: the one already set wins, else the nearest on this object or above. start then locks
// the first child's element by withdrawing its action and marking it guardado. accion_general
// undoes that lock, plays the opening animation and the sound for tipo, and sets esta_abierto,
// which nothing here clears again.
void Tirador::awake() {
    Elemento::awake();
    if (!animator)
        animator =
            engine::Ref<engine::Animator>(gameObject().getComponentInParent<engine::Animator>());
}

void Tirador::start() {
    Elemento::start();
    accion = Accion::Agarrar;
    // Only the first child is looked at. Without one, or if it has no Elemento, objeto_guardado
    // stays empty and opening just animates and sounds.
    if (transform().childCount() > 0)
        if (auto* kept = transform().child(0)->gameObject().getComponent<Elemento>()) {
            objeto_guardado = engine::Ref<Elemento>(kept);
            kept->accion = Accion::SinAccion; // nothing inside can be taken while closed
            kept->guardado = true; // and an item's own per-frame reset must not undo that
        }
}

void Tirador::accion_general() {
    if (esta_abierto) return;
    if (Elemento* kept = objeto_guardado.get()) {
        // Both parts of the lock must go. A Soplete, for example, recomputes accion from guardado
        // in its MyUpdate, so with guardado still true it would fall back to SinAccion.
        kept->guardado = false;
        kept->accion = Accion::Agarrar;
        // The cast is needed because the kept element may be an Elemento that is no Objeto; such
        // an element is freed without an effect.
        if (auto* item = dynamic_cast<Objeto*>(kept); item && item->needsEnableEffectOnDiscover) {
            if (engine::GameObject* effect = item->efecto.get())
                effect->setActive(true);
            else
                engine::Log::error("Tiene marcado activar efecto, pero no tiene referencia!");
        }
    }
    if (engine::Animator* a = animator.get()) a->play("Abrir");
    esta_abierto = true;
    if (disableCollider) utileria::colliderActivo(gameObject(), false);
    accion = Accion::SinAccion;
    const glm::vec3 at = transform().position();
    switch (tipo) {
    case Tipo::Cajon:
        utileria::sonarEn("abrir_cajon", at, 0.5f);
        break;
    case Tipo::Puerta:
        // The cue picks one of the sound table's small-door clips at random.
        utileria::sonarEn("abrir_puerta_pequeña", at, 0.4f);
        break;
    case Tipo::Pasadiso:
        utileria::sonarEn("arrastrar_mueble", at, 0.15f);
        break;
    // Opens silently.
    case Tipo::Otro:
        break;
    }
}

void Tirador::describe(engine::Describe<Tirador>& d) {
    d.doc("a handle that opens its drawer, small door or passage once");
    d.field(ENGINE_MEMBER(tipo)).doc("what it opens: its sound");
    d.field(ENGINE_MEMBER(animator)).doc("its animator; its own or the nearest above when empty");
    d.field(ENGINE_MEMBER(esta_abierto)).state().doc("opened for good");
    d.field(ENGINE_MEMBER(objeto_guardado)).state().doc("the element kept inside (first child)");
    d.field(ENGINE_MEMBER(disableCollider)).doc("its collider goes off once opened");
}

} // namespace game
