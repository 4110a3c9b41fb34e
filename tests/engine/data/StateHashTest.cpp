// The state hash of the loaded scenes: every part of an object's state moves it, run-time
// fields included, and nothing else does (not handles, not the time).
#include "DataFixtures.h"

#include "engine/core/GameObject.h"
#include "engine/data/StateHash.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using fixtures::Gadget;
using fixtures::Probe;

// Registers a builder for a small "Farm" scene, so load() can rebuild the same starting state as
// often as a test needs and hash() can compare it before and after one step. One test expects
// equal hashes across a reload, the other a different hash after each single change. The helpers
// look objects up by path on every call, so nothing is held across a load.
class StateHashTest : public ::testing::Test {
protected:
    StateHashTest() {
        fixtures::registerTypes(engine);
        engine.scenes().registerScene("Farm", 3, [](engine::Scene& scene) {
            engine::GameObject& house = scene.createObject("House");
            house.transform().setPosition({1, 0, 2});
            house.addComponent<Probe>();
            engine::GameObject& door = scene.createObject("Door", &house.transform());
            Gadget& g = door.addComponent<Gadget>();
            // Stored exactly as a float; the smallest step up from here is 2^-24, about
            // 0.00000006, so a hash that rounded its floats would miss it.
            g.ratio = 0.5f;
            g.other = &house;
            g.slots = {{"a", 1, nullptr}};
            // A second root after House, which gives the sibling order something to change.
            scene.createObject("Yard");
            return true;
        });
        load();
    }
    void load() {
        engine.scenes().loadScene("Farm");
        engine.scenes().applyPendingLoad();
    }
    std::uint64_t hash() { return engine::hashLoadedScenes(engine.scenes()); }
    engine::GameObject& object(const char* path) { return *engine.scenes().find(path); }
    Gadget& gadget() { return *object("/House/Door").getComponent<Gadget>(); }

    engine::Engine engine{1};
    engine::LogCapture quiet{true};
};

TEST_F(StateHashTest, TheSameStateHashesTheSameWhateverTheHandles) {
    const std::uint64_t first = hash();
    EXPECT_EQ(hash(), first);
    // Objects made in between move the new scene's objects to other slots.
    engine::Scene scratch("scratch", -1);
    // The scratch scene lives to the end of the test, so its five objects still hold their slots
    // while the scene is built again.
    for (int i = 0; i < 5; ++i)
        scratch.createObject("Pad");
    load();
    EXPECT_EQ(hash(), first);
    // The hex form is padded to 16 digits: four from the value, twelve leading zeros.
    EXPECT_EQ(engine::hashToHex(0x12ab), "00000000000012ab");
}

TEST_F(StateHashTest, EveryPartOfTheStateMovesTheHash) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // These lambdas run only after the loop has reloaded the scene, so each looks up its object
    // then.
    const Case cases[] = {
        {"a float by one step of its bits",
         [&] { gadget().ratio = std::nextafter(gadget().ratio, 1.0f); }},
        {"a name", [&] { object("/Yard").setName("Garden"); }},
        {"the active flag", [&] { object("/Yard").setActive(false); }},
        {"the tag", [&] { object("/Yard").setTag("wood"); }},
        {"the layer", [&] { object("/Yard").setLayer(4); }},
        {"a position",
         [&] {
             object("/House").transform().setPosition({1, 0, 2.001f});
         }},
        {"a rotation",
         [&] {
             object("/House/Door").transform().setLocalEulerAngles({0, 90, 0});
         }},
        {"a reference", [&] { gadget().other = &object("/Yard"); }},
        {"an element of a list of records", [&] { gadget().slots[0].count = 2; }},
        {"a read-only run-time field", [&] { engine.runFrame(0.1); }}, // Probe.seconds
        {"the order of siblings", [&] { object("/Yard").transform().setSiblingIndex(0); }},
        {"a new object", [&] { engine.scenes().activeScene().createObject("Stray"); }},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh scene. Without this, the rename to "Garden" would leave
        // the following cases with no /Yard to find.
        load();
        engine.runFrame(0.0); // wakes and starts: only the change differs from `before`
        const std::uint64_t before = hash();
        c.change();
        EXPECT_NE(hash(), before) << c.what;
    }
}

} // namespace
