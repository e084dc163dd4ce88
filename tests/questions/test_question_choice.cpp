// The list, grid, scale and product-group questions and the option filter.

#include <algorithm>

#include "questions/question.h"
#include "test_question_support.h"

using namespace questions;
using question_tests::Fields;
using question_tests::QuestionTest;

namespace {

// Each piece handed in here ends with its own tab, so n copies stand for n complete fields or
// groups of fields. An n of zero or less gives an empty text.
std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// The tests run questions through Write and Read and compare plain text with a tab between the
// fields. A text without a tab at its end means that the last field was left open. BoxTexts
// collects the messages shown on the way.
class ListQuestions : public QuestionTest {};

// A separator takes up a position but is no option. The list at 5500 therefore has sixteen options
// and seventeen positions, and the position of the separator holds -1 where the others hold the
// index of their option.
TEST_F(ListQuestions, LoadTheirOptionsUpToTheFirstMissingText) {
    struct Case {
        int f;
        int options;
        int positions;
        int separator;  // the position of the separator "-" (the last one), -1 for none
        const char *first, *last;
        int widest, second;  // 6 pixels a character; ties count twice
    };
    const Case cases[] = {
        {400, 5, 5, -1, "sehr stark, das ist mein Hobby", "gar nicht", 180, 180},  // compinter
        {500, 6, 6, -1, "...voll berufst\xE4tig?", "...nicht berufst\xE4tig?", 180, 144},
        {800, 19, 19, -1, "Land- und Forstwirtschaft, Fischerei", "Verb\xE4nde, Vereine, Kirchen",
         540, 486},                                                            // branche
        {1300, 36, 36, -1, "Acrona", "andere Marke", 72, 48},                  // bmarke
        {1370, 15, 15, -1, "Drucker", "Digitalkamera", 138, 132},              // bperiph
        {5500, 16, 17, 16, "Baden-W\xFCrttemberg", "Th\xFCringen", 132, 114},  // land
        {4000, 11, 11, -1, "Wellenreiter (Nordlicht Software)", "Ich gehe nicht online.", 228,
         204},  // browser
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        TFFrfeld q(texts, "q", 0, c.f);
        EXPECT_EQ(q.OptionCount, c.options);
        // These two size checks must end the test on failure, because the loop and the calls of
        // front and back below would otherwise reach outside the vectors.
        ASSERT_EQ(q.Options.size(), static_cast<size_t>(c.options));
        ASSERT_EQ(q.Positions.size(), static_cast<size_t>(c.positions));
        for (int i = 0; i < c.positions; ++i)
            EXPECT_EQ(q.Positions[i], i == c.separator ? -1 : i) << i;
        EXPECT_EQ(q.Options.front().Text, c.first);
        EXPECT_EQ(q.Options.back().Text, c.last);
        // The first list's longest text, "sehr stark, das ist mein Hobby", has 30 characters, so
        // 30 * 6 = 180. The second width is also 180, since a tie counts twice.
        EXPECT_EQ(q.WidestWidth, c.widest);
        EXPECT_EQ(q.SecondWidth, c.second);
        EXPECT_FALSE(q.Filtered);
        EXPECT_EQ(q.Filter.Count, 0);
    }
    // The separator is an ordinary text of the table: position 16 of the list built with 5500 is
    // text 15516, which lies 10000 above 5500 + 16.
    EXPECT_EQ(texts.LoadText(15516), "-");
}

TEST_F(ListQuestions, MultipleChoiceWritesZeroAtASeparatorAndDropsItOnReading) {
    TFFqfeld q(texts, "q", 0, 5500);
    // Ticks are indexed by option. Options 0 and 15 give the first and the sixteenth field; the
    // seventeenth belongs to the separator and is 0.
    q.Ticks[0] = q.Ticks[15] = true;
    const std::string plain = "1\t" + Repeat("0\t", 14) + "1\t0\t";
    EXPECT_EQ(Write([&](AnswerFile& f) { q.WriteAnswer(f); }), plain);

    TFFqfeld back(texts, "q", 0, 5500);
    // This tick must be gone afterwards, because reading replaces old ticks with the zeros in the
    // file as well.
    back.Ticks[3] = true;
    // Fields 2 and 15 are ticked. The 9 stands at the separator, where the value is read to keep
    // the count of fields right and then dropped without a message.
    Read("0\t0\t1\t" + Repeat("0\t", 12) + "1\t9\tnext\t", [&](AnswerFile& f) {
        back.ReadAnswer(f);
        EXPECT_EQ(f.ReadField(), "next");  // exactly the question's seventeen fields were read
    });
    // The whole array is compared, so a 9 stored behind the last option would show up as a tick
    // too many.
    std::array<bool, kMaxOptions> want{};
    want[2] = want[15] = true;
    EXPECT_EQ(back.Ticks, want);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(ListQuestions, SingleChoiceIsOneNumberEvenWithASeparator) {
    TFFrfeld land(texts, "land", 0, 5500);
    land.Choice = 16;
    // The separator adds no field here. Where the multiple choice needs seventeen fields, the
    // single choice writes one number and leaves its field open.
    EXPECT_EQ(Write([&](AnswerFile& f) { land.WriteAnswer(f); }), "16");
    Read("7\t", [&](AnswerFile& f) { land.ReadAnswer(f); });
    EXPECT_EQ(land.Choice, 7);
}

// For a multiple choice 999 is a regular value: it sets ConfirmOnly and loads message 77 silently.
// A single choice loads the same message but shows a warning.
TEST_F(ListQuestions, Message999) {
    TFFqfeld multi(texts, "abt", 999, 701);
    EXPECT_TRUE(multi.ConfirmOnly);
    EXPECT_EQ(multi.Message, texts.LoadQuestionText(77));
    EXPECT_TRUE(BoxTexts().empty());

    TFFqfeld plain(texts, "abt", 71, 701);
    EXPECT_FALSE(plain.ConfirmOnly);
    EXPECT_EQ(plain.Message, texts.LoadQuestionText(71));

    TFFrfeld single(texts, "x", 999, 400);
    EXPECT_EQ(single.Message, texts.LoadQuestionText(77));
    EXPECT_EQ(single.OptionCount, 5);  // construction goes on after the warning
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "999 f\xFCr Frage doch n\xF6tig");
    EXPECT_EQ(BoxIcons()[0], ui::BoxIcon::Warning);
}

TEST_F(ListQuestions, ChoiceWithOtherAnswer) {
    // The first message number goes to the inner list and the second stays with the question
    // itself. The inner list gets the question's name with an underscore added.
    TFFkrsonst q(texts, "branche", 81, 82, 800);
    EXPECT_EQ(q.Single->Name, "branche_");
    EXPECT_EQ(q.Single->OptionCount, 19);
    EXPECT_EQ(q.Single->Message, texts.LoadQuestionText(81));
    EXPECT_EQ(q.Message, texts.LoadQuestionText(82));
    EXPECT_EQ(q.OtherBox->Name, "");
    EXPECT_EQ(q.OtherText->Name, "");

    q.Single->Choice = 3;
    q.OtherBox->Ticked = true;
    q.OtherText->Text = "Hand\twerk";
    // The order is choice, tick of the box, then text. The tab inside the text becomes a blank,
    // since it would otherwise make a fourth field and shift whatever is read next.
    EXPECT_EQ(Write([&](AnswerFile& f) { q.WriteAnswer(f); }), "3\t1\tHand werk\t");

    TFFkrsonst back(texts, "branche", 81, 82, 800);
    // An empty text still has its field, so the line holds three fields even without another
    // answer.
    Read("19\t0\t\t", [&](AnswerFile& f) { back.ReadAnswer(f); });
    EXPECT_EQ(back.Single->Choice, 19);
    EXPECT_FALSE(back.OtherBox->Ticked);
    EXPECT_EQ(back.OtherText->Text, "");
}

class GridQuestions : public QuestionTest {};

// Cells are addressed by row and column, both counted from 1, while the file runs down one column
// before it starts the next.
TEST_F(GridQuestions, AreWrittenColumnByColumnOneParagraphEach) {
    struct Case {
        int columns;
        int row;
        int rows;
    };
    const Case cases[] = {{6, 5700, 16}, {5, 5700, 16}, {6, 11110, 9}};
    for (const auto& c : cases) {
        TFFqrecht q(texts, "g", c.columns, c.row);
        ASSERT_EQ(q.RowCount, c.rows);
        EXPECT_EQ(q.ColumnCount, c.columns);
        EXPECT_EQ(q.RowTexts.back().Text, texts.LoadText(c.row + c.rows - 1));
        EXPECT_FALSE(q.ReadToEnd);
        // A cell is field (column - 1) * rows + (row - 1). Row 2 of column 1 is field 1; with six
        // columns and sixteen rows the last cell is field 5 * 16 + 15 = 95 of 96. Two cells far
        // apart would reveal swapped rows and columns.
        q.Cells[2][1] = true;
        q.Cells[c.rows][c.columns] = true;
        const auto fields = Fields(Write([&](AnswerFile& f) { q.WriteAnswer(f); }), false);
        ASSERT_EQ(fields.size(), static_cast<size_t>(c.columns * c.rows));
        std::vector<std::string> want(fields.size(), "0");
        want[1] = "1";  // row 2 of column 1
        want.back() = "1";
        EXPECT_EQ(fields, want);

        TFFqrecht back(texts, "g", c.columns, c.row);
        std::string plain;
        // The split took the tabs away, so each field gets one back, the last one included.
        for (const auto& f : fields) plain += f + "\t";
        Read(plain, [&](AnswerFile& f) { back.ReadAnswer(f); });
        // Comparing all cells also covers row 0 and column 0, which no field fills.
        EXPECT_EQ(back.Cells, q.Cells);
    }
}

// The message number comes last here, and the rows are counted as in the plain grid: nine from
// 11110 on.
TEST_F(GridQuestions, MustGridKeepsItsMessage) {
    TFFqrechtmuss q(texts, "entschphas", 6, 11110, 111);
    EXPECT_EQ(q.RowCount, 9);
    EXPECT_EQ(q.Message, texts.LoadQuestionText(111));
}

class ScaleQuestions : public QuestionTest {};

TEST_F(ScaleQuestions, ItemCountFollowsTheName) {
    // The beginning "ztschr" must be complete and in small letters, otherwise the result is 0. A v
    // or V behind it gives 30, and "ztschrVorher" further down shows that the word need not be
    // "vier". Other endings, or none, give 21.
    const std::pair<const char*, int> cases[] = {
        {"ztschrNormal", 21}, {"ztschrVier", 30}, {"ztschrvier", 30}, {"ztschr", 21},
        {"Ztschrvier", 0},    {"zahlen", 0},      {"ztsch", 0}};
    for (const auto& [name, n] : cases)
        EXPECT_EQ(TFFspruch(texts, name, 0).ScaleItems(), n) << name;
}

TEST_F(ScaleQuestions, ScaleItemsAreParagraphsOfSevenFlags) {
    TFFspruch q(texts, "ztschrNormal", 571);
    // Items are counted from 1 and hold the ticked point from 1 to 7, so 3 sets the third of the
    // seven flags. An item left at 0 writes seven zeros.
    q.Items[1] = 3;
    q.Items[21] = 7;
    // It starts with the opposite of the expected value, so the check below passes only if Write
    // has set it.
    bool open = true;
    // Item 1, nineteen items without an answer and item 21 make 21 * 7 = 147 flags, behind one
    // empty field.
    const std::string plain = Write([&](AnswerFile& f) { q.WriteAnswer(f); }, &open);
    // The unconditional paragraph end comes first: at the start of a file it is an empty field.
    const std::string want = "\t" + std::string("0\t0\t1\t0\t0\t0\t0\t") +
                             Repeat("0\t0\t0\t0\t0\t0\t0\t", 19) + "0\t0\t0\t0\t0\t0\t1\t";
    EXPECT_EQ(plain, want);
    EXPECT_FALSE(open);

    // After an open field the paragraph end only closes it.
    const std::string after = Write([&](AnswerFile& f) {
        f.WriteNumber(9);
        q.WriteAnswer(f);
    });
    // The tab at the start of want now closes the 9, so no empty field appears.
    EXPECT_EQ(after, "9" + want);
}

TEST_F(ScaleQuestions, ThirtyItemScaleEndsOnlyAPendingParagraph) {
    TFFspruch q(texts, "ztschrVorher", 0);
    const std::string fresh = Write([&](AnswerFile& f) { q.WriteAnswer(f); });
    // Nothing is pending at the start of a file, so the first flag comes at once, without the
    // empty field of the scale with 21 items. There are 30 * 7 = 210 fields.
    EXPECT_EQ(fresh, Repeat("0\t0\t0\t0\t0\t0\t0\t", 30));
    const std::string after = Write([&](AnswerFile& f) {
        f.WriteNumber(9);
        q.WriteAnswer(f);
    });
    EXPECT_EQ(after, "9\t" + fresh);
}

TEST_F(ScaleQuestions, ReadingKeepsTheLastTickedPoint) {
    TFFspruch q(texts, "ztschrNormal", 0);
    // The 4 in all entries shows which ones reading replaces: item 2 has no flag set and must fall
    // back to 0.
    q.Items.fill(4);
    // Item 1 has its second and fifth flag set, and the later one wins. The text begins with a
    // flag because the question reads 147 fields and no empty one before them.
    std::string plain = "0\t1\t0\t0\t1\t0\t0\t" + Repeat("0\t0\t0\t0\t0\t0\t0\t", 19) +
                        "0\t0\t0\t0\t0\t0\t1\tnext\t";
    Read(plain, [&](AnswerFile& f) {
        q.ReadAnswer(f);
        EXPECT_EQ(f.ReadField(), "next");
    });
    EXPECT_EQ(q.Items[1], 5);
    EXPECT_EQ(q.Items[2], 0);
    EXPECT_EQ(q.Items[21], 7);
    EXPECT_EQ(q.Items[22], 4);  // beyond the scale nothing is read
}

TEST_F(ScaleQuestions, LegacyNameWarnsAndWritesNoParagraph) {
    // The bare name still stands for 21 items, but unlike "ztschrNormal" it writes no paragraph
    // end first, so the flags begin at once.
    TFFspruch q(texts, "ztschr", 0);
    q.Items[1] = 1;
    EXPECT_EQ(Write([&](AnswerFile& f) { q.WriteAnswer(f); }),
              "1\t0\t0\t0\t0\t0\t0\t" + Repeat("0\t0\t0\t0\t0\t0\t0\t", 20));
    Read("0\t0\t1\t0\t0\t0\t0\t" + Repeat("0\t0\t0\t0\t0\t0\t0\t", 20),
         [&](AnswerFile& f) { q.ReadAnswer(f); });
    EXPECT_EQ(q.Items[1], 3);
    // One call of WriteAnswer and one of ReadAnswer give one message each, in that order, not one
    // for each item.
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{"Alter Fragename \"ztschr\" beim Schreiben aufgetaucht\"!",
                                        "Alter Fragename \"ztschr\" beim Lesen aufgetaucht\"!"}));
}

