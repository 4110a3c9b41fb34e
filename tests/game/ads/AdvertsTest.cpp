// Rewarded adverts: the placements and their routing, the count of requests, pausing around a
// video, the privacy flags from the age answer, the app-open advert and the desktop's sponsor
// card. A scripted advert service plays the advert network.
#include "game/PlayerRig.h"

#include "ads/AdsManager.h"
#include "ads/MediationManager.h"
#include "ads/SponsorCard.h"
#include "engine/audio/AudioManager.h"
#include "engine/services/ScriptedAdverts.h"
#include "game/GameSceneController.h"
#include "hints/HintsManager.h"
#include "hints/HintsWindowController.h"
#include "player/Arma.h"
#include "player/Cartera.h"
#include "player/Joystick.h"
#include "player/UI_Disparar.h"
#include "puzzles/PuzzlesManager.h"

namespace {

using game::PlacementName;
using game_test::GameTest;
using Ending = engine::ScriptedAdverts::Ending;

// managers() is left to the test, so that the service's fields or stored preferences can be set
// before the glue starts. Until then ads_ and glue_ are null.
class Adverts : public GameTest {
protected:
    // Both game values are static and outlive a test; without the resets an app-open advert or
    // placement from one test would carry over into the next.
    Adverts() {
        engine::setAdvertService(&service_);
        game::MediationManager::appOpenShown = false;
        game::AdsManager::lastRewardedPlacementData.reset();
    }
    // The scenes go while the service is still installed. The pointer is cleared because service_
    // is a member and dies right after this body.
    ~Adverts() override {
        engine_.scenes().unloadAll();
        engine::setAdvertService(nullptr);
    }
    // The advert objects as the first scene has them, with every placement.
    void managers() {
        engine::LifecycleBatch batch;
        engine::GameObject& o = object("Anuncios");
        ads_ = &o.addComponent<game::AdsManager>();
        // Each key carries the enum's own number, so shownKeys tells which placement was routed:
        // EXTRALIFE_MENU gives key_6, HINT_UNLOCKPUZZLE key_7, RECHARGE_WEAPON key_11. Renumbering
        // PlacementName changes the keys the tests expect.
        for (PlacementName p :
             {PlacementName::EXTRALIFE, PlacementName::EXTRALIFE_MENU,
              PlacementName::HINT_UNLOCKPUZZLE, PlacementName::HINT_UNLOCKLOCATION,
              PlacementName::HINT_BOOSTER, PlacementName::HINT_UNLOCKPUZZLE_FROMITEM,
              PlacementName::RECHARGE_WEAPON})
            ads_->rewarded_placements.push_back({p, "key_" + std::to_string(static_cast<int>(p))});
        glue_ = &o.addComponent<game::MediationManager>();
        glue_->onExtraNightEarned.addListener([this] { ++extraNights_; });
    }
    bool soundPaused() const { return audio_->listenerPaused(); }
    float timeScale() { return engine_.time().timeScale(); }

