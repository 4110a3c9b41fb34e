// AdsManager: the game's side of rewarded adverts. A caller names a placement (what the advert
// is for); the manager finds its key for the advert service, remembers it as the last one
// requested so that the reward goes back to it, asks the mediation glue to show the video and
// counts the request. It decides nothing about when an advert may be offered: each caller
// checks readiness where it shows an offer. It survives scene changes; a later copy removes
// itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Describe.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

ENGINE_ENUM(PlacementName, NONE = -1, EXTRALIFE = 5, EXTRALIFE_MENU = 6, HINT_UNLOCKPUZZLE = 7,
            HINT_UNLOCKLOCATION = 8, HINT_BOOSTER = 9, HINT_UNLOCKPUZZLE_FROMITEM = 10,
            RECHARGE_WEAPON = 11)

struct AdPlacementData {
    PlacementName placement = PlacementName::NONE;
    std::string placementKey; // the advert service's name of the placement

    using Self = AdPlacementData;
    static void describe(engine::Describe<AdPlacementData>& d) {
        d.doc("a rewarded placement and its key at the advert service");
        d.field(ENGINE_MEMBER(placement)).doc("what the advert is for");
        d.field(ENGINE_MEMBER(placementKey)).doc("the advert service's name of the placement");
    }
};

class AdsManager : public engine::Behaviour {
    ENGINE_COMPONENT(AdsManager, engine::Behaviour)
public:
    static inline engine::Ref<AdsManager> instance;
    // The placement of the last rewarded advert requested (none before the first); it outlives
    // scene changes so that a late reward still finds its way.
    static inline std::optional<AdPlacementData> lastRewardedPlacementData;
    static constexpr const char* amountKey = "rewardedAdAmount";

    std::vector<AdPlacementData> rewarded_placements;

    void ShowRewardedAd(PlacementName placement);
    void ShowRewardedAd(const AdPlacementData& placement);
    void ShowExtraLifeRV() { ShowRewardedAd(PlacementName::EXTRALIFE); }
    bool isRewardedAdReady(PlacementName placement) const;
    bool isRewardedAdReady(const std::string& id) const;
    const AdPlacementData* GetRewardedPlacement(PlacementName p) const;
    // Whether an advert can be shown now, asked through the manager when there is one.
    static bool rewardedReady();
    // The placement the last request was for (NONE before the first).
    static PlacementName lastPlacement();
    int LastPlacement() const { return static_cast<int>(lastPlacement()); }

    static void describe(engine::Describe<AdsManager>& d);
    std::vector<std::string> validate() const override;

protected:
    void awake() override;
};

} // namespace game
