// AnalyticsManager: the one place through which the game reports what players do (games
// started, lost, left and finished, nights lost and earned, how the house was entered, locks
// opened, rewarded adverts watched, the rate button). Each report is one named event with string
// parameters, handed to the engine's analytics service and never waited for. The reports are
// static so that any part of the game can make one, with or without the manager's object;
// the object marks that the run has one and survives scene changes.
#pragma once

#include "ads/AdsManager.h"
#include "engine/core/Component.h"

#include <string>

namespace game {

class AnalyticsManager : public engine::Behaviour {
    ENGINE_COMPONENT(AnalyticsManager, engine::Behaviour)
public:
    static inline engine::Ref<AnalyticsManager> instance;
    // The prefs key of the player's opt-out: 0 records nothing.
    static constexpr const char* optOutKey = "analytics";

    // A game is set up (its options may not be the live ones yet, so they can say their mode).
    static void OnStartGame(const std::string& difficulty = mode());
    static void OnGameOver();
    static void OnDayOver();
    static void OnExtraDayAdded();
    // The way the game was completed ("CallPolice", "FreeAmelia") is not sent.
    static void OnCompleteGame(const std::string& completeType);
    static void OnLeaveGame();
    static void OnEnterHouse(const std::string& entrance);
    static void OnProgressGameLocks(const std::string& lockName);
    static void OnShowRewardedAd(PlacementName placement);
    static void OnClickRate(const std::string& platform);
    // The event name of a rewarded advert watched: "ShowRewardedAd_" and the placement in
    // lower case.
    static std::string rewardedEventName(PlacementName placement);
    // The current game's difficulty, as the "mode" parameter sends it.
    static std::string mode();
    // The opt-out setting: stored, and applied to the service at once.
    void SetEnabled(bool enabled);

    static void describe(engine::Describe<AnalyticsManager>& d);

protected:
    void awake() override;
};

} // namespace game
