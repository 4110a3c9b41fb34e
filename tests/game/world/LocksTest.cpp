// Locks: drawer padlocks with and without their key, the heart socket and the final door's key
// locks, which are selectable only while their key is carried.
#include "game/PlayerRig.h"
#include "hints/HintsManager.h"
#include "player/Cartera.h"
#include "puzzles/PuzzlesManager.h"
#include "ui/CustomMessage.h"
#include "world/BotonPuertaGaraje.h"
#include "world/BunkerDoorBehaviour.h"
#include "world/DrawerLockBehaviour.h"
#include "world/ElementsManager.h"
#include "world/LlaveCamara.h"
#include "world/LlaveCorazon.h"
#include "world/LlaveRoja.h"
#include "world/PuertaCorazon.h"
#include "world/Tenaza.h"
#include "world/TrabasPuertaFinal.h"

namespace {

using game::PUZZLE_TYPE;
using State = game::ContainerBehaviour::containerState;
using game_test::GameTest;

// Each test adds its own locks to the scene built by the constructor, calls their actions directly
// and steps time with run between checks. Since accion_general is called without going through the
// player's selection, a refusal has to come from the lock itself, and the accion field is checked
// separately. carry gets a key into the hand through its own agarrar_objeto, and the messages are
// compared by identifier, such as message_need_heart.
class Locks : public GameTest {
protected:
    Locks() {
        buildRig();
        cartera_ = &player_->gameObject().addComponent<game::Cartera>();
        engine::GameObject& box = object("Mensajes");
        message_ = &box.addComponent<game::CustomMessage>();
        message_->texto = &object("Texto", {}, &box.transform()).addComponent<engine::Text>();
        {
            // The batch holds back awake until the block closes, so the hints list is already
            // filled when the managers wake.
            engine::LifecycleBatch batch;
            auto& hints = object("Pistas").addComponent<game::HintsManager>();
            // One entry for each value from 0 to puzzleTypeCount - 1, so no puzzle that a test
            // completes is missing from the list.
            for (int t = 0; t < game::puzzleTypeCount; ++t)
                hints.puzzles.push_back({static_cast<PUZZLE_TYPE>(t), "", "", {}, false});
            registry_ = &object("Puzzles").addComponent<game::PuzzlesManager>();
            object("Elementos").addComponent<game::ElementsManager>();
        }
        run(0.1);
    }
    // The short run lets the new key start up before it is taken. The hand is not emptied here, so
    // a test that already holds something must clear objeto_en_mano first.
    template <typename Key>
    Key& carry(const std::string& name) {
        auto& key = object(name).addComponent<Key>();
        run(0.02);
        key.agarrar_objeto();
        return key;
    }
    // The caller must run time after this, since the state and the other fields are set only once
    // the component has been added.
    game::ContainerBehaviour& container(State start) {
        auto& c = object("Cajon", {0, 1, 2}).addComponent<game::ContainerBehaviour>();
        c.kind = game::containerType::DRAWER;
        c.startingState = start;
        c.soundClip = "drawer_open";
        return c;
    }
    game::Cartera* cartera_ = nullptr;
    game::CustomMessage* message_ = nullptr;
    game::PuzzlesManager* registry_ = nullptr;
    engine::LogCapture log_{true};
};

// Three attempts on one lock: an empty hand, a key of the wrong type, then the right one. Only the
// last may change the drawer or the hand.
TEST_F(Locks, ADrawerPadlockWithoutItsKeyOnlyTellsAndWithItOpensTheDrawer) {
    auto& drawer = container(State::CLOSED_WITH_KEY);
    engine::GameObject& lockObject = object("Candado", {0, 1, 1.8f});
    engine::GameObject& shownKey = object("LlavePuesta", {}, &lockObject.transform());
    // Declared outside the block because the component must be added inside the batch but is used
    // after it.
    game::CameraDrawerLockbehaviour* made = nullptr;
    {
        engine::LifecycleBatch batch; // as a scene file sets the fields before awake
        made = &lockObject.addComponent<game::CameraDrawerLockbehaviour>();
        made->drawer = &drawer;
        made->key = &shownKey;
    }
    auto& lock = *made;
    run(0.05);
    EXPECT_FALSE(shownKey.activeSelf());

    lock.accion_general();
    EXPECT_EQ(message_->texto->text, "puzzle_access_camera_description");
    // The right key shows its effect on the drawer after this same wait, so a late unlock would be
    // caught here too.
    run(0.3);
    EXPECT_EQ(drawer.state, State::CLOSED_WITH_KEY);

    auto& wrong = carry<game::LlaveCorazon>("OtraLlave");
    lock.accion_general();
    run(0.3);
    EXPECT_EQ(drawer.state, State::CLOSED_WITH_KEY) << "the wrong key does not fit";
    EXPECT_EQ(cartera_->objeto_en_mano.get(), &wrong);

    // The wrong key was refused and is still held, so the hand is cleared before the next key is
    // taken.
    cartera_->objeto_en_mano = nullptr;
    auto& key = carry<game::LlaveCamara>("LlaveCamara");
    lock.accion_general();
    // No time has run since the action: the key is used up and the fitted one shown at once, while
    // the drawer is given 0.3 s to react.
    EXPECT_EQ(cartera_->objeto_en_mano.get(), nullptr) << "the key is used up";
    EXPECT_FALSE(key.gameObject().activeSelf());
    EXPECT_TRUE(shownKey.activeSelf());
    run(0.3);
    EXPECT_EQ(drawer.state, State::OPENING);
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::ACCESO_CAJON_REVELADO));
}

