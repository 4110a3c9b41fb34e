// The small triggers of the characters: the floor that gives way, the music box's errand, the
// pig's detectors (with a stand-in pig), the scientist's area, the pig's clip events and the
// menu's butcher.
#include "ButcherRig.h"

#include "characters/DoorPigDetector.h"
#include "characters/FoodPuzleDetector.h"
#include "characters/HoleTrigger.h"
#include "characters/OverPigDetector.h"
#include "characters/PigEvents.h"
#include "characters/PigHitDetector.h"
#include "characters/PlayerNearScientistTrigger.h"
#include "characters/PutMusicBoxTrigger.h"
#include "characters/ScientistEvents.h"
#include "characters/TakeMusicBoxTrigger.h"
#include "characters/VorhaskMenu.h"
#include "engine/physics/Rigidbody.h"
#include "world/CajaDeMusica.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using game_test::BS;
using game_test::ButcherTest;
using game_test::Dif;
using game_test::GameTest;

// A pig that only writes down what it is told.
class StandInPig : public engine::Behaviour, public game::PigEvents {
    ENGINE_COMPONENT(StandInPig, engine::Behaviour)
public:
    // Entries stay in call order, so comparing the whole vector checks which calls came, how many
    // and in what sequence.
    std::vector<std::string> told;
    // Set by BreakDoor and never reset here, so once started the pig counts as running for the
    // rest of the test. IsBreakingDoor hands this flag to whoever asks.
    bool breakingDoor = false;
    void OnHitDetected(engine::Collider& other) override {
        told.push_back("hit " + other.gameObject().name());
    }
    void OnOverPig() override { told.push_back("over"); }
    void OnLeavePig() override { told.push_back("leave"); }
    // Each call is recorded, even when the pig already runs, so a repeated start would show up as
    // a second entry.
    void BreakDoor() override {
        told.push_back("break door");
        breakingDoor = true;
    }
    bool IsBreakingDoor() const override { return breakingDoor; }
    engine::Transform& PigTransform() override { return transform(); }
    static void describe(engine::Describe<StandInPig>&) {}
};

// Records the name of whatever enters or leaves, with no filter of its own: what reaches the list
// is decided by the trigger.
class StandInScientist : public engine::Behaviour, public game::ScientistEvents {
    ENGINE_COMPONENT(StandInScientist, engine::Behaviour)
public:
    std::vector<std::string> told;
    void OnPlayerNearEnter(engine::Collider& other) override {
        told.push_back("enter " + other.gameObject().name());
    }
    void OnPlayerNearExit(engine::Collider& other) override {
        told.push_back("exit " + other.gameObject().name());
    }
    static void describe(engine::Describe<StandInScientist>&) {}
};

// Gives the object a box volume of the given full size, in metres, that reports overlaps instead
// of blocking.
engine::BoxCollider& trigger(engine::GameObject& g, const glm::vec3& size) {
    auto& c = g.addComponent<engine::BoxCollider>();
    c.setSize(size);
    c.setIsTrigger(true);
    return c;
}

class Sensors : public GameTest {
protected:
    Sensors() { buildRig(0); }
    // A small body with a tag, kinematic: moved by hand like a bone or a character.
    engine::GameObject& mover(const std::string& name, const std::string& tag,
                              const glm::vec3& at) {
        engine::GameObject& g = object(name, at);
        g.setTag(tag);
        g.addComponent<engine::BoxCollider>().setSize({0.3f, 0.3f, 0.3f});
        // Kinematic, so gravity does not pull it out of place between the moves and it stays where
        // the test puts it.
        g.addComponent<engine::Rigidbody>().setIsKinematic(true);
        return g;
    }
    // Jumps straight to the point, hands the new pose to the physics, then runs 0.1 s so that the
    // enter or exit has been reported before the caller checks anything.
    void moveTo(engine::GameObject& g, const glm::vec3& p) {
        g.transform().setPosition(p);
        engine::Physics::syncTransforms();
        run(0.1);
    }

    // Covers the whole test, so the floor test can count its messages over all the tags together.
    engine::LogCapture log_{true};
};

// The trigger and its boards as the test needs them after the fall, when the boards are no longer
// children of the zone. The pointers own nothing.
struct Hole {
    game::HoleTrigger* trigger = nullptr;
    std::vector<engine::Rigidbody*> pieces;
};

