// Stable ids: files give them, prefab instances join them with their objects' ids, references
// name them across files, saving keeps them, and copies made at run time get fresh ones.
#include "DataFixtures.h"

#include "engine/data/SceneFile.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;
using fixtures::Gadget;

// A door prefab (its gadget points at its own leaf) placed twice by a room prefab, and the room
// placed by the scene: the two doors share every name, only their ids tell them apart.
class StableIdTest : public ::testing::Test {
protected:
    StableIdTest() {
        fixtures::registerTypes(engine);
        dir.write("Door.json", R"({"object":{"name":"Door","id":"door",
          "components":[{"type":"Gadget","fields":{"other":"leaf","peer":"door#Gadget"}}],
          "children":[{"name":"Leaf","id":"leaf",
                       "components":[{"type":"Gadget","fields":{"number":2}}]}]}})");
        dir.write("rooms/Room.json", R"({"object":{"name":"Room","id":"room","children":[
          {"prefab":"Door","id":"front"},
          {"prefab":"Door","id":"back","overrides":{"leaf#Gadget":{"number":7}}},
          {"name":"Bell","id":"bell","components":[{"type":"Gadget","fields":{"other":"back/leaf"}}]}]}})");
        engine::Prefabs::setDirectory(dir.path());
    }
    ~StableIdTest() override { engine::Prefabs::setDirectory({}); }

    std::string load(const Json& doc) {
        std::string error;
        engine.scenes().registerScene("Fixture", 7, [&](engine::Scene& scene) {
            return engine::SceneFile::loadJson(doc, "fixture.json", scene, &error);
        });
        engine.scenes().loadScene("Fixture");
        engine.scenes().applyPendingLoad();
        return error;
    }
    engine::GameObject* byId(std::string_view id) { return engine.scenes().findById(id); }
    Gadget& gadget(std::string_view id) {
        engine::GameObject* g = byId(id);
        EXPECT_NE(g, nullptr) << id;
        return *g->getComponent<Gadget>();
    }

    const Json level = Json::parse(R"({"objects":[
        {"prefab":"rooms/Room","id":"casa"},
        {"name":"Wiring","id":"wiring",
         "components":[{"type":"Gadget","fields":{"other":"casa/back/leaf","peer":"casa/front#Gadget"}}]}]})");
    engine::Engine engine{1};
    engine::LogCapture log{true};
    fixtures::ScratchFolder dir;
};

TEST_F(StableIdTest, InstancesJoinTheirIdsAndReferencesNameThemAcrossFiles) {
    ASSERT_EQ(load(level), "");
    EXPECT_EQ(byId("casa")->path(), "/Room");
    ASSERT_NE(byId("casa/front"), nullptr);
    ASSERT_NE(byId("casa/back/leaf"), nullptr);
    EXPECT_NE(byId("casa/front/leaf"), byId("casa/back/leaf"));
    EXPECT_EQ(byId("casa/back")->prefab(), "Door");
    // Each instance's references point into that instance.
    EXPECT_EQ(gadget("casa/front").other.get(), byId("casa/front/leaf"));
    EXPECT_EQ(gadget("casa/back").other.get(), byId("casa/back/leaf"));
    EXPECT_EQ(gadget("casa/back").peer.get(), &gadget("casa/back"));
    // Overrides by prefab-local id, references from the room file and from the level.
    EXPECT_EQ(gadget("casa/back/leaf").number, 7);
    EXPECT_EQ(gadget("casa/front/leaf").number, 2);
    EXPECT_EQ(gadget("casa/bell").other.get(), byId("casa/back/leaf"));
    EXPECT_EQ(gadget("wiring").other.get(), byId("casa/back/leaf"));
    EXPECT_EQ(gadget("wiring").peer.get(), &gadget("casa/front"));
}

TEST_F(StableIdTest, SavingWritesIdsAndReferencesThatLoadBack) {
    ASSERT_EQ(load(level), "");
    const Json saved = engine::SceneFile::save(engine.scenes().activeScene());
    const Json& wiring = saved["objects"][1];
    EXPECT_EQ(wiring["id"], "wiring");
    EXPECT_EQ(wiring["components"][0]["fields"]["other"], "casa/back/leaf");
    EXPECT_EQ(wiring["components"][0]["fields"]["peer"], "casa/front#Gadget");
    ASSERT_EQ(load(saved), "");
    EXPECT_EQ(gadget("wiring").other.get(), byId("casa/back/leaf"));
    EXPECT_EQ(gadget("casa/front").other.get(), byId("casa/front/leaf"));
}

TEST_F(StableIdTest, BadIdsAreLocatedErrors) {
    struct Case {
        const char* scene;
        const char* error;
    };
    const Case cases[] = {
        {R"({"objects":[{"name":"A","id":"a b"}]})",
         "fixture.json: /objects/0/id: expected an id (letters, digits, '_', '.', '-'; parts "
         "joined by '/')"},
        {R"({"objects":[{"name":"A","id":"a"},{"name":"B","id":"a"}]})",
         "fixture.json: /objects/1/id: id 'a' is used twice in the file"},
        // Without ids of their own both doors would be "door".
        {R"({"objects":[{"prefab":"Door"},{"prefab":"Door"}]})",
         "fixture.json: /objects/1: id 'door' is already used by /Door; give the instance an "
         "\"id\" of its own"},
        {R"({"objects":[{"prefab":"rooms/Room","id":"casa"},{"name":"W","id":"w",
            "components":[{"type":"Gadget","fields":{"other":"casa/side/leaf"}}]}]})",
         "fixture.json: /objects/1/components/0/fields/other: reference 'casa/side/leaf' names no "
         "id in the file (an id or an absolute path \"/Root/Child\")"},
        {R"({"objects":[{"prefab":"Door","id":"d","overrides":{"knob#Gadget":{}}}]})",
         "fixture.json: /objects/0/overrides/knob#Gadget: the prefab has no object 'knob'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(load(Json::parse(c.scene)), c.error) << c.scene;
}

TEST_F(StableIdTest, CopiesMadeAtRunTimeGetFreshIds) {
    ASSERT_EQ(load(level), "");
    engine::GameObject* first = engine::Prefabs::instantiate("Door");
    engine::GameObject* second = engine::Prefabs::instantiate("Door");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->id(), "door~1");
    EXPECT_EQ(second->id(), "door~2");
    EXPECT_EQ(byId("door~2/leaf"), &second->transform().find("Leaf")->gameObject());
    EXPECT_EQ(second->getComponent<Gadget>()->other.get(), byId("door~2/leaf"));
    // A copy of an object of the scene follows the same numbering.
    engine::GameObject& copy = engine::instantiate(*first);
    EXPECT_EQ(copy.id(), "door~3");
    EXPECT_EQ(byId("door~3/leaf"), &copy.transform().find("Leaf")->gameObject());
    EXPECT_EQ(engine::instantiate(*byId("casa/back")).id(), "casa/back~1");
    // An id already held is refused; a destroyed object gives its id up.
    EXPECT_FALSE(copy.setId("door~1"));
    EXPECT_EQ(copy.id(), "door~3");
    engine::destroy(first);
    engine.runFrame(0.0);
    EXPECT_EQ(byId("door~1"), nullptr);
    EXPECT_EQ(byId("door~1/leaf"), nullptr);
    EXPECT_TRUE(copy.setId("door~1"));
    EXPECT_EQ(byId("door~1"), &copy);
    EXPECT_EQ(byId("door~3"), nullptr);
}

} // namespace
