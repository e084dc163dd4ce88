// Product-group phrases: templates, word forms, question numbers, the split of long results
// and the loop guards, on the build's table and on small fixture tables.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "texts_fixture.h"

using namespace texts_test;

namespace {

// Item numbers that lead to a text of their own: 1..21 are phrases, 201..213 and 215..220 are
// hints, 40 in all. Item 214 is left out because GroupTemplateNumber gives 0 for it, which would
// fail the check for a non-empty result. Items from 100 on are left out because they yield
// question numbers such as "Frage 14 a " instead of a phrase.
std::vector<int> TemplateItems() {
    std::vector<int> items;
    for (int i = 1; i <= 21; ++i) items.push_back(i);
    for (int i = 201; i <= 213; ++i) items.push_back(i);
    for (int i = 215; i <= 220; ++i) items.push_back(i);
    return items;
}

// A fixture table for the phrase builder.
struct Fixture {
    // Text number to text, in the role of the build's table. Tests change entries between two
    // calls of Compose, and the next call sees the change because the lookup reads the map afresh.
    std::map<int, ui::String> texts;
    // The returned function keeps a pointer to this fixture and hands out views into the map's
    // strings, so the fixture must outlive it and an entry must not change while a view of it is
    // in use. A number without an entry gives an empty view, as RawText does for a number missing
    // from the table.
    texts::RawLookup Lookup() const {
        return [this](int n) -> std::string_view {
            auto it = texts.find(n);
            return it == texts.end() ? std::string_view() : std::string_view(it->second);
        };
    }
    // The group is fixed at 140, so a marker #NN takes its word form from text 21400 + NN: #02
    // reads 21402. Item 1 uses template 20000 and item 6 template 20005.
    texts::GroupPhrase Compose(int item = 1) const {
        return texts::ComposeGroupPhrase(Lookup(), 140, item);
    }
};

// Joins n copies of s. The split tests use it to put a marker at an exact column: 43 copies of a
// five-character piece fill 215 of the 220 characters.
std::string Rep(const char* s, int n) {
    std::string r;
    for (int i = 0; i < n; ++i) r += s;
    return r;
}

// Takes out the blanks so that a split result can be compared with its unsplit text. Splitting may
// add or drop blanks, but the other characters must stay, in the same order.
std::string NoSpaces(std::string s) {
    std::erase(s, ' ');
    return s;
}

}  // namespace

// Runs the real table through both editions, since the expansion codes depend on the edition. A
// "#" left in the text or in the rest means a marker that was not replaced, so both parts are
// searched.
TEST(GroupPhrases, EveryTemplateOfEveryGroupExpandsCompletely) {
    for (int edition : {0, 1})
        for (int g : texts::kProductGroups) {
            for (int item : TemplateItems()) {
                // A new environment for each phrase keeps a recorded box or a fatal stop of one
                // phrase from showing up in the checks of the next.
                TextsEnv env(edition);
                ui::String s = env.texts.LoadGroupText(g, item);
                const ui::String& rest = env.texts.PhraseRest();
                EXPECT_FALSE(s.empty()) << g << "/" << item;
                EXPECT_EQ(s.find('#'), ui::String::npos) << g << "/" << item << ": " << s;
                EXPECT_EQ(rest.find('#'), ui::String::npos) << g << "/" << item << ": " << rest;
                EXPECT_TRUE(env.boxes().empty()) << g << "/" << item;
                EXPECT_FALSE(env.h.app.FatalStopped()) << g << "/" << item;
                // The property items 6..13 have a line of 210 characters, the others one of 220.
                // The unsigned suffix matches the type of size().
                EXPECT_LE(s.size(), item >= 6 && item <= 13 ? 210u : 220u) << g << "/" << item;
            }
        }
}

