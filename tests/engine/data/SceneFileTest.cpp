// Scene files: loading every field kind, writing back, the errors of broken files, prefab
// instances with overrides, and the scene list.
#include "DataFixtures.h"

#include "engine/data/SceneFile.h"

#include <gtest/gtest.h>

namespace {

using engine::Json;
using fixtures::Gadget;

// Numbers within 1e-4, everything else equal; reports the first difference's path.
std::string differences(const Json& a, const Json& b, const std::string& path = "") {
    // Comes before the comparison of types, because JSON keeps integers and floats as different
    // types: 1 in one text and 1.0 in the other must count as equal.
    if (a.is_number() && b.is_number())
        return std::fabs(a.get<double>() - b.get<double>()) <= 1e-4 ? "" : path;
    // Equal sizes are also what lets the loops below walk both values together without running
    // past the end of b.
    if (a.type() != b.type() || a.size() != b.size()) return path.empty() ? "/" : path;
    if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto d = differences(a[i], b[i], path + "/" + std::to_string(i)); !d.empty())
                return d;
        return "";
    }
    if (a.is_object()) {
        auto ib = b.begin();
        // Both objects are walked in step, so a key missing from one side shows up as two
        // different keys at the same position. The path returned then names the key of a.
        for (auto ia = a.begin(); ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) return path + "/" + ia.key();
            // The path grows by one step per level, so a wrong count in the second slot of the
            // first object's first component is reported as
            // /objects/0/components/0/fields/slots/1/count.
            if (auto d = differences(*ia, *ib, path + "/" + ia.key()); !d.empty()) return d;
        }
        return "";
    }
    return a == b ? "" : path;
}

class SceneFileTest : public ::testing::Test {
protected:
    // Scene files name component types by text, so the fixture types must be registered before a
    // file that uses them is loaded.
    SceneFileTest() { fixtures::registerTypes(engine); }

    // Loads `text` as the scene "Fixture" through the scene manager; the error when it fails.
    std::string load(const std::string& text) {
        std::string error;
        const Json doc = Json::parse(text);
        // The loader holds doc and error by reference, so it may run only while this call lasts.
        // Calling load again registers the name again with the new document.
        engine.scenes().registerScene("Fixture", 7, [&](engine::Scene& scene) {
            return engine::SceneFile::loadJson(doc, "fixture.json", scene, &error);
        });
        engine.scenes().loadScene("Fixture");
        // loadScene leaves the load pending. The loader runs here, so error is not filled in
        // before this call.
        engine.scenes().applyPendingLoad();
        return error;
    }
    template <typename T = Gadget>
    T& component(const char* path) {
        engine::GameObject* g = engine.scenes().find(path);
        EXPECT_NE(g, nullptr) << path;
        T* c = g ? g->getComponent<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    engine::Engine engine{1};
    engine::LogCapture log{true};
};

// Spells out values that could have been left to their defaults, such as layer 0 or "Untagged",
// because a save writes them and the comparison counts members. Empty lists are the exception:
// Yard has no components or children here, and a save must leave them out too.
const char* const everyKind = R"({"objects":[
  {"name":"House","tag":"Building","layer":3,"active":true,
   "transform":{"position":[1.0,2.0,3.0],"rotation":[10.0,45.0,5.0],"scale":[1.0,1.0,2.0]},
   "components":[{"type":"Gadget","fields":{"enabled":false,"flag":true,"number":7,"ratio":0.25,
     "text":"hello","mood":"Angry","size":[1.0,2.0],"offset":[0.5,0.0,-1.0],
     "weights":[1.0,2.0,3.0,4.0],"tint":[1.0,0.5,0.0,0.75],"other":"/Yard",
     "peer":"/House#Gadget","numbers":[3,1,2],
     "slots":[{"label":"a","count":1,"where":"/House/Kitchen"},{"label":"b","count":2,"where":null}],
     "main":{"label":"m","count":0,"where":"/Yard"}}}],
   "children":[{"name":"Kitchen","tag":"Untagged","layer":0,"active":false,
     "transform":{"position":[0.0,0.0,1.0],"rotation":[0.0,0.0,0.0],"scale":[1.0,1.0,1.0]},
     "components":[{"type":"Probe","fields":{"enabled":true}}]}]},
  {"name":"Yard","tag":"Untagged","layer":0,"active":true,
   "transform":{"position":[0.0,0.0,0.0],"rotation":[0.0,0.0,0.0],"scale":[1.0,1.0,1.0]}}
]})";