TEST_F(ScaleQuestions, OtherNamesHoldThirtyFivePlainNumbers) {
    // A name with no scale items is handled as 35 numbers, one field for each item, instead of
    // seven flags.
    TFFspruch q(texts, "zahlen", 0);
    q.Items[1] = 200;
    q.Items[35] = 3;
    bool open = false;
    // The 200, thirty-three zeros and the 3 make 35 fields. The last one stays open, so no tab
    // follows it.
    EXPECT_EQ(Write([&](AnswerFile& f) { q.WriteAnswer(f); }, &open),
              "200\t" + Repeat("0\t", 33) + "3");
    EXPECT_TRUE(open);
    Read("300\t-1\t" + Repeat("1\t", 33), [&](AnswerFile& f) { q.ReadAnswer(f); });
    EXPECT_EQ(q.Items[1], 44);  // the low eight bits of 300
    // In -1 all bits are set, so its low eight bits give 255.
    EXPECT_EQ(q.Items[2], 255);
    EXPECT_EQ(q.Items[35], 1);
}

class ProductGroupQuestion : public QuestionTest {
  protected:
    // The fields a product-group question writes after an open field of its own.
    std::vector<std::string> Written(TFFprod& q) {
        // The open "x" comes first so that a paragraph end at the start of the question would only
        // close it and add no empty field. It is checked and removed below, which leaves the
        // question's own fields.
        auto fields = Fields(Write([&](AnswerFile& f) {
                                 f.WriteField("x");
                                 q.WriteAnswer(f);
                             }),
                             false);
        EXPECT_EQ(fields.front(), "x");
        fields.erase(fields.begin());
        return fields;
    }
};

