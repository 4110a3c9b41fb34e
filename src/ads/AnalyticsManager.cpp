// AnalyticsManager: the game's events and their parameters.
#include "ads/AnalyticsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "engine/services/Analytics.h"
#include "game/EstadoJuego.h"
#include "game/KeepFirst.h"

#include <cctype>

namespace game {

// Sends named events with string parameters to the engine's analytics service. Each report builds
// its event and hands it over at once; the mode parameter comes from the difficulty in EstadoJuego
// at the moment of the call, unless OnStartGame is given another. The reports are static and keep
// no state here, while SetEnabled stores the player's choice and switches the service.
void AnalyticsManager::awake() {
    keepFirst(*this, instance);
}

std::string AnalyticsManager::mode() {
    // With no game state the mode is Dificil's name, so the parameter is still filled in.
    const auto d = EstadoJuego::estadoJuego ? EstadoJuego::estadoJuego->dificultad
                                            : EstadoJuego::Dificultad::Dificil;
    return EstadoJuego::NombreDificultad(d);
}

void AnalyticsManager::OnStartGame(const std::string& difficulty) {
    engine::analytics().logEvent("StartGame", {{"mode", difficulty}});
}

void AnalyticsManager::OnGameOver() {
    engine::analytics().logEvent("GameOver", {{"mode", mode()}});
}

void AnalyticsManager::OnDayOver() {
    engine::analytics().logEvent("DayOver", {});
}

void AnalyticsManager::OnExtraDayAdded() {
    engine::analytics().logEvent("ExtraDay", {});
}

void AnalyticsManager::OnCompleteGame(const std::string&) {
    engine::analytics().logEvent("CompleteGame", {{"mode", mode()}});
}

void AnalyticsManager::OnLeaveGame() {
    engine::analytics().logEvent("LeaveGame", {{"mode", mode()}});
}

void AnalyticsManager::OnEnterHouse(const std::string& entrance) {
    engine::analytics().logEvent("EnterHouse", {{"type", entrance}});
}

void AnalyticsManager::OnProgressGameLocks(const std::string& lockName) {
    engine::analytics().logEvent("ProgressLocks", {{"mode", mode()}, {"lock_name", lockName}});
}

std::string AnalyticsManager::rewardedEventName(PlacementName placement) {
    // EXTRALIFE gives ShowRewardedAd_extralife. A value outside the enum has no name and falls
    // back to its digits, so 42 gives ShowRewardedAd_42.
    const std::string* name =
        enumInfo(static_cast<PlacementName*>(nullptr)).nameOf(static_cast<std::int32_t>(placement));
    std::string lower = name ? *name : std::to_string(static_cast<int>(placement));
    // std::tolower is undefined for negative values other than EOF, so each char goes through
    // unsigned char first.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "ShowRewardedAd_" + lower;
}

void AnalyticsManager::OnShowRewardedAd(PlacementName placement) {
    engine::analytics().logEvent(rewardedEventName(placement), {});
}

void AnalyticsManager::OnClickRate(const std::string& platform) {
    engine::analytics().logEvent("Click_Rate_" + platform, {});
}

void AnalyticsManager::SetEnabled(bool enabled) {
    // The stored value is 1 for enabled and 0 for opted out, although the key is named for the
    // opt-out.
    engine::prefs().setInt(optOutKey, enabled ? 1 : 0);
    engine::analytics().setEnabled(enabled);
}

void AnalyticsManager::describe(engine::Describe<AnalyticsManager>& d) {
    d.doc("the game's analytics events, kept on this machine");
    d.singleton(&instance);
    d.method(ENGINE_MEMBER(SetEnabled)).doc("the player's analytics opt-out (false: none)");
}

} // namespace game
