// Doors and drawers: the shared open/close cycle, bars, double doors and doors locked from
// inside, for the player and the characters.
#include "game/PlayerRig.h"
#include "ui/CustomMessage.h"
#include "world/ContainerBehaviour.h"
#include "world/ContainerLockBehaviour.h"
#include "world/ElementsManager.h"

namespace {

using game::ContainerBehaviour;
using State = game::ContainerBehaviour::containerState;
using game_test::GameTest;

// Each test builds its doors with door() and uses them through accion_comun_con_enemigo. Its first
// argument tells whether the player is the user; the second is true where a leaf is used as the
// partner of another one.
class Containers : public GameTest {
protected:
    Containers() {
        buildRig();
        object("Elementos").addComponent<game::ElementsManager>(); // the elements' every-frame step
        engine::GameObject& box = object("Mensajes");
        message_ = &box.addComponent<game::CustomMessage>();
        message_->texto = &object("Texto", {}, &box.transform()).addComponent<engine::Text>();
        run(0.1);
    }
    // The fields are filled after addComponent and without a batch, so each test runs a few frames
    // before it first uses the door. A test that changes further fields should do so before that
    // run too.
    ContainerBehaviour& door(const std::string& name, engine::Transform* parent = nullptr,
                             State start = State::CLOSED, glm::vec3 at = {0, 1, 2}) {
        engine::GameObject& g = object(name, at, parent);
        // With a parent, the position counts from that parent: a leaf at {-0.6, 1, 0} under a
        // frame at {0, 0, 3} stands at {-0.6, 1, 3}.
        if (parent) g.transform().setLocalPosition(at);
        g.setLayer(engine::Layers::nameToLayer("ElementoConColision"));
        g.addComponent<engine::BoxCollider>().setSize({1.2f, 2.2f, 0.05f});
        auto& c = g.addComponent<ContainerBehaviour>();
        c.startingState = start;
        c.soundClip = "door_open";
        c.closeSoundClip = "door_close";
        return c;
    }
    bool playing(const char* cue) const { return audio_->isCuePlaying(cue); }
    std::string shown() const { return message_->texto->text; }
    game::CustomMessage* message_ = nullptr;
    engine::LogCapture log_{true};
};

TEST_F(Containers, AnOpenCloseCycleIgnoresUseWhileMoving) {
    auto& d = door("Puerta");
    run(0.05);
    // The state changes inside the call, before any frame has run, and the action is withdrawn for
    // as long as the door moves.
    d.accion_comun_con_enemigo(true, false);
    EXPECT_EQ(d.state, State::OPENING);
    EXPECT_EQ(d.accion, game::Elemento::Accion::SinAccion);
    EXPECT_TRUE(playing("door_open"));
    d.accion_comun_con_enemigo(false, false);
    EXPECT_EQ(d.state, State::OPENING) << "no new movement while it moves";
    run(0.6);
    EXPECT_EQ(d.state, State::OPENED);
    EXPECT_EQ(d.accion, game::Elemento::Accion::Agarrar);
    EXPECT_NEAR(d.transform().localEulerAngles().y, 90.0f, 0.5f);
    // The collider goes off as the closing starts and must come back with CLOSED, or the shut door
    // would no longer stop anyone.
    d.accion_comun_con_enemigo(false, false);
    EXPECT_EQ(d.state, State::CLOSING);
    EXPECT_FALSE(d.mCollider->enabled()) << "a character walks through a closing door";
    run(0.6);
    EXPECT_EQ(d.state, State::CLOSED);
    EXPECT_TRUE(d.mCollider->enabled());
}

TEST_F(Containers, ABarredDoorOnlyRattlesForThePlayerAndTheCharactersAlike) {
    auto& d = door("Puerta");
    engine::GameObject& barObject = object("Tranca", {0, 1, 1.9f});
    auto& bar = barObject.addComponent<game::ContainerLockBehaviour>();
    bar.container = &d;
    // The reference is needed both ways: the door asks its bar whether it may open, and the bar
    // knows which door it holds.
    d.doorLock = &bar;
    run(0.05);
    for (bool byPlayer : {true, false}) {
        // Cue and text are wiped at the start of each round, so the character's round cannot pass
        // or fail on what the player's round left behind.
        audio_->stopCue("try_open_door");
        message_->texto->text.clear();
        d.accion_comun_con_enemigo(byPlayer, false);
        EXPECT_EQ(d.state, State::CLOSED) << byPlayer;
        EXPECT_TRUE(playing("try_open_door")) << byPlayer;
        // The text must be present exactly when byPlayer is true: filled in the first round, still
        // empty in the second.
        EXPECT_EQ(!shown().empty(), byPlayer) << "only the player is told";
    }
    // Taking the bar off needs time. The door is tried again only once the bar reports OPENED, and
    // then even a character, refused before, can open it.
    bar.accion_general();
    run(1.2);
    EXPECT_EQ(bar.state, game::lockerState::OPENED);
    d.accion_comun_con_enemigo(false, false);
    EXPECT_EQ(d.state, State::OPENING);
}

TEST_F(Containers, DoubleDoorsMoveBothLeavesAndOnlyTheUsedOneSounds) {
    engine::GameObject& frame = object("PuertaDoble", {0, 0, 3});
    auto& left = door("HojaIzquierda", &frame.transform(), State::CLOSED, {-0.6f, 1, 0});
    auto& right = door("HojaDerecha", &frame.transform(), State::CLOSED, {0.6f, 1, 0});
    right.soundClip = "abrir_puerta_2";
    // Only the left leaf looks for others, and the common frame is all that links the two, so the
    // right one moves because the left one found it. Its different cue shows whose sound is
    // played.
    left.checkForContainers = true;
    run(0.05);
    left.accion_comun_con_enemigo(true, false);
    EXPECT_EQ(left.state, State::OPENING);
    EXPECT_EQ(right.state, State::OPENING);
    EXPECT_TRUE(playing("door_open"));
    EXPECT_FALSE(playing("abrir_puerta_2"));
}

TEST_F(Containers, ALockedDoorRattlesAndALinkedLockedLeafStaysSilent) {
    auto& d = door("Puerta", nullptr, State::CLOSED_WITH_KEY);
    run(0.05);
    // Used as a linked leaf, the locked door keeps quiet, so that one try at a double door does
    // not rattle twice. The next call, a direct use by the player, does rattle.
    d.accion_comun_con_enemigo(false, true);
    EXPECT_FALSE(playing("try_open_door"));
    d.accion_comun_con_enemigo(true, false);
    EXPECT_TRUE(playing("try_open_door"));
    // A padlock changes only which cue is played; the door stays locked either way.
    d.hasPadlock = true;
    d.accion_comun_con_enemigo(true, false);
    EXPECT_TRUE(playing("try_open_locked_door"));
    EXPECT_EQ(d.state, State::CLOSED_WITH_KEY);
}

TEST_F(Containers, ADoorLockedFromInsideOpensOnlyFromTheInnerSideOnceInTheHouse) {
    // The door faces south (-z): the player at the origin looks north at its front face.
    auto& d = door("PuertaTrasera", nullptr, State::CLOSED_WITH_KEY, {0, 1.65f, 1.5f});
    d.rotationClosed = {0, 180, 0};
    d.closedInside = true;
    auto& cut = object("Corte", {0, 0, 1.5f}).addComponent<engine::NavmeshCut>();
    d.lockedNavmeshCut = &cut;
    run(0.3); // the door joins the elements' registry
    // Until entranceCompleted is set the use is refused with a message, whatever side the player
    // stands on.
    d.accion_comun_con_enemigo(true, false);
    EXPECT_EQ(shown(), "message_blocked") << "refused before the house";
    EXPECT_TRUE(cut.enabled()) << "the characters' paths stop at the locked door";
    EXPECT_EQ(d.state, State::CLOSED_WITH_KEY);

    // With the entrance done, the side is the one condition left, and the player is still in front
    // of the door.
    player_->entranceCompleted = true;
    d.accion_comun_con_enemigo(true, false);
    EXPECT_EQ(d.state, State::CLOSED_WITH_KEY) << "from the outer side it stays locked";

    // The door is turned by half a circle instead of moving the player: its front now looks to +z,
    // while he stands at a smaller z, behind it.
    d.transform().setEulerAngles({0, 0, 0}); // now the player stands on its inner side
    run(0.05);
    d.accion_comun_con_enemigo(true, false);
    EXPECT_EQ(d.state, State::OPENING);
    EXPECT_FALSE(d.closedInside);
    // The cut follows the door's lock in a later frame, not in the call that unlocks it, hence the
    // short run before the check.
    run(0.05);
    EXPECT_FALSE(cut.enabled()) << "unlocked, the door is on the characters' paths again";
}

TEST_F(Containers, ADrawerSlidesAlongItsAxisAndAPlayerWhoMayNotOpenIsTold) {
    auto& drawer = door("Cajon");
    // A drawer changes its local position where a door changes its rotation. With the axis RIGHT
    // and an opening of 0.35, x goes from 0 to 0.35.
    drawer.kind = game::containerType::DRAWER;
    drawer.axisType = game::AxisType::RIGHT;
    drawer.drawerOpened = 0.35f;
    drawer.playerCanOpen = false;
    run(0.05);
    drawer.accion_comun_con_enemigo(true, false);
    EXPECT_EQ(drawer.state, State::CLOSED);
    EXPECT_EQ(shown(), "message_blocked");
    // playerCanOpen binds the player alone: the same drawer opens at once for a character.
    drawer.accion_comun_con_enemigo(false, false);
    run(0.6);
    EXPECT_EQ(drawer.state, State::OPENED);
    EXPECT_NEAR(drawer.transform().localPosition().x, 0.35f, 0.01f);
}

} // namespace
