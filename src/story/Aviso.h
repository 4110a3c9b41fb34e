// Aviso: a tutorial notice on its own text widget: it fades in, holds and fades out (each
// colour channel moving a share rate x frame time of the way per frame), independent of the
// message box. A call while it shows is ignored. The notices differ only in their hold.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/UiComponents.h"

namespace game {

class Aviso : public engine::Behaviour {
    ENGINE_COMPONENT(Aviso, engine::Behaviour)
public:
    engine::Ref<engine::Text> texto;

    virtual void Activar();
    static void describe(engine::Describe<Aviso>& d);

protected:
    virtual float holdSeconds() const { return 1.0f; }
    static engine::Routine fade(engine::Ref<engine::Text> text, float hold);
};

class AvisoInicial : public Aviso {
    ENGINE_COMPONENT(AvisoInicial, Aviso)
public:
    static void describe(engine::Describe<AvisoInicial>& d) { d.doc("the first hint of a game"); }

protected:
    float holdSeconds() const override { return 3.0f; }
};

class AvisoAbrirPuertaPrincipal : public Aviso {
    ENGINE_COMPONENT(AvisoAbrirPuertaPrincipal, Aviso)
public:
    static void describe(engine::Describe<AvisoAbrirPuertaPrincipal>& d) {
        d.doc("the notice about opening the main door");
    }
};

class AvisoDisparoInicio : public Aviso {
    ENGINE_COMPONENT(AvisoDisparoInicio, Aviso)
public:
    static void describe(engine::Describe<AvisoDisparoInicio>& d) {
        d.doc("the notice about shooting");
    }
};

class AvisoGuantes : public Aviso {
    ENGINE_COMPONENT(AvisoGuantes, Aviso)
public:
    static void describe(engine::Describe<AvisoGuantes>& d) { d.doc("the notice about gloves"); }
};

// The warning that the butcher wakes up soon: invisible for 2 s, then opaque at once for 4 s,
// then a fade out; a second call starts a second routine on the same text.
class AvisoPsicopataDespierte : public Aviso {
    ENGINE_COMPONENT(AvisoPsicopataDespierte, Aviso)
public:
    float sleepTime = 0.0f; // the butcher's sleep time, seconds (his behaviour sets it)
    void Activar() override;
    static void describe(engine::Describe<AvisoPsicopataDespierte>& d);

private:
    static engine::Routine warn(engine::Ref<engine::Text> text);
};

} // namespace game
