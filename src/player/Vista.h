// Vista: the view ray on the player's camera. Every frame it selects the element straight
// ahead within `distancia_minima`: a wall clears the selection, a selectable element takes it,
// and anything else (an element's plain child, a part that is not selectable) keeps the last.
#pragma once

#include "engine/core/Component.h"
#include "world/Elemento.h"

namespace game {

class Vista : public engine::Behaviour {
    ENGINE_COMPONENT(Vista, engine::Behaviour)
public:
    static inline engine::Ref<Vista> vista;

    engine::Ref<Elemento> elemento_en_vista;
    float distancia_minima = 2.0f; // metres of the ray
    bool debug = false;            // log what the ray hits

    bool algun_objeto_en_vista() const { return static_cast<bool>(elemento_en_vista); }
    // The selection's action as an int; -1 while a body part is held, with no selection, or
    // when the selection offers no action.
    int obtener_elemento() const;
    // One cast of the ray (what every frame runs).
    void Mirar();

    static void describe(engine::Describe<Vista>& d);

protected:
    void update() override;
};

} // namespace game