TEST_F(ProductGroupQuestion, BuildsThirteenStagesOverTheGroupsProducts) {
    TFFprod q(texts, "p140", 140);
    EXPECT_EQ(q.Group, 140);
    EXPECT_EQ(q.Stage, 0);
    // The products of group 140 are the texts 11400 to 11413, which makes fourteen, and each stage
    // offers all of them.
    ASSERT_EQ(q.ProductCount, 14);
    EXPECT_EQ(q.Products.front(), texts.LoadText(11400));
    EXPECT_EQ(q.Products.back(), texts.LoadText(11413));
    for (int s = 0; s < TFFprod::kStages; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(q.Stages[s]->Name, "p140");
        EXPECT_EQ(q.Stages[s]->OptionCount, 14);
        // Stage 4 alone is a single choice, the others are multiple choices. Code that goes
        // through the stages must therefore treat it separately.
        EXPECT_EQ(dynamic_cast<TFFrfeld*>(q.Stages[s].get()) != nullptr, s == 4);
        const int m = s == 3 ? 78 : s == 4 ? 79 : 0;
        EXPECT_EQ(q.Stages[s]->Message, texts.LoadQuestionText(m));
        // Without property texts no stage is left out, which is why the last one is 12.
        EXPECT_TRUE(q.StageExists(s));
    }
    EXPECT_EQ(q.LastStage(), 12);
}

