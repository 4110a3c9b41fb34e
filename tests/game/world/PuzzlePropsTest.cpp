// The puzzle props that consume items: the music box and its noises, the mirror and the safe
// behind it, the fuse box and the electric panel, the barn padlock and the blowtorch lock.
#include "game/world/PropsRig.h"

#include "world/BunkerDoorBehaviour.h"
#include "world/CajaDeFusibles.h"
#include "world/CajaDeMusica.h"
#include "world/CajaFuerte.h"
#include "world/Codigo.h"
#include "world/Espejo.h"
#include "world/GraneroDoorLockbehaviour.h"
#include "world/Inestable.h"
#include "world/LaboratoryDoorBehaviour.h"
#include "world/LlaveRoja.h"
#include "world/LlaveVerde.h"
#include "world/Martillo.h"
#include "world/Pinza.h"
#include "world/Soplete.h"
#include "world/TrabaElectricidad.h"
#include "world/TrabaSoplete.h"
#include "world/TrozoBailarina1.h"
#include "world/TrozoBailarina2.h"
#include "world/TrozoBailarina3.h"

namespace {

using game::PUZZLE_TYPE;
using Accion = game::Elemento::Accion;
using State = game::ContainerBehaviour::containerState;

// These tests carry one item at a time to a prop, trigger its action and check what is consumed,
// what is kept and which puzzle the registry marks as completed. Several props react only after a
// delay, so the lengths passed to run are part of what is tested and add up from the moment of the
// action. The butcher is not in the scene: his hearing is checked by counting noise lines in the
// captured log.
class PuzzleProps : public game_test::PropsTest {
protected:
    // Returns a box whose pieces are still its plain children. Callers must run time before
    // touching the pieces, because the box hides them as it starts.
    game::CajaDeMusica& musicBox() {
        engine::GameObject& g = object("CajaDeMusica", {0, 1, 2});
        std::vector<engine::Ref<engine::GameObject>> items;
        // The order matters: index 0 is the dancer that turns, and carrying TrozoBailarina2 shows
        // index 1.
        for (const char* name : {"Bailarina", "Falda", "Llave"})
            items.emplace_back(&object(name, {0, 1.1f, 2}, &g.transform()));
        // The batch lasts until the function returns, so the box wakes with its items already set.
        engine::LifecycleBatch batch;
        auto& box = g.addComponent<game::CajaDeMusica>();
        box.items = items;
        return box;
    }
};

TEST_F(PuzzleProps, TheMusicBoxCountsItsDancerPiecesInItsMessage) {
    auto& box = musicBox();
    run(0.4);
    // The three objects were created active, so a count of 0 shows that the box has hidden them.
    EXPECT_EQ(box.piezas(), 0);
    carry<game::TrozoBailarina2>("Trozo2");
    box.accion_general();
    EXPECT_EQ(box.piezas(), 1);
    EXPECT_TRUE(box.items[1]->activeSelf());
    // The text holds the bare identifier, so the number filled in cannot be seen by this check;
    // piezas() covers it.
    EXPECT_EQ(message_->texto->text, "message_look_musicbox") << "with 1 for {0}";
    EXPECT_FALSE(cartera_->contiene_algo()) << "the piece is used up";

    auto& hammer = carry<game::Martillo>("Martillo");
    box.accion_general();
    EXPECT_EQ(box.piezas(), 1) << "something else places nothing";
    EXPECT_EQ(cartera_->objeto_en_mano.get(), &hammer);
    EXPECT_FALSE(box.activada);

    // carry empties the hand first, so the hammer needs no dropping.
    carry<game::TrozoBailarina1>("Trozo1");
    box.accion_general();
    carry<game::TrozoBailarina3>("Trozo3");
    box.accion_general();
    EXPECT_TRUE(box.completa());
    EXPECT_EQ(box.items[1]->transform().parent(), &box.items[0]->transform())
        << "the two dancer pieces turn together";
    EXPECT_FALSE(box.activada) << "placing the last piece does not play it yet";
}

TEST_F(PuzzleProps, APlayingMusicBoxCallsTheButcherEveryFiveSecondsUntilTheTuneEnds) {
    auto& box = musicBox();
    run(0.4);
    // Showing the pieces by hand stands for placing them. It has to come after the run above,
    // which hides them.
    for (const auto& item : box.items)
        item->setActive(true);
    const float dancerYaw = box.items[0]->transform().localEulerAngles().y;
    box.accion_general();
    EXPECT_TRUE(box.activada);
    EXPECT_EQ(box.accion, Accion::SinAccion);
    // The music starts about 0.35 s after the press, so the first noise is due at about 5.35 s.
    // The checks fall at 5.25 s, with none, at 5.45 s, with one, and at 10.45 s, with two.
    run(0.35 + 4.9);
    EXPECT_EQ(noises("heard 10 m"), 0) << "the first noise comes 5 s after the music starts";
    EXPECT_EQ(message_->texto->text, "message_use_musicbox");
    run(0.2);
    EXPECT_EQ(noises("heard 10 m"), 1);
    run(5.0);
    EXPECT_EQ(noises("heard 10 m"), 2);
    EXPECT_NE(box.items[0]->transform().localEulerAngles().y, dancerYaw) << "the dancer turns";
    run(20.0);
    EXPECT_FALSE(box.activada) << "the tune has ended";
    EXPECT_EQ(box.accion, Accion::Agarrar) << "it can be played again";
    // The total depends on the length of the tune, so it is only compared with itself after 6 s,
    // longer than the 5 s between noises.
    const int afterTune = noises("heard 10 m");
    run(6.0);
    EXPECT_EQ(noises("heard 10 m"), afterTune) << "silent once the tune has ended";
}

TEST_F(PuzzleProps, TheButcherTakingTheBoxStopsItsTuneAndItsNoises) {
    auto& box = musicBox();
    run(0.4);
    for (const auto& item : box.items)
        item->setActive(true);
    box.accion_general();
    // Taken at 3 s, before the first noise. The 6 s that follow pass the moment it was due, so a
    // timer left running would show.
    run(3.0);
    box.OnTakeVorhask();
    EXPECT_FALSE(box.activada);
    EXPECT_FALSE(box.gameObject().activeSelf());
    run(6.0);
    EXPECT_EQ(noises("heard 10 m"), 0);
}

TEST_F(PuzzleProps, TheSafeWaitsForTheMirrorAndAShotBreaksTheMirrorLikeTheHammer) {
    engine::GameObject& mirrorObject = object("Espejo", {0, 1.5f, 2});
    mirrorObject.addComponent<engine::BoxCollider>();
    engine::GameObject& glass = object("Cristal", {}, &mirrorObject.transform());
    auto& mirror = mirrorObject.addComponent<game::Espejo>();
    mirror.cristal = &glass;
    engine::GameObject& holder = object("Caja", {0, 1.5f, 2.2f});
    engine::GameObject& safeObject = object("Puerta", {}, &holder.transform());
    safeObject.addComponent<engine::BoxCollider>();
    // The red key hangs beside the safe's door under the same holder and is never assigned to the
    // safe.
    auto& redKey = object("LlaveRoja", {}, &holder.transform()).addComponent<game::LlaveRoja>();
    auto& safe = safeObject.addComponent<game::CajaFuerte>();
    safe.espejo = &mirror;
    // The code is in the hand from the start, so the mirror is the one thing still missing.
    carry<game::Codigo>("Codigo");
    run(0.4);
    EXPECT_EQ(safe.accion, Accion::SinAccion) << "the code alone does not reach the safe";
    EXPECT_FALSE(safeObject.getComponent<engine::Collider>()->enabled());
    // A direct call ignores the disabled collider and the missing selection, so the action must
    // refuse by itself.
    safe.accion_general();
    EXPECT_FALSE(safe.abierta);
    EXPECT_EQ(mirror.accion, Accion::SinAccion) << "no hammer, nothing to break it with";

    mirror.OnShoot(mirror.transform());
    EXPECT_TRUE(mirror.ya_esta_roto);
    EXPECT_FALSE(glass.activeSelf());
    // Breaking the mirror completes this puzzle; the safe is still closed at this point.
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::ACCESO_CAJA_FUERTE));
    run(0.05);
    EXPECT_EQ(safe.accion, Accion::Agarrar);
    // With the mirror gone the key stays unselectable until the safe itself is opened.
    EXPECT_EQ(redKey.accion, Accion::SinAccion);
    safe.accion_general();
    EXPECT_TRUE(safe.abierta);
    run(0.05);
    EXPECT_EQ(redKey.accion, Accion::Agarrar) << "the red key inside can be taken";
    EXPECT_TRUE(cartera_->contiene<game::Codigo>()) << "the code note is kept";
}

