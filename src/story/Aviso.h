// Aviso: a tutorial notice on its own text widget: it fades in, holds and fades out (each
// colour channel moving a share rate x frame time of the way per frame), independent of the
// message box. A call while it shows is ignored. The notices differ only in their hold; the
// wake-up warning (AvisoPsicopataDespierte) has its own timing.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiComponents.h"

namespace game {

class Aviso : public engine::Behaviour {
    ENGINE_COMPONENT(Aviso, engine::Behaviour)
public:
    engine::Ref<engine::Text> texto;

    virtual void Activar();
    // Takes the notice off the screen at once (its fade stops).
    void Ocultar();
    // Every notice off the screen: a game-over sequence is no time for a tip.
    static void HideAll();
    static void describe(engine::Describe<Aviso>& d);

protected:
    virtual float holdSeconds() const { return 1.0f; }
    static engine::Routine fade(engine::Ref<engine::Text> text, float hold);
    // Each channel a share rate x frame time (0..1) of the way to the target.
    static engine::Color towards(engine::Color c, engine::Color target, float rate);
};

} // namespace game