// The phrases of the build's table that do not fit on one line, with what moves to the rest;
// every other phrase of items 1..21 fits whole. A split never breaks a word and loses none:
// the first part, a space and the rest end the sentence as the template does.
TEST(GroupPhrases, TheLongPhrasesSplitBetweenWords) {
    struct Split {
        int group, item;
        // Expected rest, with the single blank that the split puts behind its last word.
        const char* rest;
    };
    // Combinations missing from this list are expected to leave the rest empty, so a changed
    // template or word form that pushes a phrase over the limit shows up here. Umlauts are written
    // as Windows-1252 bytes because the entries are compared byte by byte.
    const Split splits[] = {
        {140, 4, "anschaffen wollen. "},
        {150, 4, "wollen. "},
        {160, 4, "anschaffen wollen. "},
        {170, 4, "sich anschaffen wollen. "},
        {180, 4, "sich anschaffen wollen. "},
        {190, 4, "wollen. "},
        {210, 1, "- kennen. "},
        {210, 2, "ist. "},
        {210, 4, "bzw. Sie etwas f\xFCr sich anschaffen wollen. "},
        {220, 4, "sich anschaffen wollen. "},
        {230, 4, "anschaffen wollen. "},
        {250, 1, "nach - kennen. "},
        {250, 2, "privat ist. "},
        {250, 4, "bzw. Sie etwas f\xFCr sich anschaffen wollen. "},
        {260, 4, "wollen. "},
        {280, 4, "anschaffen wollen. "},
        {290, 4, "sich anschaffen wollen. "},
        {300, 4, "anschaffen wollen. "},
        {320, 4, "anschaffen wollen. "},
    };
    // How the sentences of the split items end before they are split. It needs a key for each item
    // number used in the list above, because at() throws for a missing one.
    const std::map<int, ui::String> endings = {
        {1, "die Sie - wenn vielleicht auch nur dem Namen nach - kennen."},
        {2, W("ob Sie damit arbeiten können - egal, ob das beruflich oder privat ist.")},
        {4, W("etwas mit Ihrer persönlichen Beteiligung angeschafft werden soll, bzw. Sie etwas "
              "für sich anschaffen wollen.")},
    };
    for (int g : texts::kProductGroups) {
        for (int item = 1; item <= 21; ++item) {
            // Names group and item in any failure below, so the single checks need not print them.
            SCOPED_TRACE(testing::Message() << g << "/" << item);
            TextsEnv env;
            const ui::String s = env.texts.LoadGroupText(g, item);
            const ui::String rest = env.texts.PhraseRest();
            // Stays null when the list has no entry for this group and item, which means the
            // phrase must fit whole.
            const Split* split = nullptr;
            for (const auto& c : splits)
                if (c.group == g && c.item == item) split = &c;
            if (!split) {
                EXPECT_EQ(rest, "");
                continue;
            }
            EXPECT_EQ(rest, split->rest);
            ASSERT_FALSE(s.empty());
            EXPECT_NE(s.back(), ' ');
            EXPECT_LE(s.size(), 220u);
            // Puts the sentence back together: the first part has lost its blank at the break, and
            // the rest has one too many at its end. "... etwas für sich" and "anschaffen wollen. "
            // give "... etwas für sich anschaffen wollen."
            const ui::String whole = s + " " + rest.substr(0, rest.size() - 1);
            const ui::String& ending = endings.at(item);
            // Must stop the test on failure: the subtraction below is unsigned and would wrap
            // round for a shorter text, and substr would then throw.
            ASSERT_GE(whole.size(), ending.size());
            EXPECT_EQ(whole.substr(whole.size() - ending.size()), ending) << whole;
        }
    }
}