TEST_F(PuzzleProps, TheFuseBoxWaitsForItsCoverAndBothWiresSolveTheBunkerLock) {
    auto& bunker = object("Bunker").addComponent<game::BunkerDoorBehaviour>();
    auto& panel = object("Panel", {2, 1, 2}).addComponent<game::TrabaElectricidad>();
    panel.bunker = &bunker;
    engine::GameObject& housing = object("Fusibles", {0, 1, 2});
    engine::GameObject& cover = object("Tapa", {0, 1.3f, 2}, &housing.transform());
    cover.addComponent<engine::BoxCollider>().setSize({0.3f, 0.3f, 0.05f});
    // Kinematic, so the cover stays in place until Caer is called.
    cover.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& unstable = cover.addComponent<game::Inestable>();
    auto& fuses =
        object("Caja", {0, 1, 2}, &housing.transform()).addComponent<game::CajaDeFusibles>();
    carry<game::Pinza>("Pinza");
    run(0.4);
    // Neither field is set by the test: the fuse box finds the cover beside it and the panel
    // elsewhere in the scene by itself.
    EXPECT_EQ(fuses.inestable.get(), &unstable);
    EXPECT_EQ(fuses.visor.get(), &panel);
    EXPECT_EQ(fuses.accion, Accion::SinAccion) << "the cover still hides the wire";
    fuses.accion_general();
    EXPECT_FALSE(fuses.cortado);

    unstable.Caer();
    run(0.05);
    EXPECT_EQ(fuses.accion, Accion::Cortar);
    fuses.accion_general();
    EXPECT_TRUE(fuses.cortado);
    // The first cut solves nothing yet. It only makes the panel's own wire available, and the
    // bunker keeps both its locks.
    EXPECT_FALSE(registry_->IsCompleted(PUZZLE_TYPE::CERRADURA_PANEL_ELECTRICO));
    EXPECT_EQ(bunker.lockCount, 2);
    // No time has run since the cut, so the fuse box must have changed the panel directly.
    EXPECT_EQ(panel.accion, Accion::Cortar);
    panel.accion_general();
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::CERRADURA_PANEL_ELECTRICO));
    EXPECT_EQ(bunker.lockCount, 1);
    // Both wires are tried again. A repeat that counted would bring the bunker from 1 lock to 0
    // and open it without the beam.
    panel.accion_general();
    fuses.accion_general();
    EXPECT_EQ(bunker.lockCount, 1) << "solved once";
}

