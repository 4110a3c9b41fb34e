// The ways into the house and the props that are broken, pulled, crushed, opened or knocked
// over: what each leaves behind, and which noises reach the butcher.
#include "game/world/PropsRig.h"

#include "characters/HoleTrigger.h"
#include "engine/anim/Animator.h"
#include "world/BunkerDoorBehaviour.h"
#include "world/Caida.h"
#include "world/CajaDeMadera.h"
#include "world/Inestable.h"
#include "world/LlaveCamara.h"
#include "world/Martillo.h"
#include "world/Morza.h"
#include "world/NailBehaviour.h"
#include "world/Pasadiso.h"
#include "world/ShotgunEntranceBehaviour.h"
#include "world/Tenaza.h"
#include "world/Tirador.h"
#include "world/WindowEntranceBehaviour.h"

namespace {

using game::PUZZLE_TYPE;
using Accion = game::Elemento::Accion;
using State = game::ContainerBehaviour::containerState;

// frontDoor() and kitchenWindow() build the two ways in and keep the parts that the tests look at
// later in the fixture's fields. The other tests build their own props in place.
class Entrances : public game_test::PropsTest {
protected:
    // The front door, locked from inside, with its pane: two noise points, two glass pieces.
    game::ShotgunDoorEntrance& frontDoor() {
        door_ = &object("PuertaPrincipal", {0, 1, 4}).addComponent<game::ContainerBehaviour>();
        // The lock is made of two things, the keyed state and closedInside. Forcing the entrance
        // has to clear both before the door opens from outside.
        door_->startingState = State::CLOSED_WITH_KEY;
        door_->closedInside = true;
        engine::GameObject& g = object("Entrada", {0, 1.5f, 4});
        g.setTag("Entrada");
        g.addComponent<engine::BoxCollider>();
        pane_ = &object("Cristal", {}, &g.transform());
        for (int i = 0; i < 2; ++i) {
            // Unlike the pane, the pieces have no parent. The entrance object switches itself off
            // when the glass breaks, and children of it would vanish with it.
            engine::GameObject& piece = object("Trozo" + std::to_string(i), {0, 1.5f, 4});
            piece.addComponent<engine::BoxCollider>().setSize({0.1f, 0.1f, 0.1f});
            // Kinematic and inactive, a piece neither shows nor falls until the entrance reveals
            // it and lets it go.
            piece.addComponent<engine::Rigidbody>().setIsKinematic(true);
            piece.setActive(false);
            pieces_.emplace_back(&piece);
        }
        // The batch covers the adding of the entrance and the filling of its fields, and ends as
        // the function returns, so callers get an entrance that is fully wired.
        engine::LifecycleBatch batch;
        auto& e = g.addComponent<game::ShotgunDoorEntrance>();
        e.door = door_;
        e.cristal = pane_;
        e.cristales_rotos = pieces_;
        e.noisePoints = {&object("RuidoA", {1, 0, 3}).transform(),
                         &object("RuidoB", {-1, 0, 3}).transform()};
        return e;
    }
    game::ShotgunWindowEntrance& kitchenWindow() {
        engine::GameObject& g = object("VentanaCocina", {6, 1, 6.5f});
        g.addComponent<engine::BoxCollider>();
        climb_ = &object("EntradaVentana", {5.8f, 1, 6.5f});
        climb_->addComponent<game::WindowEntranceBehaviour>();
        // The climb object is built before the batch opens; only the window, which refers to it,
        // is added and wired inside. The window is what keeps the climb hidden until it is broken.
        engine::LifecycleBatch batch;
        auto& w = g.addComponent<game::ShotgunWindowEntrance>();
        w.cristal = &object("CristalVentana", {}, &g.transform());
        w.window_entrance = climb_;
        return w;
    }
    game::ContainerBehaviour* door_ = nullptr;
    engine::GameObject* pane_ = nullptr;
    engine::GameObject* climb_ = nullptr;
    std::vector<engine::Ref<engine::GameObject>> pieces_;
};

TEST_F(Entrances, ShootingTheFrontDoorBeforeEnteringIsTheWayInWithTwoLoudNoises) {
    auto& entrance = frontDoor();
    run(0.1);
    // No frame runs between this call and the last check, so the shot does all its work at once:
    // entrance, puzzle, noises, glass and door.
    entrance.OnShoot();
    EXPECT_TRUE(player_->entranceCompleted);
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::ACCESO_CASA));
    EXPECT_EQ(noises("heard 100 m"), 2) << "the shot and the pane";
    EXPECT_FALSE(pane_->activeSelf());
    EXPECT_FALSE(entrance.gameObject().activeSelf());
    for (const auto& piece : pieces_) {
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_FALSE(piece->getComponent<engine::Rigidbody>()->isKinematic());
    }
    // The state drops from locked with a key to merely closed; the door is not thrown open. The
    // use that follows shows that an ordinary open works from here on.
    EXPECT_EQ(door_->state, State::CLOSED);
    EXPECT_FALSE(door_->closedInside) << "the door now opens from outside too";
    door_->accion_comun_con_enemigo(true, false);
    EXPECT_EQ(door_->state, State::OPENING);
}

