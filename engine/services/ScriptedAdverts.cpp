// ScriptedAdverts: the test service's answers.
#include "engine/services/ScriptedAdverts.h"

namespace engine {

// Answers advert requests from its public fields, calling the listener inside the request itself.
// A rewarded video is the exception: showRewarded leaves it showing until finish or closeEarly
// ends it.
void ScriptedAdverts::initialize(AdvertListener* listener) {
    listener_ = listener;
    if (listener_)
        listener_->onAdvertsInitialized(initializes, initializes ? "" : "scripted failure");
}

void ScriptedAdverts::showRewarded(std::string_view placementKey) {
    // The key is recorded before the checks, so requests that fail or have no listener are listed
    // too.
    shownKeys.emplace_back(placementKey);
    if (!listener_) return;
    if (!ready || ending == Ending::OpenFails) {
        listener_->onRewardedOpenFailed(ready ? "scripted open failure" : "nothing loaded");
        return;
    }
    showing = true;
    listener_->onRewardedOpened();
}

void ScriptedAdverts::loadAppOpen() {
    ++appOpenLoads;
    if (listener_) listener_->onAppOpenLoaded();
}

void ScriptedAdverts::showAppOpen() {
    ++appOpenShows;
    if (!listener_) return;
    listener_->onAppOpenOpened();
    listener_->onAppOpenClosed();
}

void ScriptedAdverts::finish() {
    if (!showing) return;
    if (ending == Ending::ClosedEarly) {
        // closeEarly tests showing itself, so it must be called before the flag is cleared.
        closeEarly();
        return;
    }
    showing = false;
    if (!listener_) return;
    listener_->onRewardEarned();
    listener_->onRewardedClosed();
}

void ScriptedAdverts::closeEarly() {
    if (!showing) return;
    // Cleared before the event, so a listener may show another video from its handler.
    showing = false;
    if (listener_) listener_->onRewardedClosed();
}

} // namespace engine
