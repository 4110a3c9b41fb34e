// SponsorCard: the desktop build's advert service. There is no advert network and no network at
// all: a rewarded "advert" is a full-screen card of the game's own that counts down a few
// seconds of real time and then offers its close button; closing it then earns the reward, and
// skipping it before the end earns nothing. The app-open advert is a small corner card that
// lets everything through and goes by itself. With the "sponsor_cards" setting at 0 no card
// is shown and every reward is granted at once.
//
// The card installs itself as the advert service when it wakes, unless another service (a
// test's) is in place, and survives scene changes; a later copy removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/services/Adverts.h"
#include "engine/ui/UiComponents.h"

#include <string>

namespace game {

class SponsorCard : public engine::Behaviour, public engine::AdvertService {
    ENGINE_COMPONENT(SponsorCard, engine::Behaviour)
public:
    static inline engine::Ref<SponsorCard> instance;
    static constexpr const char* settingKey = "sponsor_cards"; // 0: no cards, rewards at once

    engine::Ref<engine::GameObject> card;        // the full-screen card
    engine::Ref<engine::Text> countdownText;     // the seconds left, then the thanks
    engine::Ref<engine::GameObject> closeButton; // shown once the countdown has ended
    engine::Ref<engine::GameObject> skipButton;  // shown during the countdown: earns nothing
    engine::Ref<engine::GameObject> appOpenCard; // the small card of the app-open advert
    float seconds = 5.0f;                        // the countdown
    float appOpenSeconds = 3.0f;                 // how long the app-open card stays
    bool loaded = false;                         // a rewarded card is ready
    bool showing = false;                        // a rewarded card is on screen
    float remaining = 0.0f;                      // seconds of the countdown left
    float appOpenRemaining = 0.0f;               // seconds the app-open card still stays
    std::string placementKey;                    // the placement of the card on screen

    static bool cardsEnabled();
    void Close(); // the close button: the reward, then closed
    void Skip();  // the skip button: closed without the reward

    bool isRewardedReady() const override;
    void initialize(engine::AdvertListener* listener) override;
    void loadRewarded() override;
    void showRewarded(std::string_view placementKey) override;
    void loadAppOpen() override;
    void showAppOpen() override;

    static void describe(engine::Describe<SponsorCard>& d);

protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void showCountdown();
};

} // namespace game