TEST_F(Entrances, TheHammerWindowOpensTheWayButOnlyTheClimbCompletesTheEntrance) {
    // The door is not handed to the window or the climb. It only has to stand in the scene so that
    // its unlocking can be seen at the end.
    frontDoor();
    auto& window = kitchenWindow();
    run(0.5);
    EXPECT_FALSE(climb_->activeSelf()) << "the climb-in waits for the broken window";
    EXPECT_EQ(window.accion, Accion::SinAccion);
    // Called although no action is offered, so the method itself must check for the hammer and not
    // rely on the player being unable to reach it.
    window.accion_general();
    EXPECT_FALSE(window.rota) << "not without the hammer";

    carry<game::Martillo>("Martillo");
    // The offered action follows the hand in the per-frame step, so a few frames must pass after
    // the hammer is taken.
    run(0.05);
    EXPECT_EQ(window.accion, Accion::Romper);
    window.accion_general();
    EXPECT_TRUE(window.rota);
    EXPECT_TRUE(climb_->activeSelf());
    // The hammer makes one loud noise where a shot makes two, since there is no gunshot to hear
    // besides the glass.
    EXPECT_EQ(noises("heard 100 m"), 1);
    EXPECT_FALSE(player_->entranceCompleted);
    EXPECT_FALSE(registry_->IsCompleted(PUZZLE_TYPE::ACCESO_CASA));

    // The climb's camera: an animator on the look rig and the pose it starts from.
    player_->camara_animator = &look_->gameObject().addComponent<engine::Animator>();
    player_->windowStartTransform = &object("InicioVentana", {6.5f, 1.6f, 6.5f}).transform();
    climb_->getComponent<game::WindowEntranceBehaviour>()->accion_general();
    // Two points in time bracket the climb: after 1 s the entrance must still be open, after 9 s
    // in all it must be complete. Completing it at the start of the climb would fail the first
    // check.
    run(1.0);
    EXPECT_FALSE(player_->entranceCompleted) << "still climbing";
    run(8.0);
    EXPECT_TRUE(player_->entranceCompleted);
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::ACCESO_CASA));
    EXPECT_EQ(door_->state, State::CLOSED) << "the front door is forced open from inside";
}

TEST_F(Entrances, AShotAfterTheHouseIsEnteredOnlyBreaksTheWindow) {
    auto& window = kitchenWindow();
    run(0.1);
    // The flag is set by hand and the puzzle is left alone, so a completed ACCESO_CASA could come
    // only from the shot. The window breaks and the climb appears just the same.
    player_->entranceCompleted = true;
    window.OnShoot();
    EXPECT_TRUE(window.rota);
    EXPECT_TRUE(climb_->activeSelf());
    EXPECT_EQ(noises("heard 100 m"), 2);
    EXPECT_FALSE(registry_->IsCompleted(PUZZLE_TYPE::ACCESO_CASA));
}

