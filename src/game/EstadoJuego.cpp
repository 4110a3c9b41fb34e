// The game options object and its single-instance rule.
#include "game/EstadoJuego.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"

namespace game {

void EstadoJuego::awake() {
    if (estadoJuego && estadoJuego != this) {
        // A menu scene loaded again brings its own options object: the first one stays.
        engine::destroy(&gameObject());
        return;
    }
    estadoJuego = this;
    engine::dontDestroyOnLoad(gameObject());
}

EstadoJuego::~EstadoJuego() {
    if (estadoJuego == this) estadoJuego = nullptr;
}

void EstadoJuego::EstablecerOpciones(int dif, bool skipIntro_, bool bloqueosAdicionales_,
                                     bool pisosCrujen_, bool modoFantasma_, bool extra_life) {
    dificultad = static_cast<Dificultad>(dif);
    skipIntro = skipIntro_;
    bloqueosAdicionales = bloqueosAdicionales_;
    pisosCrujen = pisosCrujen_;
    modoFantasma = modoFantasma_;
    extraNight = extra_life;
    nightAmount = extra_life ? 4 : 3;
    engine::analytics().logEvent("StartGame", {{"mode", NombreDificultad(dificultad)}});
}

std::string EstadoJuego::NombreDificultad(Dificultad d) {
    const auto value = static_cast<std::int32_t>(d);
    const std::string* name = enumInfo(static_cast<Dificultad*>(nullptr)).nameOf(value);
    return name ? *name : std::to_string(value);
}

void EstadoJuego::describe(engine::Describe<EstadoJuego>& d) {
    d.field(ENGINE_MEMBER(dificultad));
    d.field(ENGINE_MEMBER(bloqueosAdicionales));
    d.field(ENGINE_MEMBER(skipIntro));
    d.field(ENGINE_MEMBER(pisosCrujen));
    d.field(ENGINE_MEMBER(modoFantasma));
    d.field(ENGINE_MEMBER(extraNight));
    d.field(ENGINE_MEMBER(nightAmount));
    d.method(ENGINE_MEMBER(EstablecerOpciones));
}


} // namespace game
