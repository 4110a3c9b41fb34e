// The capture flow: rooms, the extra life, losing the game and the falling body.
#include "game/PlayerRig.h"

#include "engine/anim/Animator.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/services/Adverts.h"
#include "engine/services/Analytics.h"
#include "game/GameSceneController.h"
#include "game/VariablesGlobales.h"

#include <glm/geometric.hpp>

#include <functional>
#include <set>

namespace {

using game_test::GameTest;

// Stands in for the analytics service and keeps event names in the order they arrive, so a test
// can count one name or look at the latest. The parameters of an event are dropped.
class Recording : public engine::AnalyticsService {
public:
    std::vector<std::string> names;
    void logEvent(std::string_view name, const engine::AnalyticsParams&) override {
        // The view is copied into an owned string, because the text it points at need not outlive
        // the call.
        names.emplace_back(name);
    }
};

// Base of the capture tests. The recorder is registered before any rig is built, so events from
// the very first frame are seen. It is a member of this class and dies before the GameTest part,
// so the destructor unregisters it first; otherwise the service pointer would dangle during the
// rest of the teardown.
class Capture : public GameTest {
protected:
    Capture() { engine::setAnalyticsService(&analytics_); }
    ~Capture() override { engine::setAnalyticsService(nullptr); }
    // The nights value is the number of captures the player wakes up from: with 3, three captures
    // end in a room and the fourth loses, and with 0 the first one loses. The options are set
    // before the rig is built, and the short run lets the new scene settle.
    void start(int nights, int rooms = 3) {
        options(nights);
        buildRig(rooms);
        run(0.1);
    }
    // A pig's charge, then long enough to wake up again (or lose).
    void caughtAndWait() {
        player_->OnReceivePigAttack();
        // Ten seconds outlast the whole wake-up, which gives control back within 9.5 s of a pig's
        // charge, so the next capture starts from a player who is free again.
        run(10.0);
    }
    Recording analytics_;
};

// Four captures against the three default rooms. The first three must land in different rooms;
// with none left unused, the fourth falls back on the room used last.
TEST_F(Capture, TheFourthAwakeningOfFourNightsReusesTheThirdRoom) {
    start(4);
    std::vector<std::string> rooms;
    for (int i = 0; i < 4; ++i) {
        caughtAndWait();
        ASSERT_FALSE(player_->muerto);
        rooms.push_back(player_->lastRoom.name);
        const glm::vec3 at = player_->lastRoom.position->position();
        // Only x and z are compared, so the height of the room's marker relative to the body's
        // origin does not matter.
        const glm::vec3 d = player_->transform().position() - at;
        EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 0.05f) << "woke up away from the room";
    }
    // The names are compared pairwise, which leaves the order in which the rooms are picked open.
    EXPECT_NE(rooms[0], rooms[1]);
    EXPECT_NE(rooms[1], rooms[2]);
    EXPECT_NE(rooms[0], rooms[2]);
    EXPECT_EQ(rooms[3], rooms[2]);
    EXPECT_EQ(std::count(analytics_.names.begin(), analytics_.names.end(), "DayOver"), 4);
}

// Two captures in quick succession are one: one night, one room, one wake-up. A game started
// straight away keeps the stored blood setting (on by default): the capture shows the blood.
TEST_F(Capture, ACaptureWhileCaughtDoesNothingAndTheStoredBloodSettingHolds) {
    // The flag is static and may still be set by an earlier test. Clearing it before start() makes
    // the game load the stored blood setting afresh instead of keeping what is in memory.
    game::VariablesGlobales::storedLoaded = false;
    start(3);
    player_->OnReceivePigAttack();
    EXPECT_TRUE(ui_->sangre->activeSelf()) << "blood is on unless switched off";
    run(0.05);
    // The other ways of being caught are tried 0.05 s into the first capture. If one of them were
    // accepted, the night count, the used rooms or the DayOver events below would come to more
    // than one.
    player_->OnfallBaniera();
    player_->Morir(true);
    player_->OnHitMoment();
    run(10.0);
    EXPECT_FALSE(player_->muerto);
    EXPECT_EQ(scene_->GetNightCount(), 1);
    int used = 0;
    for (const game::RespawnRoom& room : player_->spawnRooms)
        used += room.used ? 1 : 0;
    EXPECT_EQ(used, 1);
    EXPECT_EQ(std::count(analytics_.names.begin(), analytics_.names.end(), "DayOver"), 1);
    // These statics outlive the fixture, so they are put back for the tests that run after this
    // one.
    game::VariablesGlobales::blood = false;
    game::VariablesGlobales::storedLoaded = false;
}

