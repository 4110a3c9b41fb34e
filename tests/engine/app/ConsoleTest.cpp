// The console protocol: references, comparisons, waiting, errors and the script runner.
#include "engine/app/ConsoleFixture.h"
#include "engine/data/SceneFile.h"
#include "engine/data/StateHash.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using engine::Json;

// Sends text lines to a console and checks both the JSON answer and the effect on the engine
// behind it. The scene starts with "Box", which carries a Gadget, and this class adds "Other" with
// a Gadget and a Probe, so references have a second object to point at. Tests use ok or fails for
// a line whose outcome is fixed, and execute where the raw reply matters. State builds up within a
// test, so the order of its lines counts, while the next test starts from a new engine, console
// and settings store.
class ConsoleTest : public consoletest::ConsoleFixture {
protected:
    // Runs after the base constructor has emptied the scene and spawned Box, so Other comes
    // second, the order in which the find command is expected to list them.
    ConsoleTest() { ok("spawn Other Gadget Probe"); }
};

TEST_F(ConsoleTest, AnswersAreOneJsonLine) {
    // Compares the raw line instead of the parsed value, because scripts and tools read this exact
    // text, including the order of its keys.
    EXPECT_EQ(console.execute("get Box#Gadget.number")->line(), R"({"ok":true,"value":0})");
    EXPECT_EQ(console.execute("frobnicate")->line(),
              R"x({"ok":false,"error":"unknown command 'frobnicate' (help lists the commands)"})x");
    // A line with only a comment or nothing at all gives no reply, which is different from a reply
    // whose value is null.
    EXPECT_FALSE(console.execute("   # a comment").has_value());
    EXPECT_FALSE(console.execute("").has_value());
    EXPECT_EQ(ok("get Box#Gadget.text # the '#' after a space starts a comment"), "");
    EXPECT_EQ(ok(R"(set Box#Gadget.text "a # b")"), nullptr); // not inside a string
    EXPECT_EQ(box().text, "a # b");
}

// A settings folder that cannot be written (here a file stands where the folder should be): a
// change is kept for the run but never answered as stored, and the reason is handed to the
// game once so it can say it.
TEST_F(ConsoleTest, ASettingThatCannotBeSavedIsAnErrorNotASuccess) {
    const std::filesystem::path blocker =
        std::filesystem::temp_directory_path() / "vorhask_prefs_blocker";
    std::filesystem::remove_all(blocker);
    // The temporary stream is closed at the end of this statement, so the file is on disk before
    // the store is given a path that runs through it.
    std::ofstream(blocker) << "not a folder";
    engine::Prefs unwritable(blocker / "prefs.json");
    // Takes the place of the fixture's store, so the prefs commands below act on the one that
    // cannot save.
    engine::Prefs::install(&unwritable);
    const std::string error = fails("prefs set quality 2");
    EXPECT_NE(error.find("prefs set: kept for this run only, not saved"), std::string::npos)
        << error;
    // The error above concerned the disk only: the new value is still in memory and reads back as
    // 2.
    EXPECT_EQ(ok("prefs get quality"), 2);
    EXPECT_NE(fails("prefs delete quality").find("not saved"), std::string::npos);
    // Both the set and the delete failed to save, yet one reason is handed out and the second
    // request comes back empty.
    const std::optional<std::string> reason = unwritable.takeUnreportedFailure();
    ASSERT_TRUE(reason.has_value());
    EXPECT_FALSE(reason->empty());
    EXPECT_FALSE(unwritable.takeUnreportedFailure().has_value()) << "said once";
    // Puts the fixture's store back before the local one is destroyed at the end of the test, so
    // the installed pointer does not outlive its object.
    engine::Prefs::install(&prefs);
    std::filesystem::remove_all(blocker);
}

TEST_F(ConsoleTest, FieldsAreReadAndWrittenThroughReferences) {
    ok(R"(set /Box#Gadget.mood "Asleep")");
    EXPECT_EQ(ok("get Box#Gadget.mood"), "Asleep"); // enums by name
    // An enum also accepts its number, but reading it back gives the name: 5 goes in and "Angry"
    // comes out.
    ok("set Box#Gadget.mood 5");
    EXPECT_EQ(ok("get Box#Gadget.mood"), "Angry");
    // Replaces the whole list in one set; the indexed reads and the indexed write below then reach
    // single elements of it.
    ok(R"(set Box#Gadget.slots [{"label":"a"},{"label":"b","where":"/Other"}])");
    EXPECT_EQ(ok("get Box#Gadget.slots[1].label"), "b");
    EXPECT_EQ(ok("get Box#Gadget.slots[1].where"), "/Other");
    ok("set Box#Gadget.slots[0].count 3");
    EXPECT_EQ(box().slots[0].count, 3);
    // A field that refers to a component needs the component type after the object's path, while
    // the slot's "where" above names an object by path alone.
    ok(R"(set Box#Gadget.peer "/Other#Gadget")");
    EXPECT_EQ(ok("get Box#Gadget.peer"), "/Other#Gadget");
    ok("set Box#Gadget.offset [1, 2.5, -3]");
    EXPECT_EQ(ok("get Box#Gadget.offset"), Json::parse("[1.0, 2.5, -3.0]"));
    ok("set Box#Gadget.enabled false");
    EXPECT_FALSE(box().enabled());
    ok("set Box#Gadget.visits 4"); // run-time state is the console's to set
    EXPECT_EQ(box().visits, 4);
    // Eight sets reached Box: mood twice, the slots list, one slot's count, peer, offset, enabled
    // and visits. The gets in between add nothing to the count.
    EXPECT_EQ(box().changes, 8);                       // onFieldsChanged after every set
    EXPECT_EQ(ok("get Box#Behaviour.enabled"), false); // a base type finds the component
    // Without a field name, get answers with the component's fields as one object, computed ones
    // such as twice included.
    EXPECT_EQ(ok("get Box#Gadget")["twice"], 0);
}

TEST_F(ConsoleTest, BadReferencesAndValuesSayWhatIsWrong) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Messages are compared whole, so a change of wording must be made here too. The first rows
    // fail one stage later each time: finding the object, then the component type, the component
    // on that object, the field and the list index. An unquoted /Nowhere is refused as invalid
    // JSON, while the quoted one parses and fails only when the reference is looked up.
    const Case cases[] = {
        {"get Nobody#Gadget.number", "no object named 'Nobody'"},
        {"get @nobody#Gadget.number", "no object has the id 'nobody'"},
        {"get /Box/Nobody#Gadget.number", "no object at '/Box/Nobody'"},
        {"get Box#Gizmo.number", "no component type 'Gizmo'"},
        {"get Box#Probe.seconds", "'/Box' has no Probe"},
        {"get Box#Gadget.nmber", "Box#Gadget.nmber: Gadget has no field 'nmber'"},
        {"get Box#Gadget.slots[4]", "Box#Gadget.slots[4]: index 4 is outside the list (size 0)"},
        {"get Box#Gadget.number.x",
         "Box#Gadget.number.x: 'x' is asked of a int, which has no fields"},
        {"get Box.number", "'Box.number' is not a reference (<object>#<Component>.<field>)"},
        {"set Box#Gadget.number 1.5",
         "set Box#Gadget.number: expected a 32-bit integer, got a number (1.5)"},
        {"set Box#Gadget.twice 2", "set Box#Gadget.twice: the field is read-only"},
        {"set Box#Gadget.other /Nowhere", "set: give a reference and a JSON value"},
        {R"(set Box#Gadget.other "/Nowhere")",
         "set Box#Gadget.other: reference '/Nowhere': no object at '/Nowhere'"},
        {"call Box#Gadget.Add(1)", "Gadget.Add takes 2 arguments, got 1"},
        {R"(call Box#Gadget.Add(1, "2"))",
         "argument 2 of Add: expected an integer, got a string (\"2\")"},
        {"call Box#Gadget.Fly()", "Gadget has no method 'Fly'"},
        {"call Box#Gadget.number", "'Box#Gadget.number' is not a method call"},
        {"step -1", "step: give a number of seconds"},
        {"frames 1.5", "frames: give a whole number of frames"},
        {"scene Nowhere", "no scene named 'Nowhere' is registered"},
        {"spawn Thing Gizmo", "spawn: no component type 'Gizmo'"},
        {"input move 1 0", "input: move: the game names no joystick"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fails(c.line), c.error) << c.line;
    EXPECT_EQ(engine.scenes().find("Thing"), nullptr); // a refused spawn creates nothing
}

TEST_F(ConsoleTest, ObjectsAreFoundByIdByPathOrByANameNoOtherObjectHas) {
    ok("spawn Box Gadget"); // a second "Box": the name no longer says which
    engine::GameObject* first = engine.scenes().find("/Box");
    // Only the first Box gets an id, so the message below can show both forms: "/Box (@caja)" for
    // it and a plain "/Box" for the second.
    ASSERT_TRUE(first->setId("caja"));
    EXPECT_EQ(fails("get Box#Gadget.number"),
              "2 objects are named 'Box': /Box (@caja), /Box; name one by @id or by path");
    ok("set @caja#Gadget.number 4");
    // box() searches by bare name through the scene manager, which does not refuse a duplicate
    // name as the console does; here it gives the first Box, the one with the id.
    EXPECT_EQ(box().number, 4);
    EXPECT_EQ(ok("get /Box#Gadget.number"), 4); // a path still takes the first
    EXPECT_EQ(ok("get Other#Gadget.number"), 0);
    const Json dumped = ok("dump @caja");
    EXPECT_EQ(dumped["id"], "caja");
    EXPECT_EQ(dumped["path"], "/Box");
    // References given to fields and methods take the same forms.
    ok(R"(set Other#Gadget.other "@caja")");
    // Compares object pointers, which proves that the id led to the first Box; a path could not
    // tell the two apart, as both are "/Box".
    EXPECT_EQ(engine.scenes().find("Other")->getComponent<fixtures::Gadget>()->other.get(), first);
    EXPECT_EQ(fails(R"(set Other#Gadget.other "Box")"),
              "set Other#Gadget.other: reference 'Box': 2 objects are named 'Box': /Box (@caja), "
              "/Box; name one by @id or by path");
}

TEST_F(ConsoleTest, SceneAnswersOnceStartedAndAFailedLoadKeepsTheCurrentScene) {
    const Json broken =
        Json::parse(R"({"objects":[{"name":"A","components":[{"type":"Gizmo"}]}]})");
    const Json good =
        Json::parse(R"({"objects":[{"name":"Shed","components":[{"type":"Probe"}]}]})");
    // The loaders capture the JSON documents by reference, so a scene registered here may only be
    // loaded while this test body is running.
    engine.scenes().registerScene("Broken", 5, [&](engine::Scene& s) {
        return engine::SceneFile::loadJson(broken, "broken.json", s);
    });
    engine.scenes().registerScene("Good", 6, [&](engine::Scene& s) {
        return engine::SceneFile::loadJson(good, "good.json", s);
    });
    // The scene name is known, so the failure comes from its loader, and the loader's file name
    // and JSON position are carried into the console's answer.
    const std::string error = fails("scene Broken");
    EXPECT_NE(error.find("broken.json: /objects/0/components/0/type: unknown component 'Gizmo'"),
              std::string::npos)
        << error;
    EXPECT_EQ(ok("time")["scene"], "Empty");
    EXPECT_NE(engine.scenes().find("/Box"), nullptr);
    // Loads by build index where the call above used a name; the answer gives both, so a script
    // can tell which scene it got.
    EXPECT_EQ(ok("scene 6"), Json::parse(R"({"name":"Good","index":6})"));
    EXPECT_EQ(ok("get Shed#Probe.started"), true);
    // The successful load replaced the old scene, so Box is gone and box() must not be called from
    // here on.
    EXPECT_EQ(engine.scenes().find("/Box"), nullptr);
    EXPECT_EQ(fails("scene 9"), "no scene has build index 9");
}

TEST_F(ConsoleTest, CallsTakeJsonArgumentsAndGiveTheirResult) {
    EXPECT_EQ(ok("call Box#Gadget.Add(2, 40)"), 42);
    // get accepts a method call as well as a field, and -1 + 1 gives 0.
    EXPECT_EQ(ok("get Box#Gadget.Add(-1, 1)"), 0);
    // Arguments convert as field values do, so the number 6 arrives as the enumerator Asleep.
    ok("call Box#Gadget.SetMood(6)");
    EXPECT_EQ(box().mood, fixtures::Mood::Asleep);
    EXPECT_EQ(ok("call Box#Gadget.Reset()"), nullptr);
}

TEST_F(ConsoleTest, ExpectComparesWithEveryOperator) {
    ok("set Box#Gadget.number 5");
    ok(R"(set Box#Gadget.text "the barn door")");
    ok("set Box#Gadget.numbers [1, 2, 3]");
    ok("set Box#Gadget.offset [1, 2, 3]");
    struct Case {
        const char* line;
        bool holds;
    };
    // The ~= rows bracket the default tolerance: a difference of 0.0005 passes and one of 0.01
    // does not, until 0.1 is given as the tolerance. The last ~= row compares 5 with 5.5 at 0.5,
    // so a difference equal to the tolerance still counts as close.
    const Case cases[] = {
        // Each operator holds on one side of 5 and fails on the other; the bounds tell < from <=.
        {"expect Box#Gadget.number == 5", true},
        {"expect Box#Gadget.number == 5.0", true},
        {"expect Box#Gadget.number == 4", false},
        {"expect Box#Gadget.number != 4", true},
        {"expect Box#Gadget.number != 5", false},
        {"expect Box#Gadget.number < 5.5", true},
        {"expect Box#Gadget.number < 5", false},
        {"expect Box#Gadget.number <= 5", true},
        {"expect Box#Gadget.number <= 4.5", false},
        {"expect Box#Gadget.number > 4.5", true},
        {"expect Box#Gadget.number > 5", false},
        {"expect Box#Gadget.number >= 5", true},
        {"expect Box#Gadget.number >= 6", false},
        {R"(expect Box#Gadget.text contains "barn")", true},
        {R"(expect Box#Gadget.text contains "cow")", false},
        {"expect Box#Gadget.numbers contains 2", true},
        {"expect Box#Gadget.numbers contains 4", false},
        {"expect Box#Gadget.offset ~= [1, 2, 3.0005]", true},
        {"expect Box#Gadget.offset ~= [1, 2, 3.01]", false},
        {"expect Box#Gadget.offset ~= [1, 2, 3.01] 0.1", true},
        {"expect Box#Gadget.number ~= 5.5 0.5", true},
        {"expect Box#Gadget.offset == [1, 2, 3]", true},
    };
    for (const Case& c : cases) {
        // Calls execute directly because a false comparison is an expected result here, and ok
        // would report it as a test failure.
        std::optional<engine::ConsoleReply> r = console.execute(c.line);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->ok, c.holds) << c.line << " -> " << r->line();
    }
    // A comparison that is merely false says what was expected and what was found; one that cannot
    // be made starts with "expect:" instead, so the two are easy to tell apart in a script's
    // output.
    EXPECT_EQ(fails("expect Box#Gadget.number >= 6"), "expected Box#Gadget.number >= 6, got 5");
    EXPECT_EQ(fails(R"(expect Box#Gadget.text < 3)"),
              R"(expect: < compares numbers, got "the barn door" and 3)");
    EXPECT_EQ(fails("expect Box#Gadget.number =~ 3"),
              "expect: unknown comparison '=~' (== != < <= > >= contains ~=)");
}

TEST_F(ConsoleTest, UntilStepsFramesUntilItHoldsOrTheLimit) {
    // Probe counts game time in its updates; frames are 0.05 s long here.
    EXPECT_NEAR(ok("until Other#Probe.seconds >= 0.5 2").get<double>(), 0.5, 1e-4);
    // The condition became true after ten frames of 0.05 s, well before the 2 s limit, and no
    // further frames were run.
    EXPECT_NEAR(engine.time().unscaledTime(), 0.5, 1e-4);
    const std::string error = fails("until Other#Probe.seconds > 100 0.25");
    // Only the start of the message is checked, because the rest is a measured float whose digits
    // are not worth fixing.
    EXPECT_EQ(error.find("until: not true after 0.25 s: expected Other#Probe.seconds > 100, got"),
              0u)
        << error;
    // The failed wait still used up its limit: 0.25 s is five frames, which takes the clock from
    // 0.5 to 0.75.
    EXPECT_NEAR(engine.time().unscaledTime(), 0.75, 1e-4);
    // step and frames use the fixed frame time and run while game time is paused.
    engine.time().setTimeScale(0.0f);
    ok("step 0.5");
    ok("frames 4");
    // Ten frames from step and four from frames add 0.5 and 0.2 s to 0.75, giving 1.45 of unscaled
    // time, while scaled time below stays at 0.75.
    EXPECT_NEAR(engine.time().unscaledTime(), 1.45, 1e-4);
    EXPECT_NEAR(ok("time")["time"].get<double>(), 0.75, 1e-4);
}

TEST_F(ConsoleTest, HashFollowsTheStateOfTheScenes) {
    const Json first = ok("hash");
    EXPECT_EQ(first, engine::hashToHex(engine::hashLoadedScenes(engine.scenes())));
    ok("set Box#Gadget.number 3");
    EXPECT_NE(ok("hash"), first);
    ok("set Box#Gadget.number 0");
    // Putting the value back restores the hash, so it depends on the current state and not on how
    // it was reached; the Gadget's count of changes has grown by two and does not show in it.
    EXPECT_EQ(ok("hash"), first);
    EXPECT_EQ(fails("hash /Box"), "hash takes no arguments");
}

TEST_F(ConsoleTest, FindDumpPrefsAndLog) {
    EXPECT_EQ(ok("find Gadget"), Json::parse(R"(["/Box","/Other"])"));
    EXPECT_EQ(ok("find Probe"), Json::parse(R"(["/Other"])"));
    EXPECT_EQ(ok("find name=Other"), Json::parse(R"(["/Other"])"));
    const Json dump = ok("dump /Other");
    EXPECT_EQ(dump["path"], "/Other");
    // Components are listed in the order they were added: Transform at 0, Gadget at 1 and Probe at
    // 2, as in the spawn line.
    EXPECT_EQ(dump["components"][0]["type"], "Transform");
    EXPECT_EQ(dump["components"][2]["type"], "Probe");
    EXPECT_TRUE(dump["components"][2]["fields"].contains("seconds")); // read-only fields too

    // A setting that was never stored answers null and is not an error, so a script can ask before
    // it sets.
    EXPECT_EQ(ok("prefs get quality"), nullptr);
    ok("prefs set quality 2");
    ok("prefs set sensibility 0.5");
    ok(R"(prefs set lang "Spanish")");
    // The kind of the JSON value picks how a setting is stored: 2 reads back as an int, 0.5 as a
    // float and "Spanish" as a string. A boolean has no such kind and is refused below.
    EXPECT_EQ(prefs.getInt("quality"), 2);
    EXPECT_EQ(prefs.getFloat("sensibility"), 0.5f);
    EXPECT_EQ(ok("prefs get lang"), "Spanish");
    ok("prefs delete lang");
    EXPECT_FALSE(prefs.hasKey("lang"));
    EXPECT_EQ(fails("prefs set flag true"),
              "prefs set: a value is an integer, a number or a string");

    // Earlier commands may have logged something, and the size check below needs the warning to be
    // alone in the capture.
    ok("log"); // empties the capture
    engine::Log::warning("the pig is loose");
    const Json lines = ok("log");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].get<std::string>().find("the pig is loose"), std::string::npos);
    EXPECT_EQ(ok("log"), Json::array());
}

