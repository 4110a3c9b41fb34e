// The farm's hazards and the ways over roofs and branches: the surveillance camera's watched
// zone, the dog's yard, the roof entrance with its nailed planks and loose tiles, the jump from
// the tree's branch, the water heater's steam, and the relays the camera and cinematic clips
// call by name.
#include "game/world/PropsRig.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioComponents.h"
#include "engine/physics/Physics.h"
#include "player/CameraAnimationEvents.h"
#include "player/EventosAnimacion.h"
#include "player/EventosAudio.h"
#include "player/PlayerMovement.h"
#include "world/CamaraDeVigilancia.h"
#include "world/JumpBranchBehaviour.h"
#include "world/Martillo.h"
#include "world/NailBehaviour.h"
#include "world/RoofEntranceBehaviour.h"
#include "world/RoofHoleDetector.h"
#include "world/RoofWindowDetectionTrigger.h"
#include "world/Tenaza.h"
#include "world/WindowEntranceBehaviour.h"
#include "world/ZonaMortal.h"
#include "world/ZonaPeligrosa.h"
#include "world/ZonaPerro.h"

#include <glm/geometric.hpp>

namespace {

using game::PUZZLE_TYPE;
using Accion = game::Elemento::Accion;

// The shared fixture for the hazards: zone() makes a trigger, walkTo() carries the player across
// its edge, and camera() builds a whole surveillance camera. The four pointers below are null
// until camera() runs, and a second call points them at the newest camera's objects.
class Hazards : public game_test::PropsTest {
protected:
    // A trigger box the player can walk into.
    engine::GameObject& zone(const std::string& name, const glm::vec3& at,
                             engine::Transform* parent = nullptr) {
        engine::GameObject& g = object(name, at, parent);
        auto& c = g.addComponent<engine::BoxCollider>();
        // The box is centred on the object, so a zone at (0, 1, 10) spans x -1 to 1 and z 9 to 11:
        // a player at (0, 0.9, 10) is inside, one at (0, 0.9, 0) well outside.
        c.setSize({2, 3, 2});
        c.setIsTrigger(true);
        return g;
    }
    // Puts the player's body there and lets the physics world find out.
    void walkTo(const glm::vec3& at) {
        // Moving the transform alone does not step the physics: the sync hands over the new
        // position and the short run gives the trigger callbacks time to arrive. Each call
        // therefore costs 0.05 s of game time, which the timing tests below count on.
        player_->transform().setPosition(at);
        engine::Physics::syncTransforms();
        run(0.05);
    }
    // The camera over a watched zone at (0, 1, 10): intact and broken models, the zone, sparks.
    game::CamaraDeVigilancia& camera() {
        engine::GameObject& g = object("Camara", {0, 3, 11});
        g.setTag("CamaraDeVigilancia");
        g.addComponent<engine::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        g.addComponent<engine::Animator>();
        // The models hang under the camera object and are not handed to the component, which has
        // to reach them by itself. The sparks are a separate object and are assigned further down.
        intact_ = &object("Sana", {0, 3, 11}, &g.transform());
        broken_ = &object("Rota", {0, 3, 11}, &g.transform());
        broken_->setActive(false);
        zone_ = &zone("Zona", {0, 1, 10}, &g.transform()).addComponent<game::ZonaPeligrosa>();
        sparks_ = &object("Chispas", {0, 3, 11});
        sparks_->setActive(false);
        auto& c = g.addComponent<game::CamaraDeVigilancia>();
        c.particulas = sparks_;
        return c;
    }
    engine::GameObject* intact_ = nullptr;
    engine::GameObject* broken_ = nullptr;
    engine::GameObject* sparks_ = nullptr;
    game::ZonaPeligrosa* zone_ = nullptr;
};

TEST_F(Hazards, TheWatchedZoneCallsTheButcherOnlyOnceArmedAndBeepsAtMostEveryHalfSecond) {
    game::CamaraDeVigilancia& cam = camera();
    run(0.3);
    ASSERT_EQ(zone_->camara.get(), &cam) << "the zone finds its camera on its parent";
    walkTo({0, 0.9f, 10});
    walkTo({0, 0.9f, 0});
    EXPECT_EQ(noises(), 0) << "not before the barn's padlock arms it";

    zone_->OnEnableCamera();
    walkTo({0, 0.9f, 10});
    walkTo({0, 0.9f, 0});
    walkTo({0, 0.9f, 10}); // back in within 0.15 s
    // Two entries about 0.1 s apart: both make the noise, but the second falls inside the half
    // second after the first beep, so alarmas stays at 1.
    EXPECT_EQ(noises("heard 100 m"), 2) << "every entry calls him";
    EXPECT_EQ(zone_->alarmas, 1) << "but the beep does not stutter";
    EXPECT_TRUE(audio_->isCuePlaying("camera"));
    walkTo({0, 0.9f, 0});
    // With the two walks around it this puts about 0.6 s between entries, past the half second, so
    // the third entry both calls and beeps.
    run(0.5);
    walkTo({0, 0.9f, 10});
    EXPECT_EQ(noises("heard 100 m"), 3);
    EXPECT_EQ(zone_->alarmas, 2);
    walkTo({0, 0.9f, 0});

    // An officer walking in alerts him too; any other body does not.
    for (const char* tag : {"Police", "Untagged"}) {
        // Each body starts at x = 5, outside the zone's edge at x = 1, and gets a moment there
        // before it is moved in, so that the move is a real entry. Being kinematic, it neither
        // falls nor drifts out.
        engine::GameObject& body = object(std::string("Cuerpo") + tag, {5, 1, 10});
        body.setTag(tag);
        body.addComponent<engine::CapsuleCollider>();
        body.addComponent<engine::Rigidbody>().setIsKinematic(true);
        run(0.05);
        body.transform().setPosition({0, 1, 10});
        engine::Physics::syncTransforms();
        run(0.05);
    }
    EXPECT_EQ(noises("heard 100 m"), 4) << "the officer, not the untagged body";
}

TEST_F(Hazards, BreakingTheCameraByHammerOrShotSilencesTheZoneForGood) {
    // The shot first: the hammer, once in the hand, stays there.
    for (const bool byHammer : {false, true}) {
        SCOPED_TRACE(byHammer ? "hammer" : "shotgun");
        game::CamaraDeVigilancia& cam = camera();
        run(0.3);
        zone_->OnEnableCamera();
        EXPECT_EQ(cam.accion, Accion::SinAccion) << "nothing to break it with yet";
        cam.accion_general();
        EXPECT_FALSE(cam.rota);
        if (byHammer) {
            carry<game::Martillo>("Martillo");
            run(0.05);
            EXPECT_EQ(cam.accion, Accion::Romper);
            cam.accion_general();
        } else {
            cam.OnShoot(cam.transform());
        }
        EXPECT_TRUE(cam.rota);
        EXPECT_FALSE(intact_->activeSelf());
        EXPECT_TRUE(broken_->activeSelf());
        EXPECT_TRUE(sparks_->activeSelf());
        EXPECT_TRUE(audio_->isCuePlaying("break_camera"));
        run(0.1);
        EXPECT_EQ(cam.accion, Accion::SinAccion) << "broken once";
        // With the 0.1 s above this makes 0.9 s since the break, just past the sparks' 0.8 s.
        run(0.8);
        EXPECT_FALSE(sparks_->activeSelf()) << "the sparks last 0.8 s";
        // The count is cumulative over both passes of the loop, so the walks are compared with the
        // count so far and not with zero.
        const int before = noises("heard 100 m");
        walkTo({0, 0.9f, 10});
        walkTo({0, 0.9f, 0});
        zone_->OnEnableCamera(); // armed again by a second padlock changes nothing
        walkTo({0, 0.9f, 10});
        EXPECT_EQ(noises("heard 100 m"), before);
        walkTo({0, 0.9f, 0});
        // The next pass builds another camera in the same place; this one, zone included, is
        // switched off so that the two do not overlap.
        cam.gameObject().setActive(false);
    }
}

TEST_F(Hazards, TheDogBarksWhileThePlayerIsInItsYard) {
    engine::GameObject& dog = object("Perro", {8, 0.5f, 0});
    auto& bark = dog.addComponent<engine::AudioSource>();
    // Silent to begin with, so the first check shows that the zone switched the source on. The
    // zone gets no pointer to it and hangs under the dog instead.
    bark.setEnabled(false);
    zone("ZonaPerro", {8, 1, 0}, &dog.transform()).addComponent<game::ZonaPerro>();
    run(0.1);
    walkTo({8, 0.9f, 0});
    EXPECT_TRUE(bark.enabled());
    walkTo({0, 0.9f, 0});
    EXPECT_FALSE(bark.enabled());
}

// Builds a boarded hole: two planks held by two nails each, linked to one entrance. nails_ is
// grouped by plank, so nails_[0] holds both nails of the first, and a test can free one plank at a
// time.
class RoofEntrance : public Hazards {
protected:
    // The hole at (0, 3, 5) with two planks of two nails each, the player's zone under it.
    RoofEntrance() {
        engine::GameObject& g = object("EntradaTejado", {0, 3, 5});
        g.addComponent<engine::BoxCollider>().setSize({1, 0.2f, 1});
        window_ = &object("Ventana", {0, 3, 5});
        start_ = &object("Borde", {0, 3, 5}).transform();
        end_ = &object("Tejado", {0, 4.2f, 6}).transform();
        box("Tejas", {0, 3, 6}, {3, 0.2f, 1});
        {
            engine::LifecycleBatch batch;
            roof_ = &g.addComponent<game::RoofEntranceBehaviour>();
            roof_->window = window_;
            // Has to match the number of planks built below: with 3 here and two planks the
            // entrance would stay closed.
            roof_->neededRemovePlankCount = 2;
            roof_->startPoint = start_;
            roof_->endPoint = end_;
        }
        zone("BajoElHueco", {0, 1, 5}).addComponent<game::RoofWindowDetectionTrigger>().window =
            roof_;
        for (int p = 0; p < 2; ++p) {
            engine::GameObject& plank =
                object("Tabla" + std::to_string(p), {0, 2.9f, 4.8f + p * 0.4f});
            plank.addComponent<engine::BoxCollider>().setSize({1, 0.05f, 0.2f});
            plank.addComponent<engine::Rigidbody>().setIsKinematic(true);
            std::vector<engine::Ref<game::NailBehaviour>> refs;
            nails_.emplace_back();
            for (int n = 0; n < 2; ++n) {
                engine::GameObject& nail =
                    object("Clavo", {-0.4f + 0.8f * n, 2.85f, 4.8f + p * 0.4f});
                nail.addComponent<engine::Rigidbody>().setIsKinematic(true);
                auto& behaviour = nail.addComponent<game::NailBehaviour>();
                behaviour.wood_plank = &plank;
                behaviour.parent = &g;
                behaviour.lockType = game::NailBehaviour::LockType::ROOF;
                nails_.back().push_back(&behaviour);
                refs.emplace_back(&behaviour);
            }
            // A second loop, because the list is complete only once both nails exist. Each nail
            // gets the whole list of its plank, itself included.
            for (auto* nail : nails_.back())
                nail->nails = refs;
        }
        run(0.4);
    }
    bool offered() const {
        return roof_->accion == Accion::Agarrar &&
               roof_->getComponent<engine::Collider>()->enabled();
    }
    game::RoofEntranceBehaviour* roof_ = nullptr;
    engine::GameObject* window_ = nullptr;
    engine::Transform* start_ = nullptr;
    engine::Transform* end_ = nullptr;
    std::vector<std::vector<game::NailBehaviour*>> nails_;
};

TEST_F(RoofEntrance, OffersItsClimbOnlyOnceEveryPlankIsOffAndOnlyUnderTheHole) {
    EXPECT_FALSE(offered());
    walkTo({0, 0.9f, 5});
    EXPECT_TRUE(roof_->jugadorEnZona);
    EXPECT_FALSE(offered()) << "boarded";
    carry<game::Tenaza>("Tenaza");
    // Two nails off one plank count as one removal, not two: the count goes to 1 of the needed 2.
    for (auto* nail : nails_[0])
        nail->accion_general();
    EXPECT_EQ(roof_->removedPlankCount, 1);
    EXPECT_FALSE(offered()) << "one plank still boards it";
    EXPECT_FALSE(registry_->IsCompleted(PUZZLE_TYPE::MADERAS_CLAVOS));
    for (auto* nail : nails_[1])
        nail->accion_general();
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::MADERAS_CLAVOS));
    // The player has stood in the zone since before the first nail came out, so no new entry
    // happens here: the offer has to follow from his earlier entry and the last plank together.
    EXPECT_TRUE(offered()) << "the player pulled the last nail from under the hole";

    // The planks fall through the zone: only the player's own coming and going counts.
    run(1.0);
    EXPECT_TRUE(offered());
    walkTo({6, 0.9f, 0});
    EXPECT_FALSE(offered());
    walkTo({0, 0.9f, 5});
    EXPECT_TRUE(offered());
}