TEST_F(PuzzleProps, TheBarnPadlockOpensWithTheGreenKeyKeptAndUnlocksTheDoor) {
    auto& door = object("PuertaGranero", {0, 1, 3}).addComponent<game::ContainerBehaviour>();
    door.startingState = State::CLOSED_WITH_KEY;
    engine::GameObject& lockObject = object("Cerradura", {0, 1, 2.8f});
    lockObject.addComponent<engine::BoxCollider>();
    engine::GameObject& padlock = object("Candado", {0, 1, 2.75f});
    padlock.addComponent<engine::BoxCollider>().setSize({0.1f, 0.1f, 0.1f});
    padlock.addComponent<engine::Rigidbody>().setIsKinematic(true);
    auto& lock = lockObject.addComponent<game::GraneroDoorLockbehaviour>();
    lock.door = &door;
    lock.candado = &padlock;
    run(0.4);
    EXPECT_EQ(lock.accion, Accion::SinAccion) << "not selectable without the green key";
    lock.accion_general();
    // Longer than the 0.3 s in which the green key works below, so a delayed unlock would show.
    run(0.5);
    EXPECT_EQ(door.state, State::CLOSED_WITH_KEY);

    auto& key = carry<game::LlaveVerde>("LlaveVerde");
    run(0.05);
    EXPECT_EQ(lock.accion, Accion::Agarrar);
    lock.accion_general();
    EXPECT_FALSE(padlock.getComponent<engine::Rigidbody>()->isKinematic()) << "it drops off";
    EXPECT_EQ(door.state, State::CLOSED_WITH_KEY) << "the lock turns a moment later";
    run(0.3);
    EXPECT_EQ(door.state, State::CLOSED);
    EXPECT_TRUE(player_->graneroCompleted);
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::CERRADURA_VERDE));
    EXPECT_EQ(cartera_->objeto_en_mano.get(), &key) << "the green key is kept";
    // The lock leaves the door closed but usable, and this is the ordinary push that opens it.
    door.accion_comun_con_enemigo(true, false);
    EXPECT_EQ(door.state, State::OPENING);
}

