// Languages: files, the current language, the default from the system locales, and the
// fallback to the key.
#include "DataFixtures.h"

#include "engine/data/Assets.h"
#include "engine/data/Localization.h"

#include <gtest/gtest.h>

namespace {

using engine::Languages;
using engine::Localization;

// Loads four small language files from a scratch folder and installs the result as the languages
// that the static Localization calls use. The members are built before the constructor body runs,
// so the log already captures what loadFolder reports.
class LocalizationTest : public ::testing::Test {
protected:
    LocalizationTest() {
        // only_en exists in this file alone, which makes it a missing key for Spanish and
        // Portuguese.
        dir.write("en.json", R"({"language":"English","locales":["en"],
                                 "strings":{"night_x":"Night {0}","only_en":"x"}})");
        dir.write("es.json", R"({"language":"Spanish","locales":["es"],
                                 "strings":{"night_x":"Noche {0}"}})");
        dir.write("pt.json", R"({"language":"Portuguese","locales":["pt_BR"],"strings":{}})");
        // The value 1 is not a string, and that one bad entry keeps the whole language out.
        dir.write("broken.json", R"({"language":"Klingon","strings":{"a":1}})");
        languages.loadFolder(dir.path());
        Localization::install(&languages);
    }
    // Runs before the members are destroyed, so Localization does not keep a pointer to a
    // Languages object that is gone.
    ~LocalizationTest() override { Localization::install(nullptr); }

    fixtures::ScratchFolder dir;
    engine::LogCapture log{true};
    Languages languages;
};

TEST_F(LocalizationTest, BadFilesAreLeftOutWithTheirProblem) {
    // The order is that of the file names en, es, pt. Sorted by language name, Portuguese would
    // come before Spanish.
    EXPECT_EQ(languages.names(), (std::vector<std::string>{"English", "Spanish", "Portuguese"}));
    EXPECT_TRUE(log.contains("broken.json left out: /strings/a: expected a string"));
}

TEST_F(LocalizationTest, TheCurrentLanguageChoosesTheText) {
    ASSERT_TRUE(Localization::setCurrentLanguage("Spanish"));
    EXPECT_EQ(Localization::currentLanguage(), "Spanish");
    EXPECT_EQ(Localization::translate("night_x"), "Noche {0}");
    EXPECT_FALSE(Localization::setCurrentLanguage("Klingon"));
    // A refused change keeps the language that was current before.
    EXPECT_EQ(Localization::currentLanguage(), "Spanish");
    ASSERT_TRUE(Localization::setCurrentLanguage("English"));
    EXPECT_EQ(Localization::translate("night_x"), "Night {0}");
}

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyAndIsLoggedOncePerLanguage) {
    Localization::setCurrentLanguage("Spanish");
    EXPECT_EQ(Localization::translate("only_en"), "only_en"); // no fallback to another language
    EXPECT_EQ(Localization::translate("only_en"), "only_en");
    EXPECT_EQ(log.count("no translation for 'only_en'"), 1);
    Localization::setCurrentLanguage("Portuguese");
    EXPECT_EQ(Localization::translate("only_en"), "only_en");
    // The count runs over the whole test: one message for Spanish, where the repeated lookup added
    // none, and one for Portuguese.
    EXPECT_EQ(log.count("no translation for 'only_en'"), 2);
}

TEST_F(LocalizationTest, TheDefaultComesFromThePreferredLocales) {
    struct Case {
        std::vector<std::string> preferred;
        const char* chosen;
    };
    // A locale "es" in a file covers any region, written with _ or -, and an encoding suffix does
    // not matter. A locale with a region, pt_BR, does not cover pt_PT. "esperanto" begins with
    // "es" but is another language, so a plain prefix test would be wrong. With no match the
    // result is English.
    const Case cases[] = {
        {{"es_ES.UTF-8"}, "Spanish"},
        {{"es-MX"}, "Spanish"},
        {{"C", "fr_FR", "es"}, "Spanish"}, // the first one known wins
        {{"pt_BR"}, "Portuguese"},
        {{"pt_PT"}, "English"}, // only Brazilian Portuguese is there
        {{"esperanto"}, "English"},
        {{}, "English"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(languages.chooseDefault(c.preferred), c.chosen)
            << ::testing::PrintToString(c.preferred);
}

TEST(GameLanguages, ShippedLanguagesHaveTheNightAndLockTexts) {
    engine::LogCapture log(true);
    Languages shipped;
    // Asserted, because with no languages loaded the loop below would check nothing and pass.
    ASSERT_EQ(shipped.loadFolder(engine::Assets::path("lang")), 2);
    for (const std::string& language : shipped.names()) {
        SCOPED_TRACE(language);
        shipped.setCurrent(language);
        for (const char* key : {"night_x", "last_night", "door_locks"})
            EXPECT_TRUE(shipped.lookup(key).has_value()) << key;
        // A text that lost its {0} would pass the presence check above, so the placeholder is
        // looked for separately.
        EXPECT_NE(shipped.lookup("night_x")->find("{0}"), std::string::npos);
    }
}

} // namespace