TEST_F(Entrances, TheLastNailDropsThePlankAndTheLockWaitsForEveryNeededPlank) {
    auto& bunker = object("Bunker").addComponent<game::BunkerDoorBehaviour>();
    engine::GameObject& lockObject = object("CerraduraMadera");
    auto& lock = lockObject.addComponent<game::WoodLockBehaviour>();
    // The lock counts planks, not nails: four nails on two planks must bring its count to 2 and no
    // further.
    lock.neededRemovePlankCount = 2;
    lock.bunker = &bunker;
    // These plain pointers are for the test to pull nails by plank and place; the nails themselves
    // get their references from refs.
    std::vector<std::vector<game::NailBehaviour*>> planks;
    std::vector<engine::Rigidbody*> plankBodies;
    for (int p = 0; p < 2; ++p) {
        engine::GameObject& plank = object("Tabla" + std::to_string(p), {0, 1.0f + p, 3});
        plank.addComponent<engine::BoxCollider>().setSize({1, 0.2f, 0.05f});
        plankBodies.push_back(&plank.addComponent<engine::Rigidbody>());
        plankBodies.back()->setIsKinematic(true);
        std::vector<engine::Ref<game::NailBehaviour>> refs;
        planks.emplace_back();
        for (int n = 0; n < 2; ++n) {
            // The two nails sit at x -0.4 and 0.4 on a plank 1 wide, just in front of its face.
            // The second plank is one unit higher.
            engine::GameObject& nail = object("Clavo", {-0.4f + 0.8f * n, 1.0f + p, 2.95f});
            nail.addComponent<engine::Rigidbody>().setIsKinematic(true);
            auto& behaviour = nail.addComponent<game::NailBehaviour>();
            behaviour.wood_plank = &plank;
            // Through parent a nail reaches the lock and reports there that its plank has come
            // off.
            behaviour.parent = &lockObject;
            planks.back().push_back(&behaviour);
            refs.emplace_back(&behaviour);
        }
        // The list goes out after the inner loop because each nail needs all the nails of its
        // plank, itself included. Handed out earlier, the first nail would know only itself and
        // drop the plank too soon.
        for (auto* nail : planks.back())
            nail->nails = refs;
    }
    run(0.4);
    EXPECT_EQ(planks[0][0]->accion, Accion::SinAccion) << "nothing without the pincers";
    planks[0][0]->accion_general();
    EXPECT_FALSE(planks[0][0]->removed);

    carry<game::Tenaza>("Tenaza");
    run(0.05);
    EXPECT_EQ(planks[0][0]->accion, Accion::Agarrar);
    planks[0][0]->accion_general();
    EXPECT_TRUE(plankBodies[0]->isKinematic()) << "one nail still holds it";
    // The second nail is the last of its plank, so the plank is released and the lock counts 1 of
    // 2. That is short of what it needs, so the bunker keeps both its locks.
    planks[0][1]->accion_general();
    EXPECT_FALSE(plankBodies[0]->isKinematic());
    EXPECT_EQ(lock.removedPlankCount, 1);
    EXPECT_FALSE(registry_->IsCompleted(PUZZLE_TYPE::MADERAS_CLAVOS));
    EXPECT_EQ(bunker.lockCount, 2);

    // The second plank brings the count to 2: the puzzle is completed and the bunker's lockCount
    // goes from 2 to 1. Another lock still holds the bunker shut.
    for (auto* nail : planks[1])
        nail->accion_general();
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::MADERAS_CLAVOS));
    EXPECT_EQ(bunker.lockCount, 1);
    planks[1][1]->accion_general();
    EXPECT_EQ(lock.removedPlankCount, 2) << "a pulled nail counts once";
}