TEST_F(SceneFileTest, RoundTripGivesBackTheFile) {
    ASSERT_EQ(load(everyKind), "");
    // Compared as JSON values with a small tolerance rather than as text, so layout and the
    // rounding of numbers such as the rotation angles do not matter.
    EXPECT_EQ(
        differences(engine::SceneFile::save(engine.scenes().activeScene()), Json::parse(everyKind)),
        "");
}

TEST_F(SceneFileTest, LoadedFieldsAndReferencesReachTheComponents) {
    ASSERT_EQ(load(everyKind), "");
    Gadget& g = component("/House");
    EXPECT_FALSE(g.enabled());
    EXPECT_EQ(g.mood, fixtures::Mood::Angry);
    EXPECT_EQ(g.tint.a, 0.75f);
    EXPECT_EQ(g.other.get(), engine.scenes().find("/Yard")); // a reference further down
    // A component may refer to itself: "/House#Gadget" means the Gadget on /House, while a path
    // without # names an object.
    EXPECT_EQ(g.peer.get(), &g);
    ASSERT_EQ(g.slots.size(), 2u);
    // The file names an object, but the field holds that object's transform.
    EXPECT_EQ(g.slots[0].where.get(), &engine.scenes().find("/House/Kitchen")->transform());
    EXPECT_EQ(g.slots[1].where.get(), nullptr);
    EXPECT_EQ(g.main.where.get(), &engine.scenes().find("/Yard")->transform());
    // More than a dozen fields were set, yet the count is one: the change is reported once for the
    // whole component, not once per field.
    EXPECT_EQ(g.changes, 1);
    EXPECT_EQ(g.awakeChanges, 1); // fields are in place before awake
    EXPECT_FALSE(engine.scenes().find("/House/Kitchen")->activeInHierarchy());
    EXPECT_EQ(engine.scenes().find("/House")->layer(), 3);
    // The rotation is compared with a tolerance, as the angle need not come back as exactly 45.
    EXPECT_NEAR(engine.scenes().find("/House")->transform().localEulerAngles().y, 45.0f, 1e-3f);
}