// Fills the original with progress first (a used room, a last room, a lost game) and then copies
// its fields, so that a progress field wrongly included in visitFields would show up in the copy.
TEST_F(Capture, ACopyOfThePlayerTakesTheAuthoredRoomsButNoneOfTheGamesProgress) {
    start(3);
    caughtAndWait();
    player_->PerderElJuego();
    ASSERT_TRUE(player_->muerto);
    ASSERT_FALSE(player_->lastRoom.name.empty());

    // What instantiate does: the saved fields of one component written into another.
    engine::FieldSnapshot snapshot;
    // The same visitFields serves both directions: given a snapshot it writes the fields out, and
    // given a restore it reads them back into the copy. A field left out of it keeps its default
    // in the copy.
    player_->visitFields(snapshot);
    auto& copy = object("Copia").addComponent<game::Jugador>();
    engine::FieldRestore restore(snapshot.record, {});
    copy.visitFields(restore);

    ASSERT_EQ(copy.spawnRooms.size(), player_->spawnRooms.size());
    int usedRooms = 0;
    for (std::size_t i = 0; i < copy.spawnRooms.size(); ++i) {
        EXPECT_EQ(copy.spawnRooms[i].name, player_->spawnRooms[i].name);
        // Both rooms must refer to the same scene transform; the reference is copied, not the
        // object behind it.
        EXPECT_EQ(copy.spawnRooms[i].position, player_->spawnRooms[i].position);
        EXPECT_FALSE(copy.spawnRooms[i].used) << "room " << i;
        usedRooms += player_->spawnRooms[i].used ? 1 : 0;
    }
    // Proves that the original did have a used room. Without this, the checks on the copy would
    // pass even if nothing had been marked.
    EXPECT_EQ(usedRooms, 1);
    EXPECT_EQ(copy.ragdoll, player_->ragdoll);
    EXPECT_FALSE(copy.muerto);
    EXPECT_TRUE(copy.lastRoom.name.empty());
    EXPECT_TRUE(copy.gameOverName.empty());
}

// Follows one wake-up along its timeline, counted from the charge: body on the floor at 0.1 s,
// awake with the night label at 3.7 s, label gone by 7.7 s, and eyelid gone with the controls back
// by 9.7 s.
TEST_F(Capture, WakingUpRestoresTheBodyTheControlsAndTheNightLabel) {
    start(3);
    // Crouching and hidden are set before the capture, so that the later checks on standup and
    // isHidden show a real reset and not the starting values.
    movement_->UpdateStandUp(false);
    player_->IsHidden();
    player_->OnReceivePigAttack();
    run(0.1);
    EXPECT_TRUE(ragdoll_->ragdoll->activeSelf());
    EXPECT_FALSE(legs_->activeSelf()) << "caught crouching: no legs";
    EXPECT_FALSE(ui_->mano->activeSelf());
    EXPECT_FALSE(look_->canMove);
    run(3.6);
    EXPECT_FALSE(player_->isHidden);
    EXPECT_TRUE(movement_->standup);
    EXPECT_FALSE(ragdoll_->ragdoll->activeSelf());
    EXPECT_TRUE(ui_->hora->activeSelf());
    EXPECT_TRUE(ui_->parpado->activeSelf());
    run(4.0);
    EXPECT_FALSE(ui_->hora->activeSelf()) << "the night label hides 4 s after waking";
    run(2.0);
    EXPECT_FALSE(ui_->parpado->activeSelf());
    EXPECT_TRUE(ui_->mano->activeSelf());
    EXPECT_TRUE(movement_->canControl);
    EXPECT_TRUE(player_->getComponent<engine::CharacterController>()->enabled());
}