TEST_F(RoofEntrance, TheClimbPushesTheWindowAwayAndEndsOnTheRoof) {
    carry<game::Tenaza>("Tenaza");
    for (auto& plank : nails_)
        for (auto* nail : plank)
            nail->accion_general();
    walkTo({0, 0.9f, 5});
    roof_->accion_general();
    EXPECT_FALSE(window_->activeSelf());
    EXPECT_FALSE(offered()) << "no second climb from the middle of this one";
    // Called directly, so the missing offer alone does not stop it; the entrance itself has to
    // refuse, and usos stays at 1.
    roof_->accion_general();
    EXPECT_EQ(roof_->usos, 1);
    run(1.6);
    const glm::vec3 at = player_->transform().position();
    EXPECT_NEAR(glm::distance(at, end_->position()), 0.0f, 0.3f);
    EXPECT_TRUE(movement_->canControl);
}

TEST_F(Hazards, LooseTilesBurstAwayFromThePlayerOnce) {
    engine::GameObject& detector = zone("Tejas", {0, 1, 5});
    auto& hole = detector.addComponent<game::RoofHoleDetector>();
    std::vector<engine::Rigidbody*> tiles;
    for (int i = 0; i < 3; ++i) {
        // The tiles lie at x = -0.5, 0 and 0.5 and z = 5.8, all beyond the player's z = 5, so away
        // from him means towards larger z.
        engine::GameObject& tile = object("Teja" + std::to_string(i),
                                          {-0.5f + 0.5f * i, 1.2f, 5.8f}, &detector.transform());
        tile.addComponent<engine::BoxCollider>().setSize({0.4f, 0.05f, 0.3f});
        tiles.push_back(&tile.addComponent<engine::Rigidbody>());
        tiles.back()->setIsKinematic(true);
        hole.tejas.emplace_back(tiles.back());
    }
    run(0.2);
    walkTo({0, 0.9f, 5});
    // The detector goes inactive, so walking in again cannot repeat the burst. The tiles were its
    // children and have to be detached, or they would go inactive with it.
    EXPECT_FALSE(detector.activeSelf());
    EXPECT_TRUE(audio_->isCuePlaying("roof_crash"));
    run(0.3);
    for (engine::Rigidbody* tile : tiles) {
        EXPECT_FALSE(tile->isKinematic());
        EXPECT_EQ(tile->transform().parent(), nullptr) << "they stay where they fell";
        EXPECT_GT(tile->transform().position().z, 5.81f) << "pushed away from the player";
    }
}