TEST_F(PuzzleProps, TheBlowtorchBurnsThroughTheLaboratoryLockAndTheDoorSlidesOpen) {
    engine::GameObject& doorObject = object("PuertaLaboratorio", {0, 0, 5});
    auto& door = doorObject.addComponent<game::LaboratoryDoorBehaviour>();
    // Set 1 m beyond the door, so the logged coordinates tell this position from the door's own.
    door.noisePosition = {0, 0, 6};
    auto& lock = object("TrabaSoplete", {1, 1, 5}).addComponent<game::TrabaSoplete>();
    lock.labDoor = &door;
    run(0.4);
    EXPECT_EQ(lock.accion, Accion::SinAccion);
    auto& torch = carry<game::Soplete>("Soplete");
    run(0.05);
    EXPECT_EQ(lock.accion, Accion::Agarrar);
    lock.accion_general();
    EXPECT_TRUE(torch.isUsing);
    EXPECT_FALSE(movement_->canControl);
    torch.accion_secundaria(false);
    EXPECT_EQ(cartera_->objeto_en_mano.get(), &torch) << "a burning torch is not dropped";
    // The puzzle counts as completed when the burning starts, well before the door opens.
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::ACCESO_LABORATORIO));
    // Counted from the action, the burning is over by 2.2 s with the door still shut, the door is
    // open by 5.2 s, its noise is heard by 7.3 s, and by 11.3 s it has risen more than 2 units.
    run(2.2);
    EXPECT_FALSE(torch.isUsing);
    EXPECT_TRUE(movement_->canControl);
    EXPECT_FALSE(door.abierta);
    run(3.0);
    EXPECT_TRUE(door.abierta);
    EXPECT_TRUE(player_->labCompleted);
    EXPECT_EQ(noises("heard 0 m"), 0) << "the butcher hears the door 2 s after it opens";
    run(2.1);
    EXPECT_EQ(noises("(0.00, 0.00, 6.00), heard 0 m"), 1);
    run(4.0);
    EXPECT_GT(doorObject.transform().localPosition().y, 2.0f);
    EXPECT_EQ(lock.accion, Accion::SinAccion) << "burnt through for good";
}

} // namespace
