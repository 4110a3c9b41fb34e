// The scene's night counter and the night label text.
#include "game/EstadoEscena.h"

#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "game/EstadoJuego.h"
#include "game/VariablesGlobales.h"

namespace game {

// Counts the player's captures in a scene and compares them with the nights the options object
// grants. On waking it marks gameplay as started and loads the stored settings unless that has
// been done. The label is built anew from the count at each call.
void EstadoEscena::awake() {
    VariablesGlobales::gameplayStarted = true;
    VariablesGlobales::LoadStoredOnce();
}

bool EstadoEscena::SinVidas() const {
    int nights = 0;
    if (EstadoJuego::estadoJuego) {
        nights = EstadoJuego::estadoJuego->nightAmount;
    } else {
        // A scene without an options object plays with the defaults: no nights to spare.
        engine::Log::warning("no game options; the night count is compared with 0 nights");
    }
    // Strictly greater: with 3 nights, counts 0 to 3 give false and the fourth capture gives true.
    // With 0 nights the first capture already does.
    return nightCount > nights;
}

std::string EstadoEscena::GetNightNumberString() const {
    std::string text = engine::Localization::translate("night_x");
    const std::string count = std::to_string(nightCount);
    // The search goes on after the inserted digits, so they are not scanned again; a text without
    // "{0}" is returned unchanged.
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + count.size()))
        text.replace(at, 3, count);
    return text;
}

void EstadoEscena::describe(engine::Describe<EstadoEscena>& d) {
    d.doc("the night counter of one game scene");
    d.readOnly("nightCount", &EstadoEscena::GetNightCount)
        .doc("captures of the player so far in this game");
    d.method(ENGINE_MEMBER(GetNightCount));
    d.method(ENGINE_MEMBER(AddNight)).doc("counts one more capture");
    d.method(ENGINE_MEMBER(SinVidas)).doc("more captures than the game has nights");
    d.method(ENGINE_MEMBER(GetNightNumberString)).doc("the translated night label");
    d.singleton(&EstadoEscena::estadoEscena);
}

} // namespace game
