// The placeholder code table, the expansion with its loop guard, and the text loaders.
#include <gtest/gtest.h>

#include "texts_fixture.h"

using namespace texts_test;

TEST(CodeTable, HoldsTheBuiltInEntriesAndTheDefinitionsOfTheTable) {
    texts::Teinzeichencode codes(0);
    EXPECT_EQ(codes.Escape(), '#');
    EXPECT_EQ(codes.Entry('n'), "\r\n");
    EXPECT_EQ(codes.Entry('~'), "Bitora");
    EXPECT_EQ(codes.Entry('t'), "#");
    EXPECT_EQ(codes.Entry('P'), ". Preis");
    EXPECT_EQ(codes.Entry('M'), "eines bekannten Herstellers");
    EXPECT_EQ(codes.Entry('F'), "Frage ");
    EXPECT_EQ(codes.Entry('S'), "Statistik ");
    EXPECT_EQ(codes.Entry('D'), "quovena.dat");
    // Codes are case-sensitive, and nothing outside 32..126 has an entry.
    for (unsigned char c : {'f', 'p', 'e', '0', '9', ' ', '\x1F', '\x7F', '\xE4'})
        EXPECT_EQ(codes.Entry(c), "") << int(c);
}

// The magazine's name, through the code table, the expansion and the loaders.
TEST(Editions, TheMagazineNameFollowsTheEdition) {
    const struct {
        int edition;
        const char* name;
    } cases[] = {{0, "Bitora"}, {1, "Ludora"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(texts::Teinzeichencode(c.edition).Entry('~'), c.name);
        TextsEnv env(c.edition);
        EXPECT_EQ(env.texts.Edition(), c.edition);
        ui::String s = "#~-Redaktion";
        EXPECT_TRUE(env.texts.Expand(s));
        EXPECT_EQ(s, std::string(c.name) + "-Redaktion");
        EXPECT_EQ(env.texts.LoadText(9580), std::string("Sind Sie Abonnent der ") + c.name + "?");
        EXPECT_EQ(env.texts.LoadText(5708).find('#'), ui::String::npos);
        EXPECT_NE(env.texts.LoadText(5708).find(std::string(c.name) + "-Redaktion"),
                  ui::String::npos);
        EXPECT_TRUE(env.boxes().empty());
    }
    EXPECT_EQ(texts::Teinzeichencode(2).Entry('~'), "");
}

struct ExpandCase {
    const char* in;
    const char* out;
};

TEST(Expand, ReplacesPlaceholders) {
    const ExpandCase cases[] = {
        {"#F1", "Frage 1"},
        {"#F13a", "Frage 13a"},
        {"#S2", "Statistik 2"},
        {"1#P", "1. Preis"},
        {"#D", "quovena.dat"},
        {"#~-Redaktion", "Bitora-Redaktion"},
        {"oben#nunten", "oben\r\nunten"},
        {"#M", "eines bekannten Herstellers"},
        {"#F#P", "Frage . Preis"},  // a replacement's own marker lies further right
        {"#F#F", "Frage Frage "},
        {"ohne Marker", "ohne Marker"},
        {"", ""},
        {"#", "#"},  // a trailing escape stays
        {"Nummer #", "Nummer #"},
        {"Raute#t", "Raute#"},  // the code t ends a text in "#"
        {"#F#", "Frage #"},
    };
    for (const auto& c : cases) {
        TextsEnv env;
        ui::String s = c.in;
        EXPECT_TRUE(env.texts.Expand(s)) << c.in;
        EXPECT_EQ(s, c.out) << c.in;
        EXPECT_TRUE(env.boxes().empty()) << c.in;
        EXPECT_FALSE(env.h.app.FatalStopped()) << c.in;
    }
}

TEST(Expand, CutsAtTheMaximumLength) {
    TextsEnv env;
    ui::String s = ui::String(250, 'x') + "#M";
    EXPECT_TRUE(env.texts.Expand(s));
    EXPECT_EQ(s, ui::String(250, 'x') + "eines");
    EXPECT_EQ(s.size(), 255u);

    // A marker cut into the limit is no longer found, and the cut text is done.
    s = ui::String(250, 'x') + "#F" + "#M";
    EXPECT_TRUE(env.texts.Expand(s));
    EXPECT_EQ(s, ui::String(250, 'x') + "Frage");

    s = "#F1 und #S2";
    EXPECT_TRUE(env.texts.Expand(s, 10));
    EXPECT_EQ(s, "Frage 1 un");
    EXPECT_TRUE(env.boxes().empty());
}

struct GuardCase {
    const char* in;
    const char* state;  // the text as the warning shows it
};

TEST(Expand, LoopGuardStopsTheProgram) {
    const GuardCase cases[] = {
        {"#t mitten", "# mitten"},                         // the code t anywhere but at the end
        {"Ger\xE4te #90 nutzen", "Ger\xE4te #90 nutzen"},  // a foreign marker
        {"#Q", "#Q"},                                      // a code without an entry
        {"#F #Q", "Frage  #Q"},                            // partly expanded when it trips
        {"#e", "#e"},
        {"#\xE4", "#\xE4"},  // a code outside 32..126
        {"##", "##"},
    };
    for (const auto& c : cases) {
        TextsEnv env;
        ui::String s = c.in;
        EXPECT_FALSE(env.texts.Expand(s)) << c.in;
        ASSERT_EQ(env.boxes().size(), 1u) << c.in;
        const auto& box = env.boxes()[0].request;
        EXPECT_EQ(box.text,
                  ui::String("Endlosschleife bei String \"") + c.state + "\"\r" + kGuardTail);
        EXPECT_EQ(box.title, "Achtung!");
        EXPECT_EQ(box.icon, ui::BoxIcon::Warning);
        EXPECT_EQ(box.buttons, ui::BoxButtons::Ok);
        EXPECT_TRUE(env.flags.ClosingByProgram) << c.in;
        EXPECT_TRUE(env.h.app.FatalStopped()) << c.in;
        EXPECT_EQ(env.h.app.FatalCode(), 0);
    }
}

TEST(Expand, EquipmentHintWithItsMarkerTripsTheGuard) {
    TextsEnv env;
    const ui::String raw = env.texts.Raw(6140);
    ASSERT_NE(raw.find("#90"), ui::String::npos);
    ASSERT_EQ(raw.find('#'), raw.find("#90")) << "the marker is the text's first placeholder";
    ui::String s = env.texts.LoadText(6140);
    EXPECT_EQ(s, raw);
    ASSERT_EQ(env.boxes().size(), 1u);
    EXPECT_EQ(env.boxes()[0].request.text,
              "Endlosschleife bei String \"" + raw + "\"\r" + kGuardTail);
    EXPECT_TRUE(env.flags.ClosingByProgram);
    EXPECT_TRUE(env.h.app.FatalStopped());
}

TEST(Loaders, ExpandOrLoadRawByTheirNumbers) {
    TextsEnv env;
    texts::Texts& t = env.texts;
    EXPECT_EQ(t.LoadText(203), "Frage 1");
    EXPECT_EQ(t.LoadText(221), "Frage 13a");
    EXPECT_EQ(t.LoadText(231), "Statistik 2");
    EXPECT_EQ(t.LoadText(5801), "1. Preis");
    EXPECT_EQ(t.LoadText(89), "quovena.dat");
    EXPECT_EQ(t.LoadText(70), "beruflich");
    EXPECT_EQ(t.LoadText(71), "privat");
    EXPECT_EQ(t.LoadMessage(90),
              "Wollen Sie das Programm abbrechen?\r\n"
              "Alle noch nicht gespeicherten Angaben gehen dabei verloren!");
    EXPECT_EQ(t.LoadMessage(0), "Hinweis!");
    EXPECT_EQ(t.LoadText(99), "");  // a missing number is empty, without a message

    // Hints: raw keeps the markers, expanded replaces them.
    EXPECT_EQ(t.LoadHint(140), t.Raw(6140));
    EXPECT_EQ(t.LoadHint(900), t.Raw(6900));
    EXPECT_EQ(t.LoadHintExpanded(900), t.LoadText(6900));
    EXPECT_EQ(t.LoadHint(0), "");

    // Question texts are raw; 0 is "no question".
    EXPECT_EQ(t.LoadQuestionText(0), "");
    EXPECT_EQ(t.LoadQuestionText(11), t.Raw(9011));
    EXPECT_FALSE(t.LoadQuestionText(11).empty());
    EXPECT_EQ(t.LoadQuestionText(580), "Sind Sie Abonnent der #~?");
    EXPECT_TRUE(env.boxes().empty());
    EXPECT_FALSE(env.h.app.FatalStopped());
}