TEST_F(ConsoleTest, DescribeShowsATypesFieldsWithTheirUsageAndItsMethods) {
    const Json d = ok("describe Gadget");
    EXPECT_EQ(d["base"], "Behaviour");
    // Collects usage by field name so that the order of the fields does not matter; a field that
    // is absent reads as an empty string and fails its check.
    std::map<std::string, std::string> usage;
    for (const Json& f : d["fields"])
        usage[f["name"]] = f["usage"];
    EXPECT_EQ(usage["enabled"], "saved");
    EXPECT_EQ(usage["visits"], "state");
    EXPECT_EQ(usage["twice"], "read-only");
    bool add = false;
    // Looks for the signature anywhere in the list, so adding methods to Gadget does not break the
    // test.
    for (const Json& m : d["methods"])
        add = add || m["signature"] == "Add(int, int) -> int";
    EXPECT_TRUE(add) << d["methods"].dump();
    EXPECT_EQ(fails("describe Nope"), "no component type 'Nope'");
}

TEST_F(ConsoleTest, CommandsRegisteredWithTheEngineJoinTheTable) {
    // The handler receives the text after the command's name, so "echo hello there" passes on
    // "hello there".
    engine::registeredConsoleCommands(engine).add(
        "echo", "echo <text>", [](std::string_view args) { return engine::okReply(args); });
    // Uses a name the console already has, with a handler that returns an error, so a successful
    // quit shows which of the two ran.
    engine::registeredConsoleCommands(engine).add(
        "quit", "quit", [](std::string_view) { return engine::errorReply("never reached"); });
    // Built after both registrations, because the fixture's own console already existed before
    // they were made.
    engine::Console withGame{engine, 0.05};
    EXPECT_EQ(consoletest::ok(withGame, "echo hello there"), "hello there");
    EXPECT_EQ(consoletest::ok(withGame, "quit"), nullptr) << "the console's own command stays";
    // quit only raises a flag for whoever runs the console; execute still answers the help line
    // that follows.
    EXPECT_TRUE(withGame.quitRequested());
    const Json usages = consoletest::ok(withGame, "help");
    for (const char* usage :
         {"echo <text>", "describe <Component type>", "nav path <from [x,y,z]> <to [x,y,z]>"})
        EXPECT_NE(std::find(usages.begin(), usages.end(), usage), usages.end()) << usage;
}