TEST_F(SceneFileTest, BrokenFilesNameTheFirstBadEntryAndKeepNothing) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Each case has one fault, and the error must lead to it from the root of the document. For
    // the slots case that is the second slot of the Gadget on child B, so the path runs through
    // children/0 and ends in slots/1/count. For references, three failures are told apart: no such
    // object, an object without the component, and a component of a type the field cannot hold.
    const Case cases[] = {
        {R"({"objects":[{"name":"A","components":[{"type":"Gizmo"}]}]})",
         "/objects/0/components/0/type: unknown component 'Gizmo'"},
        {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":{"bogus":1}}]}]})",
         "/objects/0/components/0/fields/bogus: no field of that name"},
        {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":{"number":7.5}}]}]})",
         "/objects/0/components/0/fields/number: expected a 32-bit integer, got a number (7.5)"},
        {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":{"mood":"Furious"}}]}]})",
         "/objects/0/components/0/fields/mood: 'Furious' is not a value of Mood (one of: Calm, "
         "Angry, Asleep)"},
        {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":{"other":"/Nowhere"}}]}]})",
         "/objects/0/components/0/fields/other: reference '/Nowhere' names no object in the file"},
        {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":{"other":"A"}}]}]})",
         "/objects/0/components/0/fields/other: reference 'A' names no id in the file (an id or an "
         "absolute path \"/Root/Child\")"},
        {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":{"peer":"/A#Probe"}}]}]})",
         "/objects/0/components/0/fields/peer: reference '/A#Probe': the object has no Probe"},
        {R"({"objects":[{"name":"A","components":[{"type":"Probe"},{"type":"Gadget","fields":{"peer":"/A#Probe"}}]}]})",
         "/objects/0/components/1/fields/peer: reference '/A#Probe' is a Probe, which this field "
         "cannot hold"},
        {R"({"objects":[{"name":"A","children":[{"name":"B","components":[{"type":"Gadget",
            "fields":{"slots":[{"count":1},{"count":"x"}]}}]}]}]})",
         "/objects/0/children/0/components/0/fields/slots/1/count: expected a 32-bit integer, got "
         "a string (\"x\")"},
        {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":{"twice":4}}]}]})",
         "/objects/0/components/0/fields/twice: the field is read-only"},
        {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":{"visits":4}}]}]})",
         "/objects/0/components/0/fields/visits: the field is run-time state, not authored data"},
        {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":{"size":[1,2,3]}}]}]})",
         "/objects/0/components/0/fields/size: expected an array of 2 numbers, got an array "
         "([1,2,3])"},
        {R"({"objects":[{"name":"A","transform":{"scale":[1,1]}}]})",
         "/objects/0/transform/scale: expected an array of 3 numbers, got an array ([1,1])"},
        {R"({"objects":[{"name":"A","colour":"red"}]})", "/objects/0/colour: unknown member"},
        {R"({"objects":[{"name":"A"},{"tag":"x"}]})",
         "/objects/1/name: every object needs a name (a string)"},
        {R"({"objects":[{"name":"A","components":[{"type":"Transform"}]}]})",
         "/objects/0/components/0/type: the Transform is set by the object's transform member"},
        {R"({"objects":[{"name":"A","layer":40}]})",
         "/objects/0/layer: expected a layer number 0..31"},
        {R"({"scene":[]})", "/scene: unknown member"},
        // The shape of the document: each part of the wrong type.
        {R"([{"name":"A"}])", "/: a scene file is an object {\"objects\": [...]}"},
        {R"({"objects":{"name":"A"}})", "/objects: expected an array of objects"},
        {R"({"objects":[{"name":"A","children":[7]}]})",
         "/objects/0/children/0: expected an object"},
        {R"({"objects":[{"name":"A","components":{"type":"Probe"}}]})",
         "/objects/0/components: expected an array"},
        {R"({"objects":[{"name":"A","components":["Probe"]}]})",
         "/objects/0/components/0: expected {\"type\": ..., \"fields\": {...}}"},
        {R"({"objects":[{"name":"A","components":[{"type":"Gadget","fields":[1]}]}]})",
         "/objects/0/components/0/fields: expected an object"},
        {R"({"objects":[{"name":"A","children":{"name":"B"}}]})",
         "/objects/0/children: expected an array"},
    };
    // Gives the failed loads a scene to fall back on, whose name is checked after each case.
    engine.scenes().loadEmptyScene("Before");
    engine.scenes().applyPendingLoad();
    // Counted once "Before" is in place, so its own objects are part of the number and any surplus
    // later comes from a failed load.
    const auto liveBefore = engine::Object::liveCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A probe ahead of the bad entry must not wake: the failed scene is thrown away whole.
        Json doc = Json::parse(c.text);
        // Documents without an array of objects, such as {"scene":[]} or a bare list, have no
        // place for a probe. The order of the tests matters: doc["objects"] on a list would throw,
        // and on an object without that member it would add one.
        const bool probed = doc.is_object() && doc.contains("objects") && doc["objects"].is_array();
        if (probed)
            doc["objects"].insert(doc["objects"].begin(),
                                  Json::parse(R"({"name":"P","components":[{"type":"Probe"}]})"));
        // load passes "fixture.json" as the name of the document, so every error begins with it.
        const std::string expected = std::string("fixture.json: ") + c.error;
        // The probe shifts the first object's index by one.
        std::string shifted = expected;
        // Goes from high to low so that an index is raised only once. Going up, /objects/0/ would
        // become /objects/1/, be found again in the next round and end up as /objects/10/. The
        // slash after the number keeps other digits from matching.
        for (int i = 9; i >= 0; --i) {
            const std::string from = "/objects/" + std::to_string(i) + "/";
            if (const auto at = shifted.find(from); at != std::string::npos)
                shifted.replace(at, from.size(), "/objects/" + std::to_string(i + 1) + "/");
        }
        // The counter is static and would otherwise carry over from the case before.
        fixtures::Probe::awakes = 0;
        EXPECT_EQ(load(doc.dump()), probed ? shifted : expected);
        EXPECT_EQ(engine.scenes().activeScene().name(), "Before");
        // The probe stands ahead of the bad entry and is valid by itself, so waking objects while
        // the file is still being read would raise this count.
        EXPECT_EQ(fixtures::Probe::awakes, 0);
        // The objects made before the error was met must be destroyed too, the probe included.
        EXPECT_EQ(engine::Object::liveCount(), liveBefore);
    }
}

TEST_F(SceneFileTest, UnreadableFilesGiveTheFileAndThePosition) {
    fixtures::ScratchFolder dir;
    // Given to SceneFile directly, without the scene manager, because only the returned value and
    // the error text matter here.
    engine::Scene scene("S", -1);
    std::string error;
    EXPECT_FALSE(engine::SceneFile::load(
        dir.write("bad.json", "{\"objects\": [\n  {\"name\": }\n]}"), scene, &error));
    EXPECT_NE(error.find("bad.json: not valid JSON"), std::string::npos) << error;
    // The value missing after "name": is on the second line of the text.
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_FALSE(engine::SceneFile::load(dir.path() / "missing.json", scene, &error));
    EXPECT_NE(error.find("missing.json: cannot be opened"), std::string::npos) << error;
}

