// Layers named in scene files: a name of the project's table loads as its number, an unknown
// one fails the load with the file and the entry.
#include "engine/TestLayers.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/data/SceneFile.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

// Checks how a layer entry in scene JSON becomes a number on the loaded object, or an error text.
// The fixture installs the test layer table before each test and restores the defaults afterwards.
// Tests pass JSON to its load helper, which registers a loader, requests the scene and applies the
// request. They then compare the returned error and look at the active scene.
class SceneLayers : public ::testing::Test {
protected:
    SceneLayers() { test_layers::install(); }
    ~SceneLayers() override { Layers::resetToDefaults(); }

    // Loads `text` as a scene; the error when it fails.
    std::string load(const char* text) {
        std::string error;
        const Json doc = Json::parse(text);
        // The loader captures `doc` and `error` by reference, so the load must be applied before
        // this function returns.
        engine_.scenes().registerScene("Capas", 141, [&](Scene& scene) {
            return SceneFile::loadJson(doc, "capas.json", scene, &error);
        });
        engine_.scenes().loadScene("Capas");
        engine_.scenes().applyPendingLoad();
        return error;
    }

    Engine engine_{1};
    LogCapture log_{true};
};

TEST_F(SceneLayers, NamesAndNumbersBothGiveTheLayer) {
    // Adds a name on top of the installed table; the fixture's destructor undoes it for the next
    // test.
    Layers::setLayerName(20, "Granero");
    ASSERT_EQ(load(R"({"objects":[{"name":"Muro","layer":"Static"},
        {"name":"Piso","layer":3,"children":[{"name":"Heno","layer":"Granero"}]}]})"),
              "");
    EXPECT_EQ(engine_.scenes().find("/Muro")->layer(), 1);
    EXPECT_EQ(engine_.scenes().find("/Piso")->layer(), 3);
    EXPECT_EQ(engine_.scenes().find("/Piso/Heno")->layer(), 20);
    // Written back as numbers.
    const Json saved = SceneFile::save(engine_.scenes().activeScene());
    EXPECT_EQ(saved["objects"][0]["layer"], 1);
    EXPECT_EQ(saved["objects"][1]["children"][0]["layer"], 20);
}

TEST_F(SceneLayers, BadLayersFailWithTheFileAndEntry) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Indices in the expected paths count from 0. Names are case-sensitive, and an empty string
    // counts as an unknown name, not as a missing layer.
    const Case cases[] = {
        {R"({"objects":[{"name":"A"},{"name":"B","children":[{"name":"C","layer":"Establo"}]}]})",
         "capas.json: /objects/1/children/0/layer: unknown layer 'Establo'"},
        {R"({"objects":[{"name":"A","layer":"static"}]})",
         "capas.json: /objects/0/layer: unknown layer 'static'"},
        {R"({"objects":[{"name":"A","layer":""}]})",
         "capas.json: /objects/0/layer: unknown layer ''"},
        {R"({"objects":[{"name":"A","layer":true}]})",
         "capas.json: /objects/0/layer: expected a layer number 0..31 or a layer name"},
    };
    // Gives a known active scene, so a failed load can be seen to leave it in place.
    engine_.scenes().loadEmptyScene("Antes");
    engine_.scenes().applyPendingLoad();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(load(c.text), c.error);
        EXPECT_EQ(engine_.scenes().activeScene().name(), "Antes");
    }
}

} // namespace
