// Fixed labels show the translation of their key and follow a change of language.
#include "engine/ui/LocalizedText.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/data/Localization.h"
#include "engine/ui/UiComponents.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

namespace {

using namespace engine;

// Writes two small language files to a temporary folder, loads them and installs them as the
// current translations, then lets labels on a running engine pick up their texts. Tests change the
// language or the key and run a frame before looking at the label again.
class LocalizedTextTest : public ::testing::Test {
protected:
    LocalizedTextTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("vorhask_labels_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "en.json")
            << R"({"language":"English","locales":["en"],"strings":{"pause_title":"Paused"}})";
        std::ofstream(folder / "es.json")
            << R"({"language":"Spanish","locales":["es"],"strings":{"pause_title":"Pausa"}})";
        languages.loadFolder(folder);
        languages.setCurrent("English");
        Localization::install(&languages);
    }
    ~LocalizedTextTest() override {
        // Uninstalled first, because languages is a member and is destroyed once this body has
        // finished, which would leave the installed pointer dangling.
        Localization::install(nullptr);
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    Languages languages;
    Engine engine{1};
    LogCapture log{true};
};

TEST_F(LocalizedTextTest, TheLabelFollowsTheCurrentLanguage) {
    GameObject& title = engine.scenes().activeScene().createObject("Title");
    Text& text = title.addComponent<Text>();
    {
        // The key is set while the batch is open, and the translation is expected once the block
        // closes, before any frame has run.
        LifecycleBatch batch;
        title.addComponent<LocalizedText>().key = "pause_title";
    }
    EXPECT_EQ(text.text, "Paused");
    ASSERT_TRUE(Localization::setCurrentLanguage("Spanish"));
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(text.text, "Pausa");

    // Only the field is changed; the label must notice the new key by itself during the next
    // frame.
    title.getComponent<LocalizedText>()->key = "missing_key";
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(text.text, "missing_key"); // a key without a text shows itself
}

TEST_F(LocalizedTextTest, AnEmptyKeyLeavesTheTextAlone) {
    GameObject& label = engine.scenes().activeScene().createObject("Label");
    Text& text = label.addComponent<Text>();
    text.text = "written by the game";
    // Added without a key, so the frame below must not replace the text with an empty one.
    label.addComponent<LocalizedText>();
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(text.text, "written by the game");
}

} // namespace