// Adds a folder with two prefabs to the scene fixture. The prefab directory is a static setting,
// so it is set for each test and cleared afterwards.
class PrefabTest : public SceneFileTest {
protected:
    PrefabTest() {
        // The references inside the prefab are written from its own root, /Lamp. They must lead
        // into the instance they belong to, even when that instance has another name or parent in
        // the scene.
        dir.write("Lamp.json", R"({"object":{"name":"Lamp",
          "components":[{"type":"Gadget","fields":{"number":1,"other":"/Lamp/Bulb","peer":"/Lamp#Gadget"}}],
          "children":[{"name":"Bulb","components":[{"type":"Gadget","fields":{"number":2,"other":"/Lamp"}}]}]}})");
        // Contains itself. That is an error only when Loop is used: the tests with Lamp work with
        // this file in the same folder.
        dir.write("Loop.json", R"({"object":{"name":"Loop","children":[{"prefab":"Loop"}]}})");
        engine::Prefabs::setDirectory(dir.path());
    }
    // Clears the directory before the base class and the folder go, so no later test looks for
    // prefabs in a folder that was removed.
    ~PrefabTest() override { engine::Prefabs::setDirectory({}); }
    fixtures::ScratchFolder dir;
};

TEST_F(PrefabTest, InstancesInASceneTakeOverridesAndKeepTheirOwnReferences) {
    // The part of an override key before # is the path of an object below the prefab's root, and
    // the part after it is the component type. "#Gadget" is therefore the Gadget on the root
    // itself and "Bulb#Gadget" the one on its child.
    ASSERT_EQ(load(R"({"objects":[
        {"prefab":"Lamp","name":"LampA","transform":{"position":[1,0,0]},
         "overrides":{"#Gadget":{"text":"a"},"Bulb#Gadget":{"number":5,"other":"/Target"}}},
        {"prefab":"Lamp","name":"LampB"},
        {"name":"Target","components":[{"type":"Gadget","fields":{"other":"/LampB/Bulb"}}]}]})"),
              "");
    Gadget& a = component("/LampA");
    EXPECT_EQ(a.text, "a");
    // The override for this component sets only the text, so the number keeps the value from the
    // prefab.
    EXPECT_EQ(a.number, 1);
    EXPECT_EQ(a.other.get(), engine.scenes().find("/LampA/Bulb")); // not LampB's bulb
    EXPECT_EQ(a.peer.get(), &a);
    EXPECT_EQ(engine.scenes().find("/LampA")->transform().position().x, 1.0f);
    Gadget& bulbA = component("/LampA/Bulb");
    EXPECT_EQ(bulbA.number, 5);
    // An overridden reference is looked up in the scene, not in the prefab, and may name an object
    // listed later in the file.
    EXPECT_EQ(bulbA.other.get(), engine.scenes().find("/Target"));
    Gadget& bulbB = component("/LampB/Bulb");
    // LampB still has the prefab's 2 after LampA's bulb was given 5: an override changes one
    // instance and not the prefab.
    EXPECT_EQ(bulbB.number, 2);
    EXPECT_EQ(bulbB.other.get(), engine.scenes().find("/LampB"));
    // Objects of the scene can refer to the inside of an instance, using the name the instance has
    // in the scene.
    EXPECT_EQ(component("/Target").other.get(), engine.scenes().find("/LampB/Bulb"));
}