TEST_F(Hazards, TheBranchJumpLandsAtItsEndAndOpensTheShedOnce) {
    engine::GameObject& tree = object("Arbol", {3, 1, 3});
    tree.addComponent<engine::BoxCollider>();
    auto& branch = tree.addComponent<game::JumpBranchBehaviour>();
    branch.startPoint = &object("Rama", {3, 4, 4}).transform();
    engine::Transform& landing = object("Caseta", {6, 0.9f, 6}).transform();
    branch.endPoint = &landing;
    player_->camara_animator = &look_->gameObject().addComponent<engine::Animator>();
    run(0.3);
    branch.accion_general();
    EXPECT_TRUE(registry_->IsCompleted(PUZZLE_TYPE::ACCESO_COBERTIZO));
    run(1.0);
    // One second into the jump. The 3.2 s afterwards make 4.2 s from the first press, enough for
    // one whole jump, while a jump started over here would have only those 3.2 s to land.
    branch.accion_general();
    EXPECT_EQ(branch.saltos, 1) << "a press during the jump is ignored";
    run(3.2);
    EXPECT_NEAR(glm::distance(player_->transform().position(), landing.position()), 0.0f, 0.3f);
    EXPECT_TRUE(movement_->canControl);
}

TEST_F(Hazards, ASecondPressDuringTheWindowClimbDoesNotStartItOver) {
    engine::GameObject& g = object("EntradaVentana", {5.8f, 1, 6.5f});
    g.addComponent<engine::BoxCollider>();
    auto& entrance = g.addComponent<game::WindowEntranceBehaviour>();
    engine::GameObject& pane = object("Cristal", {6, 1, 6.5f});
    entrance.window = &pane;
    player_->camara_animator = &look_->gameObject().addComponent<engine::Animator>();
    player_->windowStartTransform = &object("InicioVentana", {6.5f, 1.6f, 6.5f}).transform();
    run(0.3);
    entrance.accion_general();
    EXPECT_FALSE(pane.activeSelf());
    run(4.0);
    // Pressed 4.0 s into the climb; the 4.2 s that follow bring the total to 8.2 s. Control and
    // entranceCompleted are read after that, so a climb that was cut short would show.
    entrance.accion_general();
    EXPECT_EQ(entrance.usos, 1);
    run(4.2);
    EXPECT_TRUE(player_->entranceCompleted) << "the first climb ran its whole length";
    EXPECT_TRUE(movement_->canControl);
}

