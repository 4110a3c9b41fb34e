// Type descriptions: fields in declaration order with their usage, properties through setters,
// run-time state kept out of files and copies, overloads called by name, scene-singleton slots
// and range warnings.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/SceneFile.h"
#include "engine/data/Schema.h"

#include <gtest/gtest.h>

namespace {

using engine::FieldUsage;
using engine::FieldValue;
using engine::Json;

// Test component with one member for each way of describing: plain field, state, property,
// read-only value, overloaded method, virtual method and singleton slot. The methods only append
// their own name to `calls`, which shows which overload or override really ran.
class Lamp : public engine::Behaviour {
    ENGINE_COMPONENT(Lamp, engine::Behaviour)
public:
    // One slot for the whole process, which outlives each test's engine. The singleton test
    // expects it to be empty at its start.
    static inline engine::Ref<Lamp> instance;

    float range = 5.0f;
    bool flickering = false;
    int brightnessSets = 0; // how often the setter ran
    std::vector<std::string> calls;

    float brightness() const { return brightness_; }
    // Counts every call, even one that sets the same value again, so a test can tell a write
    // through the setter from a direct write to the member.
    void setBrightness(float b) {
        brightness_ = b;
        ++brightnessSets;
    }
    bool isLit() const { return brightness_ > 0.0f; }
    void Flicker() { calls.push_back("Flicker()"); }
    void Flicker(int times) { calls.push_back("Flicker(int " + std::to_string(times) + ")"); }
    void Flicker(std::string pattern) { calls.push_back("Flicker(string " + pattern + ")"); }
    virtual void TurnOn() { calls.push_back("Lamp.TurnOn"); }

