// The usage and purchase-decision pages: heading placement of the property grids, how far the
// grids count as read after a load, and the answer file written from answers given on the
// pages' controls.
#include <memory>
#include <string>
#include <vector>

#include "pages/Unit7gru.h"
#include "pages_fixture.h"
#include "panels/grid.h"
#include "questions/answerfile.h"
#include "support/brief_answers.h"

namespace pagetest {
namespace {

// Checks the usage and purchase-decision pages from the inside out: first the plain functions that
// place the headings and pick their texts, then the real pages run by the headless application.
// The page tests work controls, let deferred work or the timer run, and look at the question
// objects. The last two write an answer file and split it again with the program's own reader, so
// that every answer is checked at its exact place. Those places depend on the order of the
// questions and on grids being written column by column.
TEST(HeadingPlacementTest, HeadingsStandOverTheBoxColumnsOfSixOrFive) {
    struct Case {
        int columns, labelWidth, panelHeight, lineHeight, groupWidth, x0, step;
    };
    const Case cases[] = {
        {6, 140, 57, 13, 625, 194, 73},  // the design sizes
        {5, 140, 57, 13, 625, 200, 88},
        {6, 140, 57, 16, 625, 194, 74},  // a taller first line moves the last column out
        {6, 100, 40, 13, 500, 137, 63},
        {5, 100, 40, 99, 500, 143, 75},  // with five the first line does not count
    };
    for (const auto& c : cases) {
        const pages::HeadingPlacement p = pages::PlaceHeadings(
            c.columns, c.labelWidth, c.panelHeight, c.lineHeight, c.groupWidth);
        EXPECT_EQ(p.x0, c.x0) << c.columns << " " << c.labelWidth;
        EXPECT_EQ(p.step, c.step) << c.columns << " " << c.labelWidth;
    }
}

// The limit lies between 40 and 41 characters: a width of 32 stays as it is at 40 and becomes 48
// at 41. From 33 the result is 49.
TEST(HeadingPlacementTest, OnlyCaptionsOfMoreThanFortyCharactersWiden) {
    EXPECT_EQ(pages::HeadingWidth(32, 0), 32);
    EXPECT_EQ(pages::HeadingWidth(32, 40), 32);
    EXPECT_EQ(pages::HeadingWidth(32, 41), 48);
    EXPECT_EQ(pages::HeadingWidth(33, 255), 49);
}

TEST(HeadingTagsTest, EachVariantHasItsGroupAndHeadingTexts) {
    pages::HeadingTags t;
    ASSERT_TRUE(pages::TagsForSubIndex(0, t));
    EXPECT_EQ(t.group, 214);
    EXPECT_EQ(t.headings[0], 11200);
    EXPECT_EQ(t.headings[5], 11205);
    ASSERT_TRUE(pages::TagsForSubIndex(2, t));
    EXPECT_EQ(t.group, 240);
    EXPECT_EQ(t.headings[0], 12000);
    EXPECT_EQ(t.headings[5], 12005);
    ASSERT_TRUE(pages::TagsForSubIndex(3, t));
    EXPECT_EQ(t.group, 241);
    EXPECT_EQ(t.headings[4], 12054);
    // This variant has five headings, and 0 stands in the sixth place. As t is reused, 12005 from
    // the call before would still be here if the function filled in only the headings it has.
    EXPECT_EQ(t.headings[5], 0);
    // The valid numbers have a gap: 1 lies between 0 and 2 and is refused like those outside the
    // range.
    for (int16_t s : {-1, 1, 4, 100}) EXPECT_FALSE(pages::TagsForSubIndex(s, t)) << s;
}

// The real pages of the run.
struct UsagePagesTest : PagesTest {
    template <class T>
    T& Q(const char* name) {
        return *dynamic_cast<T*>(catalogue->Frage(name));
    }
    // The page is looked up afresh at each call, because seq->Page changes as the walk goes on.
    // Work that the click puts off is run before the test looks at the sequence again.
    void Next() {
        dynamic_cast<nav::TBr*>(seq->Page)->KWeiter->Click();
        h->app.ProcessDeferred();
    }
};

// The saved level stands for all three grids at once: from 1 the first counts as read, from 3 the
// second too, and from 4 the third.
TEST_F(UsagePagesTest, PropertyGridsReadBeforeASaveCountAsReadAfterALoad) {
    const char* grids[] = {"prodqal1", "prodqal3", "prodqal4"};
    const int entries[] = {9, 33, 46};
    const struct {
        int16_t level;
        bool read[3];
    } cases[] = {
        {0, {false, false, false}},
        {1, {true, false, false}},
        {3, {true, true, false}},
        {4, {true, true, true}},
    };
    for (const auto& c : cases) {
        // Takes back what the case before has set; otherwise a grid marked at level 1 would still
        // count as read at level 3 without the level having done it.
        for (const char* g : grids) Q<questions::TFFqrecht>(g).ReadToEnd = false;
        // The level must be in place before the pages are shown, since showing them is what
        // applies it.
        save.ProdqalLevel = c.level;
        for (int k = 0; k < 3; ++k) {
            Show(entries[k]);
            auto& page = dynamic_cast<pages::TBr6&>(*seq->Page);
            ASSERT_EQ(page.Grid(), &Q<questions::TFFqrecht>(grids[k]));
            EXPECT_EQ(panels::ReadToEnd(*page.Grid()), c.read[k])
                << "level " << c.level << ", entry " << entries[k];
        }
    }
}

TEST_F(UsagePagesTest, TheTimerMarksTheGridReadFromPosition600AndNeverTakesItBack) {
    Show(9);
    auto& page = dynamic_cast<pages::TBr6&>(*seq->Page);
    auto& box = Get<ui::ScrollBox>("ScrollBox1");
    EXPECT_EQ(page.Timer1->Interval(), 250);
    EXPECT_EQ(box.VertScrollBar().Increment, 51);
    EXPECT_TRUE(box.VertScrollBar().Visible);
    // The furthest position is 622, so 600 can be reached and the grid counts as read 22 before
    // the very end.
    EXPECT_EQ(box.MaxPosition(), 843 - 221);
    // The order matters: 599 just misses, 600 marks the grid, and the return to 0 must leave the
    // mark standing.
    const std::pair<int, bool> steps[] = {{599, false}, {600, true}, {0, true}};
    for (auto [position, read] : steps) {
        box.SetScrollPosition(position);
        // One full interval of the timer. The position is only looked at when the timer fires, so
        // the check has to wait for it.
        h->platform.Advance(250);
        EXPECT_EQ(panels::ReadToEnd(*page.Grid()), read) << position;
    }
}

// The fields of an answer file in order, as the program's reader splits them, after the
// header (page, resume point, grid level, start mark, edition, seconds).
std::vector<std::string> AnswerFields(const std::string& path, texts::Texts& texts,
                                      const questions::Base64Tables& tables, std::size_t count) {
    questions::AnswerFile f(texts.Boxes(), tables);
    std::vector<std::string> fields;
    if (!f.OpenForReading(path)) return fields;
    for (int i = 0; i < 6; ++i) f.ReadField();
    // Failure is tested before each read, so the field whose read fails is still added and is the
    // last one. A file that cannot be opened gives an empty list.
    for (std::size_t i = 0; i < count && !f.Failed(); ++i) fields.push_back(f.ReadField());
    f.CloseFile();
    return fields;
}

void Append(std::vector<std::string>& v, std::initializer_list<std::string> fields) {
    v.insert(v.end(), fields);
}

TEST_F(UsagePagesTest, AnswersGivenOnThePagesReachTheAnswerFileFieldByField) {
    Show(2);
    Get<ui::CheckBox>("CheckBox2").Click();
    Get<ui::CheckBox>("CheckBox5").Click();
    Get<ui::Edit>("Edit1").TypeText("Bahn");
    Next();
    Get<ui::Edit>("Edit1").TypeText("12");
    Get<ui::Edit>("Edit2").TypeText("168");
    Next();
    // The names count from 0 and the stored answers from 1: compinter_3 is written as 4, beschft_1
    // as 2 and stellg_2 as 3.
    Get<ui::Label>("compinter_3").Click();
    Get<ui::Label>("beschft_1").Click();
    Next();
    Get<ui::Label>("stellg_2").Click();
    Get<ui::Label>("abt_0").Click();
    Get<ui::Label>("abt_9").Click();
    Next();
    Get<ui::CheckBox>("CheckBox1").Click();
    Get<ui::Edit>("Edit1").TypeText("Raumfahrt");
    Next();
    // The leading zeros must survive into the file, so this answer is expected as text and not as
    // the number 7.
    Get<ui::Edit>("Edit1").TypeText("007");
    Get<ui::RadioButton>("RadioButton4").Click();
    Next();
    // Phases: column 2 "none of these", the first phase in every other column, and the
    // budget phase in column 6.
    auto& phases = Q<questions::TFFqrechtmuss>("entschphas");
    // CellBoxes is indexed by row and then column. This box is row 9 of column 2, and the loop
    // leaves that column out because "none of these" stands for the whole of it.
    Get<ui::CheckBox>("entschphas_2").Click();
    for (int c : {1, 3, 4, 5, 6}) phases.CellBoxes[1][c]->Click();
    phases.CellBoxes[8][6]->Click();
    Next();
    ASSERT_EQ(seq->Current, 9);
    auto& grid1 = Q<questions::TFFqrecht>("prodqal1");
    grid1.CellBoxes[16][1]->Click();
    grid1.CellBoxes[2][6]->Click();
    testing_support::AnswerBriefly(*seq->Page, h->platform);
    Next();
    // No page on the way has refused or warned, so the answers given were enough for each of them.
    EXPECT_TRUE(h->platform.Boxes.empty());
    ASSERT_GT(seq->Current, 9);

    testing_support::TempDir dir;
    const std::string path = dir.file("quovena.dat");
    ASSERT_TRUE(seq->WriteFile(path));

    std::vector<std::string> want;
    Append(want, {"0", "1", "0", "0", "1", "Bahn", "0"});              // pcwo
    Append(want, {"0", "12", "168"});                                  // pcjahre, wochstd
    Append(want, {"4", "2", "3"});                                     // compinter, beschft, stellg
    Append(want, {"1", "0", "0", "0", "0", "0", "0", "0", "0", "1"});  // abt
    Append(want, {"0", "1", "Raumfahrt"});                             // branche
    Append(want, {"007", "4"});                                        // fagroesse, entscheb
    for (int c = 1; c <= 6; ++c)  // entschphas, column by column
        for (int r = 1; r <= 9; ++r) {
            // Column 2 has only row 9, the others have row 1, and column 6 has row 8 as well.
            const bool tick = c == 2 ? r == 9 : r == 1 || (c == 6 && r == 8);
            want.push_back(tick ? "1" : "0");
        }
    // Column by column again: row 16 of column 1 is the 16th field of this grid, and row 2 of
    // column 6 is the 82nd of 96. Swapped rows and columns would put both ticks elsewhere.
    for (int c = 1; c <= 6; ++c)  // prodqal1
        for (int r = 1; r <= 16; ++r)
            want.push_back((c == 1 && r == 16) || (c == 6 && r == 2) ? "1" : "0");
    // Neither of these grids was reached, yet their unticked boxes still take up 96 and 80 fields.
    for (int k = 0; k < 6 * 16 + 5 * 16; ++k) want.push_back("0");  // prodqal3, prodqal4
    EXPECT_EQ(AnswerFields(path, *texts, *run->Base64, want.size()), want);
}

TEST_F(UsagePagesTest, FreeTextsWithTabsAndLineBreaksKeepEveryLaterField) {
    // A paste may bring what no key gives: the separator and line ends.
    Show(2);
    Get<ui::CheckBox>("CheckBox5").Click();
    // The tab gives one blank, "\r\n" two and "\n" one. A tab left in the text would split it and
    // push every later field one place on.
    Get<ui::Edit>("Edit1").SetText("Halle 3\tRaum 5\r\nKeller.\nGang");
    Next();
    ASSERT_EQ(seq->Current, 3);
    Show(6);
    Get<ui::CheckBox>("CheckBox1").Click();
    Get<ui::Edit>("Edit1").SetText("See.\n\tHafen");
    Next();
    ASSERT_EQ(seq->Current, 7);

    testing_support::TempDir dir;
    const std::string path = dir.file("quovena.dat");
    ASSERT_TRUE(seq->WriteFile(path));
    // 26 fields reach just to the end of "branche": 7 for the first question, 3 for the years and
    // hours, 3 single choices, 10 for "abt" and 3 for "branche", whose text is therefore at index
    // 25.
    const std::vector<std::string> fields = AnswerFields(path, *texts, *run->Base64, 26);
    ASSERT_EQ(fields.size(), 26u);
    EXPECT_EQ(fields[5], "Halle 3 Raum 5  Keller. Gang");
    EXPECT_EQ(fields[6], "0");   // the no-PC box
    EXPECT_EQ(fields[23], "0");  // branche: no listed industry
    EXPECT_EQ(fields[24], "1");  // the other box
    EXPECT_EQ(fields[25], "See.  Hafen");
}

}  // namespace
}  // namespace pagetest
