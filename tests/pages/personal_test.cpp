// The personal pages: advice, sex, age, schooling, income, federal state, town size, the
// nineteen magazines, subscription, again next year, and name and address.
#include <filesystem>

#include "pages/Unit9gru.h"
#include "personal_fixture.h"
#include "questions/savefile.h"

namespace pagetest {
namespace {

// Walks the personal pages as a respondent would: each test opens an entry with Show, works the
// page's controls, presses Next or Back, and then compares three things: the entry now current,
// the message boxes raised, and the answers held by the question objects. The entries are
// consecutive, so going on from one page must lead to the next number. The question objects
// outlive the pages, which is why a page that is returned to can show its earlier answer. The last
// test carries one full set of answers through the answer file into a second, freshly built
// question list.
constexpr int kAdvice = 58, kPerson = 59, kIncome = 60, kResidence = 61, kSubscriber = 81,
              kAddress = 82, kEnd = 83;
// Magazines are counted from 1: Magazine(1) is 62, straight after kResidence, and Magazine(19) is
// 80, straight before kSubscriber. A change in the number of magazine pages moves kSubscriber,
// kAddress and kEnd as well.
constexpr int Magazine(int k) {
    return 61 + k;
}

TEST_F(PersonalTest, AdvicePageTakesItsTextsFromTheTagsAndNeedsAnAnswer) {
    auto& page = Show(kAdvice);
    EXPECT_EQ(Get<ui::GroupBox>("GroupBox1").Caption(), texts->LoadText(228));
    EXPECT_EQ(Get<ui::GroupBox>("GroupBox2").Caption(), "Hinweis");
    EXPECT_EQ(Get<ui::Label>("Label1").Caption(), texts->LoadText(9220));
    EXPECT_EQ(Get<ui::RadioButton>("RadioButton1").Caption(), "Ja");
    EXPECT_EQ(Get<ui::RadioButton>("RadioButton1").Hint(), texts->LoadHint(200));
    EXPECT_EQ(Get<ui::RadioButton>("RadioButton2").Caption(), "Nein");
    EXPECT_EQ(Get<ui::RadioButton>("RadioButton2").Hint(), texts->LoadHint(201));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Get<ui::Label>(("Label" + std::to_string(i + 2)).c_str()).Caption(),
                  texts->LoadText(7501 + i));
    const ui::Font& f = Get<ui::Label>("Label3").GetFont();
    EXPECT_TRUE(f.bold && f.underline);
    EXPECT_EQ(f.height, 16);
    EXPECT_EQ(page.KWeiter->Caption(), texts->LoadText(504));

