// ZonaMortal: the water heater's steam.
#include "world/ZonaMortal.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "world/Cerraduras.h"

namespace game {

// Counts the player's entries into the steam and shows the burn message, with a pause between
// messages. The trigger callback does all the work: it filters by tag, counts, then compares the
// game time with the last warning.
void ZonaMortal::onTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().compareTag("Jugador")) return;
    ++quemaduras;
    const float now = engine::gameTime().time();
    // The entry is counted before this return, so silent ones count too. After a warning at 10 s,
    // an entry at 13 s is silent and one at 14 s warns again.
    if (now - ultimoAviso < warningInterval) return;
    ultimoAviso = now;
    engine::Log::info("the player walked into the steam: {}", gameObject().name());
    cerraduras::mensaje("message_steam_burns", 4.0f);
}

void ZonaMortal::describe(engine::Describe<ZonaMortal>& d) {
    d.doc("the water heater's scalding steam: warns the player, catches no one");
    d.field(ENGINE_MEMBER(ultimoAviso)).state().unit("s").doc("game time of the last warning");
    d.field(ENGINE_MEMBER(quemaduras)).state().doc("times the player walked into the steam");
}

} // namespace game
