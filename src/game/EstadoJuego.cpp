// The game options object and its single-instance rule.
#include "game/EstadoJuego.h"

#include "ads/AnalyticsManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/Analytics.h"

namespace game {

void EstadoJuego::awake() {
    // The engine has just pointed the slot at this one. A menu scene loaded again brings its
    // own options object: the first one keeps the slot and the newcomer goes.
    for (EstadoJuego* other : engine::scenes().findAll<EstadoJuego>(true)) {
        if (other == this || !other->hasAwoken() || other->destroyPending()) continue;
        estadoJuego = other;
        engine::destroy(&gameObject());
        return;
    }
    engine::dontDestroyOnLoad(gameObject());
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
    AnalyticsManager::OnStartGame(NombreDificultad(dificultad));
}

std::string EstadoJuego::NombreDificultad(Dificultad d) {
    const auto value = static_cast<std::int32_t>(d);
    const std::string* name = enumInfo(static_cast<Dificultad*>(nullptr)).nameOf(value);
    return name ? *name : std::to_string(value);
}

void EstadoJuego::describe(engine::Describe<EstadoJuego>& d) {
    d.doc("the options of the current game, chosen in the menu; survives scene changes");
    // All chosen in the menu through EstablecerOpciones, never authored in a scene.
    d.field(ENGINE_MEMBER(dificultad)).state().doc("the game's difficulty");
    d.field(ENGINE_MEMBER(bloqueosAdicionales)).state().doc("one more lock on the way out");
    d.field(ENGINE_MEMBER(skipIntro)).state().doc("start without the intro cinematic");
    d.field(ENGINE_MEMBER(pisosCrujen))
        .state()
        .doc("creaking floors make noises the butcher hears");
    d.field(ENGINE_MEMBER(modoFantasma)).state().doc("ghost mode");
    d.field(ENGINE_MEMBER(extraNight)).state().doc("the game has a fourth night");
    d.field(ENGINE_MEMBER(nightAmount))
        .state()
        .range(0, std::nullopt)
        .doc("nights the player may survive: 3, or 4 with the extra night");
    d.method(ENGINE_MEMBER(EstablecerOpciones))
        .doc("sets every option (difficulty by number) and reports the start of a game");
    d.singleton(&EstadoJuego::estadoJuego);
}

} // namespace game
