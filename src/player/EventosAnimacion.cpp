// EventosAnimacion: an animator switched off, a colour changed.
#include "player/EventosAnimacion.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

// Gives animation clips two effects to call, switching an animator off and recolouring a surface,
// and each does nothing when its reference is empty.
void EventosAnimacion::desactivar_animator() {
    if (engine::Animator* a = animator.get()) a->setEnabled(false);
}

void EventosAnimacion::cambiar_color_material(int i) {
    engine::MeshRenderer* r = material.get();
    if (!r) return;
    // With three colours, 0 to 2 are valid. Anything else is logged and the surface keeps its
    // colour; a negative number must be caught before the cast to an unsigned index.
    if (i < 0 || i >= static_cast<int>(colores.size())) {
        engine::Log::warning("{}: no colour {} of {}", gameObject().name(), i, colores.size());
        return;
    }
    r->material.color = colores[static_cast<std::size_t>(i)];
    // The colour was written straight into the field, so the renderer is notified afterwards.
    r->onFieldsChanged();
}

void EventosAnimacion::describe(engine::Describe<EventosAnimacion>& d) {
    d.doc("lets a clip switch its animator off or recolour a surface");
    d.field(ENGINE_MEMBER(animator)).doc("the animator switched off");
    d.field(ENGINE_MEMBER(material)).doc("the renderer whose colour changes");
    d.field(ENGINE_MEMBER(colores)).doc("the colours a clip may choose by number");
    d.method(ENGINE_MEMBER(desactivar_animator)).doc("switches the animator off");
    d.method(ENGINE_MEMBER(cambiar_color_material)).doc("takes the colour with that number");
}

} // namespace game
