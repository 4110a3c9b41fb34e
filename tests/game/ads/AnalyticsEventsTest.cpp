// The game's analytics events: each operation's event name and string parameters, "mode" being
// the current game's difficulty.
#include "game/PlayerRig.h"

#include "ads/AnalyticsManager.h"
#include "engine/services/Analytics.h"
#include "game/EstadoJuego.h"

#include <functional>

namespace {

using game::AnalyticsManager;
using game::PlacementName;

// Holds just the latest event, so a report has to be checked before the next one is made.
class Recorder : public engine::AnalyticsService {
public:
    std::string name;
    engine::AnalyticsParams params;
    void logEvent(std::string_view n, const engine::AnalyticsParams& p) override {
        // The view need not outlive the call, so the name is copied into an owned string.
        name = n;
        params = p;
    }
};

class AnalyticsEvents : public game_test::GameTest {
protected:
    AnalyticsEvents() { engine::setAnalyticsService(&recorder_); }
    ~AnalyticsEvents() override { engine::setAnalyticsService(nullptr); }
    Recorder recorder_;
};

TEST_F(AnalyticsEvents, EveryReportHasItsNameAndParameters) {
    // Difficulty 4 is the one named "Extrema", the mode expected in the table below.
    object("Opciones")
        .addComponent<game::EstadoJuego>()
        .EstablecerOpciones(4, false, false, false, false, false);
    using Params = engine::AnalyticsParams;
    struct Case {
        std::function<void()> report;
        const char* name;
        Params params;
    };
    // Not every event carries the mode, and the ending given to OnCompleteGame is not among its
    // parameters. A placement or platform becomes part of the event's name, the placement in lower
    // case.
    const Case cases[] = {
        {[] { AnalyticsManager::OnStartGame(); }, "StartGame", {{"mode", "Extrema"}}},
        {[] { AnalyticsManager::OnGameOver(); }, "GameOver", {{"mode", "Extrema"}}},
        {[] { AnalyticsManager::OnDayOver(); }, "DayOver", {}},
        {[] { AnalyticsManager::OnExtraDayAdded(); }, "ExtraDay", {}},
        {[] { AnalyticsManager::OnCompleteGame("CallPolice"); },
         "CompleteGame",
         {{"mode", "Extrema"}}},
        {[] { AnalyticsManager::OnLeaveGame(); }, "LeaveGame", {{"mode", "Extrema"}}},
        {[] { AnalyticsManager::OnEnterHouse("window"); }, "EnterHouse", {{"type", "window"}}},
        {[] { AnalyticsManager::OnProgressGameLocks("gancho"); },
         "ProgressLocks",
         {{"mode", "Extrema"}, {"lock_name", "gancho"}}},
        {[] { AnalyticsManager::OnShowRewardedAd(PlacementName::EXTRALIFE_MENU); },
         "ShowRewardedAd_extralife_menu",
         {}},
        {[] { AnalyticsManager::OnShowRewardedAd(PlacementName::HINT_UNLOCKPUZZLE_FROMITEM); },
         "ShowRewardedAd_hint_unlockpuzzle_fromitem",
         {}},
        {[] { AnalyticsManager::OnClickRate("Android"); }, "Click_Rate_Android", {}},
    };
    for (const Case& c : cases) {
        // With the name cleared, a report that logs nothing fails on an empty name instead of
        // showing the previous event's.
        recorder_.name.clear();
        c.report();
        EXPECT_EQ(recorder_.name, c.name);
        EXPECT_EQ(recorder_.params, c.params) << c.name;
    }
}

TEST_F(AnalyticsEvents, TheOptOutIsStoredAndReachesTheService) {
    class Switchable : public Recorder {
    public:
        // Starts true, so a false can only come from SetEnabled(false).
        bool on = true;
        void setEnabled(bool enabled) override { on = enabled; }
    } service;
    engine::setAnalyticsService(&service);
    auto& manager = object("Analitica").addComponent<AnalyticsManager>();
    manager.SetEnabled(false);
    EXPECT_FALSE(service.on);
    // A missing key would read as the fallback 1, so 0 proves that the choice was stored.
    EXPECT_EQ(prefs_.getInt(AnalyticsManager::optOutKey, 1), 0);
    manager.SetEnabled(true);
    EXPECT_TRUE(service.on);
    // The local service dies with this test body, before the fixture's destructor clears the
    // pointer, so the recorder goes back in first.
    engine::setAnalyticsService(&recorder_);
}

} // namespace