TEST_F(Entrances, EachUnstableThingMakesOneNoiseAtItsFirstImpact) {
    // The return type is spelled out because a lambda with a deduced one would return the object
    // by value instead of a reference to the one in the scene.
    auto unstable = [&](const char* name, float x) -> engine::GameObject& {
        engine::GameObject& g = object(name, {x, 1.5f, 3});
        g.addComponent<engine::BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
        // Kinematic, the thing hangs at its height until it is made to fall, so the first second
        // of silence has nothing to do with a landing.
        g.addComponent<engine::Rigidbody>().setIsKinematic(true);
        return g;
    };
    auto& touched = unstable("Jarron", 2).addComponent<game::InestableInteraccion>();
    auto& brushed = unstable("Plato", -2).addComponent<game::Inestable>();
    run(1.0);
    EXPECT_EQ(noises(), 0) << "resting things are silent";
    // The two ways to fall are tried side by side: the player's use of one thing and a direct
    // Caer() on the other. Both must lead to the same single noise.
    touched.accion_general();
    brushed.Caer();
    EXPECT_EQ(touched.accion, Accion::SinAccion);
    // Under normal gravity a fall of 1.5 takes about 0.55 s, which leaves well over a second for
    // bounces, and these must not add noises.
    run(2.0);
    EXPECT_TRUE(touched.caido);
    EXPECT_TRUE(brushed.caido);
    EXPECT_FALSE(touched.en_el_aire);
    EXPECT_EQ(noises("heard 40 m"), 2) << "one each, however often they bounce";
    touched.accion_general();
    brushed.Caer();
    run(1.0);
    EXPECT_EQ(noises("heard 40 m"), 2) << "a fallen thing falls no more";
}

TEST_F(Entrances, TheViseTakesTheBoxThenCrushesItForTheBlueKey) {
    engine::GameObject& viseObject = object("Morza", {1, 1, 3});
    // The key is a child of the vise and starts out active; the vise hides it at the start and
    // shows it again when the box is crushed.
    engine::GameObject& key = object("LlaveAzul", {}, &viseObject.transform());
    auto& vise = viseObject.addComponent<game::Morza>();
    engine::GameObject& boxObject = object("Caja", {0, 1, 2});
    boxObject.addComponent<engine::BoxCollider>();
    boxObject.addComponent<engine::Rigidbody>().setIsKinematic(true);
    engine::GameObject& piece = object("Trozo", {}, &boxObject.transform());
    piece.addComponent<engine::BoxCollider>().setSize({0.2f, 0.2f, 0.2f});
    auto& pieceBody = piece.addComponent<engine::Rigidbody>();
    pieceBody.setIsKinematic(true);
    auto& box = boxObject.addComponent<game::CajaDeMadera>();
    run(0.4);
    EXPECT_FALSE(key.activeSelf());
    EXPECT_EQ(vise.accion, Accion::SinAccion) << "nothing for empty hands";
    vise.accion_general();
    EXPECT_FALSE(vise.caja_colocada);

    // The box is taken through its own method instead of carry(), so the very object with the
    // loose piece under it ends up in hand and later in the vise.
    box.agarrar_objeto();
    run(0.05);
    EXPECT_EQ(vise.accion, Accion::Agarrar);
    // The first use only places the box: it leaves the hand, becomes a child of the vise and is
    // shown again, all without a noise.
    vise.accion_general();
    EXPECT_TRUE(vise.caja_colocada);
    EXPECT_EQ(boxObject.transform().parent(), &viseObject.transform());
    EXPECT_TRUE(boxObject.activeSelf());
    EXPECT_FALSE(cartera_->contiene_algo());
    EXPECT_EQ(noises(), 0);
    run(0.05);
    // The box must stop offering itself between the two uses, or the player could pull it out of a
    // vise that already counts it as placed.
    EXPECT_EQ(box.accion, Accion::SinAccion) << "the placed box cannot be taken back";
    EXPECT_EQ(vise.accion, Accion::Agarrar);

    // The second use needs nothing in hand, because caja_colocada now decides what the vise does.
    // It shows the key, frees the piece, makes the one noise and ends the vise's use.
    vise.accion_general();
    EXPECT_TRUE(key.activeSelf());
    EXPECT_FALSE(pieceBody.isKinematic());
    EXPECT_EQ(noises("heard 20 m"), 1);
    EXPECT_FALSE(vise.enabled());
}