// With no nights to spare the first capture loses the game. The run of 2.5 s covers the pig's fall
// and the 2 s before the game is lost.
TEST_F(Capture, LosingActivatesOneGameOverSequenceAndDarkensTheView) {
    start(0);
    player_->OnReceivePigAttack();
    run(2.5);
    ASSERT_FALSE(player_->gameOverName.empty());
    int active = 0;
    for (int i = 0; i < 4; ++i)
        if (sequences_[i]->activeSelf()) {
            ++active;
            // The sequences and their names are parallel lists: the name the player reports must
            // sit at the same index as the object that was activated.
            EXPECT_EQ(player_->gameOverName, player_->gameoversNames[static_cast<std::size_t>(i)]);
        }
    EXPECT_EQ(active, 1);
    EXPECT_FALSE(look_->gameObject().activeSelf());
    EXPECT_TRUE(player_->muerto);
    EXPECT_EQ(analytics_.names.back(), "GameOver");
}

// Runs 24 seeds for each cause and collects the indices of the sequences shown. The seeds are
// fixed, so the result repeats from run to run. With four equally likely sequences, 24 draws would
// miss one of them about 0.4% of the time.
TEST_F(Capture, EverySequenceOfALostGameAppearsOverSeedsWhateverCaughtThePlayer) {
    struct Cause {
        const char* name;
        std::function<void()> catchPlayer;
        double untilLost; // the fall, then the 2 s before the game is lost
    };
    // The lambdas reach player_ through the fixture, so they act on the player of the newest rig
    // although they are created before any rig exists. The times include 0.2 s of slack: 2 + 0.2
    // for the pig and the bathtub, and 2.5 s of falling + 2 + 0.2 = 4.7 for the butcher.
    const Cause causes[] = {
        {"the pig", [&] { player_->OnReceivePigAttack(); }, 2.2},
        {"the butcher", [&] { player_->Morir(true), player_->OnHitMoment(); }, 4.7},
        {"the bathtub", [&] { player_->OnfallBaniera(); }, 2.2},
    };
    for (const Cause& c : causes) {
        SCOPED_TRACE(c.name);
        std::set<int> shown;
        for (std::uint64_t seed = 1; seed <= 24; ++seed) {
            // A lost game stays lost (a capture while caught does nothing): a new game each time.
            engine_.scenes().loadEmptyScene();
            // The load is applied at once, so the old rig is gone before start() builds the next
            // one.
            engine_.scenes().applyPendingLoad();
            start(0);
            // Seeded after the rig is built, so random draws made during the setup do not shift
            // the ones that follow the capture.
            engine_.random().setSeed(seed);
            // Switched off beforehand, so that a sequence found active below was activated by this
            // capture.
            for (engine::GameObject* sequence : sequences_)
                sequence->setActive(false);
            c.catchPlayer();
            run(c.untilLost);
            for (int i = 0; i < 4; ++i)
                if (sequences_[i]->activeSelf()) shown.insert(i);
        }
        EXPECT_EQ(shown, (std::set<int>{0, 1, 2, 3}));
    }
}

