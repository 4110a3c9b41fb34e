// The hint state: its JSON text, the merge of a stored text into the shipped records, and the
// hints manager's loading, saving and advert-driven unlocks.
#include "game/PlayerRig.h"
#include "hints/HintsData.h"
#include "hints/HintsManager.h"
#include "puzzles/ItemLocationBehaviour.h"

#include <unistd.h>

#include <filesystem>

namespace {

using game::HintsData;
using game::ITEM_LOCATION;
using game::PUZZLE_ITEM;
using game::PUZZLE_TYPE;
using game_test::GameTest;

// The smallest state that has both record kinds: two puzzles (ids 0 and 1) and one item (id 5)
// with two placements (ids 2 and 10), all locked. Tests below compare whole texts, so the order of
// these calls matters: the records come out in the order they were added.
HintsData shipped() {
    HintsData d;
    d.UpdatePuzzle(game::PuzzleInfo{PUZZLE_TYPE::CERRADURA_VERDE, "", "", {}, false});
    d.UpdatePuzzle(game::PuzzleInfo{PUZZLE_TYPE::ACCESO_COBERTIZO, "", "", {}, false});
    d.UpdateItem(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::COCINA, false);
    d.UpdateItem(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::HABITACION_PRIMERA_PLANTA, false);
    return d;
}

// Compares the whole text, so a space, a reordered member or an id written as a name would fail.
// One record of each kind is unlocked and one is not, which shows that a flag belongs to its own
// record.
TEST(HintsData, TheStoredTextIsCompactJsonInDeclarationOrder) {
    HintsData d = shipped();
    d.UnlockPuzzle(PUZZLE_TYPE::ACCESO_COBERTIZO);
    d.UnlockLocation(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::HABITACION_PRIMERA_PLANTA);
    EXPECT_EQ(
        d.ToJSON(),
        R"({"puzzles":[{"id":0,"unlocked":false},{"id":1,"unlocked":true}],)"
        R"("items":[{"id":5,"locations":[{"id":2,"unlocked":false},{"id":10,"unlocked":true}]}]})");
    // The text must also survive a round trip: what FromJSON reads has to write out the same
    // characters.
    HintsData back = HintsData::FromJSON(d.ToJSON());
    EXPECT_EQ(back.ToJSON(), d.ToJSON());
}

TEST(HintsData, OneUnlockChangesOneMemberOnly) {
    HintsData d = shipped();
    const std::string before = d.ToJSON();
    d.UnlockPuzzle(PUZZLE_TYPE::CERRADURA_VERDE);
    std::string expected = before;
    // The first "false" in the text is the flag of puzzle 0, because shipped() adds
    // CERRADURA_VERDE first. Only those five characters may differ after the unlock.
    expected.replace(before.find("false"), 5, "true");
    EXPECT_EQ(d.ToJSON(), expected);
}

TEST(HintsData, MergeRules) {
    // One stored text and what must hold after merging it into a fresh shipped(): four unlock
    // flags and the number of puzzle records. The count tells a dropped puzzle from one that was
    // added.
    struct Case {
        const char* what;
        const char* stored;
        bool verde, cobertizo, cocina, unknownPlacement;
        std::size_t puzzles;
    };
    // Puzzles and placements follow different rules. Puzzle 17 is not in the shipped records, so
    // the count stays 2 even though it was stored as unlocked; placement 18 of item 5 is not there
    // either, yet it is added and keeps its true. Some texts leave out "items", "puzzles" or
    // "unlocked", and these must still load.
    const Case cases[] = {
        {"an unknown puzzle id is dropped", R"({"puzzles":[{"id":17,"unlocked":true}],"items":[]})",
         false, false, false, false, 2},
        {"a stored unlock of a known puzzle is kept", R"({"puzzles":[{"id":1,"unlocked":true}]})",
         false, true, false, false, 2},
        {"an unknown placement is added with its flag",
         R"({"items":[{"id":5,"locations":[{"id":18,"unlocked":true}]}]})", false, false, false,
         true, 2},
        {"members that are missing take their defaults",
         R"({"items":[{"id":5,"locations":[{"id":2}]}]})", false, false, false, false, 2},
    };
    for (const Case& c : cases) {
        HintsData d = shipped();
        d.LoadDataDataFromJSON(c.stored);
        EXPECT_EQ(d.puzzles.size(), c.puzzles) << c.what;
        EXPECT_EQ(d.IsUnlocked(PUZZLE_TYPE::CERRADURA_VERDE), c.verde) << c.what;
        EXPECT_EQ(d.IsUnlocked(PUZZLE_TYPE::ACCESO_COBERTIZO), c.cobertizo) << c.what;
        EXPECT_EQ(d.IsUnlocked(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::COCINA), c.cocina)
            << c.what;
        EXPECT_EQ(d.IsUnlocked(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::GRANERO),
                  c.unknownPlacement)
            << c.what;
    }
}

// Merging works like an OR: true in memory and false in the text gives true. UpdateItem keeps to
// the same rule when it meets a placement that is already recorded, so registering the scene's
// placements again cannot lock an unlocked hint.
TEST(HintsData, AStoredFalseNeverClearsATrue) {
    HintsData d = shipped();
    d.UnlockPuzzle(PUZZLE_TYPE::CERRADURA_VERDE);
    d.UnlockLocation(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::COCINA);
    d.LoadDataDataFromJSON(R"({"puzzles":[{"id":0,"unlocked":false}],)"
                           R"("items":[{"id":5,"locations":[{"id":2,"unlocked":false}]}]})");
    EXPECT_TRUE(d.IsUnlocked(PUZZLE_TYPE::CERRADURA_VERDE));
    EXPECT_TRUE(d.IsUnlocked(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::COCINA));
    d.UpdateItem(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::COCINA, false);
    EXPECT_TRUE(d.IsUnlocked(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::COCINA));
}

// The manager on a scene with two puzzles and two placements of the heart key.
class Hints : public GameTest {
protected:
    // The placements come first, since the manager builds its items from those it finds in the
    // scene. The batch holds back the manager's start until its end, when the puzzle list has been
    // filled in; without it the manager would start with an empty list. Preferences a test wants
    // loaded must therefore be set before this call.
    game::HintsManager& manager() {
        for (ITEM_LOCATION loc : {ITEM_LOCATION::COCINA, ITEM_LOCATION::SALON}) {
            auto& p = object("Llave").addComponent<game::ItemLocationBehaviour>();
            p.data = {PUZZLE_ITEM::LLAVE_CORAZON, loc};
        }
        engine::LifecycleBatch batch;
        auto& m = object("Pistas").addComponent<game::HintsManager>();
        m.puzzles = {{PUZZLE_TYPE::CERRADURA_VERDE, "p0", "d0", {}, false},
                     {PUZZLE_TYPE::ACCESO_COBERTIZO, "p1", "d1", {}, false}};
        return m;
    }
    // Reads the fixture's own preferences, not whichever store is installed at the moment.
    std::string stored() const { return prefs_.getString("hints_data"); }
    engine::LogCapture log_{true};
};

TEST_F(Hints, AFreshInstallWritesEveryFlagFalseBeforeAnyUnlock) {
    game::HintsManager& m = manager();
    EXPECT_EQ(stored(), R"({"puzzles":[{"id":0,"unlocked":false},{"id":1,"unlocked":false}],)"
                        R"("items":[{"id":5,"locations":[{"id":2,"unlocked":false},)"
                        R"({"id":6,"unlocked":false}]}]})");
    // Two placements of the same item share one item record with two locations.
    ASSERT_EQ(m.itemsInfo.size(), 1u);
    EXPECT_EQ(m.itemsInfo[0].locations.size(), 2u);
    // The unlock is saved within the call: no frame runs before the text is read again.
    m.UnlockPuzzle(PUZZLE_TYPE::ACCESO_COBERTIZO);
    EXPECT_NE(stored().find(R"({"id":1,"unlocked":true})"), std::string::npos);
}

TEST_F(Hints, TheStoredUnlocksAreMergedAtCreationWithoutWritingBack) {
    // Id 9 is not among the manager's two puzzles, so it is dropped in memory but still stands in
    // the stored text. Any write at creation would remove it and add the items, and the last
    // comparison would fail.
    const std::string text = R"({"puzzles":[{"id":0,"unlocked":true},{"id":9,"unlocked":true}]})";
    prefs_.setString("hints_data", text);
    game::HintsManager& m = manager();
    EXPECT_TRUE(m.IsUnlocked(PUZZLE_TYPE::CERRADURA_VERDE));
    EXPECT_FALSE(m.IsUnlocked(PUZZLE_TYPE::CERRADURA_AMARILLA));
    EXPECT_EQ(m.hintsData.puzzles.size(), 2u);
    EXPECT_EQ(stored(), text) << "written with the next unlock only";
}

TEST_F(Hints, ADamagedTextIsSetAsideAndTheShippedRecordsAreUsed) {
    // A text cut off in the middle of a member name, so it does not parse. It is copied to a
    // second key before the fresh state replaces it under the first.
    prefs_.setString("hints_data", "{\"puzzles\":[{\"id\":0,\"unl");
    game::HintsManager& m = manager();
    EXPECT_EQ(prefs_.getString("hints_data_damaged"), "{\"puzzles\":[{\"id\":0,\"unl");
    EXPECT_EQ(stored(), m.hintsData.ToJSON());
    EXPECT_FALSE(m.IsUnlocked(PUZZLE_TYPE::CERRADURA_VERDE));
    EXPECT_TRUE(log_.contains("could not be read"));
}

TEST_F(Hints, AnAdvertThatIsNotWatchedUnlocksNothing) {
    game::HintsManager& m = manager();
    const std::string before = stored();
    m.WatchVideoForUnlockPuzzle(PUZZLE_TYPE::CERRADURA_VERDE);
    m.WatchVideoForUnlockLocation(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::COCINA);
    // Only the latest request is remembered. OnWatchedVideoForUnlockLocation takes no arguments
    // and unlocks the placement asked for last, while the puzzle requested before it stays locked.
    EXPECT_EQ(m.lastPlacement, "HINT_UNLOCKLOCATION");
    EXPECT_FALSE(m.IsUnlocked(PUZZLE_TYPE::CERRADURA_VERDE));
    EXPECT_EQ(stored(), before);
    m.OnWatchedVideoForUnlockLocation(); // what a watched advert does
    EXPECT_TRUE(m.IsUnlocked(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::COCINA));
    EXPECT_FALSE(m.IsUnlocked(PUZZLE_TYPE::CERRADURA_VERDE));
}

TEST_F(Hints, AnUnlockSurvivesARestartOfTheApp) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("hints_restart_" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        engine::Prefs onDisk(folder / "prefs.json");
        engine::Prefs::install(&onDisk);
        game::HintsManager& m = manager();
        m.UnlockLocation(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::SALON);
        // The first manager has to be gone before the second is made, because a manager that finds
        // another one alive removes itself. The short run lets the destruction take effect.
        engine::destroy(&m.gameObject());
        run(0.05);
        // Put back before the block ends, since onDisk is destroyed there and the installed
        // pointer would be left dangling.
        engine::Prefs::install(&prefs_);
    }
    // A new object on the same file, so the unlock can only come from what was written to disk.
    engine::Prefs reopened(folder / "prefs.json");
    engine::Prefs::install(&reopened);
    game::HintsManager& again = manager();
    EXPECT_TRUE(again.IsUnlocked(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::SALON));
    EXPECT_FALSE(again.IsUnlocked(PUZZLE_ITEM::LLAVE_CORAZON, ITEM_LOCATION::COCINA));
    // Again the fixture's store goes back in first, before reopened goes out of scope and the
    // folder is deleted.
    engine::Prefs::install(&prefs_);
    std::filesystem::remove_all(folder);
}

// The manager that was there first wins: the newcomer goes within a few frames and the shared
// instance still points to the first.
TEST_F(Hints, ASecondManagerInALaterSceneRemovesItself) {
    game::HintsManager& first = manager();
    object("Otra").addComponent<game::HintsManager>();
    run(0.05);
    EXPECT_EQ(game::HintsManager::instance.get(), &first);
    EXPECT_EQ(engine_.scenes().findAll<game::HintsManager>(true).size(), 1u);
}

} // namespace
