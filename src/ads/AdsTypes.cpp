// The component types of the adverts and analytics (src/ads).
#include "ads/AdsTypes.h"

#include "ads/AdsManager.h"
#include "ads/AnalyticsManager.h"
#include "ads/MediationManager.h"
#include "ads/SponsorCard.h"

namespace game {

void registerAdsTypes(engine::ComponentRegistry& registry) {
    registry.add<AdsManager>();
    registry.add<MediationManager>();
    registry.add<AnalyticsManager>();
    registry.add<SponsorCard>();
}

} // namespace game