// Compares whole sentences, because the word forms must agree in gender as well as in name: "zu
// jedem ... dieses Betriebssystem" for group 140, but "zu jeder ... diese Textverarbeitung" for
// group 160.
TEST(GroupPhrases, OperatingSystemsAndWordProcessors) {
    TextsEnv env;
    texts::Texts& t = env.texts;
    EXPECT_EQ(t.LoadGroupText(140, 1),
              "Wir haben im folgenden die Namen von Betriebssystemen (mit Angabe des Herstellers) "
              "aufgelistet. Klicken Sie bitte alle Betriebssysteme an, die Sie - wenn vielleicht "
              "auch nur dem Namen nach - kennen.");
    EXPECT_EQ(t.PhraseRest(), "");
    EXPECT_EQ(t.LoadGroupText(160, 2),
              W("Bitte geben Sie nun zu jeder der aufgelisteten Textverarbeitungen an, ob Ihnen "
                "diese Textverarbeitung zur Verfügung steht, bzw. ob Sie damit arbeiten können - "
                "egal, ob das beruflich oder privat ist."));
    EXPECT_EQ(t.LoadGroupText(140, 2),
              W("Bitte geben Sie nun zu jedem der aufgelisteten Betriebssysteme an, ob Ihnen "
                "dieses Betriebssystem zur Verfügung steht, bzw. ob Sie damit arbeiten können - "
                "egal, ob das beruflich oder privat ist."));
    EXPECT_EQ(t.LoadGroupText(160, 5), W("Welche der Textverarbeitungen, die bei einer Anschaffung "
                                         "in die engere Wahl kämen, wäre da Ihre Nr.1?"));
}

// The first part ends without a blank and the rest ends with one, so a caller that joins the two
// has to add the blank between them.
TEST(GroupPhrases, ShortlistOfOperatingSystemsSplitsIntoTheRest) {
    TextsEnv env;
    EXPECT_EQ(env.texts.LoadGroupText(140, 4),
              W("Jetzt klicken Sie bitte diejenigen Betriebssysteme an, die in die engere Wahl "
                "kämen, wenn aus dem Bereich Betriebssysteme etwas mit Ihrer persönlichen "
                "Beteiligung angeschafft werden soll, bzw. Sie etwas für sich"));
    EXPECT_EQ(env.texts.PhraseRest(), "anschaffen wollen. ");
    // The next call starts with an empty rest.
    env.texts.LoadGroupText(140, 1);
    EXPECT_EQ(env.texts.PhraseRest(), "");
    // Fills the rest again, so that the next check proves something: item 101 gives a question
    // number and no phrase, and it too must clear what the phrase before it left behind.
    env.texts.LoadGroupText(140, 4);
    env.texts.LoadGroupText(140, 101);
    EXPECT_EQ(env.texts.PhraseRest(), "");
}

// Item 2 of group 310 has a template of its own, number 400 in place of 20001, which says "darauf
// Zugriff haben" where the other one says "damit arbeiten". The property names differ as well:
// item 9 names one property for group 310 and another for group 140.
TEST(GroupPhrases, GamesHaveTheirOwnAvailabilityTextAndProperties) {
    TextsEnv env;
    texts::Texts& t = env.texts;
    ui::String games = t.LoadGroupText(310, 2);
    EXPECT_EQ(games, W("Bitte geben Sie nun zu jedem der aufgelisteten Spiele an, ob Ihnen dieses "
                       "Spiel zur Verfügung steht, bzw. ob Sie darauf Zugriff haben - egal, ob das "
                       "beruflich oder privat ist."));
    EXPECT_NE(t.LoadGroupText(140, 2).find("damit arbeiten"), ui::String::npos);

    EXPECT_NE(t.LoadGroupText(310, 9).find("Eigenschaft HEREINZIEHEND (EINBEZIEHEND) zutrifft"),
              ui::String::npos);
    EXPECT_NE(t.LoadGroupText(140, 9).find("Eigenschaft NEUESTE TECHNOLOGIE zutrifft"),
              ui::String::npos);
    EXPECT_NE(t.LoadGroupText(310, 6).find("SPANNEND"), ui::String::npos);
    EXPECT_NE(t.LoadGroupText(150, 13).find(W("IST NÜTZLICH, PROBLEM LÖSEND")), ui::String::npos);
    EXPECT_EQ(t.LoadGroupText(140, 6),
              W("Bitte klicken Sie alle Betriebssysteme an, auf die Ihrer Meinung nach die "
                "Eigenschaft QUALITÄTSPRODUKTE zutrifft."));
}