TEST_F(ProductGroupQuestion, OnlyMultipleChoiceStagesAreHandedOutAsLists) {
    TFFprod q(texts, "p150", 150);
    for (int s : {0, 3, 12}) EXPECT_EQ(&q.MultipleStage(s), q.Stages[s].get()) << s;
    EXPECT_EQ(&q.ChoiceStage(), q.Stages[TFFprod::kChoiceStage].get());
    EXPECT_TRUE(BoxTexts().empty());
    // The choice stage and numbers outside the stages are program errors; an empty list
    // stands in, and no stage is touched through it.
    for (int s : {TFFprod::kChoiceStage, TFFprod::kStages, -1}) {
        // Each of the three numbers asks twice for a stage, here and after the tick, and each call
        // shows its message: 3 * 2 = 6.
        TFFqfeld& none = q.MultipleStage(s);
        for (const auto& stage : q.Stages) EXPECT_NE(&none, stage.get()) << s;
        EXPECT_EQ(none.OptionCount, 0) << s;
        EXPECT_TRUE(none.Positions.empty()) << s;
        none.Ticks[0] = true;
        EXPECT_FALSE(q.MultipleStage(s).Ticks[0]) << s;
    }
    EXPECT_EQ(BoxTexts().size(), 6u);
    EXPECT_EQ(BoxTexts()[0], "Programmfehler: Stufe 4 von p150 ist keine Mehrfachauswahl");
    EXPECT_EQ(q.ChoiceStage().Choice, 0);
    // A question seen as const hands out its stages as const.
    const TFFprod& seen = q;
    // The calls inside decltype are not carried out; only their types are looked at.
    EXPECT_TRUE(std::is_const_v<std::remove_reference_t<decltype(seen.MultipleStage(0))>>);
    EXPECT_TRUE(std::is_const_v<std::remove_reference_t<decltype(seen.ChoiceStage())>>);
}

