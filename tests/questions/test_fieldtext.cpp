// Free texts on their way into the answer file: no tab or line break may reach it, and only
// characters that Windows-1252 holds.

#include "questions/fieldtext.h"
#include "questions/question.h"
#include "test_question_support.h"
#include "ui/form.h"

using namespace questions;
using question_tests::QuestionTest;

namespace {

TEST(FieldTextTest, BreaksBecomeBlanksAndBytesWithoutACharacterQuestionMarks) {
    const std::pair<std::string, std::string> cases[] = {
        {"Am Hang 3\r\nHinterhaus", "Am Hang 3  Hinterhaus"},
        {"\tvorn\tund hinten\n", " vorn und hinten "},
        {"\r", " "},
        {"\x81\x8D\x8F\x90\x9D", "?????"},
        // Every other byte has its character and stays: the euro sign, umlauts, the last one.
        {"\x80 \xFC\xDF \xFF \x8E \x9E", "\x80 \xFC\xDF \xFF \x8E \x9E"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(AsFieldText(in), out) << in;
}

class FreeTexts : public QuestionTest {};

TEST_F(FreeTexts, AnEditWithBreaksStoresAndWritesOneFieldOfBlanks) {
    ui::Form form(texts.App());
    auto* edit = form.Create<ui::Edit>(&form);
    TFFtext street(texts, "haus");
    TFFtext town(texts, "ort");
    street.BindEdit(*edit);
    edit->SetText("Weg 1\r\nHof\t2");
    street.TakeText();
    EXPECT_EQ(street.Text, "Weg 1  Hof 2");
    // A text that got its breaks some other way still goes out as one field.
    town.Text = "K\x81ln\n";
    EXPECT_EQ(Write([&](AnswerFile& f) {
                  street.WriteAnswer(f);
                  town.WriteAnswer(f);
              }),
              "Weg 1  Hof 2\tK?ln ");
}

}  // namespace