    // Nothing is chosen yet, so the page must refuse and stay current with exactly one box.
    Next();
    EXPECT_EQ(seq->Current, kAdvice);
    ASSERT_EQ(h->platform.Boxes.size(), 1u);
    // The icon has to be read before TakeBoxes, which hands out the texts and empties the record.
    // Emptying it also means that later checks see only the boxes raised since then.
    EXPECT_EQ(h->platform.Boxes[0].request.icon, ui::BoxIcon::Information);
    EXPECT_EQ(TakeBoxes()[0], texts->Raw(9221));
    Get<ui::RadioButton>("RadioButton2").Click();
    Next();
    EXPECT_EQ(seq->Current, kPerson);
    EXPECT_EQ(Q<questions::TFFjn>("berat").Answer, questions::TFFjn::kNo);
    // Going back must tick the button from the stored answer, and only that one.
    Back();
    EXPECT_TRUE(Get<ui::RadioButton>("RadioButton2").Checked());
    EXPECT_FALSE(Get<ui::RadioButton>("RadioButton1").Checked());
}

// Runs the same entries with four ages. 157 is the first refused value and 156 the last accepted
// one, while an empty field and a typed 0 both pass and both store 0.
TEST_F(PersonalTest, AgeUpTo156IsAcceptedAndARefusedAgeKeepsEveryEntry) {
    struct Case {
        const char* typed;
        bool passes;
        int32_t value;
    };
    const Case cases[] = {{"157", false, 157}, {"156", true, 156}, {"", true, 0}, {"0", true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Clears what an earlier case stored. Without this, the 2 left by "156" would still stand
        // in the cases after it, and the check for 2 below would pass even if the page had read
        // nothing back.
        Q<questions::TFFrfeld>("schul").Choice = 0;
        Show(kPerson);
        EXPECT_EQ(Get<ui::Edit>("Edit1").MaxLength(), 3);
        Get<ui::RadioButton>("RadioButton2").Click();
        // Options counts from 0 but Choice from 1, with 0 for no choice: clicking Options[1] is
        // stored as 2.
        Q<questions::TFFrfeld>("schul").Options[1].Button->Click();
        auto& edit = Get<ui::Edit>("Edit1");
        edit.SetText("");
        edit.TypeText("1x2345");  // digits only, three at most
        EXPECT_EQ(edit.Text(), "123");
        // The field is full at three digits, so it must be emptied before the case's own age can
        // be typed.
        edit.SetText("");
        edit.TypeText(c.typed);
        Next();
        // The value is taken over before it is judged: after the refusal Value holds 157 although
        // the page has not been left.
        EXPECT_EQ(Q<questions::TFFzbox>("alter").Value, c.value);
        if (c.passes) {
            EXPECT_EQ(seq->Current, kIncome);
            EXPECT_TRUE(TakeBoxes().empty());
            EXPECT_EQ(Q<questions::TFFrfeld>("schul").Choice, 2);
        } else {
            EXPECT_EQ(seq->Current, kPerson);
            ASSERT_EQ(h->platform.Boxes.size(), 1u);
            EXPECT_EQ(h->platform.Boxes[0].request.icon, ui::BoxIcon::Warning);
            EXPECT_EQ(TakeBoxes()[0], texts->Raw(9521));
            // The read-backs stop at the age; the page keeps what was entered.
            EXPECT_EQ(Q<questions::TFFrfeld>("schul").Choice, 0);
            EXPECT_TRUE(Get<ui::RadioButton>("RadioButton2").Checked());
            // The edit reference is used again only in this branch, where the page is still the
            // one it was taken from.
            EXPECT_EQ(edit.Text(), "157");
            EXPECT_TRUE(
                dynamic_cast<ui::RadioButton*>(Q<questions::TFFrfeld>("schul").Options[1].Button)
                    ->Checked());
        }
        // This holds for the refused age too, so sex is read back before the age and schooling
        // after it. Changing that order on the page would break either this check or the one for a
        // Choice of 0.
        EXPECT_EQ(Q<questions::TFFjn>("mw").Answer, questions::TFFjn::kNo);
    }
}

TEST_F(PersonalTest, PersonPageLeavesSexAndSchoolingOptional) {
    Show(kPerson);
    EXPECT_EQ(Get<ui::Label>("Label3").Caption(), texts->LoadText(9510));
    EXPECT_EQ(Get<ui::RadioButton>("RadioButton1").Caption(), "m\xE4nnlich");
    EXPECT_EQ(Get<ui::RadioButton>("RadioButton2").Hint(), texts->LoadHint(511));
    EXPECT_EQ(Get<ui::Label>("Label2").Caption(), "Jahre");
    EXPECT_EQ(Get<ui::Edit>("Edit1").Hint(), texts->LoadHint(520));
    EXPECT_EQ(Get<ui::Panel>("Panel1").Caption(), texts->LoadText(9530));
    EXPECT_EQ(Q<questions::TFFrfeld>("schul").OptionCount, 5);
    // Nothing on the page has been touched, so sex, age and schooling are all open here, and the
    // page must still let the respondent go on without a box.
    Next();
    EXPECT_EQ(seq->Current, kIncome);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(PersonalTest, IncomeAndResidenceAreOptionalAndKeepTheirAnswers) {
    Show(kIncome);
    EXPECT_EQ(Get<ui::Label>("Label1").Caption(), texts->LoadText(9540));
    EXPECT_EQ(Get<ui::Label>("Label2").Caption(), texts->LoadText(9541));
    EXPECT_EQ(Q<questions::TFFrfeld>("geld").OptionCount, 10);
    // The last of the ten options, index 9, which is stored as Choice 10.
    Q<questions::TFFrfeld>("geld").Options[9].Button->Click();
    Next();
    EXPECT_EQ(seq->Current, kResidence);
    EXPECT_EQ(Q<questions::TFFrfeld>("geld").Choice, 10);

    auto& land = Q<questions::TFFrfeld>("land");
    EXPECT_EQ(land.OptionCount, 16);
    EXPECT_EQ(Get<ui::Panel>("Panel1").Caption(), texts->LoadText(9550));
    EXPECT_EQ(Get<ui::Label>("Label1").Caption(), texts->LoadText(15600));
    auto& edit = Get<ui::Edit>("Edit1");
    EXPECT_EQ(edit.MaxLength(), 8);
    // Nine digits against a limit of eight: the ninth is dropped, and 12345678 is the number that
    // must arrive in "einw".
    edit.TypeText("123456789");
    EXPECT_EQ(edit.Text(), "12345678");
    Next();
    EXPECT_EQ(seq->Current, Magazine(1));
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Q<questions::TFFzbox>("einw").Value, 12345678);
    // The federal state was left open on purpose: 0 is stored for it and no box appears, even
    // though the other question on the page was answered.
    EXPECT_EQ(land.Choice, 0);
    // Two steps back, first to the residence page and then to the income page, each of which must
    // show the stored answer again.
    Back();
    EXPECT_EQ(Get<ui::Edit>("Edit1").Text(), "12345678");
    Back();
    EXPECT_TRUE(dynamic_cast<ui::RadioButton*>(Q<questions::TFFrfeld>("geld").Options[9].Button)
                    ->Checked());
}

// The nineteen magazine pages walked with Weiter: only the sponsor's page refuses until a
// frequency is chosen; every other magazine stays 0.
template <class Base>
struct MagazineFixture : PageSteps<Base> {
    // Opens every magazine page in turn and presses Next without an answer. On the sponsor's page
    // that must raise the given message and nothing else; the fourth button is then chosen and the
    // page lets go. The base class depends on the template parameter, so its members need
    // "this->", and its member templates the word "template" as well.
    void OnlyTheSponsorIsRequired(int sponsor, int message) {
        auto& q = this->template Q<questions::TFFspruch>("ztschrNormal");
        for (int k = 1; k <= 19; ++k) {
            SCOPED_TRACE(k);
            this->Show(Magazine(k));
            EXPECT_EQ(this->template Get<ui::Label>("Label1").Caption(),
                      this->texts->LoadText(5600 + k));
            this->Next();
            if (k == sponsor) {
                EXPECT_EQ(this->seq->Current, Magazine(k));
                EXPECT_EQ(this->TakeBoxes(), std::vector<std::string>{this->texts->Raw(message)});
                this->template Get<ui::RadioButton>("RadioButton4").Click();
                this->Next();
            }
            EXPECT_EQ(this->seq->Current, Magazine(k) + 1);
            EXPECT_TRUE(this->TakeBoxes().empty());
        }
        // Items is indexed by magazine number from 1. The check runs to 21, past the nineteen
        // pages, so that an answer written to a wrong place behind them is noticed too.
        for (int k = 1; k <= 21; ++k) EXPECT_EQ(q.Items[k], k == sponsor ? 4 : 0) << k;
    }
};
using MagazineTest = MagazineFixture<PagesTest>;
using MagazineEdition1Test = MagazineFixture<PagesEdition1Test>;

// Title texts are numbered 5600 plus the magazine, so 5617 is magazine 17. The first check ties
// that number to the name the pages use for the sponsor; if the two part, the walk would wait for
// the refusal on the wrong page.
TEST_F(MagazineTest, OnlyBitoraMustBeAnsweredInEdition0) {
    EXPECT_EQ(texts->LoadText(5617), pages::SponsoringMagazine(0));
    OnlyTheSponsorIsRequired(17, 9571);
}

// The same walk with the other edition's catalogue: text 5606 belongs to magazine 6, and its
// refusal has a message of its own. Magazine 17 must now pass unanswered.
TEST_F(MagazineEdition1Test, OnlyLudoraMustBeAnsweredInEdition1) {
    EXPECT_EQ(texts->LoadText(5606), pages::SponsoringMagazine(1));
    OnlyTheSponsorIsRequired(6, 9572);
}

TEST_F(MagazineTest, TheTwoLineLabelSelectsTheSecondButtonAndAChoiceShowsAgain) {
    Show(Magazine(3));
    auto& label2 = Get<ui::Label>("Label2");
    EXPECT_FALSE(label2.AutoSize());
    EXPECT_TRUE(label2.WordWrap());
    EXPECT_EQ(label2.Width(), 318);
    EXPECT_EQ(label2.Height(), 34);
    EXPECT_EQ(label2.Caption(), texts->LoadText(15701));
    EXPECT_EQ(label2.Lines().size(), 2u);
    EXPECT_EQ(Get<ui::RadioButton>("RadioButton2").Width(), 13);
    EXPECT_EQ(Get<ui::Label>("Label9").Caption(), "Die / Das");
    EXPECT_EQ(Get<ui::Panel>("Panel2").Caption(), texts->LoadText(9570));
    EXPECT_EQ(Get<ui::GroupBox>("GroupBox1").Hint(), texts->LoadHint(570));
    // The second button has its caption too, but it is too narrow to show it.
    for (int i = 1; i <= 7; ++i)
        EXPECT_EQ(Get<ui::RadioButton>(("RadioButton" + std::to_string(i)).c_str()).Caption(),
                  texts->LoadText(15699 + i));
    // Another button is chosen first, so that the click on the label has to take a choice away as
    // well as set one.
    Get<ui::RadioButton>("RadioButton5").Click();
    label2.Click();
    EXPECT_TRUE(Get<ui::RadioButton>("RadioButton2").Checked());
    EXPECT_FALSE(Get<ui::RadioButton>("RadioButton5").Checked());
    Next();
    EXPECT_EQ(Q<questions::TFFspruch>("ztschrNormal").Items[3], 2);
    // The next magazine's page has controls of the same names. None may be ticked, because the
    // choice belongs to magazine 3 alone.
    Show(Magazine(4));
    for (int i = 1; i <= 7; ++i)
        EXPECT_FALSE(Get<ui::RadioButton>(("RadioButton" + std::to_string(i)).c_str()).Checked());
    Back();
    EXPECT_EQ(seq->Current, Magazine(3));
    EXPECT_TRUE(Get<ui::RadioButton>("RadioButton2").Checked());
}

// The page holds two required questions and asks for them one at a time. With both open only
// message 9581 comes; once the first is answered, 9591 asks for the second.
TEST_F(PersonalTest, SubscriberPageAsksTheSubscriberFirst) {
    Show(kSubscriber);
    // The caption must not show a '#' any more and must name the magazine.
    EXPECT_EQ(Get<ui::Panel>("Panel1").Caption().find('#'), std::string::npos);
    EXPECT_NE(Get<ui::Panel>("Panel1").Caption().find("Bitora"), std::string::npos);
    Next();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{texts->Raw(9581)});
    Get<ui::RadioButton>("RadioButton1").Click();
    Next();
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{texts->Raw(9591)});
    EXPECT_EQ(seq->Current, kSubscriber);
    // Buttons 1 and 2 answer "btoabo", 3 and 4 answer "wieder", so the fourth is a no to the
    // second question.
    Get<ui::RadioButton>("RadioButton4").Click();
    Next();
    EXPECT_EQ(seq->Current, kAddress);
    EXPECT_EQ(Q<questions::TFFjn>("btoabo").Answer, questions::TFFjn::kYes);
    EXPECT_EQ(Q<questions::TFFjn>("wieder").Answer, questions::TFFjn::kNo);
    // Zurück never asks, even with both unanswered.
    Q<questions::TFFjn>("btoabo").Answer = questions::TFFjn::kNone;
    // Both answers are cleared before Show, so the page opens as if nobody had answered it.
    Q<questions::TFFjn>("wieder").Answer = questions::TFFjn::kNone;
    Show(kSubscriber);
    Back();
    EXPECT_EQ(seq->Current, Magazine(19));
    EXPECT_TRUE(TakeBoxes().empty());
}