TEST_F(Entrances, ADrawerHandleOpensOnceAndOnlyThenFreesTheKeyInside) {
    engine::GameObject& handle = object("Tirador", {0, 1, 2});
    handle.addComponent<engine::BoxCollider>();
    // The key is only made a child of the handle; objeto_guardado is not set by the test, so the
    // handle has to find it by itself.
    auto& key = object("LlaveCamara", {}, &handle.transform()).addComponent<game::LlaveCamara>();
    auto& tirador = handle.addComponent<game::Tirador>();
    tirador.disableCollider = true;
    run(0.4);
    EXPECT_EQ(tirador.objeto_guardado.get(), &key);
    EXPECT_EQ(key.accion, Accion::SinAccion) << "nothing inside can be taken while closed";
    EXPECT_EQ(tirador.accion, Accion::Agarrar);
    tirador.accion_general();
    EXPECT_TRUE(tirador.esta_abierto);
    EXPECT_EQ(key.accion, Accion::Agarrar);
    EXPECT_EQ(tirador.accion, Accion::SinAccion);
    // The collider goes off here because disableCollider was set above.
    EXPECT_FALSE(handle.getComponent<engine::BoxCollider>()->enabled());
    // The key's action is taken away by hand to make a second opening visible: if the handle acted
    // again, it would give the key back its Agarrar.
    key.accion = Accion::SinAccion;
    tirador.accion_general();
    EXPECT_EQ(key.accion, Accion::SinAccion) << "an open handle does nothing more";
}

TEST_F(Entrances, TheFloorBreaksOnceButEveryStepOntoItIsHeardAgain) {
    engine::GameObject& floor = box("SueloRoto", {0, 0.05f, 3}, {2, 0.1f, 2});
    engine::GameObject& ceiling = object("TrozoTecho", {0, 2.7f, 3});
    engine::GameObject& zone = object("ZonaCaida", {0, 0.5f, 3});
    auto& trigger = zone.addComponent<engine::BoxCollider>();
    trigger.setSize({2, 1, 2});
    // As a trigger the zone reports the player without stopping him. It covers x from -1 to 1 and
    // z from 2 to 4, so {0, 0.9, 3} is inside and {10, 0.9, 10} is well outside.
    trigger.setIsTrigger(true);
    auto& caida = zone.addComponent<game::Caida>();
    caida.suelo = floor.getComponent<engine::Collider>();
    caida.trozo_techo = &ceiling;
    run(0.1);
    EXPECT_EQ(noises(), 0);
    player_->transform().setPosition({0, 0.9f, 3});
    run(0.2);
    EXPECT_TRUE(caida.ya_roto);
    // The floor gives way by losing its collider, while the zone keeps its own and can go on
    // hearing steps.
    EXPECT_FALSE(floor.getComponent<engine::Collider>()->enabled());
    EXPECT_FALSE(ceiling.activeSelf());
    EXPECT_EQ(noises("heard 50 m"), 1);
    // The player has to leave first, since it is a new entry into the zone that counts as a step;
    // standing in it adds nothing.
    player_->transform().setPosition({10, 0.9f, 10});
    run(0.2);
    player_->transform().setPosition({0, 0.9f, 3});
    run(0.2);
    EXPECT_EQ(noises("heard 50 m"), 2);
}