// The number is the group divided by ten, so 140 gives 14. Item 100 gives it bare; 101 to 105 add
// the letters a to e. The property items 106 to 113 share the letter f, and 114 to 120 share
// "g-l". The forms with letters end in a blank, the bare one does not.
TEST(GroupPhrases, QuestionNumbers) {
    struct Case {
        int group, item;
        const char* text;
    } cases[] = {
        {140, 100, "Frage 14"},      {140, 101, "Frage 14 a "},   {140, 102, "Frage 14 b "},
        {140, 105, "Frage 14 e "},   {140, 106, "Frage 14 f "},   {140, 113, "Frage 14 f "},
        {140, 114, "Frage 14 g-l "}, {140, 120, "Frage 14 g-l "}, {160, 101, "Frage 16 a "},
        {310, 103, "Frage 31 c "},   {320, 114, "Frage 32 g-l "}, {210, 101, "Frage 21 a "},
        {280, 101, "Frage 28 a "},
    };
    for (const auto& c : cases) {
        TextsEnv env;
        EXPECT_EQ(env.texts.LoadGroupText(c.group, c.item), c.text) << c.group << "/" << c.item;
        EXPECT_EQ(env.texts.PhraseRest(), "");
    }
}

// Hints come back exactly as they stand in the table. Item 209 gives 6905 because the hints 206 to
// 213 share one text, just as the property items 6 to 13 share one template.
TEST(GroupPhrases, HintItemsAndUnknownItems) {
    TextsEnv env;
    EXPECT_EQ(env.texts.LoadGroupText(140, 201), env.texts.Raw(6900));
    EXPECT_EQ(env.texts.LoadGroupText(140, 209), env.texts.Raw(6905));
    EXPECT_EQ(env.texts.LoadGroupText(140, 220), env.texts.Raw(6928));
    EXPECT_EQ(env.texts.LoadGroupText(140, 21), "Auf die Marke.");
    // Values at the edges and in the gaps of the item ranges: below 1, between 21 and 100, between
    // 120 and 201, the hole at 214, and above 220. They give template 0 and an empty text without
    // raising a message box.
    for (int item : {0, 22, 99, 200, 214, 221, 300}) {
        EXPECT_EQ(texts::GroupTemplateNumber(140, item), 0) << item;
        EXPECT_EQ(env.texts.LoadGroupText(140, item), "") << item;
    }
    EXPECT_TRUE(env.boxes().empty());
}

// The numbers cannot be worked out with one fixed offset: 20024 and 20027 are skipped, so item 17
// leads to 20023 but item 18 to 20025. The hints have the same gaps, with 217 at 6923 and 218 at
// 6925. The last two lines show that item 2 changes its template for group 310 and keeps it for
// group 300.
TEST(GroupPhrases, TemplateNumbersOfTheItems) {
    const std::pair<int, int> cases[] = {
        {1, 20000},  {2, 20001},  {3, 20002},  {4, 20003},  {5, 20004},  {6, 20005},
        {13, 20005}, {14, 20020}, {15, 20021}, {16, 20022}, {17, 20023}, {18, 20025},
        {19, 20026}, {20, 20028}, {21, 20029}, {201, 6900}, {205, 6904}, {206, 6905},
        {213, 6905}, {215, 6921}, {217, 6923}, {218, 6925}, {219, 6926}, {220, 6928}};
    for (auto [item, number] : cases) EXPECT_EQ(texts::GroupTemplateNumber(140, item), number);
    EXPECT_EQ(texts::GroupTemplateNumber(310, 2), 400);
    EXPECT_EQ(texts::GroupTemplateNumber(300, 2), 20001);
}

// The split on fixture tables; the word forms are those of group 140 (21400..21409).
TEST(GroupPhraseSplit, WordFormSplitWhenTheLastFittingSpaceLiesBeforeTheMarker) {
    Fixture f;
    f.texts[20000] = Rep("aaaa ", 43) + "#00 end";
    f.texts[21400] = "eins zwei drei";
    texts::GroupPhrase r = f.Compose();
    EXPECT_EQ(r.text, Rep("aaaa ", 43) + "eins");
    // The text after the marker moves first, then the word form's end in front of it.
    EXPECT_EQ(r.rest, "zwei drei  end ");
    EXPECT_FALSE(r.GuardTripped());

    // With the marker at the very end the text after it is empty; it still brings its
    // space, behind the word form's end.
    f.texts[20000] = Rep("aaaa ", 43) + "#00";
    r = f.Compose();
    EXPECT_EQ(r.text, Rep("aaaa ", 43) + "eins");
    EXPECT_EQ(r.rest, "zwei drei  ");
}