// The butcher's capture has two steps: Morir marks the player as caught, and OnHitMoment, the
// moment of the blow, lets the body fall. The checks at 2.4 s and 2.6 s bracket the 2.5 s fall,
// and by 6.1 s the player is awake again.
TEST_F(Capture, TheButchersBlowLetsTheBodyFallForTwoAndAHalfSeconds) {
    start(3);
    player_->Morir(true);
    player_->OnHitMoment();
    EXPECT_TRUE(ragdoll_->inUse);
    EXPECT_EQ(ragdoll_->lastDieReason, game::DieReason::VORHASK);
    EXPECT_TRUE(audio_->isCuePlaying("hit_player"));
    EXPECT_TRUE(audio_->isCuePlaying("player_scream"));
    auto* head = ragdoll_->ragdollJoints[0].rb.get();
    // A kinematic body ignores gravity and contacts, so the joints have to leave that state to
    // fall. They must return to it on waking, as checked at the end.
    EXPECT_FALSE(head->isKinematic());
    EXPECT_EQ(head->collisionDetectionMode(), engine::CollisionDetectionMode::ContinuousDynamic);
    EXPECT_EQ(look_->transform().parent(), ragdoll_->eyes.get()) << "the camera rides the head";
    run(2.4);
    EXPECT_TRUE(ragdoll_->inUse);
    run(0.2);
    EXPECT_FALSE(ragdoll_->inUse);
    run(3.5);
    EXPECT_FALSE(player_->muerto);
    EXPECT_TRUE(head->isKinematic()) << "woken up: the body is back at rest";
    // The rig has to leave the head on waking; still parented to it, the view would go on
    // following the ragdoll.
    EXPECT_EQ(look_->transform().parent(), nullptr);
}

// With zero rooms the wake-up has nowhere to choose from, so it logs a message and uses
// startTransform instead. The log capture is opened before the player is caught, or the message
// would be missed.
TEST_F(Capture, ASceneWithoutWakeUpRoomsWakesThePlayerAtTheStart) {
    start(3, 0);
    engine::GameObject& startPoint = object("Inicio", {3, 0.9f, -4});
    player_->startTransform = &startPoint.transform();
    engine::LogCapture log(true);
    caughtAndWait();
    EXPECT_TRUE(log.contains("no wake-up room"));
    EXPECT_FALSE(player_->muerto);
    EXPECT_NEAR(player_->transform().position().x, 3.0f, 0.05f);
    EXPECT_NEAR(player_->transform().position().z, -4.0f, 0.05f);
}

// Checks three answers in turn: the height of the floor under the player, the origin of a ghost
// floor piece when one is there, and the zero vector when neither lies below.
TEST_F(Capture, TheChasePointIsTheFloorBelowOrTheGhostFloorPiecesOwnPosition) {
    start(3);
    box("Piso", {0, 0.05f, 0}, {2, 0.1f, 2}).setLayer(engine::Layers::nameToLayer("PisoAgente"));
    run(0.05);
    // The piece is 0.1 thick and centred at 0.05, so its top is at 0.05 + 0.05 = 0.1.
    EXPECT_NEAR(player_->posicion_para_la_persecucion().y, 0.1f, 0.01f);
    engine::GameObject& ghost = box("Fantasma", {0.5f, 0.15f, 0.5f}, {2, 0.1f, 2});
    ghost.setLayer(engine::Layers::nameToLayer("PisoAgenteFantasma"));
    run(0.05);
    const glm::vec3 p = player_->posicion_para_la_persecucion();
    // The ghost piece reaches from -0.5 to 1.5 on x and z and so lies under the player at the
    // origin. An answer of 0.5 is the piece's own centre, not the point below the player.
    EXPECT_FLOAT_EQ(p.x, 0.5f);
    EXPECT_FLOAT_EQ(p.z, 0.5f);
    player_->transform().setPosition({30, 0.9f, 30});
    run(0.05);
    // No floor piece is near (30, 30). The zero vector thus means that nothing was found, and a
    // caller cannot tell it from a real point at the origin.
    EXPECT_EQ(player_->posicion_para_la_persecucion(), glm::vec3(0.0f));
}

// The extra life: the last capture's offer, the advert's reward and the capture after it.
class ScriptedAdverts : public engine::AdvertService {
public:
    bool ready = false;
    bool isRewardedReady() const override { return ready; }
};

