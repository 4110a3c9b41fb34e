// The content check: every scene of the list and every prefab is loaded without running, and
// what is wrong is reported with its file and place (JSON path, or object id and component).
#include "engine/data/DataFixtures.h"

#include "engine/app/ContentCheck.h"
#include "engine/data/FieldJson.h"

#include <gtest/gtest.h>

namespace {

// A component whose authored data can be wrong in a way only it knows.
class Gauge : public engine::Behaviour {
    ENGINE_COMPONENT(Gauge, engine::Behaviour)
public:
    // The defaults are good values: limit 1 passes validate() and level 0.5 lies inside its range.
    // The Lamp prefab sets no fields, so it adds no problem of its own.
    float limit = 1.0f;
    float level = 0.5f;
    // The range given to level is what turns 1.5 into "level is 1.5, above 1". validate() does not
    // look at level at all, so the two checks cover different fields.
    static void describe(engine::Describe<Gauge>& d) {
        d.field(ENGINE_MEMBER(limit)).doc("the highest reading");
        d.field(ENGINE_MEMBER(level)).range(0, 1).doc("the reading, a share of the scale");
    }
    // An empty list means the data is good. Zero still passes, and a limit of -2 gives the one
    // message, which the check reports after the file, the object and the component name.
    std::vector<std::string> validate() const override {
        if (limit >= 0.0f) return {};
        return {"limit is below 0"};
    }
};

class ContentCheckTest : public ::testing::Test {
protected:
    // Builds content that is good as a whole, so a test only adds the files it wants to see
    // reported. Gauge has to be registered here, since the lamp names it by type.
    ContentCheckTest() {
        fixtures::registerTypes(engine);
        engine.components().add<Gauge>();
        dir.write("prefabs/props/Lamp.json",
                  R"({"object":{"name":"Lamp","id":"lamp","components":[{"type":"Gauge"}]}})");
        // The switch refers to "lamp_a", the id the scene gives its lamp instance, and not to
        // "lamp", the id inside the prefab.
        dir.write("scenes/good.json", R"({"objects":[
            {"prefab":"props/Lamp","id":"lamp_a"},
            {"name":"Switch","id":"switch","components":[{"type":"Gadget","fields":{"other":"lamp_a"}}]}]})");
        list({"good.json"});
    }
    // Writes the scene list anew, so a later call replaces the list of the constructor. Names and
    // indices follow the position: the second file becomes "S1" with index 1.
    void list(const std::vector<std::string>& files) {
        engine::Json scenes = engine::Json::array();
        for (std::size_t i = 0; i < files.size(); ++i)
            scenes.push_back({{"name", "S" + std::to_string(i)}, {"index", i}, {"file", files[i]}});
        dir.write("scenes/scenes.json", engine::Json{{"scenes", scenes}}.dump());
    }
    std::vector<std::string> run() {
        std::vector<std::string> out;
        for (const engine::ContentProblem& p :
             engine::ContentCheck::run(dir.path() / "scenes/scenes.json", dir.path() / "prefabs"))
            out.push_back(p.text());
        return out;
    }
    std::string file(const char* relative) const { return (dir.path() / relative).string(); }

    engine::Engine engine{1};
    engine::LogCapture log{true};
    fixtures::ScratchFolder dir;
};

TEST_F(ContentCheckTest, GoodContentHasNoProblems) {
    EXPECT_EQ(run(), std::vector<std::string>{});
}

TEST_F(ContentCheckTest, EveryBrokenFileIsReportedWithItsPlace) {
    // The dangling reference: no object of this scene has the id "lamp_b".
    dir.write("scenes/dangling.json", R"({"objects":[
        {"name":"Switch","id":"switch","components":[{"type":"Gadget","fields":{"other":"lamp_b"}}]}]})");
    // Three problems in one file: two values overridden in the same component and an object
    // without an id. All three are expected, so the check must go on after the first.
    dir.write("scenes/unchecked.json", R"({"objects":[
        {"prefab":"props/Lamp","id":"lamp_a","overrides":{"#Gauge":{"limit":-2,"level":1.5}}},
        {"name":"Nameless"}]})");
    // No scene uses this prefab. It is found through the prefabs folder, and its fault sits in a
    // child, which makes the path longer.
    dir.write("prefabs/props/Broken.json", R"({"object":{"name":"Broken","id":"broken",
        "children":[{"name":"Part","id":"part","components":[{"type":"Gadget","fields":{"nmber":1}}]}]}})");
    // missing.json is listed but never written. good.json stays in the list and must add no line.
    list({"good.json", "dangling.json", "unchecked.json", "missing.json"});
    const std::vector<std::string> expected = {
        file("scenes/dangling.json") +
            ": /objects/0/components/0/fields/other: reference 'lamp_b' names no id in the file "
            "(an id or an absolute path \"/Root/Child\")",
        file("scenes/unchecked.json") + ": @lamp_a: Gauge: level is 1.5, above 1",
        file("scenes/unchecked.json") + ": @lamp_a: Gauge: limit is below 0",
        file("scenes/unchecked.json") + ": /Nameless: the object has no stable id (\"id\")",
        file("scenes/missing.json") + ": cannot be opened",
        file("prefabs/props/Broken.json") +
            ": /object/children/0/components/0/fields/nmber: no field of that name",
    };
    // Whole lists are compared, so the order counts too: scenes in list order, then prefabs.
    EXPECT_EQ(run(), expected);
}

} // namespace