// The same text is built for item 1 and item 6. With the word form of 17 characters it comes to
// 216, which fits in 220 but not in 210. For item 6 "Wortform" ends at 207, while "Wortform ist"
// would need 212.
TEST(GroupPhraseSplit, PropertyItemsHaveTheShorterLine) {
    Fixture f;
    // 199 characters before the marker: the word form fits in 220 but not in 210.
    f.texts[20000] = Rep("abcd ", 39) + "abc #02";
    f.texts[20005] = "#e" + Rep("abcd ", 39) + "abc #02";
    f.texts[20010] = "";  // the property is empty here
    f.texts[21402] = "Wortform ist lang";
    EXPECT_EQ(f.Compose(1).rest, "");
    texts::GroupPhrase r = f.Compose(6);
    EXPECT_LE(r.text.size(), 210u);
    EXPECT_NE(r.rest, "");
    EXPECT_EQ(NoSpaces(r.text + r.rest), NoSpaces(Rep("abcd ", 39) + "abc Wortform ist lang"));
}

// One template for text 20000 with the first part and the rest expected from it; name tells the
// cases apart in a failure.
struct WordSplitCase {
    const char* name;
    std::string tmpl, text, rest;
};

// Where the first space lies beyond the room, the split still happens at that space: the first
// part runs past the limit rather than breaking a word. The word forms are group 140's.
TEST(GroupPhraseSplit, NeverBreaksAWordWhenTheFirstSpaceLiesBeyondTheRoom) {
    // In the first case the word form and the run of x make 230 characters before the first blank,
    // so the first part is 230 long. In the second, 217 characters stand before the marker and
    // leave room for 3, but "eines" needs 5, so the first part reaches 222.
    const WordSplitCase cases[] = {
        {"text after the marker", "#00" + std::string(215, 'x') + " end",
         "Betriebssysteme" + std::string(215, 'x'), "end "},
        {"word form after a long run", Rep("word ", 41) + "vvvvvvvvvvvv#09 tail",
         Rep("word ", 41) + "vvvvvvvvvvvveines", "Betriebssystems  tail "},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.texts[20000] = c.tmpl;
        f.texts[21400] = "Betriebssysteme";
        f.texts[21409] = "eines Betriebssystems";
        texts::GroupPhrase r = f.Compose();
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.rest, c.rest) << c.name;
        // Every word of the first part is a whole word of the unsplit text.
        std::string whole = c.tmpl;
        const std::size_t m = whole.find('#');
        // Expands the single marker by hand. The two digits after "#" are read in base ten, so
        // "09" is 9 and leads to text 21409.
        whole.replace(m, 3, f.texts[20000 + 1400 + std::stoi(whole.substr(m + 1, 2))]);
        // Cuts at any run of blanks, so the double blank in a rest does not count as a difference.
        // A word broken by the split would appear as two words and fail the comparison.
        auto words = [](const std::string& t) {
            std::vector<std::string> w;
            std::istringstream in(t);
            for (std::string x; in >> x;) w.push_back(x);
            return w;
        };
        EXPECT_EQ(words(r.text + " " + r.rest), words(whole)) << c.name;
        EXPECT_FALSE(r.GuardTripped()) << c.name;
    }
}

// As above, with the text for word form 21400 given by each case.
struct NoSpaceCase {
    const char* name;
    std::string tmpl, word, text, rest;
};

