// Adverts: what the game asks of the advert mediation service. Until a real service is plugged
// in, no rewarded video is ever loaded, as when the service has not initialised.
#pragma once

namespace engine {

class AdvertService {
public:
    virtual ~AdvertService() = default;
    // A rewarded video is loaded and can be shown now; one video serves any placement.
    virtual bool isRewardedReady() const = 0;
};

// The service in use (by default one that never has a rewarded video).
AdvertService& adverts();
// Replaces the service; null restores the default one. The service is not owned.
void setAdvertService(AdvertService* service);

} // namespace engine