TEST_F(ProductGroupQuestion, WritesEveryStageInOrder) {
    TFFprod q(texts, "p150", 150);  // four products
    q.MultipleStage(0).Ticks[0] = true;
    q.MultipleStage(3).Ticks[3] = true;
    q.ChoiceStage().Choice = 2;
    q.MultipleStage(12).Ticks[1] = true;
    const auto fields = Written(q);
    // Twelve multiple choices with four products each and one number for the choice stage make 12
    // * 4 + 1 = 49 fields.
    ASSERT_EQ(fields.size(), 12u * 4 + 1);
    std::vector<std::string> want(fields.size(), "0");
    want[0] = "1";
    // Stage 3 begins at field 12, so its fourth product is field 15, and the single choice follows
    // at 16.
    want[3 * 4 + 3] = "1";
    want[4 * 4] = "2";
    // Behind the choice, stage 5 begins at 17. Stage 12 is seven stages further, so its second
    // product is field 17 + 28 + 1 = 46.
    want[4 * 4 + 1 + 7 * 4 + 1] = "1";
    EXPECT_EQ(fields, want);
}

TEST_F(ProductGroupQuestion, StagesElevenAndTwelveOnlyWithoutTheMarker) {
    const std::string asked = "Welche sind zuverl\xE4ssig?";
    const std::string marked = "Welche !!isnich!! sind zuverl\xE4ssig?";
    struct Case {
        std::string property11, property12;
        std::vector<int> stages;  // the property stages that exist
    };
    const Case cases[] = {
        {asked, asked, {5, 6, 7, 8, 9, 10, 11, 12}},
        {asked, marked, {5, 6, 7, 8, 9, 10, 11}},
        {marked, asked, {5, 6, 7, 8, 9, 10, 12}},
        {marked, marked, {5, 6, 7, 8, 9, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.property11 + " / " + c.property12);
        TFFprod q(texts, "p170", 170, c.property11, c.property12);  // four products
        for (int s = 5; s < TFFprod::kStages; ++s) {
            // Ticks are set even in stages that do not exist, so the count of fields below proves
            // that writing skips them.
            q.MultipleStage(s).Ticks[0] = true;
            // The second product is ticked in stages 11 and 12 only, which tells their blocks from
            // those of stages 5 to 10.
            q.MultipleStage(s).Ticks[1] = s >= 11;
        }
        const auto fields = Written(q);
        // With eight property stages this gives 4 * 12 + 1 = 49 fields, with seven 45 and with six
        // 41.
        ASSERT_EQ(fields.size(), 4u * (4 + c.stages.size()) + 1);
        for (size_t k = 0; k < c.stages.size(); ++k) {
            // A missing stage leaves no gap. Without stage 11 the block at k = 6, from field 17 +
            // 24 = 41 on, belongs to stage 12.
            const size_t at = 4 * 4 + 1 + 4 * k;
            EXPECT_EQ(fields[at + 1], c.stages[k] >= 11 ? "1" : "0");
        }
        EXPECT_EQ(q.LastStage(), c.stages.back());

        // Reading takes exactly the fields written, stage by stage.
        TFFprod back(texts, "p170", 170, c.property11, c.property12);
        std::string plain;
        for (const auto& f : fields) plain += f + "\t";
        Read(plain + "next\t", [&](AnswerFile& f) {
            back.ReadAnswer(f);
            EXPECT_EQ(f.ReadField(), "next");
        });
        for (int s : c.stages)
            EXPECT_EQ(back.MultipleStage(s).Ticks, q.MultipleStage(s).Ticks) << s;
        for (int s = 11; s <= 12; ++s) {
            // The list of a missing stage can still be reached but gets nothing from the file.
            if (!back.StageExists(s)) {
                EXPECT_FALSE(back.MultipleStage(s).Ticks[0]) << s;
            }
        }
    }
}

TEST_F(ProductGroupQuestion, PropertyIsAskedUnlessItsTextCarriesTheMarker) {
    EXPECT_TRUE(TFFprod::PropertyAsked(""));
    EXPECT_TRUE(TFFprod::PropertyAsked("!!isnich! !"));
    // The marker is matched exactly, with case and without blanks inside, but may stand anywhere
    // in the text. An empty text counts as asked.
    EXPECT_TRUE(TFFprod::PropertyAsked("!!ISNICH!!"));
    EXPECT_FALSE(TFFprod::PropertyAsked("!!isnich!!"));
    EXPECT_FALSE(TFFprod::PropertyAsked("Ist es !!isnich!!schnell?"));
}

// A group counts as finished when the resume number lies beyond it: for group 140 that holds at
// 15000 but not at 14099, and 21002 is beyond 190 but not beyond 210. It also needs a tick in the
// first stage. The stage is then the last one that exists, otherwise 0.
TEST_F(ProductGroupQuestion, LoadingSetsTheStageOfFinishedGroups) {
    struct Case {
        int16_t group;
        int32_t resume;
        bool known;      // a tick in the first stage
        bool lastAsked;  // stage 12 exists
        int16_t stage;
    };
    const Case cases[] = {
        {140, 21002, true, true, 12}, {190, 21002, true, true, 12}, {190, 21002, true, false, 11},
        {140, 21002, false, true, 0}, {210, 21002, true, true, 0},  {220, 21002, true, true, 0},
        {320, 33000, true, true, 12}, {140, 1000, true, true, 0},   {140, -1, true, true, 0},
        {140, 14099, true, true, 0},  {140, 15000, true, true, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.group) + " at " + std::to_string(c.resume));
        const String p12 = c.lastAsked ? "" : "!!isnich!!";
        TFFprod q(texts, "p" + std::to_string(c.group), c.group, "", p12);
        q.MultipleStage(0).Ticks[0] = c.known;
        TFFprod back(texts, q.Name, c.group, "", p12);
        // A 7 is never expected, so a result of 0 proves that loading has set the stage.
        back.Stage = 7;
        std::string plain;
        for (const auto& f : Written(q)) plain += f + "\t";
        Read(
            plain, [&](AnswerFile& f) { back.ReadAnswer(f); }, c.resume);
        EXPECT_EQ(back.Stage, c.stage);
    }
}