// The fields array is in the order of the edits, so Edit1 belongs to "nachname" and Edit6 to
// "email". Label1 is the heading, which shifts the field captions by one: Edit1 goes with Label2
// and text 16000, Edit6 with Label7 and text 16005.
TEST_F(PersonalTest, AddressPageRequiresNothingAndLimitsItsFields) {
    auto& page = Show(kAddress);
    const char* fields[] = {"nachname", "vorname", "haus", "plz", "ort", "email"};
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(i);
        auto& edit = Get<ui::Edit>(("Edit" + std::to_string(i)).c_str());
        EXPECT_EQ(edit.MaxLength(), i == 4 ? 20 : 254);
        EXPECT_EQ(edit.Hint(), texts->LoadHintExpanded(599 + i));
        EXPECT_EQ(Get<ui::Label>(("Label" + std::to_string(i + 1)).c_str()).Caption(),
                  texts->LoadText(15999 + i));
        // Each question must point to the very edit on the page, since that is where its text is
        // read from.
        EXPECT_EQ(Q<questions::TFFtext>(fields[i - 1]).Edit, &edit);
    }
    EXPECT_EQ(Get<ui::Label>("Label1").GetFont().height, 16);
    EXPECT_EQ(Get<ui::CheckBox>("CheckBox1").Caption(), texts->LoadText(16006));
    EXPECT_EQ(page.KWeiter->Caption(), texts->LoadText(504));
    Next();
    EXPECT_EQ(seq->Current, kEnd);
    EXPECT_TRUE(TakeBoxes().empty());
}