TEST_F(Locks, TheHeartSocketLocksItsDoorUntilTheHeartKeyIsFitted) {
    auto& door = object("Puerta", {0, 1, 2}).addComponent<game::ContainerBehaviour>();
    // PuertaCorazon is handed no references. The door as its parent and the heart as its child are
    // what it has to work with, so the hierarchy is built before the component is added.
    engine::GameObject& socket = object("Hueco", {}, &door.transform());
    object("Corazon", {}, &socket.transform());
    auto& heart = socket.addComponent<game::PuertaCorazon>();
    run(0.05);
    // The test sets no starting state on this door, so the locked state comes from the socket.
    EXPECT_EQ(door.state, State::CLOSED_WITH_KEY);
    door.accion_comun_con_enemigo(true, false);
    EXPECT_EQ(door.state, State::CLOSED_WITH_KEY);
    heart.accion_general();
    EXPECT_EQ(message_->texto->text, "message_need_heart");
    // A failed try must leave the socket enabled, or the key could not be fitted later.
    EXPECT_TRUE(heart.enabled());

    carry<game::LlaveCorazon>("LlaveCorazon");
    heart.accion_general();
    // Fitting the heart only unlocks the door. Opening it takes the separate action below.
    EXPECT_EQ(door.state, State::CLOSED);
    EXPECT_TRUE(heart.corazon->activeSelf());
    EXPECT_FALSE(heart.enabled());
    door.accion_comun_con_enemigo(true, false);
    EXPECT_EQ(door.state, State::OPENING);
}

TEST_F(Locks, AFinalDoorLockIsSelectableOnlyWithItsKeyAndOpensOnce) {
    auto& lock = object("TrabaRoja").addComponent<game::TrabaLlaveRoja>();
    // accion is refreshed as time runs, so each change of hand or lock is followed by a run before
    // it is checked.
    run(0.3);
    EXPECT_EQ(lock.accion, game::Elemento::Accion::SinAccion);
    auto& key = carry<game::LlaveRoja>("LlaveRoja");
    run(0.05);
    EXPECT_EQ(lock.accion, game::Elemento::Accion::Agarrar);
    lock.accion_general();
    EXPECT_TRUE(lock.abierta);
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::CERRADURA_ROJA));
    EXPECT_EQ(cartera_->objeto_en_mano.get(), &key) << "the red key is kept";
    run(0.05);
    // The key is still in the hand, so it is the opened state that withdraws the selection.
    EXPECT_EQ(lock.accion, game::Elemento::Accion::SinAccion);
    // This call bypasses the selection, so the lock must also ignore it by itself. The log is
    // searched for the trace of a second completion.
    lock.accion_general();
    EXPECT_FALSE(log_.contains("completado antes")) << "opened once";
}

