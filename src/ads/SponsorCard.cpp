// SponsorCard: the local rewarded card and the app-open card.
#include "ads/SponsorCard.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/data/Prefs.h"
#include "engine/ui/Widgets.h"
#include "game/KeepFirst.h"

#include <cmath>

namespace game {

// Acts as a local advert service that shows the game's own cards and answers through listener_.
// showRewarded puts the card up and starts the countdown, update runs it down and swaps the skip
// button for the close button, and then Close pays while Skip does not. With the cards switched
// off, a request pays at once without a card. To serve MediationManager, the card must be
// installed here before that manager's awake runs, since the listener arrives through initialize.
void SponsorCard::awake() {
    if (!keepFirst(*this, instance)) return;
    if (card) card->setActive(false);
    if (appOpenCard) appOpenCard->setActive(false);
    if (closeButton)
        if (auto* b = closeButton->getComponent<engine::Button>())
            b->onClick.addListener([this] { Close(); });
    if (skipButton)
        if (auto* b = skipButton->getComponent<engine::Button>())
            b->onClick.addListener([this] { Skip(); });
    // A test's service stays in place; the game's own build has none, so the card serves.
    if (!engine::advertServiceInstalled()) engine::setAdvertService(this);
}

void SponsorCard::onDestroy() {
    // The slot may already read null here: the service itself tells whether it was this card.
    if (engine::advertServiceInstalled() && &engine::adverts() == this)
        engine::setAdvertService(nullptr);
}

// A missing setting counts as 1, so the cards are on until 0 is stored.
bool SponsorCard::cardsEnabled() {
    return engine::prefs().getInt(settingKey, 1) != 0;
}

bool SponsorCard::isRewardedReady() const {
    // With the cards off this stays true, as showRewarded then pays without one. loaded alone is
    // not enough: a request refused while a card is up makes MediationManager load again, yet no
    // second card can open until the first closes.
    return !cardsEnabled() || (loaded && !showing);
}

void SponsorCard::initialize(engine::AdvertListener* listener) {
    // Kept before the callback: MediationManager answers onAdvertsInitialized by calling
    // loadRewarded at once, and that reports through listener_.
    listener_ = listener;
    engine::Log::info("sponsor cards: personalised={} child={}", privacy_.consentGiven,
                      privacy_.ageRestricted);
    if (listener_) listener_->onAdvertsInitialized(true, "");
}

void SponsorCard::loadRewarded() {
    loaded = true;
    if (listener_) listener_->onRewardedLoaded();
}

void SponsorCard::showRewarded(std::string_view key) {
    if (!cardsEnabled()) {
        // No card: the reward comes at once, and play never stops.
        if (!listener_) return;
        // Earned goes first, because MediationManager treats a close without it as unrewarded.
        listener_->onRewardEarned();
        listener_->onRewardedClosed();
        return;
    }
    if (!loaded || showing || !card) {
        if (listener_)
            listener_->onRewardedOpenFailed(showing ? "a card is already on screen"
                                                    : "no card is ready");
        return;
    }
    // One load serves one card; MediationManager loads the next when this one closes.
    loaded = false;
    showing = true;
    placementKey = std::string(key);
    remaining = seconds;
    card->setActive(true);
    if (closeButton) closeButton->setActive(false);
    if (skipButton) skipButton->setActive(true);
    showCountdown();
    if (listener_) listener_->onRewardedOpened();
}

void SponsorCard::showCountdown() {
    // Rounded up, so 2.3 seconds left reads 3 and 0.4 reads 1; the thanks replace the number at 0.
    if (engine::Text* t = countdownText.get())
        t->text = remaining > 0.0f ? std::to_string(static_cast<int>(std::ceil(remaining)))
                                   : engine::Localization::translate("sponsor_thanks");
}

void SponsorCard::update() {
    // Unscaled time, because MediationManager can set the time scale to 0 while a card is up,
    // which would stop a scaled countdown.
    const float dt = engine::gameTime().unscaledDeltaTime();
    if (appOpenRemaining > 0.0f) {
        appOpenRemaining -= dt;
        // Once the time is used up the outer test fails from the next frame on, so the close is
        // reported once per showing.
        if (appOpenRemaining <= 0.0f) {
            if (appOpenCard) appOpenCard->setActive(false);
            if (listener_) listener_->onAppOpenClosed();
        }
    }
    if (!showing || remaining <= 0.0f) return;
    remaining -= dt;
    if (remaining <= 0.0f) {
        remaining = 0.0f;
        if (skipButton) skipButton->setActive(false);
        if (closeButton) closeButton->setActive(true);
    }
    showCountdown();
}

void SponsorCard::Close() {
    if (!showing) return;
    // Close can also be called through describe while the countdown runs, and an early close must
    // not pay.
    if (remaining > 0.0f) return Skip();
    showing = false;
    if (card) card->setActive(false);
    if (!listener_) return;
    listener_->onRewardEarned();
    listener_->onRewardedClosed();
}

void SponsorCard::Skip() {
    if (!showing) return;
    showing = false;
    remaining = 0.0f;
    if (card) card->setActive(false);
    if (listener_) listener_->onRewardedClosed();
}

void SponsorCard::loadAppOpen() {
    // Neither the card nor the setting is checked yet; showAppOpen does that and reports the
    // failure.
    if (listener_) listener_->onAppOpenLoaded();
}

void SponsorCard::showAppOpen() {
    if (!cardsEnabled() || !appOpenCard) {
        if (listener_) listener_->onAppOpenOpenFailed("sponsor cards are switched off");
        return;
    }
    appOpenCard->setActive(true);
    // update counts this down separately from remaining, whether or not a rewarded card is up.
    appOpenRemaining = appOpenSeconds;
    if (listener_) listener_->onAppOpenOpened();
}

void SponsorCard::describe(engine::Describe<SponsorCard>& d) {
    d.doc("the desktop advert service: the game's own sponsor cards, offline");
    d.singleton(&instance);
    d.field(ENGINE_MEMBER(card)).doc("the full-screen card of a rewarded advert");
    d.field(ENGINE_MEMBER(countdownText)).doc("the seconds left, then the thanks");
    d.field(ENGINE_MEMBER(closeButton)).doc("shown once the countdown has ended: the reward");
    d.field(ENGINE_MEMBER(skipButton)).doc("shown during the countdown: closes without reward");
    d.field(ENGINE_MEMBER(appOpenCard)).doc("the small card of the app-open advert");
    d.field(ENGINE_MEMBER(seconds)).unit("s").range(0.0f, 30.0f).doc("the countdown");
    d.field(ENGINE_MEMBER(appOpenSeconds))
        .unit("s")
        .range(0.0f, 30.0f)
        .doc("how long the app-open card stays");
    d.field(ENGINE_MEMBER(loaded)).state().doc("a rewarded card is ready");
    d.field(ENGINE_MEMBER(showing)).state().doc("a rewarded card is on screen");
    d.field(ENGINE_MEMBER(remaining)).state().unit("s").doc("seconds of the countdown left");
    d.field(ENGINE_MEMBER(appOpenRemaining)).state().unit("s").doc("the app-open card's time");
    d.field(ENGINE_MEMBER(placementKey)).state().doc("the placement of the card on screen");
    d.method(ENGINE_MEMBER(Close)).doc("the close button (before the end: as skip)");
    d.method(ENGINE_MEMBER(Skip)).doc("closes the card without the reward");
}

} // namespace game
