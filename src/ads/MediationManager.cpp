// MediationManager: start-up of the advert service, pausing around a video, reward routing.
#include "ads/MediationManager.h"

#include "ads/AnalyticsManager.h"
#include "engine/audio/AudioManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/Prefs.h"
#include "game/GameSceneController.h"
#include "game/KeepFirst.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"
#include "player/Arma.h"
#include "player/Cartera.h"
#include "player/Joystick.h"

namespace game {
namespace {

// Listens to the advert service and turns its callbacks into pauses, rewards and new loads. awake
// sets the privacy flags and initialises the service, and success there starts the loading.
// ShowRewardedVideo then leads to opened, which pauses the game, earned if the video pays, and
// closed, which resumes and loads the next one. rewardEarned_ ties these together, so that one
// video pays at most once and a close without a reward ends as unrewarded. OnRewardedVideoResult
// finds the receiver from the last placement AdsManager recorded.
void setListenerPaused(bool paused) {
    if (engine::AudioManager* a = engine::AudioManager::current()) a->setListenerPaused(paused);
}

} // namespace

// An age of -1 passes neither test and keeps the defaults, as 12 does. Ages 13 to 15 only lift
// ageRestricted; 16 and over also give consent and clear doNotSell.
engine::AdvertPrivacy MediationManager::privacyForAge(int age) {
    engine::AdvertPrivacy flags; // by default: a child, nothing agreed to
    if (age >= kChildAgeBelow) flags.ageRestricted = false;
    if (age >= kConsentAge) {
        flags.consentGiven = true;
        flags.doNotSell = false;
    }
    return flags;
}

void MediationManager::awake() {
    // A rejected copy must stop here, or it would initialise the service again with itself as the
    // listener.
    if (!keepFirst(*this, instance)) return;
    engine::AdvertService& service = engine::adverts();
    // The flags go in before initialize, which can start loading adverts before it returns.
    service.setPrivacy(privacyForAge(engine::prefs().getInt(ageKey, -1)));
    service.initialize(this);
}

void MediationManager::onDestroy() {
    // The slot may already read null here: the service tells whether this glue was listening.
    if (engine::adverts().listener() == this) engine::adverts().setListener(nullptr);
}

bool MediationManager::isRewardedReady() const {
    return engine::adverts().isRewardedReady();
}

void MediationManager::ShowRewardedVideo(const std::string& placementKey) {
    // Cleared before the call, since a service may earn and close the video before showRewarded
    // returns. A flag still set from before would make onRewardEarned return without paying.
    rewardEarned_ = false;
    engine::adverts().showRewarded(placementKey);
}

void MediationManager::onAdvertsInitialized(bool success, std::string_view error) {
    engine::Log::info("adverts: initialised={} error='{}'", success, error);
    if (!success) {
        engine::Log::warning("adverts: the service failed to initialise; no advert this run");
        return;
    }
    initialized = true;
    engine::Log::info("adverts: the service initialised");
    engine::adverts().loadRewarded();
    // appOpenShown is static, so a later manager in the same run does not ask again.
    if (!appOpenShown) engine::adverts().loadAppOpen();
}

void MediationManager::onRewardedLoaded() {
    engine::Log::info("adverts: rewarded video loaded");
}

void MediationManager::onRewardedLoadFailed(std::string_view error) {
    engine::Log::warning("adverts: rewarded video failed to load: {}", error);
}

void MediationManager::onRewardedOpened() {
    engine::Log::info("adverts: rewarded video opened");
    advertShowing = true;
    pauseGame();
}

void MediationManager::onRewardedOpenFailed(std::string_view error) {
    engine::Log::warning("adverts: rewarded video failed to open: {}", error);
    // Nothing was shown, so nothing was earned: the flow that asked ends unrewarded (the
    // extra life is lost) instead of waiting for a video that never comes.
    OnRewardedVideoResult(false);
    engine::adverts().loadRewarded();
}

void MediationManager::onRewardEarned() {
    if (rewardEarned_) return; // one reward per video
    rewardEarned_ = true;
    resumeGame();
    engine::Log::info(
        "Reward video advertising has been played finish, give rewards to the player.");
    OnRewardedVideoResult(true);
}

void MediationManager::onRewardedClosed() {
    engine::Log::info("adverts: rewarded video closed");
    const bool earned = rewardEarned_;
    advertShowing = false;
    resumeGame();
    // A paid video has already delivered its result in onRewardEarned; only an unpaid one still
    // needs an answer.
    if (!earned) OnRewardedVideoResult(false);
    rewardEarned_ = false;
    engine::adverts().loadRewarded();
}

void MediationManager::OnRewardedVideoResult(bool finished) {
    const PlacementName placement = AdsManager::lastPlacement();
    // Of the unrewarded endings only EXTRALIFE's has a receiver; for the other placements nothing
    // changes.
    if (!finished) {
        if (placement == PlacementName::EXTRALIFE && GameSceneController::instance)
            GameSceneController::instance->OnCancelExtraLife();
        return;
    }
    // Logged before the receiver is looked up, so the event goes out even if that object is gone.
    AnalyticsManager::OnShowRewardedAd(placement);
    switch (placement) {
    case PlacementName::EXTRALIFE:
        if (GameSceneController::instance) GameSceneController::instance->OnGetExtraLife();
        break;
    case PlacementName::EXTRALIFE_MENU:
        onExtraNightEarned.invoke();
        break;
    case PlacementName::HINT_UNLOCKPUZZLE:
    case PlacementName::HINT_UNLOCKPUZZLE_FROMITEM:
        if (HintsManager::instance) HintsManager::instance->OnWatchedVideoForUnlockPuzzle();
        break;
    case PlacementName::HINT_UNLOCKLOCATION:
        if (HintsManager::instance) HintsManager::instance->OnWatchedVideoForUnlockLocation();
        break;
    case PlacementName::HINT_BOOSTER:
        if (HintsWindowController::instance)
            HintsWindowController::instance->OnUnlockLocationBooster();
        break;
    case PlacementName::RECHARGE_WEAPON:
        // The weapon in hand when the reward arrives is recharged, not the one held at the
        // request; with no weapon in hand nothing happens.
        if (Cartera* c = Cartera::cartera.get())
            if (Arma* weapon = c->arma_en_mano.get()) weapon->RecargarConVideo();
        break;
    case PlacementName::NONE:
        break;
    }
}

void MediationManager::pauseGame() {
    ++pauses;
    // Without a Joystick the time scale is left alone and just the sound pauses.
    if (Joystick* stick = Joystick::instance.get()) {
        stick->Reset();
        engine::gameTime().setTimeScale(0.0f);
    }
    setListenerPaused(true);
}

void MediationManager::resumeGame() {
    // A paid video comes through here twice, on earned and again on closed, so resumes can run
    // ahead of pauses.
    ++resumes;
    if (Joystick* stick = Joystick::instance.get()) stick->Reset();
    // A window that paused the game keeps it paused: it resumes play when it closes.
    const GameSceneController* scene = GameSceneController::instance.get();
    if (HintsWindowController::pausesTheGame() || (scene && scene->paused)) return;
    setListenerPaused(false);
    // Play goes back to a scale of 1, not to the value it had before the video.
    engine::gameTime().setTimeScale(1.0f);
}

bool MediationManager::SoundPaused() const {
    const engine::AudioManager* a = engine::AudioManager::current();
    return a && a->listenerPaused();
}

float MediationManager::TimeScale() const {
    return engine::gameTime().timeScale();
}

void MediationManager::onAppOpenLoaded() {
    engine::Log::info("adverts: app-open advert loaded");
    if (appOpenShown) return;
    // Set before the show call, so an open that fails also uses up the run's one try.
    appOpenShown = true;
    engine::adverts().showAppOpen();
}

void MediationManager::onAppOpenLoadFailed(std::string_view error) {
    engine::Log::warning("adverts: app-open advert failed to load: {}", error);
}

void MediationManager::onAppOpenOpened() {
    engine::Log::info("adverts: app-open advert opened");
}

void MediationManager::onAppOpenOpenFailed(std::string_view error) {
    engine::Log::warning("adverts: app-open advert failed to open: {}", error);
}

void MediationManager::onAppOpenClosed() {
    engine::Log::info("adverts: app-open advert closed");
}

void MediationManager::describe(engine::Describe<MediationManager>& d) {
    d.doc("the advert service's glue: privacy, loading, pausing and routing of rewards");
    d.singleton(&instance);
    d.field(ENGINE_MEMBER(initialized)).state().doc("the advert service has initialised");
    d.field(ENGINE_MEMBER(advertShowing)).state().doc("a rewarded video is on screen");
    d.field(ENGINE_MEMBER(pauses)).state().doc("rewarded videos that paused the game");
    d.field(ENGINE_MEMBER(resumes)).state().doc("resumptions after rewarded videos");
    d.method(ENGINE_MEMBER(isRewardedReady)).doc("whether a rewarded video is loaded");
    d.method(ENGINE_MEMBER(SoundPaused)).doc("whether the game's sound stands paused now");
    d.method(ENGINE_MEMBER(TimeScale)).doc("the game's time scale now (0 while paused)");
    // A direct call skips AdsManager, so the reward follows whichever placement was requested
    // last; before the first request that is NONE, and nothing is granted.
    d.method(ENGINE_MEMBER(ShowRewardedVideo)).doc("shows the rewarded video under a key");
}

} // namespace game