// Adds a scripted advert service and the offer window to the capture fixture. The service is
// unregistered in this destructor, before adverts_ is destroyed and the Capture part is torn down.
class ExtraLife : public Capture {
protected:
    ExtraLife() { engine::setAdvertService(&adverts_); }
    ~ExtraLife() override { engine::setAdvertService(nullptr); }
    // Three nights and four wake-up rooms, so that one room is still free after three captures.
    void startWithWindow(bool advertReady) {
        adverts_.ready = advertReady;
        start(3, 4);
        // The batch stays open until the function returns, so the controller is created and given
        // its window within the same batch.
        engine::LifecycleBatch batch;
        controller_ = &object("Controlador").addComponent<game::GameSceneController>();
        window_ = &object("VidaExtra");
        window_->setActive(false);
        controller_->extraLifeWindow = window_;
    }
    // The last capture: lost when the game-over sequence is chosen.
    void lastCapture() {
        // Uses up the three nights and three of the four rooms, then starts the fourth capture
        // without waiting, so that the test can check the moments around the offer itself. A
        // failed ASSERT here leaves this helper but does not stop the calling test.
        for (int i = 0; i < 3; ++i)
            caughtAndWait();
        ASSERT_FALSE(player_->muerto);
        player_->OnReceivePigAttack();
    }
    // Asks for the chosen sequence and not for muerto, because muerto is also true during a
    // capture that the player will wake up from.
    bool lost() const { return !player_->gameOverName.empty(); }

    ScriptedAdverts adverts_;
    game::GameSceneController* controller_ = nullptr;
    engine::GameObject* window_ = nullptr;
};

// The checks at 1.9 s and 2.1 s bracket the 2 s before the offer. While the offer is open the game
// is not yet lost, and the reward takes the wake-up path instead of the losing one.
TEST_F(ExtraLife, WithALoadedAdvertTheLastCaptureOffersItAndTheRewardWakesThePlayerInAFreeRoom) {
    startWithWindow(true);
    lastCapture();
    run(1.9);
    EXPECT_FALSE(window_->activeSelf()) << "the offer comes 2 s after the fall";
    run(0.2);
    ASSERT_TRUE(window_->activeSelf());
    EXPECT_FALSE(lost());

    // Accepted and watched: the window closes while the advert plays, then its reward arrives.
    window_->setActive(false);
    controller_->OnGetExtraLife();
    run(6.0);
    EXPECT_TRUE(player_->extraLifeUsed);
    EXPECT_FALSE(player_->muerto);
    EXPECT_TRUE(movement_->canControl);
    // The three captures survived and the one that brought the offer make 4. The capture after the
    // reward raises the count to 5.
    EXPECT_EQ(scene_->GetNightCount(), 4) << "the extra life does not give a night back";
    int usedRooms = 0;
    for (const game::RespawnRoom& room : player_->spawnRooms)
        usedRooms += room.used ? 1 : 0;
    EXPECT_EQ(usedRooms, 4) << "woke up in the one room still free";
    const glm::vec3 d = player_->transform().position() - player_->lastRoom.position->position();
    EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 0.05f);
    // Searched for in the whole list, since other events may follow ExtraDay.
    EXPECT_NE(std::find(analytics_.names.begin(), analytics_.names.end(), "ExtraDay"),
              analytics_.names.end());

    // The extra life is used: the next capture loses, with the advert still loaded.
    player_->OnReceivePigAttack();
    run(2.2);
    EXPECT_FALSE(window_->activeSelf());
    EXPECT_TRUE(lost());
    EXPECT_TRUE(player_->muerto);
    EXPECT_EQ(scene_->GetNightCount(), 5);
}

// The counterpart with no advert ready: at the same 2 s the game is lost directly, and the extra
// life stays unspent.
TEST_F(ExtraLife, WithoutALoadedAdvertTheLastCaptureLosesWithoutAnOffer) {
    startWithWindow(false);
    lastCapture();
    run(1.9);
    EXPECT_FALSE(lost()) << "lost 2 s after the fall, not before";
    run(0.2);
    EXPECT_FALSE(window_->activeSelf());
    EXPECT_TRUE(lost());
    EXPECT_FALSE(player_->extraLifeUsed);
    EXPECT_EQ(analytics_.names.back(), "GameOver");
}

} // namespace

