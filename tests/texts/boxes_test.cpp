// The four kinds of message box and their titles.
#include <gtest/gtest.h>

#include "texts_fixture.h"

using namespace texts_test;
using ui::BoxButtons;
using ui::BoxIcon;
using ui::BoxResult;

TEST(MessageBoxes, TitlesComeRawFromTheTable) {
    TextsEnv env;
    auto& b = env.texts.Boxes();
    EXPECT_EQ(b.QuestionTitle(), "Frage");
    EXPECT_EQ(b.InfoTitle(), "Hinweis!");
    EXPECT_EQ(b.WarnTitle(), "Achtung!");

    // Titles are not expanded and hold at most 50 characters.
    texts::TStandardMessidschbox other(env.h.app, 9580, 20000, 99);
    // The three numbers select the question, info and warning titles in that order. The "#~" of
    // text 9580 stays as it is here, while a loaded text would have it replaced by the magazine's
    // name.
    EXPECT_EQ(other.QuestionTitle(), "Sind Sie Abonnent der #~?");
    EXPECT_EQ(other.InfoTitle(), ui::String(texts::RawText(20000)).substr(0, 50));
    // Number 99 has no text in the table, so the title is empty rather than an error.
    EXPECT_EQ(other.WarnTitle(), "");
}

// One row for each kind of box: the flags choose the call that Show makes, the remaining fields
// are what the platform must receive. noDefault counts only when ask is set, and warn only when it
// is not.
struct BoxCase {
    const char* name;
    bool ask;        // a Yes/No kind
    bool noDefault;  // AskNoDefault
    bool warn;       // Warn rather than Inform
    BoxButtons buttons;
    BoxIcon icon;
    BoxResult defaultButton;
    const char* title;
};

const BoxCase kKinds[] = {
    {"Ask", true, false, false, BoxButtons::YesNo, BoxIcon::Question, BoxResult::Yes, "Frage"},
    {"AskNoDefault", true, true, false, BoxButtons::YesNo, BoxIcon::Question, BoxResult::No,
     "Frage"},
    {"Inform", false, false, false, BoxButtons::Ok, BoxIcon::Information, BoxResult::Ok,
     "Hinweis!"},
    {"Warn", false, false, true, BoxButtons::Ok, BoxIcon::Warning, BoxResult::Ok, "Achtung!"},
};

// Inform and Warn return no answer, so the false at the end is only a filler; callers look at the
// result for the asking kinds alone.
bool Show(texts::TStandardMessidschbox& b, const BoxCase& k, const ui::String& text) {
    if (k.ask) return k.noDefault ? b.AskNoDefault(text) : b.Ask(text);
    if (k.warn)
        b.Warn(text);
    else
        b.Inform(text);
    return false;
}

TEST(MessageBoxes, EachKindHasItsButtonsIconTitleAndDefault) {
    for (const auto& k : kKinds) {
        // A new environment for each kind starts with an empty box list, so index 0 is this kind's
        // request.
        TextsEnv env;
        bool r = Show(env.texts.Boxes(), k, "Text\r\nzweite Zeile");
        ASSERT_EQ(env.boxes().size(), 1u) << k.name;
        const auto& req = env.boxes()[0].request;
        EXPECT_EQ(req.title, k.title) << k.name;
        EXPECT_EQ(req.text, "Text\r\nzweite Zeile") << k.name;
        EXPECT_EQ(req.buttons, k.buttons) << k.name;
        EXPECT_EQ(req.icon, k.icon) << k.name;
        EXPECT_EQ(req.defaultButton, k.defaultButton) << k.name;
        // Enter takes the default button: Yes for Ask, No for AskNoDefault.
        if (k.ask) {
            EXPECT_EQ(r, !k.noDefault) << k.name;
        }
    }
}

TEST(MessageBoxes, QuestionsReturnTheAnswer) {
    for (const auto& k : kKinds) {
        if (!k.ask) continue;
        TextsEnv env;
        // The answers are used up in order: the first call gets Yes and returns true, the second
        // gets No and returns false.
        env.h.platform.BoxAnswers = {BoxResult::Yes, BoxResult::No};
        EXPECT_TRUE(Show(env.texts.Boxes(), k, "?")) << k.name;
        EXPECT_FALSE(Show(env.texts.Boxes(), k, "?")) << k.name;
    }
}

TEST(MessageBoxes, AQuestionThatCannotBeShownCountsAsNo) {
    TextsEnv env;
    env.h.platform.BoxesFail = true;
    EXPECT_FALSE(env.texts.Boxes().Ask("?"));
    EXPECT_FALSE(env.texts.Boxes().AskNoDefault("?"));
    env.texts.Boxes().Inform("i");
    env.texts.Boxes().Warn("w");
    // Failed boxes are still recorded as requests, so two questions and two notices make four.
    EXPECT_EQ(env.boxes().size(), 4u);

    // Without any box service at all the same holds.
    ui::Application bare;
    // This application has no platform installed, unlike the one in TextsEnv, so the questions
    // must fall back to No by themselves.
    texts::TStandardMessidschbox b(bare);
    EXPECT_FALSE(b.Ask("?"));
    EXPECT_FALSE(b.AskNoDefault("?"));
}

TEST(MessageBoxes, TheMessageBufferHolds1024Characters) {
    TextsEnv env;
    // 1500 characters go in and the first 1024 arrive; the rest is dropped without a second box.
    env.texts.Boxes().Inform(ui::String(1500, 'a'));
    ASSERT_EQ(env.boxes().size(), 1u);
    EXPECT_EQ(env.boxes()[0].request.text, ui::String(1024, 'a'));
}
