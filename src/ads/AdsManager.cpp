// AdsManager: placements, the last request and the count of requests.
#include "ads/AdsManager.h"

#include "ads/MediationManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"
#include "engine/services/Adverts.h"
#include "game/KeepFirst.h"

namespace game {

// Turns a placement into the advert service's key, records the request and passes it on.
// ShowRewardedAd by name looks up the entry and hands it to the overload that does the work:
// remember the placement, raise the stored count, then ask MediationManager, or the advert service
// itself when there is no glue. The remembered placement is static and is read back through
// lastPlacement when a video ends. validate checks the configured list against a fixed set of
// placements.
void AdsManager::awake() {
    keepFirst(*this, instance);
}

// The first entry with the placement wins, so a duplicate further down is not used. The pointer
// aims into rewarded_placements and holds only until that list changes; null means no entry.
const AdPlacementData* AdsManager::GetRewardedPlacement(PlacementName p) const {
    for (const AdPlacementData& data : rewarded_placements)
        if (data.placement == p) return &data;
    return nullptr;
}

void AdsManager::ShowRewardedAd(PlacementName placement) {
    if (const AdPlacementData* data = GetRewardedPlacement(placement)) {
        ShowRewardedAd(*data);
        return;
    }
    // A configuration fault: still ask, under the placement's own name, so that the flow ends
    // (unrewarded unless the service reports a reward) instead of hanging.
    const std::string* name =
        enumInfo(static_cast<PlacementName*>(nullptr)).nameOf(static_cast<std::int32_t>(placement));
    engine::Log::error("AdsManager: no rewarded placement {} in the list",
                       name ? *name : std::to_string(static_cast<int>(placement)));
    ShowRewardedAd(AdPlacementData{placement, name ? *name : "unknown"});
}

void AdsManager::ShowRewardedAd(const AdPlacementData& placement) {
    // Stored before the video is asked for: a service may report the reward before showRewarded
    // returns, and the reward is routed by this value.
    lastRewardedPlacementData = placement;
    engine::Prefs& prefs = engine::prefs();
    // Counts requests, not videos seen: with nothing stored the first request writes 1, and one
    // that fails to open still counts.
    prefs.setInt(amountKey, prefs.getInt(amountKey, 0) + 1);
    if (MediationManager* glue = MediationManager::instance.get())
        glue->ShowRewardedVideo(placement.placementKey);
    else
        engine::adverts().showRewarded(placement.placementKey);
}

// The placement is ignored: readiness is asked of the service as a whole, so both overloads give
// the same answer.
bool AdsManager::isRewardedAdReady(PlacementName) const {
    return rewardedReady();
}

bool AdsManager::isRewardedAdReady(const std::string&) const {
    return rewardedReady();
}

bool AdsManager::rewardedReady() {
    if (const MediationManager* glue = MediationManager::instance.get())
        return glue->isRewardedReady();
    return engine::adverts().isRewardedReady();
}

PlacementName AdsManager::lastPlacement() {
    return lastRewardedPlacementData ? lastRewardedPlacementData->placement : PlacementName::NONE;
}

std::vector<std::string> AdsManager::validate() const {
    std::vector<std::string> problems;
    for (const PlacementName p :
         {PlacementName::EXTRALIFE, PlacementName::EXTRALIFE_MENU, PlacementName::HINT_UNLOCKPUZZLE,
          PlacementName::HINT_UNLOCKLOCATION, PlacementName::HINT_BOOSTER,
          PlacementName::HINT_UNLOCKPUZZLE_FROMITEM, PlacementName::RECHARGE_WEAPON})
        if (!GetRewardedPlacement(p))
            problems.push_back("rewarded_placements: no entry for " +
                               *enumInfo(static_cast<PlacementName*>(nullptr))
                                    .nameOf(static_cast<std::int32_t>(p)));
    return problems;
}

void AdsManager::describe(engine::Describe<AdsManager>& d) {
    d.doc("rewarded adverts by placement: the last one requested and the count of requests");
    d.singleton(&instance);
    d.field(ENGINE_MEMBER(rewarded_placements)).doc("one entry per rewarded placement");
    // ShowRewardedAd is overloaded, so the signature picks the one to bind.
    d.method<void(PlacementName)>(ENGINE_MEMBER(ShowRewardedAd))
        .doc("asks for the rewarded advert of a placement");
    d.method(ENGINE_MEMBER(ShowExtraLifeRV)).doc("asks for the extra life's advert");
    d.method<bool(PlacementName) const>(ENGINE_MEMBER(isRewardedAdReady))
        .doc("whether a rewarded video is loaded");
    d.method(ENGINE_MEMBER(LastPlacement))
        .doc("the placement of the last request (-1 before the first)");
}

} // namespace game