// The attic's floor: its boards are the loose pieces of a HoleTrigger (which the butcher and
// his fallen body break too), and the player's steps onto it are heard every time.
TEST_F(Entrances, TheLooseBoardsFallOnceAndThePlayersStepsAreHeardEachTime) {
    // Both rounds run in one scene, so they are set apart at z 3 and z 12 to keep a step in one
    // round from breaking the boards of the other.
    for (const bool boneFirst : {false, true}) {
        SCOPED_TRACE(boneFirst ? "a bone broke it first" : "the player breaks it");
        const float z = boneFirst ? 12.0f : 3.0f;
        // The boards' own volume is left out: here only the floor's noise zone breaks them.
        engine::GameObject& holeZone = object("ZonaSuelo", {0, 0.5f, z});
        engine::GameObject& board = object("Tabla", {0, 0.05f, z}, &holeZone.transform());
        board.addComponent<engine::BoxCollider>().setSize({1, 0.04f, 1});
        auto& body = board.addComponent<engine::Rigidbody>();
        body.setIsKinematic(true);
        auto& hole = holeZone.addComponent<game::HoleTrigger>();
        hole.cachos = {&body};
        engine::GameObject& zone = object("RuidoSuelo", {0, 0.5f, z});
        auto& trigger = zone.addComponent<engine::BoxCollider>();
        trigger.setIsTrigger(true);
        auto& caida = zone.addComponent<game::Caida>();
        // This zone is given hueco where the previous test gave suelo: its floor breaks by making
        // the hole's boards fall, not by switching off one collider.
        caida.hueco = &hole;
        run(0.1);
        // The noises of the first round stay counted, so each round measures from its own start:
        // the first adds 2, and the second begins from there.
        const int before = noises("heard 50 m");
        if (boneFirst) {
            // Fall() drops the boards without touching the noise zone, so the floor is already
            // open when the player arrives. His step must still be heard.
            hole.Fall();
            EXPECT_EQ(noises("heard 50 m"), before) << "the butcher does not hear his own bone";
        }
        player_->transform().setPosition({0, 0.9f, z});
        run(0.2);
        EXPECT_TRUE(hole.fallen);
        EXPECT_FALSE(body.isKinematic()) << "the board falls loose";
        // In the second round the boards had fallen before the step, and yet ya_roto must be set
        // by it, so the flag cannot depend on the zone having broken the floor itself.
        EXPECT_TRUE(caida.ya_roto);
        EXPECT_EQ(noises("heard 50 m"), before + 1);
        player_->transform().setPosition({10, 0.9f, 30});
        run(0.2);
        player_->transform().setPosition({0, 0.9f, z});
        run(0.2);
        EXPECT_EQ(noises("heard 50 m"), before + 2) << "heard again on the next step onto it";
        // The player leaves before the next round builds its zones, so he starts outside them and
        // his step there is a fresh entry.
        player_->transform().setPosition({10, 0.9f, 30});
        run(0.2);
    }
}

TEST_F(Entrances, TheCrawlPassageTakesThePlayerToTheEndHeIsNotAt) {
    engine::GameObject& g = object("Pasadiso", {0, 0.5f, 5});
    game::Pasadiso* made = nullptr;
    {
        // The block ends the batch before the first frame, once both ends are set; the pointer
        // declared outside it keeps the passage within reach afterwards.
        engine::LifecycleBatch batch;
        made = &g.addComponent<game::Pasadiso>();
        made->punto_1 = &object("Punto1", {0, 0.93f, 2}).transform();
        made->punto_2 = &object("Punto2", {0, 0.93f, 8}).transform();
        made->minDistance = 6.0f;
    }
    auto& passage = *made;
    run(0.4);
    EXPECT_EQ(passage.accion, Accion::Agarrar);
    passage.accion_general();
    // Using the passage puts the player into the crawl and locks his look at once, before any
    // frame has run. Both must hold until the move is over.
    EXPECT_TRUE(passage.inUse);
    EXPECT_FALSE(movement_->standup) << "the player crawls";
    EXPECT_FALSE(look_->canLook);
    run(0.1);
    EXPECT_EQ(passage.accion, Accion::SinAccion) << "not while crawling";
    // 2.2 s have passed in all, enough for the whole crawl; by then the passage must be free again
    // and the look given back.
    run(2.1);
    EXPECT_FALSE(passage.inUse);
    EXPECT_TRUE(look_->canLook);
    // The player starts near z 0, nearer to the end at z 2, so he is taken to z 8. From there z 8
    // is the near end and the second use brings him to z 2.
    EXPECT_NEAR(player_->transform().position().z, 8.0f, 0.05f) << "the far end first";
    passage.accion_general();
    run(2.2);
    EXPECT_NEAR(player_->transform().position().z, 2.0f, 0.05f) << "then back to the other";
}

} // namespace
