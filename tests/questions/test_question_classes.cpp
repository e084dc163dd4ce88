// The single-value questions: their field layout in the answer file, reading it back, and
// the number boxes with their checks.

#include "questions/question.h"
#include "test_question_support.h"
#include "ui/form.h"

using namespace questions;
using question_tests::QuestionTest;

namespace {

// Each question here writes its fields without a name or a length, so a reader has to take them in
// the order of writing. The tests compare the plain text and look at the messages shown.
class SingleValueQuestions : public QuestionTest {};

TEST_F(SingleValueQuestions, WriteTheFieldsOfTheirTable) {
    struct Case {
        const char* what;
        // A function makes the question because it needs the texts of the running test. The common
        // base class lets one loop write all kinds.
        std::function<std::unique_ptr<TFrage>(texts::Texts&)> make;
        // A tab at the end means that the question closed its last field; without it the field is
        // still open for whatever comes next.
        std::string plain;
    };
    const std::vector<Case> cases = {
        {"paragraph mark at the start gives an empty field",
         [](texts::Texts& t) { return std::make_unique<TFFknickdummy>(t, "cr_x"); }, "\t"},
        {"free text with tabs, the last one too",
         [](texts::Texts& t) {
             // Each tab becomes one blank, the last one too, so the field ends with a blank and is
             // not trimmed.
             auto q = std::make_unique<TFFtext>(t, "ort");
             q->Text = "Bad\tT\xF6lz\t";
             return q;
         },
         "Bad T\xF6lz "},
        {"free text with line breaks, which after a full stop would end the field",
         [](texts::Texts& t) {
             // CR and LF are replaced one by one, so the pair gives two blanks and the single LF
             // gives one.
             auto q = std::make_unique<TFFtext>(t, "ort");
             q->Text = "Keller.\r\nGang.\n";
             return q;
         },
         "Keller.  Gang. "},
        {"empty free text", [](texts::Texts& t) { return std::make_unique<TFFtext>(t, "ort"); },
         ""},
        {"number box keeps the typed text",
         [](texts::Texts& t) {
             // Text and number differ on purpose: the file gets "007" as typed and not the 7.
             auto q = std::make_unique<TFFzbox>(t, "einw", 0);
             q->Text = "007";
             q->Value = 7;
             return q;
         },
         "007"},
        {"ticked flag",
         [](texts::Texts& t) {
             auto q = std::make_unique<TFFq>(t, "umfragen");
             q->Ticked = true;
             return q;
         },
         "1"},
        {"yes",
         [](texts::Texts& t) {
             auto q = std::make_unique<TFFjn>(t, "mw", 0);
             q->Answer = TFFjn::kYes;
             return q;
         },
         "1"},
        {"no is written as 2",
         [](texts::Texts& t) {
             // In memory "no" is 255, in the file it is 2. Reading has to turn it back the same
             // way.
             auto q = std::make_unique<TFFjn>(t, "mw", 0);
             q->Answer = TFFjn::kNo;
             return q;
         },
         "2"},
        {"yes/no without answer",
         [](texts::Texts& t) { return std::make_unique<TFFjn>(t, "mw", 0); }, "0"},
        {"radio choice",
         [](texts::Texts& t) {
             auto q = std::make_unique<TFFrmulti>(t, "entscheb", 0);
             q->Choice = 3;
             return q;
         },
         "3"},
        {"years box ticked, number text as typed",
         [](texts::Texts& t) {
             // Two fields are written, the tick first and then the text of the number box.
             auto q = std::make_unique<TFFqt>(t, "pcjahre", 0);
             q->BoxTicked = true;
             q->NumberBox->Text = "12";
             return q;
         },
         "1\t12"},
        {"a tab in the number text cannot split the field",
         [](texts::Texts& t) {
             // The box is not ticked, yet the number text is written all the same, so the count of
             // fields does not depend on the tick.
             auto q = std::make_unique<TFFqt>(t, "pcjahre", 0);
             q->NumberBox->Text = "1\t2";
             return q;
         },
         "0\t1 2"},
        {"places with another place",
         [](texts::Texts& t) {
             auto q = std::make_unique<TFFSOrt>(t, "pcwo", 0, 0);
             // Flags 1 to 5 come first, then the text, then flag 6. Flag 0 is not written, so the
             // true at index 1 is the first field.
             q->Flags = {false, true, false, true, false, true, false};
             q->OtherPlace->Text = "im\tZug";
             return q;
         },
         "1\t0\t1\t0\t1\tim Zug\t0\t"},
        {"places without another place",
         [](texts::Texts& t) {
             auto q = std::make_unique<TFFSOrt>(t, "pcwo", 0, 0);
             // Flag 6 is the seventh field because the text stands before it, and an empty text
             // keeps its place.
             q->Flags[6] = true;
             return q;
         },
         "0\t0\t0\t0\t0\t\t1\t"},
    };
    for (const auto& c : cases) {
        auto q = c.make(texts);
        EXPECT_EQ(Write([&](AnswerFile& f) { q->WriteAnswer(f); }), c.plain) << c.what;
    }
}

// At the start of a file the same mark gives an empty field. Here it finds the open field of the
// first name and closes it, so a single tab stands between the names.
TEST_F(SingleValueQuestions, ParagraphMarkAfterAnOpenFieldOnlyClosesIt) {
    TFFknickdummy mark(texts, "cr_adr0");
    TFFtext name(texts, "nachname");
    name.Text = "Huber";
    EXPECT_EQ(Write([&](AnswerFile& f) {
                  name.WriteAnswer(f);
                  mark.WriteAnswer(f);
                  name.WriteAnswer(f);
              }),
              "Huber\tHuber");
}

TEST_F(SingleValueQuestions, ReadBackWhatTheyWrote) {
    TFFSOrt places(texts, "pcwo", 0, 0);
    TFFqt years(texts, "pcjahre", 0);
    TFFzboxmax hours(texts, "wochstd", 0, 168, 0);
    TFFq box(texts, "umfragen");
    TFFrmulti choice(texts, "entscheb", 0);
    TFFtext text(texts, "email");
    // The calls must follow the order of the fields, since one question that took a field too many
    // or too few would shift all those after it.
    Read(
        "0\t1\t0\t0\t1\tCaf\xE9\t1\t"  // places
        "0\t$1F\t"                     // years: not ticked, a hexadecimal number
        "  +40\t"                      // hours with blanks and a sign
        "7\t"                          // any number but 0 is a ticked flag
        "4\t"
        "a@b.de\t",
        [&](AnswerFile& f) {
            places.ReadAnswer(f);
            years.ReadAnswer(f);
            hours.ReadAnswer(f);
            box.ReadAnswer(f);
            choice.ReadAnswer(f);
            text.ReadAnswer(f);
        });
    // The first five fields fill flags 1 to 5 and the seventh fills flag 6, while flag 0 has no
    // field and stays false.
    EXPECT_EQ(places.Flags, (std::array<bool, 7>{false, false, true, false, false, true, true}));
    EXPECT_EQ(places.OtherPlace->Text, "Caf\xE9");
    EXPECT_FALSE(years.BoxTicked);
    EXPECT_EQ(years.NumberBox->Text, "$1F");
    // The dollar sign marks a hexadecimal number: $1F is 1 * 16 + 15 = 31. The text keeps the form
    // it had in the file.
    EXPECT_EQ(years.NumberBox->Value, 31);
    EXPECT_EQ(hours.Text, "  +40");
    EXPECT_EQ(hours.Value, 40);
    EXPECT_TRUE(box.Ticked);
    EXPECT_EQ(choice.Choice, 4);
    EXPECT_EQ(text.Text, "a@b.de");
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SingleValueQuestions, NumberBoxThatReadsNoNumberHoldsZeroWithoutMessage) {
    // These are an empty text, digits followed by a letter, a number too large for 32 bits and a
    // sign without digits.
    for (const char* text : {"", "12a", "99999999999", "-"}) {
        TFFzbox q(texts, "bram", 0);
        // The 5 must be replaced, so a failed reading does not leave an earlier number behind.
        q.Value = 5;
        Read(std::string(text) + "\t", [&](AnswerFile& f) { q.ReadAnswer(f); });
        EXPECT_EQ(q.Text, text);
        EXPECT_EQ(q.Value, 0) << text;
    }
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(SingleValueQuestions, YesNoReadsTwoAsNoAndWarnsAboutOtherValues) {
    struct Case {
        const char* field;
        uint8_t answer;
        bool warns;
    };
    // The values -1 and 256 show that more than eight bits are looked at. Cut to eight, they would
    // pass as 255, which is "no", and as 0.
    const Case cases[] = {{"0", 0, false}, {"1", 1, false}, {"2", 255, false},
                          {"5", 0, true},  {"-1", 0, true}, {"256", 0, true}};
    for (const auto& c : cases) {
        run.platform.Boxes.clear();
        TFFjn q(texts, "berat", 0);
        // Starting from "yes" proves that a wrong value resets the answer and does not just leave
        // it alone.
        q.Answer = TFFjn::kYes;
        Read(std::string(c.field) + "\t", [&](AnswerFile& f) { q.ReadAnswer(f); });
        EXPECT_EQ(q.Answer, c.answer) << c.field;
        EXPECT_EQ(BoxTexts().size(), c.warns ? 1u : 0u) << c.field;
    }
    // Only the low 16 bits count: 65538 reads as 2, which is no.
    run.platform.Boxes.clear();
    TFFjn wide(texts, "berat", 0);
    Read("65538\t", [&](AnswerFile& f) { wide.ReadAnswer(f); });
    EXPECT_EQ(wide.Answer, TFFjn::kNo);

    run.platform.Boxes.clear();
    TFFjn q(texts, "berat", 0);
    Read("5\t", [&](AnswerFile& f) { q.ReadAnswer(f); });
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Programmfehler beim Lesen eines Ja-/Nein-Wertes, Zahl lautet >>5<<.");
    EXPECT_EQ(BoxIcons()[0], ui::BoxIcon::Warning);
    bool open = false;
    // The 5 is not carried along: after the warning the question counts as unanswered and is
    // written as 0.
    EXPECT_EQ(Write([&](AnswerFile& f) { q.WriteAnswer(f); }, &open), "0");
}

// A page with the edits that the control operations take.
class BoundQuestions : public QuestionTest {
  protected:
    // The fixture's program, a member of the base class, exists before page is set up, so the form
    // can be created here.
    BoundQuestions() : page(*run.app.CreateForm<ui::Form>()) {}
    ui::Edit& NewEdit() { return *page.Create<ui::Edit>(&page); }
    ui::Form& page;
};

// Binding sets a limit of 255 only where the edit has none. A limit set before, here 5, stays.
TEST_F(BoundQuestions, BindEditShowsTheTextAndLimitsAnUnlimitedEdit) {
    TFFtext q(texts, "vorname");
    q.Text = "Anna";
    ui::Edit& unlimited = NewEdit();
    q.BindEdit(unlimited);
    EXPECT_EQ(unlimited.Text(), "Anna");
    EXPECT_EQ(unlimited.MaxLength(), 255);
    ui::Edit& short_ = NewEdit();
    short_.SetMaxLength(5);
    // A second binding replaces the first, so TakeText below reads this edit and no longer the one
    // bound before.
    q.BindEdit(short_);
    EXPECT_EQ(short_.MaxLength(), 5);
    EXPECT_EQ(q.Edit, &short_);

    short_.SetText("Berta");
    EXPECT_TRUE(q.TakeText());
    EXPECT_EQ(q.Text, "Berta");
}

TEST_F(BoundQuestions, NumberBoxShowsTheValueAndTakesDigitsOnly) {
    TFFzbox q(texts, "einw", 0);
    q.Text = "007";
    q.Value = 7;
    ui::Edit& e = NewEdit();
    // Binding shows the number and not the stored text, and it brings the text into line: "007"
    // becomes "7".
    q.BindNumberBox(e);
    EXPECT_EQ(e.Text(), "7");
    EXPECT_EQ(q.Text, "7");
    e.SetText("");
    // Typed keys pass the digit filter: 1, 2 and 3 get through, x and the minus sign do not, and
    // the backspace then removes the 3.
    e.TypeText("1x2-3\b");
    EXPECT_EQ(e.Text(), "12");

    TFFzbox empty(texts, "bram", 0);
    ui::Edit& e2 = NewEdit();
    e2.SetText("old");
    empty.BindNumberBox(e2);
    EXPECT_EQ(e2.Text(), "");  // an empty answer stays empty, it does not become "0"
}

TEST_F(BoundQuestions, TakeNumberChecksOnlyWhileValidationIsOn) {
    struct Case {
        const char* typed;
        bool validation;
        int m;
        bool result;
        int32_t value;
        size_t boxes;
    };
    // A text that is no number is refused only if validation is on and the question has a message;
    // with message number 0 "abc" is taken as 0. The text "$10" is hexadecimal and gives 16, while
    // a blank between digits makes "1 2" invalid.
    const Case cases[] = {
        {"", true, 91, false, 0, 1},    {"", false, 91, true, 0, 0},
        {"12", true, 91, true, 12, 0},  {"abc", true, 0, true, 0, 0},
        {"$10", true, 91, true, 16, 0}, {"1 2", true, 91, false, 0, 1},
    };
    for (const auto& c : cases) {
        run.platform.Boxes.clear();
        flags.ValidationOn = c.validation;
        TFFzbox q(texts, "x", c.m);
        ui::Edit& e = NewEdit();
        q.BindNumberBox(e);
        // SetText does not go through the key filter, so letters and blanks can reach the check.
        e.SetText(c.typed);
        EXPECT_EQ(q.TakeNumber(), c.result) << c.typed;
        // The text is taken over even when the check refuses it.
        EXPECT_EQ(q.Text, c.typed);
        EXPECT_EQ(q.Value, c.value) << c.typed;
        ASSERT_EQ(BoxTexts().size(), c.boxes) << c.typed;
        if (c.boxes) {
            EXPECT_EQ(BoxTexts()[0], texts.LoadQuestionText(91));
            EXPECT_EQ(BoxIcons()[0], ui::BoxIcon::Information);
        }
    }
}

TEST_F(BoundQuestions, MaximumWarnsAboveTheLimit) {
    TFFzboxmax hours(texts, "wochstd", 31, 168, 32);
    ui::Edit& e = NewEdit();
    hours.BindNumberBox(e);
    e.SetText("168");
    // The limit itself is allowed; only 169 and above give the warning.
    EXPECT_TRUE(hours.TakeNumber());
    EXPECT_TRUE(BoxTexts().empty());
    e.SetText("169");
    EXPECT_FALSE(hours.TakeNumber());
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], "Keine Woche hat mehr als 168 Stunden !!");
    EXPECT_EQ(BoxIcons()[0], ui::BoxIcon::Warning);