TEST_F(ConsoleTest, ScriptsStopAtTheFirstFailureWithItsLine) {
    fixtures::ScratchFolder dir;
    // The comment and the blank line count as lines of the script, so the failing expect is
    // reported at 4, but neither produces an answer, which leaves two lines in the output.
    const auto script = dir.write("s.scn", "# setup\nset Box#Gadget.number 3\n\n"
                                           "expect Box#Gadget.number == 4\n"
                                           "set Box#Gadget.number 9\n");
    std::ostringstream out;
    // The failure notice with its file and line goes to stderr, apart from the answers in the
    // stream, and is captured so that both can be checked.
    testing::internal::CaptureStderr();
    EXPECT_EQ(console.runScript(script.string(), out), 1);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("s.scn:4: failed: expect Box#Gadget.number == 4"), std::string::npos) << err;
    EXPECT_EQ(out.str(), "{\"ok\":true,\"value\":null}\n"
                         "{\"ok\":false,\"error\":\"expected Box#Gadget.number == 4, got 3\"}\n");
    EXPECT_EQ(box().number, 3); // nothing after the failure ran

    const auto good =
        dir.write("g.scn", "set Box#Gadget.number 4\nquit\nset Box#Gadget.number 9\n");
    std::ostringstream out2;
    // quit ends a script early with success: the result is 0 and the set to 9 after it does not
    // run, so number stays 4.
    EXPECT_EQ(console.runScript(good.string(), out2), 0);
    EXPECT_EQ(box().number, 4);
    // A script that does not exist gives 2, which tells it apart from one that ran and failed with
    // 1.
    EXPECT_EQ(console.runScript((dir.path() / "none.scn").string(), out2), 2);
}

} // namespace