    static void describe(engine::Describe<Lamp>& d) {
        d.doc("a lamp");
        d.field(ENGINE_MEMBER(range)).unit("m").range(0, 50).doc("how far the light reaches");
        d.field(ENGINE_MEMBER(flickering)).state().doc("flickering now");
        // Reads go through brightness() and writes through setBrightness(). The nullopt leaves the
        // range open at the top, so only values below 0 are out of range.
        d.property(ENGINE_MEMBER(brightness), &Lamp::setBrightness).range(0, std::nullopt);
        d.readOnly(ENGINE_MEMBER(isLit));
        // The signature in the template argument picks the overload, as the bare name would be
        // ambiguous. The order of these three lines is also the order methodsNamed("Flicker")
        // returns, so index 1 is the int version.
        d.method<void()>(ENGINE_MEMBER(Flicker));
        d.method<void(int)>(ENGINE_MEMBER(Flicker));
        d.method<void(std::string)>(ENGINE_MEMBER(Flicker));
        d.method(ENGINE_MEMBER(TurnOn));
        d.singleton(&Lamp::instance);
    }

private:
    float brightness_ = 1.0f;
};

// Describes only what it adds or overrides. The fields of Lamp come in through the base named in
// ENGINE_COMPONENT and are listed ahead of `height`.
class StreetLamp : public Lamp {
    ENGINE_COMPONENT(StreetLamp, Lamp)
public:
    float height = 4.0f;
    void TurnOn() override { calls.push_back("StreetLamp.TurnOn"); }
    static void describe(engine::Describe<StreetLamp>& d) {
        d.field(ENGINE_MEMBER(height)).unit("m");
        d.method(ENGINE_MEMBER(TurnOn));
    }
};

class DescribeTest : public ::testing::Test {
protected:
    DescribeTest() {
        engine::registerCoreComponents(engine.components());
        engine.components().add<Lamp>();
        engine.components().add<StreetLamp>();
    }
    // The lamp has already woken when this returns: the singleton test finds it in the slot
    // straight after the call.
    Lamp& spawnLamp(const char* name) {
        engine::GameObject& g = engine.scenes().activeScene().createObject(name);
        return g.addComponent<Lamp>();
    }
    // Loads a one-object scene holding a Lamp with `fields`; the error when it fails.
    std::string loadLampWith(const Json& fields) {
        // Json::array is spelt out so that `objects` and `components` stay lists even with a
        // single entry, where bare braces would leave the choice to the library.
        Json doc = {
            {"objects", Json::array({{{"name", "L"},
                                      {"components",
                                       Json::array({{{"type", "Lamp"}, {"fields", fields}}})}}})}};
        std::string error;
        // The callback refers to the local `doc` and `error`, so it may only run while this
        // function does. Each call registers the scene anew with its own document.
        engine.scenes().registerScene("Lamps", 100, [&](engine::Scene& scene) {
            return engine::SceneFile::loadJson(doc, "lamps.json", scene, &error);
        });
        engine.scenes().loadScene("Lamps");
        // Carries out the requested load here, without running a frame, so that `error` is filled
        // in before it is returned. An empty string means the load succeeded.
        engine.scenes().applyPendingLoad();
        return error;
    }
    engine::Engine engine{1};
};

TEST_F(DescribeTest, ListsTheBaseFieldsFirstWithTheirUsageUnitsAndRanges) {
    const engine::TypeDescription& d = *StreetLamp::staticType().description;
    std::vector<std::string> names;
    for (const auto& f : d.fields)
        names.push_back(f.name);
    // `enabled` is inherited from above Lamp, then come Lamp's four in the order of its describe,
    // then StreetLamp's own. That puts `flickering` at index 2, which the schema checks below rely
    // on.
    EXPECT_EQ(names, (std::vector<std::string>{"enabled", "range", "flickering", "brightness",
                                               "isLit", "height"}));
    const engine::FieldInfo* range = d.field("range");
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(range->usage, FieldUsage::Saved);
    EXPECT_EQ(range->unit, "m");
    EXPECT_EQ(range->min, 0.0);
    EXPECT_EQ(range->max, 50.0);
    EXPECT_EQ(range->typeName, "float");
    EXPECT_EQ(d.field("flickering")->usage, FieldUsage::State);
    EXPECT_EQ(d.field("isLit")->usage, FieldUsage::ReadOnly);

    const Json schema = engine::describeType(StreetLamp::staticType());
    EXPECT_EQ(schema["base"], "Lamp");
    EXPECT_EQ(schema["fields"][2]["usage"], "state");
    EXPECT_EQ(schema["fields"][2]["doc"], "flickering now");
    EXPECT_TRUE(schema["singleton"] == false) << "the slot belongs to Lamp, not its subtype";
}

TEST_F(DescribeTest, APropertysSetterRunsOnlyWhenAToolChangesTheValue) {
    Lamp& lamp = spawnLamp("L");
    engine::FieldSnapshot snapshot;
    lamp.visitFields(snapshot); // reading goes through the getter only
    EXPECT_EQ(lamp.brightnessSets, 0);
    EXPECT_EQ(loadLampWith({{"brightness", 0.25}}), "");
    // Looked up again by name, because the load made a new lamp and `lamp` refers to the one from
    // before it.
    Lamp* loaded = engine.scenes().find("L")->getComponent<Lamp>();
    EXPECT_FLOAT_EQ(loaded->brightness(), 0.25f);
    // The default brightness comes from the member initializer and not the setter, so the single
    // value in the file accounts for exactly one call.
    EXPECT_EQ(loaded->brightnessSets, 1);
}

TEST_F(DescribeTest, RunTimeStateIsNeitherSavedNorCopiedNorAuthored) {
    Lamp& lamp = spawnLamp("L");
    lamp.range = 7.0f;
    lamp.flickering = true;
    // With false as the last argument only saved fields are written. With true, as below, run-time
    // state and read-only values are included as well.
    const Json saved = engine::fieldsToJson(lamp, {}, false);
    EXPECT_TRUE(saved.contains("range"));
    EXPECT_FALSE(saved.contains("flickering"));
    EXPECT_FALSE(saved.contains("isLit"));
    const Json shown = engine::fieldsToJson(lamp, {}, true);
    EXPECT_EQ(shown["flickering"], true);
    EXPECT_EQ(shown["isLit"], true);

    Lamp* copy = engine::instantiate(lamp.gameObject()).getComponent<Lamp>();
    ASSERT_NE(copy, nullptr);
    EXPECT_FLOAT_EQ(copy->range, 7.0f);
    // The source was set to true, so false here is the class default: the copy was built fresh and
    // only its saved fields were filled in.
    EXPECT_FALSE(copy->flickering);

    // The path counts from zero, so this is the first component of the first object. An authored
    // state field fails the load instead of being skipped.
    EXPECT_EQ(loadLampWith({{"flickering", true}}),
              "lamps.json: /objects/0/components/0/fields/flickering: the field is run-time "
              "state, not authored data");
}

TEST_F(DescribeTest, OverloadsAreCalledByNameAndPickedByTheirArguments) {
    Lamp& lamp = spawnLamp("L");
    // A float matches neither the int nor the string overload. The call with 1.5 must return false
    // without rounding to 1, and the three entries in `calls` show that it ran nothing.
    const std::vector<FieldValue> none, three{{3}}, text{{std::string("sos")}}, wrong{{1.5f}};
    EXPECT_TRUE(lamp.callMethod("Flicker", none));
    EXPECT_TRUE(lamp.callMethod("Flicker", three));
    EXPECT_TRUE(lamp.callMethod("Flicker", text));
    EXPECT_FALSE(lamp.callMethod("Flicker", wrong));
    EXPECT_EQ(lamp.calls,
              (std::vector<std::string>{"Flicker()", "Flicker(int 3)", "Flicker(string sos)"}));
    EXPECT_EQ(engine::methodSignature(*Lamp::staticType().description->methodsNamed("Flicker")[1]),
              "Flicker(int) -> void");
}

TEST_F(DescribeTest, ASubtypeOverridesAMethodOfTheSameSignatureInPlace) {
    const engine::TypeDescription& d = *StreetLamp::staticType().description;
    // Both classes describe TurnOn with the same signature, so the subtype's entry replaces the
    // inherited one. Two entries would leave a call by name with two equal matches.
    EXPECT_EQ(d.methodsNamed("TurnOn").size(), 1u);
    StreetLamp& lamp = engine.scenes().activeScene().createObject("S").addComponent<StreetLamp>();
    EXPECT_TRUE(lamp.callMethod("TurnOn"));
    EXPECT_TRUE(lamp.callMethod("Flicker")); // inherited
    EXPECT_EQ(lamp.calls, (std::vector<std::string>{"StreetLamp.TurnOn", "Flicker()"}));
}

TEST_F(DescribeTest, TheSingletonSlotIsSetOnAwakeAndClearedOnDestroy) {
    EXPECT_FALSE(Lamp::instance);
    Lamp& first = spawnLamp("First");
    EXPECT_EQ(Lamp::instance.get(), &first);
    Lamp& second = spawnLamp("Second");
    EXPECT_EQ(Lamp::instance.get(), &second) << "the latest to wake holds the slot";
    // Destruction is deferred, so a frame has to run before its effect can be checked. At this
    // point the slot holds `second`, so clearing it must depend on who holds it and not just on a
    // lamp going away.
    engine::destroy(&first.gameObject());
    engine.runFrame(0.0);
    EXPECT_EQ(Lamp::instance.get(), &second) << "another lamp's destruction leaves it";
    engine::destroy(&second.gameObject());
    engine.runFrame(0.0);
    EXPECT_FALSE(Lamp::instance);
}

TEST_F(DescribeTest, ValuesOutsideTheirRangesAreReported) {
    Lamp& lamp = spawnLamp("L");
    // Nothing clamps the values: 80 and -1 are stored as given, and the ranges only serve to
    // report them. The warnings follow the order of the fields in describe.
    lamp.range = 80.0f;
    lamp.setBrightness(-1.0f);
    EXPECT_EQ(lamp.description().rangeWarnings(static_cast<engine::Component*>(&lamp)),
              (std::vector<std::string>{"range is 80, above 50", "brightness is -1, below 0"}));
}

} // namespace