TEST(OptionFilterOperations, ClearFromTicksAndDifference) {
    OptionFilter f;
    f.Show.fill(true);
    f.Count = 56;
    Clear(f);
    EXPECT_EQ(f.Count, 0);
    EXPECT_EQ(std::count(f.Show.begin(), f.Show.end(), true), 0);

    // This test has no fixture, so it sets up its own program, flags and texts, in the order in
    // which they need each other.
    testing_support::HeadlessApp run;
    texts::RunFlags flags;
    texts::Texts texts(run.app, flags, 0);
    TFFqfeld q(texts, "q", 0, 400);  // five options
    q.Ticks[1] = q.Ticks[4] = true;
    q.Ticks[7] = true;  // beyond the options: never shown
    // All flags are set beforehand, so the two that remain prove that FromTicks clears the others.
    f.Show.fill(true);
    FromTicks(f, q);
    EXPECT_EQ(f.Count, 2);
    for (int i = 0; i < OptionFilter::kSize; ++i) EXPECT_EQ(f.Show[i], i == 1 || i == 4) << i;

    OptionFilter a, b, r;
    // The result is what a shows and b does not: 1 and 54 are in both and drop out, 3 is in b only
    // and does not count, which leaves 0 and 2.
    for (int i : {0, 1, 2, 54}) a.Show[i] = true;
    a.Count = 4;
    for (int i : {1, 3, 54}) b.Show[i] = true;
    b.Count = 3;
    r.Show[55] = true;
    Difference(r, a, b);
    EXPECT_EQ(r.Count, 2);
    // The comparison covers entries 0 to 54; what becomes of entry 55, set above, is not checked.
    for (int i = 0; i < 55; ++i) EXPECT_EQ(r.Show[i], i == 0 || i == 2) << i;

    // The result may be the same object as both operands, so Difference must not clear it before
    // it has read them.
    Difference(a, a, a);
    EXPECT_EQ(a.Count, 0);
    EXPECT_EQ(std::count(a.Show.begin(), a.Show.begin() + 55, true), 0);
}

}  // namespace
