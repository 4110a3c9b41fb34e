// EventosAnimacion: a relay for clips that stop their own animator or recolour a surface:
// `desactivar_animator()` and `cambiar_color_material(i)`, which takes the i-th colour.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace game {

class EventosAnimacion : public engine::Behaviour {
    ENGINE_COMPONENT(EventosAnimacion, engine::Behaviour)
public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::MeshRenderer> material; // the renderer whose colour changes
    std::vector<engine::Color> colores;

    void desactivar_animator();
    void cambiar_color_material(int i);

    static void describe(engine::Describe<EventosAnimacion>& d);
};

} // namespace game