TEST_F(Hazards, TheSteamWarnsThePlayerButCatchesNoOne) {
    zone("ZonaMortal", {4, 1, 4}).addComponent<game::ZonaMortal>();
    run(0.2);
    walkTo({4, 0.9f, 4});
    walkTo({0, 0.9f, 0});
    // Back in about 0.1 s after the first entry, soon enough for the second warning to be held
    // back.
    walkTo({4, 0.9f, 4});
    EXPECT_FALSE(player_->muerto);
    int warnings = 0;
    for (const auto& line : log_.lines())
        warnings += line.text.find("walked into the steam") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "a second step in at once is not warned again";
}

TEST_F(Hazards, TheCameraClipsEventsPlayTheirCues) {
    auto& events = object("Animador").addComponent<game::CameraAnimationEvents>();
    const std::pair<const char*, const char*> table[] = {
        {"OnEnterHouse", "enterhouse"},      {"OnEnterHouse2", "enterwater1"},
        {"OnEnterHouse3", "enterwater2"},    {"OnEnterHouse4", "palpitacion"},
        {"OnJumpFromBranch", "branch_jump"}, {"OnLandFromBranch", ""}};
    for (const auto& [event, cue] : table) {
        SCOPED_TRACE(event);
        // Each row starts from silence and from a marker that is no cue name, so an event that
        // does nothing fails instead of passing on what the last row left.
        audio_->stopAll();
        events.ultimoSonido = "?";
        events.callMethod(event); // as a clip event calls it
        EXPECT_EQ(events.ultimoSonido, cue);
        if (*cue) {
            EXPECT_TRUE(audio_->isCuePlaying(cue));
        }
    }
}