// Two boards of an upstairs floor under a trigger, the boards children of the trigger.
Hole makeHole(engine::GameObject& zone, std::vector<engine::GameObject*> boards) {
    Hole h;
    h.trigger = &zone.addComponent<game::HoleTrigger>();
    for (engine::GameObject* b : boards) {
        // The boards were placed in world coordinates and must keep them: an unbroken one is later
        // expected still at y 3.0, although its new parent stands at 3.5.
        b->transform().setParent(&zone.transform(), true);
        auto& rb = b->addComponent<engine::Rigidbody>();
        // Held in the air until the trigger lets go; a free body would drop before anyone stepped
        // in.
        rb.setIsKinematic(true);
        h.trigger->cachos.push_back(&rb);
        h.pieces.push_back(&rb);
    }
    return h;
}

TEST_F(Sensors, TheFloorGivesWayOnceForThePlayerTheButcherAndHisBonesOnly) {
    struct Case {
        const char* tag;
        bool falls;
    };
    const Case cases[] = {{"Jugador", true},
                          {"Psicopata", true},
                          {"Hueso", true},
                          {"Pig", false},
                          {"Untagged", false}};
    // Raised by 10 before use, so the holes stand at x 30, 40, 50, 60 and 70. The movers of one
    // case stay in their own hole and cannot reach the next.
    float x = 20.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        x += 10.0f;
        engine::GameObject& zone = object(std::string("Agujero") + c.tag, {x, 3.5f, 0});
        // Covers 1 m to each side of x and y from 3.0 to 4.0. The two boards, 1 m wide and centred
        // at x - 0.5 and x + 0.5, fill the same width.
        trigger(zone, {2, 1, 2});
        engine::GameObject& a =
            box(std::string("TablaA") + c.tag, {x - 0.5f, 3.0f, 0}, {1, 0.1f, 2});
        engine::GameObject& b =
            box(std::string("TablaB") + c.tag, {x + 0.5f, 3.0f, 0}, {1, 0.1f, 2});
        const Hole hole = makeHole(zone, {&a, &b});
        // Two of them at once: the floor gives way a single time.
        engine::GameObject& one = mover(std::string("Uno") + c.tag, c.tag, {x, 10, 0});
        // Both wait well above the volume, at y 10 and 12, so that their later move is a real
        // entry.
        engine::GameObject& two = mover(std::string("Dos") + c.tag, c.tag, {x, 12, 0});
        run(0.1);
        one.transform().setPosition({x - 0.3f, 3.5f, 0});
        two.transform().setPosition({x + 0.3f, 3.5f, 0});
        // One sync after both moves, so the two bodies are inside before the next physics step and
        // the second entry meets a floor that is already giving way.
        engine::Physics::syncTransforms();
        run(0.1);
        EXPECT_EQ(hole.trigger->fallen, c.falls);
        EXPECT_EQ(zone.activeSelf(), !c.falls) << "the spent trigger switches itself off";
        for (engine::Rigidbody* piece : hole.pieces) {
            EXPECT_EQ(piece->isKinematic(), !c.falls);
            EXPECT_EQ(piece->transform().parent() == nullptr, c.falls) << "a piece comes loose";
            if (c.falls) {
                // Falling from rest for 0.1 s at ordinary gravity gives about 1 m/s and 5 cm.
                // Below 2.8 m and faster than 4 m/s therefore needs a downward start when the
                // piece is released, not just gravity.
                EXPECT_LT(piece->transform().position().y, 2.8f) << "dropped and falling";
                EXPECT_LT(piece->velocity().y, -4.0f);
            } else {
                EXPECT_NEAR(piece->transform().position().y, 3.0f, 1e-4f);
            }
        }
    }
    // Three tags break the floor with two bodies each: six entries, but three messages.
    EXPECT_EQ(log_.count("gives way"), 3) << "once for each tag that breaks it";
}