    flags.ValidationOn = false;
    // Without validation a number above the limit is accepted and stored unchanged, and the count
    // of messages stays at one.
    EXPECT_TRUE(hours.TakeNumber());
    EXPECT_EQ(hours.Value, 169);
    EXPECT_EQ(BoxTexts().size(), 1u);

    // A text that is no number and a negative limit give both messages.
    flags.ValidationOn = true;
    // The edit is empty, so the number is 0, and 0 is above the limit of -1. Both checks speak up,
    // which makes 1 + 2 = 3 messages.
    TFFzboxmax odd(texts, "odd", 31, -1, 32);
    ui::Edit& e2 = NewEdit();
    odd.BindNumberBox(e2);
    EXPECT_FALSE(odd.TakeNumber());
    EXPECT_EQ(BoxTexts().size(), 3u);
}

TEST(ZahlboxKeyPress, PassesDigitsAndControlCharactersOnly) {
    // The loop starts at 1 because 0 is the value the handler sets for a refused key, so a key of
    // 0 would prove nothing.
    for (int k = 1; k < 256; ++k) {
        char key = static_cast<char>(k);
        ZahlboxKeyPress(nullptr, key);
        // The test uses the int k, since a char may be negative from 128 on and would then pass as
        // smaller than 32. Control characters get through so that backspace keeps working.
        const bool passes = k < 32 || (k >= '0' && k <= '9');
        EXPECT_EQ(key, passes ? static_cast<char>(k) : '\0') << k;
    }
}

}  // namespace
