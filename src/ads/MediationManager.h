// MediationManager: the glue between the game and the advert service. It hands the service the
// privacy flags (from the stored age answer: a child, or a player whose age is not known, never
// gets anything personalised), initialises it, keeps one rewarded video loaded, shows it on
// request, pauses the game while it plays and routes the reward by the last placement asked for.
// On start it also asks for the app-open advert, shown at most once a run and never pausing.
// It survives scene changes; a later copy removes itself.
#pragma once

#include "ads/AdsManager.h"
#include "engine/core/Component.h"
#include "engine/services/Adverts.h"
#include "engine/ui/UiEvent.h"

#include <string>

namespace game {

class MediationManager : public engine::Behaviour, public engine::AdvertListener {
    ENGINE_COMPONENT(MediationManager, engine::Behaviour)
public:
    static inline engine::Ref<MediationManager> instance;
    static constexpr const char* ageKey = "Age"; // the menu's age answer; -1 never asked
    // The youngest age that may consent to personalised adverts.
    static constexpr int kConsentAge = 16;
    // The youngest age that is not a child to the advert service.
    static constexpr int kChildAgeBelow = 13;
    // Whether this run has shown its app-open advert.
    static inline bool appOpenShown = false;

    bool initialized = false;   // the service said it initialised
    bool advertShowing = false; // a rewarded video is on screen
    int pauses = 0;             // rewarded videos that paused the game
    int resumes = 0;            // resumptions after them
    // The menu's extra-night widget listens here (EXTRALIFE_MENU's reward).
    engine::UiEvent<> onExtraNightEarned;

    bool isRewardedReady() const;
    // What a video did to the game, for the console: the sound paused, the time scale.
    bool SoundPaused() const;
    float TimeScale() const;
    void ShowRewardedVideo(const std::string& placementKey);
    // The reward of the last placement asked for: granted when `finished`.
    void OnRewardedVideoResult(bool finished);

    // The flags for a stored age answer (-1: never asked).
    static engine::AdvertPrivacy privacyForAge(int age);

    void onAdvertsInitialized(bool success, std::string_view error) override;
    void onRewardedLoaded() override;
    void onRewardedLoadFailed(std::string_view error) override;
    void onRewardedOpened() override;
    void onRewardedOpenFailed(std::string_view error) override;
    void onRewardedClosed() override;
    void onRewardEarned() override;
    void onAppOpenLoaded() override;
    void onAppOpenLoadFailed(std::string_view error) override;
    void onAppOpenOpened() override;
    void onAppOpenOpenFailed(std::string_view error) override;
    void onAppOpenClosed() override;

    static void describe(engine::Describe<MediationManager>& d);

protected:
    void awake() override;
    void onDestroy() override;

private:
    void pauseGame();
    void resumeGame();
    bool rewardEarned_ = false; // the video on screen has paid out
};

} // namespace game
