// The message box, the subtitle box, the subtitle list and the night label.
#include "game/PlayerRig.h"

#include "engine/data/Localization.h"
#include "ui/CustomMessage.h"
#include "ui/SubtitleMessage.h"
#include "ui/Subtitles.h"
#include "ui/UI_Hora.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

using game_test::GameTest;

// Checks the timed texts of the interface by showing lines on real components, running the engine
// at 60 frames per second and reading back colour, alignment and visibility. The table here stands
// in as the translation source, so each key resolves to a known line. The fixture installs it
// before it builds the message box and the subtitle box, and takes it out again at the end. Tests
// then either call the show methods directly or by name, and step time with run or watch, so their
// expected numbers are sums of those steps.
class Table : public engine::TranslationSource {
public:
    // The musicbox line holds "{0}" twice so that a test can tell replacing each placeholder from
    // replacing just the first.
    std::map<std::string, std::string, std::less<>> texts{
        {"message_look_musicbox", "Wind it {0} times, {0}!"},
        {"plain", "A plain line"},
        {"settings_not_saved", "Not saved: {0}"},
        {"night_x", "Night {0}"},
        {"last_night", "Last night"},
        {"line0", "zero"},
        {"line1", "one"},
        {"line2", "two"}};
    // The map's transparent std::less<> lets find take the string_view without building a string.
    // A missing key gives nullopt, and the message box then shows the key itself, as no_such_key
    // does below.
    std::optional<std::string> lookup(std::string_view key) const override {
        auto it = texts.find(key);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

class Messages : public GameTest {
protected:
    // The table goes in first, and the text fields are wired while the lifecycle batch is still
    // open, since it lasts to the constructor's end. The message box starts hidden; the subtitle's
    // object is left active.
    Messages() {
        engine::Localization::setSource(&table_);
        engine::LifecycleBatch batch;
        engine::GameObject& box = object("Mensaje");
        text_ = &box.addComponent<engine::Text>();
        box.setActive(false);
        message_ = &object("Mensajes").addComponent<game::CustomMessage>();
        message_->texto = text_;
        subtitle_ = &object("Subtitulos").addComponent<game::SubtitleMessage>();
        engine::GameObject& line = object("Linea");
        subtitleText_ = &line.addComponent<engine::Text>();
        subtitle_->texto = subtitleText_;
    }
    // The source is a pointer to a member of this fixture, so it has to be cleared before that
    // member is destroyed.
    ~Messages() override { engine::Localization::setSource(nullptr); }

    // Frames (60 per second) until the text is hidden: {readable frames, shown frames}.
    std::pair<int, int> watch(engine::Text& t, int limit = 2000) {
        int readable = 0, shown = 0;
        for (int i = 0; i < limit && t.gameObject().activeSelf(); ++i) {
            engine_.runFrame(1.0 / 60.0);
            // The frame that hides the text is not counted, so shown covers visible frames only.
            // Text hidden from the start gives {0, 0}, and text that never hides stops at the
            // limit, 2000 frames or about 33 s.
            if (!t.gameObject().activeSelf()) break;
            ++shown;
            if (t.color.a >= 0.9f) ++readable;
        }
        return {readable, shown};
    }

    Table table_;
    engine::Text* text_ = nullptr;
    engine::Text* subtitleText_ = nullptr;
    game::CustomMessage* message_ = nullptr;
    game::SubtitleMessage* subtitle_ = nullptr;
};

TEST_F(Messages, ASixSecondMessageIsReadableForAboutTwoSecondsAndOnScreenForAboutFour) {
    message_->ShowMessage("plain", 6.0f);
    EXPECT_TRUE(text_->gameObject().activeSelf());
    EXPECT_EQ(text_->text, "A plain line");
    EXPECT_LT(text_->color.a, 0.05f) << "starts from transparent";
    EXPECT_EQ(text_->alignment, engine::TextAnchor::MiddleCenter);
    const auto [readable, shown] = watch(*text_);
    // In frames, readable must lie between 111 and 129, and shown between 240 and 264, for a
    // message asked to last 6 s.
    EXPECT_NEAR(readable / 60.0, 2.0, 0.15);
    EXPECT_NEAR(shown / 60.0, 4.2, 0.2);
    EXPECT_FALSE(text_->gameObject().activeSelf());
}

TEST_F(Messages, TheTextFadesInFromClearBlackToWhiteAndOutStillWhite) {
    message_->ShowMessage("plain", 6.0f);
    EXPECT_TRUE(text_->color == engine::Color::clear()) << "starts as clear black";
    // Every frame from readable to gone: the text stays white while its alpha falls.
    float darkest = 1.0f;
    bool readable = false;
    for (int i = 0; i < 600 && text_->gameObject().activeSelf(); ++i) {
        engine_.runFrame(1.0 / 60.0);
        const engine::Color c = text_->color;
        // This latches at the first frame with alpha 0.9 or more. Earlier frames are skipped
        // because the text is still rising from black, which would pull darkest down.
        readable = readable || c.a >= 0.9f;
        if (!readable) continue;
        darkest = std::min({darkest, c.r, c.g, c.b});
    }
    ASSERT_TRUE(readable);
    EXPECT_GE(darkest, 0.9f) << "darker than white on the way in or out";
}

TEST_F(Messages, AShortMessageFadesInAndOutAtOnce) {
    message_->ShowMessage("plain", 3.0f);
    const auto [readable, shown] = watch(*text_);
    // At 3 s there is no hold between the fades: at most two frames reach alpha 0.9, while the
    // text is still on screen for about 2.2 s.
    EXPECT_LE(readable, 2);
    EXPECT_NEAR(shown / 60.0, 2.2, 0.2);
}

TEST_F(Messages, NumberedAndDiaryMessages) {
    message_->ShowMessage("message_look_musicbox", 3, 6.0f);
    EXPECT_EQ(text_->text, "Wind it 3 times, 3!");
    message_->ShowMessage("plain", 7, 6.0f); // no "{0}": unchanged
    EXPECT_EQ(text_->text, "A plain line");
    message_->ShowDiaryMessage("plain", 30.0f);
    EXPECT_EQ(text_->alignment, engine::TextAnchor::UpperLeft);
    message_->ShowMessage("no_such_key", 6.0f);
    EXPECT_EQ(text_->text, "no_such_key");
}

TEST_F(Messages, OverloadsAreCalledByOneNameAndChosenByTheirArguments) {
    using V = engine::FieldValue;
    // The values' number and types pick the overload: text, int, float is the numbered message,
    // and text, float the plain one. Two texts match neither, so the last call returns false.
    const V numbered[] = {{std::string("message_look_musicbox")}, {4}, {6.0f}};
    ASSERT_TRUE(message_->callMethod("ShowMessage", numbered));
    EXPECT_EQ(text_->text, "Wind it 4 times, 4!");
    const V plain[] = {{std::string("plain")}, {6.0f}};
    ASSERT_TRUE(message_->callMethod("ShowMessage", plain));
    EXPECT_EQ(text_->text, "A plain line");
    EXPECT_EQ(text_->alignment, engine::TextAnchor::MiddleCenter);
    ASSERT_TRUE(message_->callMethod("ShowDiaryMessage", plain));
    EXPECT_EQ(text_->alignment, engine::TextAnchor::UpperLeft);

    // Text, duration and delay: the line is due 1 s after the call, so it is absent right away and
    // present after 1.1 s.
    const V later[] = {{std::string("line1")}, {10.0f}, {1.0f}};
    ASSERT_TRUE(subtitle_->callMethod("ShowMessage", later));
    EXPECT_NE(subtitleText_->text, "one") << "not before its delay";
    run(1.1);
    EXPECT_EQ(subtitleText_->text, "one");
    const V now[] = {{std::string("line2")}, {10.0f}};
    ASSERT_TRUE(subtitle_->callMethod("ShowMessage", now));
    EXPECT_EQ(subtitleText_->text, "two");

    engine::LogCapture log(true);
    const V wrong[] = {{std::string("plain")}, {std::string("six")}};
    EXPECT_FALSE(message_->callMethod("ShowMessage", wrong)) << "no overload takes two texts";
}

TEST_F(Messages, ANewMessageReplacesTheOldOneWithoutCallingItsElementBack) {
    int firstCalls = 0, secondCalls = 0;
    // This message is replaced after 1 s, so its callback must never run; the second one's runs
    // once, by the time its text has hidden.
    message_->ShowMessage("plain", 6.0f, [&] { ++firstCalls; });
    run(1.0);
    EXPECT_GT(text_->color.a, 0.5f);
    message_->ShowDiaryMessage("line1", 6.0f, [&] { ++secondCalls; });
    EXPECT_EQ(text_->text, "one");
    EXPECT_LT(text_->color.a, 0.05f) << "the new message starts from transparent";
    watch(*text_);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(secondCalls, 1);
    // a plain show afterwards calls nobody back
    message_->ShowMessage("plain", 5.0f);
    // Watching a message without a callback to its end shows that the earlier callback was not
    // kept.
    watch(*text_);
    EXPECT_EQ(secondCalls, 1);
}

TEST_F(Messages, SubtitleLinesComeInOrderAndADelayedLineIsNotCancelledByAnImmediateOne) {
    engine::GameObject& list = object("Lista");
    auto& lines = list.addComponent<game::Subtitles>();
    lines.subtitles = {"line0", "line1", "line2"};
    for (const char* expected : {"zero", "one", "two"}) {
        lines.ShowSubtitle();
        EXPECT_EQ(subtitleText_->text, expected);
        run(0.5);
    }
    engine::LogCapture log(true);
    lines.ShowSubtitle(); // past the end of the list
    EXPECT_TRUE(log.contains("no subtitle line left"));
    // The index stays at the list's size, 3, when a call finds no line left.
    EXPECT_EQ(lines.currentSubtitle, 3);

    // The delayed line is due at 2 s. The immediate one shows meanwhile without cancelling it, so
    // "zero" replaces "one" by 2.1 s.
    subtitle_->ShowMessage("line0", 10.0f, 2.0f);
    subtitle_->ShowMessage("line1", 10.0f);
    EXPECT_EQ(subtitleText_->text, "one");
    run(2.1);
    EXPECT_EQ(subtitleText_->text, "zero");
    // a delayed show cancels a pending delayed one
    subtitle_->ShowMessage("line1", 10.0f, 1.0f);
    subtitle_->ShowMessage("line2", 10.0f, 2.0f);
    // At 1.5 s the cancelled "one" would have appeared, yet "zero" is still there; at 2.5 s the
    // second request has put up "two".
    run(1.5);
    EXPECT_EQ(subtitleText_->text, "zero");
    run(1.0);
    EXPECT_EQ(subtitleText_->text, "two");
}

TEST_F(Messages, ADelayedSubtitleLetsTheLineOnScreenFadeOutMeanwhile) {
    subtitle_->ShowMessage("line0", 10.0f);
    run(2.0);
    ASSERT_GE(subtitleText_->color.a, 0.9f);
    subtitle_->ShowMessage("line1", 10.0f, 5.0f);
    // Two seconds into the 5 s delay the old line must be gone; the further 3.1 s bring the total
    // to 5.1 s, just past the delay.
    run(2.0);
    EXPECT_FALSE(subtitleText_->gameObject().activeSelf())
        << "the old line must not stand still at " << subtitleText_->color.a << " for the delay";
    run(3.1);
    EXPECT_TRUE(subtitleText_->gameObject().activeSelf());
    EXPECT_EQ(subtitleText_->text, "one");
}

// Settings that cannot be written are kept for the run; the message box says so once.
TEST_F(Messages, TheMessageBoxSaysOnceThatSettingsCannotBeSaved) {
    // A plain file takes the place of the folder that prefs.json would need, so writing the
    // settings fails. Removing the path first clears what an earlier run may have left.
    const std::filesystem::path blocker =
        std::filesystem::temp_directory_path() / "vorhask_message_prefs_blocker";
    std::filesystem::remove_all(blocker);
    std::ofstream(blocker) << "not a folder";
    engine::Prefs unwritable(blocker / "prefs.json");
    engine::Prefs::install(&unwritable);
    run(0.1);
    EXPECT_FALSE(text_->gameObject().activeSelf()) << "nothing to say while nothing failed";
    unwritable.setInt("quality", 2);
    run(0.1);
    EXPECT_TRUE(text_->gameObject().activeSelf());
    // rfind from position 0 can match only at the start, so this is a prefix test; the reason
    // after it varies and is checked by length alone.
    EXPECT_EQ(text_->text.rfind("Not saved: ", 0), 0u) << text_->text;
    EXPECT_GT(text_->text.size(), std::string("Not saved: ").size()) << "the reason is given";
    // Long enough for the notice to fade away, so that a second one after the next failed write
    // would be noticed.
    run(10.0);
    ASSERT_FALSE(text_->gameObject().activeSelf());
    unwritable.setInt("quality", 3);
    run(1.0);
    EXPECT_FALSE(text_->gameObject().activeSelf()) << "said once a run";
    // The fixture's own settings go back in before the local object, installed by pointer, leaves
    // scope.
    engine::Prefs::install(&prefs_);
    std::filesystem::remove_all(blocker);
}

TEST_F(Messages, TheNightLabelAddsTheLastNightRemarkOnTheLastNight) {
    options(3);
    auto& nights = object("Escena").addComponent<game::EstadoEscena>();
    engine::GameObject& label = object("Hora");
    // The label is inactive while its components are added, so its first activation comes in the
    // loop, after a night has been counted.
    label.setActive(false);
    auto& labelText = label.addComponent<engine::Text>();
    label.addComponent<game::UI_Hora>();
    for (const char* expected :
         {"Night 1", "Night 2", "Night 3 (Last night)", "Night 4 (Last night)"}) {
        nights.AddNight();
        // Activating the label refreshes its text at once, with no frame run in between. With
        // options(3) the remark starts at night 3 and stays on night 4, so it is not tied to one
        // exact night.
        label.setActive(true);
        EXPECT_EQ(labelText.text, expected);
        EXPECT_EQ(labelText.color, engine::Color::white());
        label.setActive(false);
    }
}

} // namespace