TEST_F(PrefabTest, BadInstancesInASceneNameTheirEntry) {
    EXPECT_EQ(load(R"({"objects":[{"prefab":"Lamp","overrides":{"Wick#Gadget":{}}}]})"),
              "fixture.json: /objects/0/overrides/Wick#Gadget: the prefab has no object 'Wick'");
    // A misspelt field is an error and not ignored, and the path goes through the override key to
    // the field.
    EXPECT_EQ(load(R"({"objects":[{"prefab":"Lamp","overrides":{"#Gadget":{"nmber":1}}}]})"),
              "fixture.json: /objects/0/overrides/#Gadget/nmber: no field of that name");
    // The loop must be noticed and reported, since expanding Loop inside Loop would never end.
    EXPECT_EQ(load(R"({"objects":[{"prefab":"Loop"}]})").find("prefab 'Loop' contains itself") !=
                  std::string::npos,
              true);
    const std::string missing = load(R"({"objects":[{"prefab":"Candle"}]})");
    // Only the start is compared; the reason the prefab could not be read follows it.
    EXPECT_NE(missing.find("fixture.json: /objects/0/prefab: prefab 'Candle': "), std::string::npos)
        << missing;
}

TEST_F(PrefabTest, RunTimeInstancesWakeCompleteWithOverrides) {
    engine.scenes().loadEmptyScene();
    engine.scenes().applyPendingLoad();
    // Created before the lamp, because the override's "/Target" is resolved against the scene as
    // it stands when the prefab is instantiated.
    engine::GameObject& target = engine.scenes().activeScene().createObject("Target");
    engine::GameObject* lamp = engine::Prefabs::instantiate(
        "Lamp", nullptr, Json::parse(R"({"Bulb#Gadget":{"other":"/Target"}})"));
    ASSERT_NE(lamp, nullptr);
    Gadget* g = lamp->getComponent<Gadget>();
    // Awake must see the component after its fields were set, the same rule as for components
    // loaded from a scene file.
    EXPECT_EQ(g->awakeChanges, 1);
    EXPECT_EQ(g->other.get(), &lamp->transform().find("Bulb")->gameObject());
    // The prefab points the bulb at /Lamp; the override replaces that with an object outside the
    // prefab.
    EXPECT_EQ(lamp->transform().find("Bulb")->gameObject().getComponent<Gadget>()->other.get(),
              &target);
    engine::GameObject* second = engine::Prefabs::instantiate("Lamp", &target.transform());
    ASSERT_NE(second, nullptr);
    // Without a name of its own the instance is called after the prefab's root object, and its
    // path runs through the parent it was given.
    EXPECT_EQ(second->path(), "/Target/Lamp");
    // Another Lamp already stands at the root of the scene, so looking up "/Lamp/Bulb" there would
    // find the wrong bulb.
    EXPECT_EQ(second->getComponent<Gadget>()->other.get(),
              &second->transform().find("Bulb")->gameObject());
}

TEST_F(PrefabTest, RunTimeFailuresCreateNothing) {
    engine.scenes().loadEmptyScene();
    engine.scenes().applyPendingLoad();
    const auto liveBefore = engine::Object::liveCount();
    // The bad value is in the child's override, so the failure must also undo whatever was built
    // for the root by then.
    EXPECT_EQ(engine::Prefabs::instantiate("Lamp", nullptr,
                                           Json::parse(R"({"Bulb#Gadget":{"number":"x"}})")),
              nullptr);
    EXPECT_TRUE(log.contains("/Bulb#Gadget/number: expected a 32-bit integer"));
    EXPECT_EQ(engine::Prefabs::instantiate("Candle"), nullptr);
    EXPECT_EQ(engine::Prefabs::instantiate("Loop"), nullptr);
    EXPECT_EQ(engine::Object::liveCount(), liveBefore);
    // The scene itself must stay empty as well: no half-built root may be left in it.
    EXPECT_EQ(engine.scenes().activeScene().roots().size(), 0u);
}

TEST_F(SceneFileTest, TheSceneListRegistersByNameAndIndex) {
    fixtures::ScratchFolder dir;
    dir.write("menu.json", R"({"objects":[{"name":"Menu"}]})");
    dir.write("game.json", R"({"objects":[{"name":"Game"}]})");
    // The files are named relative to the folder of the list, where both scenes were written.
    const auto list = dir.write("scenes.json", R"({"scenes":[
        {"name":"EscenaMenu","index":2,"file":"menu.json"},
        {"name":"EscenaJuego","index":3,"file":"game.json"}]})");
    ASSERT_TRUE(engine::SceneFile::registerSceneList(list, engine.scenes()));
    EXPECT_EQ(engine.scenes().buildIndexOf("EscenaJuego"), 3);
    // The number is the index given in the list and not the position: the menu is the first entry
    // but has index 2.
    ASSERT_TRUE(engine.scenes().loadScene(2));
    engine.scenes().applyPendingLoad();
    EXPECT_NE(engine.scenes().activeScene().find("/Menu"), nullptr);

    const auto clash = dir.write("clash.json", R"({"scenes":[
        {"name":"A","index":0,"file":"menu.json"},{"name":"B","index":0,"file":"game.json"}]})");
    EXPECT_FALSE(engine::SceneFile::registerSceneList(clash, engine.scenes()));
    // The first entry is valid by itself, but the clash in the second refuses the list as a whole,
    // so A must not be registered either.
    EXPECT_FALSE(engine.scenes().hasScene("A"));
    EXPECT_TRUE(log.contains("/scenes/1: the name or the index is already used"));
}

} // namespace
