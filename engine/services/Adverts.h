// Adverts: what the game asks of the advert mediation service, and the events the service
// reports back. A service reports on the main loop, between frames (or at once, inside the
// call that caused the event). The default service never initialises, so no rewarded video is
// ever loaded; the desktop game plugs in a local one of its own.
#pragma once

#include <string>
#include <string_view>

namespace engine {

// The privacy flags handed to the service before it initialises.
struct AdvertPrivacy {
    bool consentGiven = false; // personalised adverts and data use are agreed to
    bool ageRestricted = true; // the player is a child: nothing personalised, ever
    bool doNotSell = true;     // the player's data is not to be sold or shared
};

// What the service reports. Every handler has an empty default.
class AdvertListener {
public:
    virtual ~AdvertListener() = default;
    virtual void onAdvertsInitialized(bool /*success*/, std::string_view /*error*/) {}
    virtual void onRewardedLoaded() {}
    virtual void onRewardedLoadFailed(std::string_view /*error*/) {}
    virtual void onRewardedOpened() {}
    virtual void onRewardedOpenFailed(std::string_view /*error*/) {}
    virtual void onRewardedClosed() {}
    virtual void onRewardEarned() {}
    virtual void onAppOpenLoaded() {}
    virtual void onAppOpenLoadFailed(std::string_view /*error*/) {}
    virtual void onAppOpenOpened() {}
    virtual void onAppOpenOpenFailed(std::string_view /*error*/) {}
    virtual void onAppOpenClosed() {}
};

class AdvertService {
public:
    virtual ~AdvertService() = default;
    // A rewarded video is loaded and can be shown now; one video serves any placement.
    virtual bool isRewardedReady() const = 0;
    virtual void setPrivacy(const AdvertPrivacy& flags) { privacy_ = flags; }
    const AdvertPrivacy& privacy() const { return privacy_; }
    // Starts the service; it answers with onAdvertsInitialized. The listener is not owned and
    // stays until replaced (null: nobody hears the events).
    virtual void initialize(AdvertListener* listener) {
        listener_ = listener;
        if (listener_) listener_->onAdvertsInitialized(false, "no advert service in this build");
    }
    virtual void loadRewarded() {}
    virtual void showRewarded(std::string_view /*placementKey*/) {
        if (listener_) listener_->onRewardedOpenFailed("no rewarded video is loaded");
    }
    virtual void loadAppOpen() {}
    virtual void showAppOpen() {}
    AdvertListener* listener() const { return listener_; }
    void setListener(AdvertListener* listener) { listener_ = listener; }

protected:
    AdvertListener* listener_ = nullptr;
    AdvertPrivacy privacy_;
};

// The service in use (by default one that never has a rewarded video).
AdvertService& adverts();
// Replaces the service; null restores the default one. The service is not owned.
void setAdvertService(AdvertService* service);
// Whether a service other than the default one is in use.
bool advertServiceInstalled();

} // namespace engine