// Without a space there is no word boundary: what does not fit moves to the rest whole,
// and no character is lost.
TEST(GroupPhraseSplit, WithoutSpacesNothingIsLost) {
    // In the first case the whole would be 224 long, so the word form moves along with the text
    // behind it and gets a blank after it. In the second, the template alone is cut hard at 220
    // and the last 10 characters move. In the third, 215 characters and a word of 10 make 225, so
    // the word moves whole and the first part keeps its blank at the end.
    const NoSpaceCase cases[] = {
        {"no space in the template", std::string(200, 'b') + "#00" + std::string(20, 'c'), "WORT",
         std::string(200, 'b'), "WORT " + std::string(20, 'c') + " "},
        {"template longer than the line", std::string(230, 'b') + "#00", "WORT",
         std::string(220, 'b'), std::string(10, 'b') + "WORT  "},
        {"no space in the word form", Rep("wort ", 43) + "#00", "LANGESWORT", Rep("wort ", 43),
         "LANGESWORT  "},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.texts[20000] = c.tmpl;
        f.texts[21400] = c.word;
        texts::GroupPhrase r = f.Compose();
        EXPECT_EQ(r.text, c.text) << c.name;
        EXPECT_EQ(r.rest, c.rest) << c.name;
        EXPECT_LE(r.text.size(), 220u) << c.name;
        std::string whole = c.tmpl;
        whole.replace(whole.find("#00"), 3, c.word);
        EXPECT_EQ(NoSpaces(r.text + r.rest), NoSpaces(whole)) << c.name;
        EXPECT_FALSE(r.GuardTripped()) << c.name;
    }
}

// "Wort " and the 43 pieces fill exactly 220 characters, so the line breaks at the last blank and
// "#02 end" reaches the rest unexpanded. The rest must then go through the expansion itself, or
// the marker would be shown to the user.
TEST(GroupPhraseSplit, TheRestExpandsItsOwnMarkers) {
    Fixture f;
    f.texts[20000] = "#00 " + Rep("abcd ", 43) + "#02 end";
    f.texts[21400] = "Wort";
    f.texts[21402] = "ZWEI";
    texts::GroupPhrase r = f.Compose();
    EXPECT_EQ(r.text, "Wort " + Rep("abcd ", 42) + "abcd");
    EXPECT_EQ(r.rest, "ZWEI end ");
}

// The state is the text at the moment the guard trips, with the markers before the bad one already
// replaced.
struct PhraseGuardCase {
    const char* name;
    std::string tmpl;
    const char* part;   // which message
    std::string state;  // the text the message names
};

// A marker that cannot be replaced would be found again on each pass, so the builder gives up with
// a message that names the template number and the text reached so far. The last case passes the
// first part and trips in the rest, which changes the wording of the message.
TEST(GroupPhraseGuard, MarkersWithoutAWordFormStopTheProgram) {
    const PhraseGuardCase cases[] = {
        {"form 8", "Alle #02 und #08 hier", "String", "Alle Zweier und #08 hier"},
        {"no digit pair", "Alle #0x hier", "String", "Alle #0x hier"},
        {"marker cut short", "Alle #0", "String", "Alle #0"},
        {"code t is no word form", "#t", "String", "#t"},
        {"in the rest", "#00 " + Rep("abcd ", 43) + "#08 end",
         "String-Schlu\xDF"
         "teil",
         "#08 end "},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.texts[20000] = c.tmpl;
        f.texts[21400] = "Wort";
        f.texts[21402] = "Zweier";
        texts::GroupPhrase r = f.Compose();
        EXPECT_EQ(r.guardMessage, std::string("Endlosschleife bei produktgruppenbezogenem ") +
                                      c.part + " \"" + c.state + "\"; i1=20000\r" + kGuardTail)
            << c.name;
    }
}

// A "#" with nothing behind it does not count as a marker and stays in the text, whereas "#0" in
// the test above trips the guard.
TEST(GroupPhraseGuard, TrailingEscapeStays) {
    Fixture f;
    f.texts[20000] = "Alle #02 #";
    f.texts[21402] = "Zweier";
    texts::GroupPhrase r = f.Compose();
    EXPECT_FALSE(r.GuardTripped());
    EXPECT_EQ(r.text, "Alle Zweier #");
}