TEST_F(Sensors, ThePigsDetectorsTellThePigAndNothingHappensWithoutOne) {
    engine::GameObject& pigObject = mover("Cerdo", "Pig", {0, 20, 0});
    auto& pig = pigObject.addComponent<StandInPig>();
    // The snout and the back ride on the pig.
    engine::GameObject& snout = object("Hocico", {0, 20, 0.8f}, &pigObject.transform());
    trigger(snout, {0.4f, 0.4f, 0.4f});
    snout.addComponent<game::PigHitDetector>();
    engine::GameObject& back = object("Lomo", {0, 20.6f, 0}, &pigObject.transform());
    // Spans y 20.4 to 20.8, while the snout ends at 20.2. The 0.3 m cube at either height touches
    // one of the volumes and not the other.
    trigger(back, {1, 0.4f, 1.4f});
    back.addComponent<game::OverPigDetector>();
    engine::GameObject& thing = mover("Cubo", "Untagged", {5, 20, 5});
    run(0.1);

    moveTo(thing, {0, 20, 0.8f});
    moveTo(thing, {5, 20, 5});
    // The player on its back, and off again; anything else on its back is not a rider.
    moveTo(thing, {0, 20.6f, 0});
    moveTo(thing, {5, 20, 5});
    // A single entry for four moves: leaving the snout is not reported, and the cube on the back
    // is ignored.
    EXPECT_EQ(pig.told, (std::vector<std::string>{"hit Cubo"}));
    pig.told.clear();
    movement_->transform().setPosition({0, 20.6f, 0});
    engine::Physics::syncTransforms();
    run(0.1);
    movement_->transform().setPosition({0, 0.9f, 0});
    engine::Physics::syncTransforms();
    run(0.1);
    EXPECT_EQ(pig.told, (std::vector<std::string>{"over", "leave"}));

    // The food in its cage, and the cell door: walking through the food starts the run, and
    // only the running pig bursts the door.
    engine::GameObject& food = object("Comida", {10, 0.5f, 0});
    trigger(food, {1, 1, 1});
    food.addComponent<game::FoodPuzleDetector>();
    engine::GameObject& door = object("PuertaCelda", {14, 0.5f, 0});
    trigger(door, {1, 1, 1});
    auto& cell = door.addComponent<game::DoorPigDetector>();
    // Stands inside the door's volume and is held kinematic until the door bursts.
    engine::GameObject& splinter = mover("Astilla", "Untagged", {14, 0.5f, 0.2f});
    splinter.transform().setParent(&door.transform(), true);
    cell.astillas = {splinter.getComponent<engine::Rigidbody>()};
    cell.foodPuzleDetector = &food;
    engine::GameObject& hole = object("Salida", {14, 0.5f, 0});
    // Starts switched off, so finding it active at the end proves that the breaking door turned it
    // on.
    hole.setActive(false);
    cell.action = &hole;
    run(0.1);
    // (Its snout, riding along, tells it of the door and the splinters too.)
    auto starts = [&] { return std::count(pig.told.begin(), pig.told.end(), "break door"); };
    // The pig's body reaches z -0.45 and the door's volume begins at -0.5, so they overlap by 5
    // cm. The snout, 0.8 m ahead, lies at z 0.2 among the splinters.
    moveTo(pigObject, {14, 0.5f, -0.6f});
    EXPECT_FALSE(cell.broken) << "a pig walking by leaves the door";
    // Also takes the pig out of the door's volume, so that coming back counts as a new entry.
    moveTo(pigObject, {10, 0.5f, 0});
    EXPECT_EQ(starts(), 1);
    moveTo(pigObject, {10, 0.5f, 5});
    moveTo(pigObject, {10, 0.5f, 0});
    EXPECT_EQ(starts(), 1) << "already running: no second start";
    // The same spot that left the door whole before; what differs now is that the pig is running.
    moveTo(pigObject, {14, 0.5f, -0.6f});
    EXPECT_TRUE(cell.broken);
    EXPECT_FALSE(splinter.getComponent<engine::Rigidbody>()->isKinematic());
    // The door object is switched off as it breaks, so the splinter has to be loose from it to
    // fall on its own.
    EXPECT_EQ(splinter.transform().parent(), nullptr);
    EXPECT_TRUE(hole.activeSelf());
    EXPECT_FALSE(food.activeSelf());
    EXPECT_FALSE(door.activeSelf());

    // A snout with no pig: nothing to tell, nothing breaks.
    engine::GameObject& lone = object("HocicoSuelto", {30, 1, 0});
    trigger(lone, {1, 1, 1});
    // No parent above it, so there is no pig to find.
    lone.addComponent<game::PigHitDetector>();
    run(0.1);
    // Drops the entries from the door scene, so that anything found below would come from the lone
    // snout.
    pig.told.clear();
    moveTo(thing, {30, 1, 0});
    EXPECT_TRUE(pig.told.empty());
}

TEST_F(Sensors, TheScientistsAreaPassesEveryoneToHimAndIsSilentWithoutHim) {
    engine::GameObject& him = object("Cientifico", {0, 30, 0});
    auto& scientist = him.addComponent<StandInScientist>();
    engine::GameObject& area = object("Cerca", {0, 0.9f, 20});
    trigger(area, {3, 2, 3});
    area.addComponent<game::PlayerNearScientistTrigger>().scientist = &him;
    engine::GameObject& alone = object("CercaSola", {0, 0.9f, -20});
    trigger(alone, {3, 2, 3});
    // Its scientist is left unset on purpose: the player ends up in this volume, and nothing may
    // be told or fail.
    alone.addComponent<game::PlayerNearScientistTrigger>();
    engine::GameObject& crate = mover("Caja", "Untagged", {9, 1, 9});
    run(0.1);
    moveTo(crate, {0, 0.9f, 20});
    movement_->transform().setPosition({0, 0.9f, 20.5f});
    engine::Physics::syncTransforms();
    run(0.1);
    moveTo(crate, {9, 1, 9});
    // One jump out of his area and into the lone one: the exit is expected last in his list, and
    // the entry here leaves no trace.
    movement_->transform().setPosition({0, 0.9f, -20});
    engine::Physics::syncTransforms();
    run(0.2);
    EXPECT_EQ(scientist.told, (std::vector<std::string>{"enter Caja", "enter Jugador", "exit Caja",
                                                        "exit Jugador"}));
}