TEST_F(Hazards, TheCinematicRelaysPlayANumberedSoundStopAnAnimatorAndPickAColour) {
    engine::GameObject& g = object("Cinematica");
    // The number becomes the end of the cue's name: 3 asks for StartCinematicSound3.
    g.addComponent<game::EventosAudio>().reproducir_audio(3);
    EXPECT_TRUE(audio_->isCuePlaying("StartCinematicSound3"));

    auto& relay = g.addComponent<game::EventosAnimacion>();
    auto& animator = g.addComponent<engine::Animator>();
    auto& renderer = g.addComponent<engine::MeshRenderer>();
    relay.animator = &animator;
    relay.material = &renderer;
    relay.colores = {engine::Color{1, 0, 0, 1}, engine::Color{0, 0, 1, 1}};
    // The index counts from zero, so 1 picks the second colour, blue; 2 equals the size of the
    // list and leaves the material as it was.
    relay.cambiar_color_material(1);
    EXPECT_EQ(renderer.material.color, (engine::Color{0, 0, 1, 1}));
    relay.cambiar_color_material(2);
    EXPECT_EQ(renderer.material.color, (engine::Color{0, 0, 1, 1})) << "no third colour";
    relay.desactivar_animator();
    EXPECT_FALSE(animator.enabled());
}

} // namespace