namespace {

// Base for the moves that take the player from one point to another with the controls off. The
// roof box is 1 high and centred at 2.5, so its top is at 3.0; the end point at 3.9 leaves the
// player's origin 0.9 above it, the same height the other tests use above the ground.
class ScriptedMoves : public Capture {
protected:
    ScriptedMoves() {
        start(3);
        startPoint_ = &object("Inicio", {2, 2.5f, 2}).transform();
        startPoint_->setEulerAngles({10, 45, 0});
        endPoint_ = &object("Tejado", {4, 3.9f, 4}).transform();
        endPoint_->setEulerAngles({0, 90, 0});
        box("Techo", {4, 2.5f, 4}, {3, 1, 3});
        run(0.05);
    }
    engine::Transform* startPoint_ = nullptr;
    engine::Transform* endPoint_ = nullptr;
};

// The climb lasts about 1.5 s: control is still off at 1.3 s and back at 1.6 s.
TEST_F(ScriptedMoves, ClimbingOntoARoofEndsOnTheRoofWithControlBack) {
    player_->JumpToRoof(*startPoint_, *endPoint_);
    EXPECT_FALSE(movement_->canControl);
    EXPECT_FALSE(look_->canLook);
    EXPECT_FALSE(ui_->mano->activeSelf());
    EXPECT_FALSE(player_->getComponent<engine::CharacterController>()->enabled());
    run(1.3);
    EXPECT_FALSE(movement_->canControl);
    run(0.3);
    EXPECT_TRUE(movement_->canControl);
    EXPECT_TRUE(look_->canLook);
    EXPECT_TRUE(ui_->mano->activeSelf());
    EXPECT_NEAR(player_->transform().position().x, 4.0f, 0.05f);
    // The view must end up facing the way the end point does, whose yaw is 90. If the look angle
    // were not carried over, the camera would turn away once looking is allowed again.
    EXPECT_NEAR(look_->desiredX, 90.0f, 0.5f);
    EXPECT_TRUE(audio_->isCuePlaying("jump_window"));
}

// The capture comes 1 s into the jump and the check at 4.2 s. The jump still has to carry the body
// to its end point, but its last step must not hand the controls back to a player who is caught.
TEST_F(ScriptedMoves, ACaptureDuringAJumpLeavesControlOffWhenTheJumpEnds) {
    player_->JumpFromBranch(*startPoint_, *endPoint_);
    run(1.0);
    player_->Morir(true);
    run(3.2);
    EXPECT_TRUE(player_->muerto);
    EXPECT_FALSE(movement_->canControl);
    EXPECT_FALSE(look_->canLook);
    EXPECT_FALSE(ui_->mano->activeSelf());
    EXPECT_NEAR(player_->transform().position().z, 4.0f, 0.05f) << "the jump itself ended";
}

} // namespace

namespace {

// The animator is off at first and comes on within 0.45 s in the Entrada state. By then the body
// already stands at its end position, while the camera goes on until about 8 s: control is off at
// 7.75 s and back at 8.05 s.
TEST_F(ScriptedMoves, TheWindowEntrancePlaysItsCameraStateAndCompletesTheEntrance) {
    engine::GameObject& animated = object("CamAnim", {0, 0, 0}, &look_->transform());
    object("Lente", {0, 0, 0}, &animated.transform());
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* state : {"Examinar", "Entrada"})
        controller->states.push_back({state, std::make_shared<engine::AnimationClip>(), 1.0f});
    auto& animator = animated.addComponent<engine::Animator>();
    animator.setController(controller);
    player_->camara_animator = &animator;
    player_->windowStartTransform = startPoint_;
    player_->windowEndTransform = &object("FinVentana", {3, 1.5f, 3}).transform();
    player_->windowPlayerEndPosition = endPoint_;
    run(0.05);

    player_->OnEnterFromWindow();
    EXPECT_FALSE(movement_->canControl);
    EXPECT_FALSE(animator.enabled());
    EXPECT_FALSE(look_->canMove);
    run(0.45);
    EXPECT_TRUE(animator.enabled());
    EXPECT_EQ(animator.currentStateInfo().name, "Entrada");
    EXPECT_NEAR(player_->transform().position().x, 4.0f, 0.05f);
    run(7.3);
    EXPECT_FALSE(movement_->canControl);
    EXPECT_FALSE(player_->entranceCompleted);
    run(0.3);
    EXPECT_TRUE(movement_->canControl);
    EXPECT_TRUE(look_->canMove);
    EXPECT_TRUE(movement_->standup);
    EXPECT_TRUE(player_->entranceCompleted);
}

} // namespace