// The butcher's errand with the music box: taken only while it plays, put down in the garage.
class MusicBoxErrand : public ButcherTest {};

TEST_F(MusicBoxErrand, HeTakesTheBoxOnlyWhileItPlaysAndPutsItDownInTheGarage) {
    build(Dif::Normal, {0, 0, 20});
    engine::GameObject& boxObject = object("CajaDeMusica", {10, 0.5f, 10});
    auto& box = boxObject.addComponent<game::CajaDeMusica>();
    engine::GameObject& take = object("CogerCaja", {10, 1, 10});
    trigger(take, {2, 2, 2});
    auto& taker = take.addComponent<game::TakeMusicBoxTrigger>();
    // The level's check: the take trigger must stand by the box.
    EXPECT_TRUE(taker.validate().empty());
    // The box is now 4 m along z and 0.5 m below the trigger's centre, about 4.03 m in all, which
    // the message rounds to 4.0. At its first place it was 0.5 m away and passed.
    boxObject.transform().setPosition({10, 0.5f, 14});
    ASSERT_EQ(taker.validate().size(), 1u);
    EXPECT_NE(taker.validate()[0].find("4.0 m away"), std::string::npos) << taker.validate()[0];
    boxObject.transform().setPosition({10, 0.5f, 10});
    engine::GameObject& garage = object("Garaje", {-10, 1, 10});
    trigger(garage, {2, 2, 2});
    auto& put = garage.addComponent<game::PutMusicBoxTrigger>();
    engine::GameObject& place = object("SitioCaja", {-10.5f, 0.9f, 10.5f});
    put.garagePosition = &place.transform();
    wake();
    run(0.1);

    // Puts him in the volume for 0.1 s and then back at his starting point, outside both triggers,
    // so that each call is a fresh entry.
    auto walkIn = [&](const glm::vec3& p) {
        butcher_->teleport(p);
        engine::Physics::syncTransforms();
        run(0.1);
        butcher_->teleport({0, 0, 20});
        engine::Physics::syncTransforms();
        run(0.1);
    };
    // Carrying nothing, the garage is just a room.
    walkIn({-10, 0, 10});
    // Still active: a visit with empty hands must not use up the trigger, or the later delivery
    // would fail.
    EXPECT_TRUE(garage.activeSelf());
    // A silent box stays where it is.
    walkIn({10, 0, 10});
    EXPECT_TRUE(boxObject.activeSelf());
    EXPECT_FALSE(butcher_->musicBoxInHand->activeSelf());
    EXPECT_TRUE(take.activeSelf());

    // The one change since the visit that took nothing.
    box.activada = true;
    walkIn({10, 0, 10});
    EXPECT_FALSE(boxObject.activeSelf()) << "the box goes with him";
    EXPECT_FALSE(box.activada);
    EXPECT_TRUE(butcher_->musicBoxInHand->activeSelf());
    EXPECT_FALSE(take.activeSelf()) << "the take trigger acts once";

    // The same visit as the first one, now with the box in his hand.
    walkIn({-10, 0, 10});
    EXPECT_TRUE(boxObject.activeSelf());
    // The box lands on the marker, not where he stands, which is half a metre off in x and z.
    EXPECT_NEAR(glm::distance(boxObject.transform().position(), place.transform().position()), 0,
                1e-3f);
    EXPECT_FALSE(butcher_->musicBoxInHand->activeSelf());
    EXPECT_TRUE(puzzles_->IsCompleted(game::PUZZLE_TYPE::ACCESO_GARAJE));
    EXPECT_FALSE(garage.activeSelf());
}

TEST_F(ButcherTest, TheMenusButcherStandsIdle) {
    engine::GameObject* g = engine::Prefabs::instantiate("characters/CarniceroMenu");
    ASSERT_TRUE(g);
    // Time for the animator to start and enter its first state before the name is read.
    run(0.2);
    const auto* menu = g->getComponent<game::VorhaskMenu>();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->anim);
    EXPECT_EQ(menu->anim->currentStateInfo().name, "idle1");
}

} // namespace