    engine::ScriptedAdverts service_;
    game::AdsManager* ads_ = nullptr;
    game::MediationManager* glue_ = nullptr;
    int extraNights_ = 0;
};

TEST_F(Adverts, TheServiceStartsWithTheFlagsLoadsOneVideoAndShowsTheAppOpenAdvertOnce) {
    struct Case {
        int age;
        bool consent, child, doNotSell;
    };
    // Nothing personalised for a child or a player whose age is not known.
    const Case cases[] = {{-1, false, true, true},
                          {8, false, true, true},
                          {14, false, false, true},
                          {game::MediationManager::kConsentAge, true, false, false},
                          {40, true, false, false}};
    // The rows cross two borders: 8 is restricted, 14 is no longer restricted but still gives no
    // consent, and kConsentAge itself is already old enough to consent.
    for (const Case& c : cases) {
        const engine::AdvertPrivacy f = game::MediationManager::privacyForAge(c.age);
        EXPECT_EQ(f.consentGiven, c.consent) << c.age;
        EXPECT_EQ(f.ageRestricted, c.child) << c.age;
        EXPECT_EQ(f.doNotSell, c.doNotSell) << c.age;
    }
    prefs_.setInt("Age", 9);
    managers();
    EXPECT_TRUE(service_.privacy().ageRestricted) << "the stored answer reached the service";
    EXPECT_TRUE(glue_->initialized);
    EXPECT_EQ(service_.loads, 1);
    EXPECT_EQ(service_.appOpenShows, 1);
    EXPECT_EQ(timeScale(), 1.0f) << "the app-open advert never pauses";

    // A later scene's copy goes; a new glue in the same run shows no second app-open advert.
    engine::destroy(&glue_->gameObject());
    // appOpenShown is static and survives the destroyed glue, so the count stays at 1 although the
    // second managers() starts a fresh one.
    run(0.05);
    managers();
    EXPECT_EQ(service_.appOpenShows, 1);
}

TEST_F(Adverts, AServiceThatFailsToStartOffersNothingAndTheGameGoesOn) {
    // Start-up happens within managers(), so the failure has to be scripted first.
    service_.initializes = false;
    managers();
    EXPECT_FALSE(glue_->initialized);
    EXPECT_EQ(service_.loads, 0);
    EXPECT_EQ(service_.appOpenLoads, 0);
}

TEST_F(Adverts, EveryRequestIsCountedAndOnlyTheLastPlacementGetsTheReward) {
    managers();
    struct Case {
        Ending ending;
        int nights; // extra nights earned by this request
    };
    // A request counts even if its video never opens: after these three rows the stored amount is
    // 3, with one night earned.
    const Case cases[] = {{Ending::Watched, 1}, {Ending::ClosedEarly, 0}, {Ending::OpenFails, 0}};
    int expectedNights = 0, requests = 0;
    for (const Case& c : cases) {
        service_.ending = c.ending;
        ads_->ShowRewardedAd(PlacementName::EXTRALIFE_MENU);
        service_.finish();
        expectedNights += c.nights;
        EXPECT_EQ(prefs_.getInt("rewardedAdAmount"), ++requests);
        EXPECT_EQ(extraNights_, expectedNights);
    }
    EXPECT_EQ(service_.shownKeys.back(), "key_6");

    // Two requests before the video ends: the reward goes to the second placement.
    service_.ending = Ending::Watched;
    ads_->ShowRewardedAd(PlacementName::EXTRALIFE_MENU);
    // The second request replaces the remembered placement, so the single finish() pays
    // HINT_BOOSTER and the nights stay at 1. Both requests still count: 3 + 2 = 5.
    ads_->ShowRewardedAd(PlacementName::HINT_BOOSTER);
    service_.finish();
    EXPECT_EQ(extraNights_, expectedNights);
    EXPECT_EQ(game::AdsManager::lastPlacement(), PlacementName::HINT_BOOSTER);
    EXPECT_EQ(prefs_.getInt("rewardedAdAmount"), requests + 2);
}

TEST_F(Adverts, TheShootButtonOfAnEmptyWeaponReloadsItWithAWatchedVideo) {
    managers();
    engine::GameObject& hands = object("Manos");
    auto& carried = hands.addComponent<game::Cartera>();
    auto& weapon = object("Escopeta").addComponent<game::Arma>();
    carried.arma_en_mano = &weapon;
    auto& button = object("Disparar").addComponent<game::UI_Disparar>();
    // ClosedEarly comes first so that the weapon is still empty for the second pass; after Watched
    // it would be loaded.
    for (const Ending ending : {Ending::ClosedEarly, Ending::Watched}) {
        service_.ending = ending;
        button.OnClick();
        EXPECT_EQ(service_.shownKeys.back(), "key_11");
        service_.finish();
        EXPECT_EQ(weapon.cargada, ending == Ending::Watched);
    }
}

TEST_F(Adverts, TheRewardThenTheCloseResumeTwiceAndRewardOnce) {
    managers();
    // With a joystick in the scene an advert stops time as well as sound. The menu test below
    // builds none, and there time keeps running.
    object("Mando").addComponent<game::Joystick>(); // the game scene's joystick
    ads_->ShowRewardedAd(PlacementName::EXTRALIFE_MENU);
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(soundPaused());
    service_.listener()->onRewardEarned();
    service_.listener()->onRewardEarned(); // a service that reports twice
    service_.closeEarly();                 // and then closes
    EXPECT_EQ(extraNights_, 1);
    EXPECT_EQ(glue_->pauses, 1);
    // One resume comes with the reward and one with the close, against a single pause, so resuming
    // must do no harm when play already runs. The repeated reward adds no night.
    EXPECT_EQ(glue_->resumes, 2);
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(soundPaused());
    EXPECT_EQ(service_.loads, 2) << "a new video after the close";
}

TEST_F(Adverts, AnAdvertFromTheMenuPausesTheSoundButNotTime) {
    managers();
    ads_->ShowRewardedAd(PlacementName::EXTRALIFE_MENU);
    EXPECT_TRUE(soundPaused());
    EXPECT_EQ(timeScale(), 1.0f);
    service_.finish();
    EXPECT_FALSE(soundPaused());
}

// The game scene: a scene controller, the puzzle registry, the hints and their window.
class AdvertsInGame : public Adverts {
protected:
    // managers() closes its own batch before this one opens. The Joystick makes adverts stop time
    // here too, which the pause checks below rely on.
    void game() {
        managers();
        engine::LifecycleBatch batch;
        object("Mando").addComponent<game::Joystick>();
        controller_ = &object("Controlador").addComponent<game::GameSceneController>();
        auto& hints = object("Pistas").addComponent<game::HintsManager>();
        hints.puzzles = {{game::PUZZLE_TYPE::CERRADURA_VERDE, "p0", "d0", {}, false}};
        window_ = &object("Ventana").addComponent<game::HintsWindowController>();
        object("Puzzles").addComponent<game::PuzzlesManager>();
    }
    game::GameSceneController* controller_ = nullptr;
    game::HintsWindowController* window_ = nullptr;
};

// Two pauses overlap: the window's starts first and the advert's ends inside it. The end of the
// video must not restart time or sound under an open window; only closing the window does.
TEST_F(AdvertsInGame, AnAdvertClosingWhileTheHintsWindowIsOpenLeavesTheGamePaused) {
    game();
    run(0.05);
    window_->ShowHintsWindow();
    game::HintsManager::instance->WatchVideoForUnlockPuzzle(game::PUZZLE_TYPE::CERRADURA_VERDE);
    EXPECT_EQ(service_.shownKeys.back(), "key_7");
    service_.finish();
    EXPECT_EQ(timeScale(), 0.0f);
    EXPECT_TRUE(soundPaused());
    EXPECT_TRUE(game::HintsManager::instance->IsUnlocked(game::PUZZLE_TYPE::CERRADURA_VERDE));
    window_->CloseHintsWindow();
    EXPECT_EQ(timeScale(), 1.0f);
    EXPECT_FALSE(soundPaused());
}

TEST_F(AdvertsInGame, TheExtraLifeIsLostWhenItsVideoIsClosedEarlyOrCannotOpen) {
    for (const Ending ending : {Ending::Watched, Ending::ClosedEarly, Ending::OpenFails}) {
        // A used extra life or a game over would spill into the next ending, so each pass starts
        // from empty scenes. The old player_ and controller_ go with them, and buildRig() and
        // game() supply new ones.
        engine_.scenes().unloadAll();
        buildRig();
        game();
        run(0.1);
        service_.ending = ending;
        controller_->AcceptExtraLifeWindow();
        service_.finish();
        // Only a watched video marks the life as used and names no game over; the other two
        // endings leave the life unused and name one.
        const bool watched = ending == Ending::Watched;
        EXPECT_EQ(player_->extraLifeUsed, watched) << static_cast<int>(ending);
        EXPECT_EQ(player_->gameOverName.empty(), watched) << static_cast<int>(ending);
        EXPECT_EQ(timeScale(), 1.0f) << "play is not left paused";
        EXPECT_FALSE(service_.showing);
    }
}

// The sponsor card, the desktop's own service, on a bare card.
class Card : public Adverts {
protected:
    // This runs after the base constructor and takes the scripted service out again, so that the
    // card itself can be what engine::adverts() returns.
    Card() { engine::setAdvertService(nullptr); }
    // Call this before managers(), so that the card is already the service when the glue starts.
    // The buttons hang under the card, while the app-open card sits beside it and can show alone.
    void card() {
        engine::LifecycleBatch batch;
        engine::GameObject& root = object("Tarjetas");
        card_ = &root.addComponent<game::SponsorCard>();
        card_->card = &object("Tarjeta", {}, &root.transform());
        card_->closeButton = &object("Cerrar", {}, &card_->card->transform());
        card_->skipButton = &object("Saltar", {}, &card_->card->transform());
        card_->appOpenCard = &object("Bienvenida", {}, &root.transform());
        // The short countdown lets the test stop on either side of it: closing after 1.0 s pays
        // nothing, closing after 2.1 s pays.
        card_->seconds = 2.0f;
    }
    game::SponsorCard* card_ = nullptr;
};

TEST_F(Card, TheCardPaysOnlyWhenClosedAfterItsCountdown) {
    card();
    managers();
    ASSERT_EQ(&engine::adverts(), static_cast<engine::AdvertService*>(card_));
    EXPECT_TRUE(card_->appOpenCard->activeSelf());
    run(3.5);
    EXPECT_FALSE(card_->appOpenCard->activeSelf()) << "the app-open card goes by itself";
    ASSERT_TRUE(ads_->isRewardedAdReady(PlacementName::EXTRALIFE_MENU));

    ads_->ShowRewardedAd(PlacementName::EXTRALIFE_MENU);
    EXPECT_TRUE(card_->card->activeSelf());
    EXPECT_FALSE(card_->closeButton->activeSelf());
    EXPECT_FALSE(ads_->isRewardedAdReady(PlacementName::NONE)) << "one card at a time";
    run(1.0);
    // The close button is still hidden at this point, but a direct call must not get past the
    // countdown either.
    card_->Close(); // before the end: as a skip
    EXPECT_FALSE(card_->card->activeSelf());
    EXPECT_EQ(extraNights_, 0);

    ASSERT_TRUE(card_->loaded) << "a new card after each close";
    ads_->ShowRewardedAd(PlacementName::EXTRALIFE_MENU);
    run(2.1);
    EXPECT_TRUE(card_->closeButton->activeSelf());
    EXPECT_FALSE(card_->skipButton->activeSelf());
    card_->Close();
    EXPECT_EQ(extraNights_, 1);
}

TEST_F(Card, SwitchedOffEveryRewardComesAtOnceWithoutPausing) {
    // Stored before card(), so the card starts already switched off. The reward still goes through
    // the usual placement routing, but with no card on screen the glue has nothing to pause for.
    prefs_.setInt(game::SponsorCard::settingKey, 0);
    card();
    managers();
    EXPECT_FALSE(card_->appOpenCard->activeSelf());
    EXPECT_TRUE(ads_->isRewardedAdReady(PlacementName::EXTRALIFE_MENU));
    ads_->ShowRewardedAd(PlacementName::EXTRALIFE_MENU);
    EXPECT_FALSE(card_->card->activeSelf());
    EXPECT_EQ(extraNights_, 1);
    EXPECT_EQ(glue_->pauses, 0);
    EXPECT_FALSE(soundPaused());
}

} // namespace