namespace {

// The cutscene lasts 4 s plus some time around it: control is still off at 4.2 s and the move is
// over by 4.6 s. Both passes share one rig, and the uncaught pass runs first because the other
// leaves the player caught.
TEST_F(ScriptedMoves, TheCageCutsceneRunsItsLengthAndGivesTheQuickHideButtonBackUnlessCaught) {
    for (bool caught : {false, true}) {
        SCOPED_TRACE(caught ? "caught during it" : "not caught");
        engine::GameObject& cut = object("Jaula");
        auto timeline = std::make_shared<engine::TimelineAsset>();
        timeline->duration = 4.0f;
        auto& director = cut.addComponent<engine::PlayableDirector>();
        // Neither playing by itself nor active, so that the checks at 0.3 s show that
        // PlayCageAnimation switched the object on and started it.
        director.playOnAwake = false;
        director.setAsset(timeline);
        cut.setActive(false);
        player_->cageAnimation = &director;
        // The button is shown beforehand; otherwise its disappearance and return could not be
        // seen.
        ui_->ShowFastHiddingUI();
        run(0.05);

        player_->PlayCageAnimation();
        EXPECT_FALSE(ui_->esconderse->activeSelf());
        run(0.3);
        EXPECT_TRUE(cut.activeSelf());
        EXPECT_TRUE(director.isPlaying());
        if (caught) player_->Morir(true);
        run(3.9);
        EXPECT_FALSE(movement_->canControl);
        run(0.4);
        EXPECT_FALSE(cut.activeSelf());
        EXPECT_EQ(movement_->canControl, !caught);
        EXPECT_EQ(ui_->esconderse->activeSelf(), !caught);
        // Standing up does not depend on the capture, unlike the controls and the button.
        EXPECT_TRUE(movement_->standup);
    }
}

} // namespace

namespace {

// Objects that a scripted move or the wake-up uses and that can be destroyed while it waits:
// the move skips what is gone and still gives control back.
enum class Move { Roof, Branch, Window, Cage, WakeUp };
// The values index the name tables in caseName, as those of Move do, so a new value needs its name
// at the same place there.
enum class Lost { CameraRig, EndPoint, CameraAnimator, Cutscene, HudCanvas };

struct LostCase {
    Move move;
    Lost lost;
    double at; // seconds into the move
};

// Prepares what the different moves need in one rig, so that a case can pair a move with a lost
// object without further setup. ScriptedMoves supplies the points and the roof, and
// WithParamInterface supplies GetParam.
class LostDuringAMove : public ScriptedMoves, public ::testing::WithParamInterface<LostCase> {
protected:
    LostDuringAMove() {
        engine::GameObject& animated = object("CamAnim", {0, 0, 0}, &look_->transform());
        object("Lente", {0, 0, 0}, &animated.transform());
        auto controller = std::make_shared<engine::AnimatorController>();
        for (const char* state : {"Examinar", "Entrada", "SalirTejado"})
            controller->states.push_back({state, std::make_shared<engine::AnimationClip>(), 1.0f});
        animator_ = &animated.addComponent<engine::Animator>();
        animator_->setController(controller);
        player_->camara_animator = animator_;
        player_->windowStartTransform = startPoint_;
        player_->windowEndTransform = &object("FinVentana", {3, 1.5f, 3}).transform();
        player_->windowPlayerEndPosition = endPoint_;

        cutscene_ = &object("Jaula");
        auto timeline = std::make_shared<engine::TimelineAsset>();
        // The cage move is given 2.6 s in begin(): these 2 s and 0.6 s for what surrounds them.
        // Changing this length means changing that bound too.
        timeline->duration = 2.0f;
        auto& director = cutscene_->addComponent<engine::PlayableDirector>();
        director.playOnAwake = false;
        director.setAsset(timeline);
        cutscene_->setActive(false);
        player_->cageAnimation = &director;
        ui_->ShowFastHiddingUI();
        run(0.05);
    }

