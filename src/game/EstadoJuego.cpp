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

void EstadoJuego::fields(engine::FieldVisitor& v) {
    Base::fields(v);
    v("dificultad", dificultad);
    v("bloqueosAdicionales", bloqueosAdicionales);
    v("skipIntro", skipIntro);
    v("pisosCrujen", pisosCrujen);
    v("modoFantasma", modoFantasma);
    v("extraNight", extraNight);
    v("nightAmount", nightAmount);
}

void EstadoJuego::methods(engine::MethodRegistry& m) {
    Base::methods(m);
    m.add("EstablecerOpciones", &EstadoJuego::EstablecerOpciones);
}

} // namespace game