TEST_F(Locks, TheGarageButtonOffersNothingWhileTheDoorMoves) {
    auto& door = object("PuertaGaraje", {0, 1, 4}).addComponent<game::ContainerBehaviour>();
    door.kind = game::containerType::VERTICALDOOR;
    // The waits below depend on the 2 s travel: 0.5 s after the press the door is already moving,
    // and 2.5 s after it the door has to be fully open.
    door.drawerOpened = 2.5f;
    door.actionTime = 2.0f;
    door.soundClip = "gate_open";
    auto& button = object("Boton", {1, 1, 4}).addComponent<game::BotonPuertaGaraje>();
    run(0.3);
    EXPECT_EQ(button.accion, game::Elemento::Accion::SinAccion) << "a button without its door";
    button.door = &door;
    run(0.3);
    EXPECT_EQ(button.accion, game::Elemento::Accion::Agarrar);
    button.accion_general();
    run(0.5); // the button sinks in, then the door starts up
    EXPECT_EQ(door.state, State::OPENING);
    EXPECT_EQ(button.accion, game::Elemento::Accion::SinAccion);
    button.accion_general();
    run(2.0);
    EXPECT_EQ(door.state, State::OPENED) << "the second press changed nothing";
    EXPECT_EQ(button.accion, game::Elemento::Accion::Agarrar);
    // with the rope placed and no pulley the door is blocked
    auto& mechanism = object("Mecanismo").addComponent<game::InteraccionCuerdaMecanismoJaula>();
    // The mechanism is attached while the door stands open. The next press still closes it, so the
    // block holds back opening only.
    mechanism.cuerdaColocada = true;
    button.mecanismo = &mechanism;
    button.accion_general();
    run(0.5);
    EXPECT_EQ(door.state, State::CLOSING);
    run(2.0);
    button.accion_general();
    EXPECT_EQ(message_->texto->text, "message_garagedoor_blocked");
    // An accepted press had the door moving after 0.5 s, so CLOSED here means that the press was
    // refused.
    run(0.5);
    EXPECT_EQ(door.state, State::CLOSED);
}

TEST_F(Locks, TheBunkerDoorNeedsBothItsLocks) {
    auto& bunker = object("Bunker").addComponent<game::BunkerDoorBehaviour>();
    engine::GameObject& beamObject = object("Viga");
    auto& beam = beamObject.addComponent<game::TrabaMadera>();
    beam.bunker = &bunker;
    // The nails get no reference to the beam. They are its children, and its clavosSacados shows
    // that they report to it.
    auto& nail1 = object("Clavo1", {}, &beamObject.transform()).addComponent<game::TrabaClavo>();
    auto& nail2 = object("Clavo2", {}, &beamObject.transform()).addComponent<game::TrabaClavo>();
    run(0.3);
    bunker.accion_general();
    EXPECT_FALSE(bunker.opened);
    EXPECT_EQ(nail1.accion, game::Elemento::Accion::SinAccion) << "only with the pincers";
    carry<game::Tenaza>("Tenaza");
    run(0.05);
    nail1.accion_general();
    // Were this repeat counted, the beam would come free with the second nail still in.
    nail1.accion_general();
    EXPECT_EQ(beam.clavosSacados, 1) << "a nail comes out once";
    nail2.accion_general();
    // Two nails make one solved lock, so the count goes from 2 to 1 and not to 0.
    EXPECT_EQ(bunker.lockCount, 1) << "the beam is one lock";
    run(0.05);
    EXPECT_EQ(bunker.accion, game::Elemento::Accion::SinAccion);
    bunker.SolveLock(); // the electric panel
    run(0.05);
    EXPECT_EQ(bunker.accion, game::Elemento::Accion::Agarrar);
    bunker.accion_general();
    EXPECT_TRUE(bunker.opened);
    EXPECT_TRUE(player_->bunkerCompleted);
}

} // namespace