    // Starts the move; returns how long it lasts at most.
    double begin(Move move) {
        switch (move) {
        case Move::Roof:
            player_->JumpToRoof(*startPoint_, *endPoint_);
            return 1.5;
        case Move::Branch:
            player_->JumpFromBranch(*startPoint_, *endPoint_);
            return 4.4;
        case Move::Window:
            player_->OnEnterFromWindow();
            return 8.0;
        case Move::Cage:
            player_->PlayCageAnimation();
            return 2.6;
        case Move::WakeUp:
            player_->OnReceivePigAttack();
            return 9.5;
        }
        return 0.0;
    }

    // For the animator the component alone goes and its object stays, while the rig, the end point
    // and the cutscene go as whole objects. The fixture's pointer to what was destroyed must not
    // be used afterwards; the checks that follow read the player and the movement instead.
    void destroy(Lost lost) {
        switch (lost) {
        case Lost::CameraRig:
            engine::destroy(&look_->gameObject());
            break;
        case Lost::EndPoint:
            engine::destroy(&endPoint_->gameObject());
            break;
        case Lost::CameraAnimator:
            engine::destroy(animator_);
            break;
        case Lost::Cutscene:
            engine::destroy(cutscene_);
            break;
        case Lost::HudCanvas:
            engine::destroy(ui_);
            break;
        }
    }

    engine::Animator* animator_ = nullptr;
    engine::GameObject* cutscene_ = nullptr;
};

TEST_P(LostDuringAMove, TheMoveSkipsWhatIsGoneAndControlComesBack) {
    const LostCase c = GetParam();
    const double length = begin(c.move);
    run(c.at);
    destroy(c.lost);
    // Waits out the rest of the move and 0.2 s more. For the cage with its cutscene lost at 0.5 s
    // this is 2.6 - 0.5 + 0.2 = 2.3 s, or 2.8 s from the start.
    run(length - c.at + 0.2);
    EXPECT_FALSE(player_->muerto);
    EXPECT_TRUE(movement_->canControl);
    EXPECT_TRUE(player_->getComponent<engine::CharacterController>()->enabled());
}

// Builds names such as Roof_CameraRig. GoogleTest requires them to be unique, and the time is not
// part of the name, so the same move and object cannot be listed twice with different times.
std::string caseName(const ::testing::TestParamInfo<LostCase>& info) {
    static const char* const moves[] = {"Roof", "Branch", "Window", "Cage", "WakeUp"};
    static const char* const lost[] = {"CameraRig", "EndPoint", "CameraAnimator", "Cutscene",
                                       "HudCanvas"};
    return std::string(moves[static_cast<int>(info.param.move)]) + "_" +
           lost[static_cast<int>(info.param.lost)];
}

// The pairs are listed by hand, since not every object plays a part in every move. The cage losses
// at 0.5 s fall while the cutscene is playing, and the wake-up loses its canvas at 5 s, when the
// player is already awake but has no control yet.
INSTANTIATE_TEST_SUITE_P(ScriptedMoves, LostDuringAMove,
                         ::testing::Values(LostCase{Move::Roof, Lost::CameraRig, 0.1},
                                           LostCase{Move::Roof, Lost::EndPoint, 0.1},
                                           LostCase{Move::Branch, Lost::CameraRig, 0.1},
                                           LostCase{Move::Branch, Lost::CameraAnimator, 0.1},
                                           LostCase{Move::Branch, Lost::EndPoint, 0.1},
                                           LostCase{Move::Window, Lost::CameraRig, 0.1},
                                           LostCase{Move::Window, Lost::CameraAnimator, 0.1},
                                           LostCase{Move::Cage, Lost::CameraRig, 0.1},
                                           LostCase{Move::Cage, Lost::Cutscene, 0.5},
                                           LostCase{Move::Cage, Lost::HudCanvas, 0.5},
                                           LostCase{Move::WakeUp, Lost::HudCanvas, 5.0}),
                         caseName);

} // namespace