// Each tab, carriage return and line feed becomes one blank, so "\r\n" gives two and no text
// changes its length. The bytes 81, 8D, 8F, 90 and 9D have no character in Windows-1252 and turn
// into question marks, while \xFC, a proper character there, stays.
TEST_F(PersonalTest, AddressFieldsStoreBlanksForBreaksAndQuestionMarksForForeignBytes) {
    Show(kAddress);
    auto& name = Get<ui::Edit>("Edit1");
    auto& street = Get<ui::Edit>("Edit3");
    name.SetText("M\xFCller\tSohn");
    street.SetText("Am Hang 3\r\nHinterhaus\n");
    Get<ui::Edit>("Edit5").SetText("K\x81ln\x8D\x8F\x90\x9D");
    Next();
    EXPECT_EQ(Q<questions::TFFtext>("nachname").Text, "M\xFCller Sohn");
    EXPECT_EQ(Q<questions::TFFtext>("haus").Text, "Am Hang 3  Hinterhaus ");
    EXPECT_EQ(Q<questions::TFFtext>("ort").Text, "K?ln????");
}

// Everything the personal pages take ends in the answer file and comes back from it.
TEST_F(PersonalTest, TheAnswerFileHoldsExactlyTheAnswersGivenOnThesePages) {
    testing_support::TempDir dir;
    // The answer file is placed beside the program, so this name sends quovena.dat into the
    // temporary folder.
    h->app.ExeName = dir.file("quovena");
    // The end page opens a modal dialog; this presses its OK, as no one else is there to close it.
    h->platform.ModalPump = [](ui::Application&, ui::Form& f) { f.Get<ui::Button>("OK").Click(); };
    Show(kAdvice);
    Get<ui::RadioButton>("RadioButton1").Click();
    Next();
    Get<ui::RadioButton>("RadioButton2").Click();
    Get<ui::Edit>("Edit1").TypeText("42");
    Q<questions::TFFrfeld>("schul").Options[4].Button->Click();
    Next();
    Q<questions::TFFrfeld>("geld").Options[0].Button->Click();
    Next();
    Q<questions::TFFrfeld>("land").Options[15].Button->Click();
    Get<ui::Edit>("Edit1").TypeText("5000");
    Next();
    for (int k = 1; k <= 19; ++k) {
        // Answers magazines 3, 6, 9, 12, 15, 17 and 18. 17 has to be among them, because the
        // sponsor's page would otherwise hold up the walk. The button varies with the number, for
        // example 3 gives button 4 and 15 gives button 2, so mixed-up places show.
        if (k % 3 == 0 || k == 17)
            Get<ui::RadioButton>(("RadioButton" + std::to_string(1 + k % 7)).c_str()).Click();
        Next();
    }
    Get<ui::RadioButton>("RadioButton2").Click();
    Get<ui::RadioButton>("RadioButton3").Click();
    Next();
    // The street is split into two literals because a hex escape takes in every hex digit that
    // follows: the "e" would otherwise become part of \xDF.
    const char* typed[] = {"M\xFCller\tSohn",
                           "J\xFCrgen",
                           "Stra\xDF"
                           "e 1\r\n",
                           "12345",
                           "K\x81ln",
                           "a@b.example"};
    for (int i = 1; i <= 6; ++i)
        Get<ui::Edit>(("Edit" + std::to_string(i)).c_str()).SetText(typed[i - 1]);
    Get<ui::CheckBox>("CheckBox1").Click();
    Next();
    ASSERT_EQ(seq->Current, kEnd);
    Page().KWeiter->Click();
    ASSERT_TRUE(std::filesystem::exists(dir.file("quovena.dat")));

    // A second application, text set and question list, none of them touched by the pages, so
    // whatever answers they hold afterwards can only come from the file. Each is built from those
    // above it, so the order of the declarations matters.
    texts::RunFlags flags2;
    testing_support::HeadlessApp other;
    texts::Texts texts2(other.app, flags2, 0);
    questions::TFrageliste fresh(texts2, 0);
    questions::Base64Tables tables;
    tables.Fill();
    questions::SaveValues values;
    const questions::SaveContext context{other.app, texts2.Boxes(), tables, values};
    // Starts at a number no page has, so a callback that is never called is noticed.
    int shown = -1;
    ASSERT_TRUE(questions::ReadSaveFile(dir.file("quovena.dat"), fresh, context, 83,
                                        [&](std::int16_t n) { shown = n; }));
    EXPECT_EQ(shown, kEnd);
    // The cast is to a reference, so a question of another kind throws std::bad_cast instead of
    // being read wrongly.
    auto jn = [&](const char* n) {
        return dynamic_cast<questions::TFFjn&>(*fresh.Frage(n)).Answer;
    };
    auto choice = [&](const char* n) {
        return dynamic_cast<questions::TFFrfeld&>(*fresh.Frage(n)).Choice;
    };
    auto text = [&](const char* n) {
        return dynamic_cast<questions::TFFtext&>(*fresh.Frage(n)).Text;
    };
    EXPECT_EQ(jn("berat"), questions::TFFjn::kYes);
    EXPECT_EQ(jn("mw"), questions::TFFjn::kNo);
    EXPECT_EQ(dynamic_cast<questions::TFFzbox&>(*fresh.Frage("alter")).Value, 42);
    EXPECT_EQ(choice("schul"), 5);
    EXPECT_EQ(choice("geld"), 1);
    EXPECT_EQ(choice("land"), 16);
    EXPECT_EQ(dynamic_cast<questions::TFFzbox&>(*fresh.Frage("einw")).Value, 5000);
    auto& z = dynamic_cast<questions::TFFspruch&>(*fresh.Frage("ztschrNormal"));
    // The same rule as in the walk above. The bound of 19 is needed here: 21 is divisible by 3 and
    // would otherwise be expected to hold 1.
    for (int k = 1; k <= 21; ++k)
        EXPECT_EQ(z.Items[k], k <= 19 && (k % 3 == 0 || k == 17) ? 1 + k % 7 : 0) << k;
    EXPECT_EQ(jn("btoabo"), questions::TFFjn::kNo);
    EXPECT_EQ(jn("wieder"), questions::TFFjn::kYes);
    EXPECT_EQ(text("nachname"), "M\xFCller Sohn");
    EXPECT_EQ(text("vorname"), "J\xFCrgen");
    EXPECT_EQ(text("haus"),
              "Stra\xDF"
              "e 1  ");
    EXPECT_EQ(text("plz"), "12345");
    EXPECT_EQ(text("ort"), "K?ln");
    EXPECT_EQ(text("email"), "a@b.example");
    EXPECT_TRUE(dynamic_cast<questions::TFFq&>(*fresh.Frage("umfragen")).Ticked);
}

}  // namespace
}  // namespace pagetest
