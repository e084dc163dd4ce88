// The binders and the read-backs: what is stored, when a read-back refuses, and which
// message it shows, with checks on and off.

#include <array>
#include <functional>

#include "panels_fixture.h"

namespace panel_tests {
namespace {

using questions::TFFqfeld;
using questions::TFFrfeld;

// Adds the means to run a read-back under either check setting and to look at its effects
// afterwards. An Outcome holds copies of the texts and icons, so a test can still compare it after
// a later run has emptied the platform's list.
class ReadBackTest : public PanelTest {
  protected:
    struct Outcome {
        bool result;
        std::vector<std::string> boxes;
        std::vector<ui::BoxIcon> icons;
    };
    // Runs one read-back with checks on or off and collects the boxes it showed.
    Outcome With(bool validation, const std::function<bool()>& readBack) {
        // Boxes from an earlier run would otherwise be counted as shown by this one.
        run.platform.Boxes.clear();
        flags.ValidationOn = validation;
        const bool r = readBack();
        // Checks go back on, so a later ReadBack called directly, not through With, runs with them
        // on.
        flags.ValidationOn = true;
        Outcome o{r, BoxTexts(), {}};
        for (const auto& b : run.platform.Boxes) o.icons.push_back(b.request.icon);
        return o;
    }
    // Expected texts come from the same source the read-backs use, so the tests pin the message
    // number and not its wording.
    std::string Msg(int m) { return texts.LoadQuestionText(m); }

    // Each call creates a new parent panel, which keeps one set of seven apart from the buttons of
    // an earlier call.
    std::array<ui::RadioButton*, 7> SevenButtons() {
        std::array<ui::RadioButton*, 7> b{};
        auto* group = page->Create<ui::Panel>(page);
        for (auto& r : b) r = page->Create<ui::RadioButton>(group);
        return b;
    }
};

TEST_F(ReadBackTest, SingleChoiceRefusesOnlyWithChecksOn) {
    auto& q = Q<TFFrfeld>("compinter");
    // A question with an empty message counts as optional and would not refuse, so the test would
    // prove nothing without this.
    ASSERT_FALSE(q.Message.empty());
    panels::BuildPanel(q, MakePanel(177, 249), *templates);
    auto on = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_FALSE(on.result);
    EXPECT_EQ(on.boxes, std::vector<std::string>{Msg(41)});
    EXPECT_EQ(on.icons, std::vector<ui::BoxIcon>{ui::BoxIcon::Information});

    q.Choice = 2;  // a choice from before that the respondent has taken back
    auto off = With(false, [&] { return panels::ReadBack(texts, q); });
    EXPECT_TRUE(off.result);
    EXPECT_TRUE(off.boxes.empty());
    // Accepting an empty page still writes it: the old 2 is overwritten with 0 because no button
    // is checked.
    EXPECT_EQ(q.Choice, 0);

    // SelectOption takes the zero-based index 3, and the read-back stores it as choice 4.
    panels::SelectOption(q, 3);
    auto chosen = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_TRUE(chosen.result);
    EXPECT_TRUE(chosen.boxes.empty());
    EXPECT_EQ(q.Choice, 4);
}

// Choice 2 shows up as button index 1. Both sides have to be emptied: a button left checked would
// bring the choice back at the next read-back.
TEST_F(ReadBackTest, ClearChoiceEmptiesTheChoiceAndTheButtons) {
    auto& q = Q<TFFrfeld>("stellg");
    q.Choice = 2;
    panels::BuildPanel(q, MakePanel(609, 64), *templates);
    ASSERT_TRUE(Radio(q, 1)->Checked());
    panels::ClearChoice(q);
    EXPECT_EQ(q.Choice, 0);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(Radio(q, i)->Checked());
}

// Two ways to treat an empty list: abt refuses with an information box, while a question with
// ConfirmOnly set asks and lets the respondent decide.
TEST_F(ReadBackTest, MultipleChoiceRefusesOrAsksWhenNothingIsTicked) {
    auto& abt = Q<TFFqfeld>("abt");
    panels::BuildPanel(abt, MakePanel(601, 161), *templates);
    auto on = With(true, [&] { return panels::ReadBack(texts, abt); });
    EXPECT_FALSE(on.result);
    EXPECT_EQ(on.boxes, std::vector<std::string>{Msg(71)});
    EXPECT_TRUE(With(false, [&] { return panels::ReadBack(texts, abt); }).boxes.empty());
    panels::ToggleOption(abt, 4);
    EXPECT_TRUE(With(true, [&] { return panels::ReadBack(texts, abt); }).result);
    EXPECT_TRUE(abt.Ticks[4]);

    TFFqfeld confirm(texts, "bestaetigt", 999, kNoOptions);
    SetOptions(confirm, {"eins", "zwei"});
    ASSERT_TRUE(confirm.ConfirmOnly);
    // The tick is stored before building, so the panel starts with box 1 checked. Toggling it off
    // leaves the page empty while the stored tick is still set, which shows that Yes really writes
    // the empty answer.
    confirm.Ticks[1] = true;
    panels::BuildPanel(confirm, MakePanel(400, 100), *templates);
    panels::ToggleOption(confirm, 1);  // the respondent takes the tick back
    // The answer has to be queued before the read-back opens its question box. Yes accepts the
    // empty list, and No further down holds the page.
    run.platform.BoxAnswers = {ui::BoxResult::Yes};
    auto yes = With(true, [&] { return panels::ReadBack(texts, confirm); });
    EXPECT_TRUE(yes.result);
    EXPECT_EQ(yes.boxes, std::vector<std::string>{Msg(77)});
    EXPECT_EQ(yes.icons, std::vector<ui::BoxIcon>{ui::BoxIcon::Question});
    EXPECT_FALSE(confirm.Ticks[0]);
    EXPECT_FALSE(confirm.Ticks[1]);
    run.platform.BoxAnswers = {ui::BoxResult::No};
    EXPECT_FALSE(With(true, [&] { return panels::ReadBack(texts, confirm); }).result);
    // With checks off the question is not asked at all, so no answer is queued for it.
    auto off = With(false, [&] { return panels::ReadBack(texts, confirm); });
    EXPECT_TRUE(off.result);
    EXPECT_TRUE(off.boxes.empty());
}

// With no option on the panel the respondent could not satisfy a check, and refusing would hold
// the page for good. The read-back passes but still writes: the old tick and the old choice 2 are
// both cleared.
TEST_F(ReadBackTest, AFilteredPanelShowingNothingIsNeverChecked) {
    auto& p = Q<questions::TFFprod>("p150");
    TFFqfeld& shortlist = p.MultipleStage(3);
    ASSERT_FALSE(shortlist.Message.empty());
    shortlist.Ticks[0] = true;  // from an earlier pass; the product is no longer known
    panels::BuildFilteredPanel(shortlist, MakePanel(609, 273), Filter({}), *templates);
    auto r = With(true, [&] { return panels::ReadBack(texts, shortlist); });
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_FALSE(shortlist.Ticks[0]);

    TFFrfeld& number1 = p.ChoiceStage();
    number1.Choice = 2;
    panels::BuildFilteredPanel(number1, MakePanel(609, 273), Filter({}), *templates);
    EXPECT_TRUE(With(true, [&] { return panels::ReadBack(texts, number1); }).result);
    EXPECT_EQ(number1.Choice, 0);
}

// The group's own ReadBack picks the sub-question by p.Stage, seen here in the message: 78 for the
// shortlist at stage 3, 79 for the single choice at stage 4.
TEST_F(ReadBackTest, ProductGroupReadsTheCurrentStage) {
    auto& p = Q<questions::TFFprod>("p160");
    ui::Panel& panel = MakePanel(609, 273);
    p.Stage = 3;
    panels::BuildFilteredPanel(p.MultipleStage(3), panel, Filter({0, 2}), *templates);
    auto shortlist = With(true, [&] { return panels::ReadBack(texts, p); });
    EXPECT_FALSE(shortlist.result);
    EXPECT_EQ(shortlist.boxes, std::vector<std::string>{Msg(78)});
    // ClickOption also follows the stage, and takes the original index: 2 is the second option
    // shown but sets Ticks[2].
    panels::ClickOption(p, 2);
    EXPECT_TRUE(With(true, [&] { return panels::ReadBack(texts, p); }).result);
    EXPECT_TRUE(p.MultipleStage(3).Ticks[2]);
    panels::ReleasePanel(p.MultipleStage(3));

    p.Stage = 4;
    panels::BuildFilteredPanel(p.ChoiceStage(), panel, Filter({2}), *templates);
    auto number1 = With(true, [&] { return panels::ReadBack(texts, p); });
    EXPECT_FALSE(number1.result);
    EXPECT_EQ(number1.boxes, std::vector<std::string>{Msg(79)});
    EXPECT_TRUE(With(false, [&] { return panels::ReadBack(texts, p); }).result);
    panels::ClickOption(p, 2);
    EXPECT_TRUE(With(true, [&] { return panels::ReadBack(texts, p); }).result);
    // Stored one-based, so option index 2 becomes 3, whereas the shortlist above used the index
    // unchanged.
    EXPECT_EQ(p.ChoiceStage().Choice, 3);

    // Outside 0..12 there is no stage to read: the page is never held.
    for (int16_t s : {int16_t(-1), int16_t(13)}) {
        // -1 and 13 lie just outside the valid range on either side. The panel of stage 4 is still
        // built, so an accepted page here comes from the stage and not from missing controls.
        p.Stage = s;
        auto out = With(true, [&] { return panels::ReadBack(texts, p); });
        EXPECT_TRUE(out.result) << s;
        EXPECT_TRUE(out.boxes.empty()) << s;
    }
}

// Without bound controls there is nothing to read, and that must not be taken for an empty page:
// the read-backs accept and leave the stored answers alone, even with checks on.
TEST_F(ReadBackTest, QuestionsWithoutControlsKeepTheirAnswers) {
    auto& r = Q<TFFrfeld>("compinter");
    r.Choice = 3;
    auto& m = Q<TFFqfeld>("abt");
    m.Ticks[2] = true;
    auto& y = Q<questions::TFFjn>("berat");
    y.Answer = questions::TFFjn::kNo;
    auto& g = Q<questions::TFFqrechtmuss>("entschphas");
    g.Cells[1][1] = true;
    auto& s = Q<questions::TFFSOrt>("pcwo");
    s.Flags[2] = true;
    auto out = With(true, [&] {
        // The chain stops at the first refusal, so a true result also means that each of the six
        // read-backs was run.
        return panels::ReadBack(texts, r) && panels::ReadBack(texts, m) &&
               panels::ReadBack(texts, y) && panels::ReadBack(texts, g) &&
               panels::ReadBack(texts, s) &&
               panels::ReadBack(texts, Q<questions::TFFq>("umfragen"));
    });
    EXPECT_TRUE(out.result);
    EXPECT_TRUE(out.boxes.empty());
    EXPECT_EQ(r.Choice, 3);
    EXPECT_TRUE(m.Ticks[2]);
    EXPECT_EQ(y.Answer, questions::TFFjn::kNo);
    EXPECT_TRUE(g.Cells[1][1]);
    EXPECT_TRUE(s.Flags[2]);

    // After a release the same holds: the stored answer is not lost.
    panels::BuildPanel(r, MakePanel(177, 249), *templates);
    // Release must cut the link to the buttons. The read-back after it then behaves as if the
    // panel had not been built, and choice 3 stays.
    panels::ReleasePanel(r);
    EXPECT_TRUE(panels::ReadBack(texts, r));
    EXPECT_EQ(r.Choice, 3);
}

TEST_F(ReadBackTest, YesNoStoresTheCheckedButtonAndKeepsARefusedAnswer) {
    auto& q = Q<questions::TFFjn>("berat");
    ASSERT_FALSE(q.Message.empty());
    auto* yes = page->Create<ui::RadioButton>(page);
    auto* no = page->Create<ui::RadioButton>(page);
    panels::BindRadioButtons(q, *yes, *no);
    EXPECT_FALSE(yes->Checked());
    EXPECT_FALSE(no->Checked());
    q.Answer = questions::TFFjn::kYes;  // stored, though no button shows it
    auto on = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_FALSE(on.result);
    EXPECT_EQ(on.boxes, std::vector<std::string>{Msg(221)});
    // A refusal leaves the earlier answer in place, unlike the design-time radio buttons, which
    // store 0 even when refused. Only the run with checks off replaces it with kNone.
    EXPECT_EQ(q.Answer, questions::TFFjn::kYes);
    EXPECT_TRUE(With(false, [&] { return panels::ReadBack(texts, q); }).result);
    EXPECT_EQ(q.Answer, questions::TFFjn::kNone);
    no->Click();
    EXPECT_TRUE(panels::ReadBack(texts, q));
    EXPECT_EQ(q.Answer, questions::TFFjn::kNo);
    yes->Click();
    EXPECT_TRUE(panels::ReadBack(texts, q));
    EXPECT_EQ(q.Answer, questions::TFFjn::kYes);

    // Binding shows the stored answer.
    auto* yes2 = page->Create<ui::RadioButton>(page);
    auto* group = page->Create<ui::Panel>(page);
    auto* no2 = page->Create<ui::RadioButton>(group);
    q.Answer = questions::TFFjn::kNo;
    panels::BindRadioButtons(q, *yes2, *no2);
    EXPECT_FALSE(yes2->Checked());
    EXPECT_TRUE(no2->Checked());

    // An optional yes/no question stores no answer without a word.
    auto& mw = Q<questions::TFFjn>("mw");
    // The empty message is what makes this question optional; with one, the run below would
    // refuse.
    ASSERT_TRUE(mw.Message.empty());
    auto* a = page->Create<ui::RadioButton>(group);
    auto* b = page->Create<ui::RadioButton>(group);
    mw.Answer = 0;
    panels::BindRadioButtons(mw, *a, *b);
    auto optional = With(true, [&] { return panels::ReadBack(texts, mw); });
    EXPECT_TRUE(optional.result);
    EXPECT_TRUE(optional.boxes.empty());
}

TEST_F(ReadBackTest, DesignTimeRadioButtonsBindAndReadBack) {
    auto& q = Q<questions::TFFrmulti>("entscheb");
    auto b = SevenButtons();
    // Checked before binding on purpose: the binder must clear it as well as check index 2 for the
    // stored choice 3.
    b[4]->SetChecked(true);
    q.Choice = 3;
    panels::BindRadioButtons(q, b);
    EXPECT_EQ(q.ButtonCount, 7);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(b[k]->Checked(), k == 2) << k;
    b[6]->Click();
    EXPECT_TRUE(panels::ReadBack(texts, q));
    EXPECT_EQ(q.Choice, 7);

    b[6]->SetChecked(false);
    auto on = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_FALSE(on.result);
    EXPECT_EQ(on.boxes, std::vector<std::string>{Msg(102)});
    // Refused, yet already stored: the 7 from before is gone. Code that goes on after a refusal
    // cannot count on the old choice.
    EXPECT_EQ(q.Choice, 0);
    EXPECT_TRUE(With(false, [&] { return panels::ReadBack(texts, q); }).result);

    // Without a choice every bound button is unchecked, also one checked before.
    b[3]->SetChecked(true);
    q.Choice = 0;
    panels::BindRadioButtons(q, b);
    for (int k = 0; k < 7; ++k) EXPECT_FALSE(b[k]->Checked()) << k;
}

// The other-answer box is looked at first. If it is ticked, the text is required and the single
// choice plays no part; if not, the single choice decides, with its own message.
TEST_F(ReadBackTest, OtherAnswerNeedsItsTextAndOtherwiseTheSingleChoice) {
    auto& q = Q<questions::TFFkrsonst>("branche");
    ASSERT_FALSE(q.Message.empty());
    auto* box = page->Create<ui::CheckBox>(page);
    auto* edit = page->Create<ui::Edit>(page);
    panels::BuildPanel(q, MakePanel(613, 265), *box, *edit, *templates);

    // Nothing at all: the single choice's own message.
    auto single = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_FALSE(single.result);
    EXPECT_EQ(single.boxes, std::vector<std::string>{Msg(81)});

    // Other ticked without a text: the other-answer message.
    box->Click();
    auto other = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_FALSE(other.result);
    EXPECT_EQ(other.boxes, std::vector<std::string>{Msg(82)});
    // The tick is stored although the page was refused.
    EXPECT_TRUE(q.OtherBox->Ticked);
    EXPECT_TRUE(With(false, [&] { return panels::ReadBack(texts, q); }).result);

    // Other ticked with a text: the single choice is not read.
    q.Single->Choice = 5;
    edit->SetText("Raumfahrt");
    EXPECT_TRUE(With(true, [&] { return panels::ReadBack(texts, q); }).result);
    EXPECT_EQ(q.OtherText->Text, "Raumfahrt");
    EXPECT_EQ(q.Single->Choice, 5);
}

// The box replaces the number: while it is ticked, an empty edit is accepted without a message.
// Once it is unticked, the number is required.
TEST_F(ReadBackTest, YearsBoxStandsInsteadOfTheNumber) {
    auto& q = Q<questions::TFFqt>("pcjahre");
    ASSERT_FALSE(q.NumberBox->MissingMessage.empty());
    auto* box = page->Create<ui::CheckBox>(page);
    auto* edit = page->Create<ui::Edit>(page);
    // Set before binding, because the binder copies the stored state into the controls.
    q.BoxTicked = true;
    panels::BindControls(q, *box, *edit);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(q.CheckBox, box);
    EXPECT_EQ(q.NumberBox->Edit, edit);
    auto ticked = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_TRUE(ticked.result);
    EXPECT_TRUE(ticked.boxes.empty());

    box->Click();
    auto empty = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_FALSE(empty.result);
    EXPECT_EQ(empty.boxes, std::vector<std::string>{q.NumberBox->MissingMessage});
    // The box state is written before the missing number leads to the refusal.
    EXPECT_FALSE(q.BoxTicked);
    EXPECT_TRUE(With(false, [&] { return panels::ReadBack(texts, q); }).result);
    edit->TypeText("7");
    EXPECT_TRUE(With(true, [&] { return panels::ReadBack(texts, q); }).result);
    EXPECT_EQ(q.NumberBox->Value, 7);
}

// Flags and Boxes count from 1, the local array from 0, so flag 2 belongs to b[1] and the fifth
// box, which needs the text, is b[4].
TEST_F(ReadBackTest, PlacesNeedOneBoxAndTheOtherPlaceItsText) {
    auto& q = Q<questions::TFFSOrt>("pcwo");
    std::array<ui::CheckBox*, 6> b{};
    for (auto& c : b) c = page->Create<ui::CheckBox>(page);
    auto* edit = page->Create<ui::Edit>(page);
    q.Flags[2] = true;
    q.OtherPlace->Text = "Garten";
    panels::BindControls(q, *b[0], *b[1], *b[2], *b[3], *b[4], *b[5], *edit);
    EXPECT_TRUE(b[1]->Checked());
    EXPECT_EQ(edit->Text(), "Garten");
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(q.Boxes[k], b[k - 1]);

    b[1]->Click();
    auto none = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_FALSE(none.result);
    EXPECT_EQ(none.boxes, std::vector<std::string>{q.AtLeastOneMessage});
    // Unlike the other questions here, this one still refuses with checks off when no box is
    // ticked; it merely shows no message. A caller gets false without anything on the screen.
    auto noneOff = With(false, [&] { return panels::ReadBack(texts, q); });
    EXPECT_FALSE(noneOff.result);
    EXPECT_TRUE(noneOff.boxes.empty());

    b[4]->Click();
    edit->SetText("");
    auto other = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_FALSE(other.result);
    EXPECT_EQ(other.boxes, std::vector<std::string>{q.OtherPlaceMessage});
    // The missing text, by contrast, is forgiven with checks off, since one box is ticked.
    EXPECT_TRUE(With(false, [&] { return panels::ReadBack(texts, q); }).result);
    edit->SetText("Zug");
    EXPECT_TRUE(With(true, [&] { return panels::ReadBack(texts, q); }).result);
    EXPECT_EQ(q.OtherPlace->Text, "Zug");

    // Without the fifth box the typed place is dropped.
    b[4]->Click();
    // Another box must be ticked in its place, or the read-back would refuse for want of any box.
    b[0]->Click();
    EXPECT_TRUE(With(true, [&] { return panels::ReadBack(texts, q); }).result);
    EXPECT_TRUE(q.OtherPlace->Text.empty());
    EXPECT_TRUE(q.Flags[1]);
    EXPECT_FALSE(q.Flags[5]);
}

// BindRow records the row in CurrentItem, and ReadBackRow, which has no row argument, reads it
// from there. Item values count from 1: the stored 6 checks button index 5, and a click on index 1
// stores 2.
TEST_F(ReadBackTest, ScaleRowReadsItsItem) {
    auto& q = Q<questions::TFFspruch>("ztschrNormal");
    ASSERT_FALSE(q.Message.empty());
    q.Items[3] = 6;
    auto b = SevenButtons();
    panels::BindRow(q, b, 3, false);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(b[k]->Checked(), k == 5);
    EXPECT_EQ(q.CurrentItem, 3);
    b[1]->Click();
    EXPECT_TRUE(panels::ReadBackRow(texts, q));
    EXPECT_EQ(q.Items[3], 2);

    b[1]->SetChecked(false);
    auto on = With(true, [&] { return panels::ReadBackRow(texts, q); });
    EXPECT_FALSE(on.result);
    EXPECT_EQ(on.boxes, std::vector<std::string>{q.Message});
    // As with the design-time buttons, a refused row is stored as 0.
    EXPECT_EQ(q.Items[3], 0);
    EXPECT_TRUE(With(false, [&] { return panels::ReadBackRow(texts, q); }).result);

    auto c = SevenButtons();
    // With true as the last argument the row may stay empty: no button is checked, and the
    // read-back accepts it even with checks on.
    panels::BindRow(q, c, 4, true);
    EXPECT_TRUE(With(true, [&] { return panels::ReadBackRow(texts, q); }).result);
    q.CurrentItem = 0;
    // Row 0 stands for no current row. The value 9 is a marker, and it would be overwritten if the
    // read-back took the bound buttons for item 0.
    q.Items[0] = 9;
    EXPECT_TRUE(With(true, [&] { return panels::ReadBackRow(texts, q); }).result);
    EXPECT_EQ(q.Items[0], 9);
}

// The check goes by column: each of the six needs at least one tick in some row. Row 9 is filled
// first to show that its ticks satisfy the check like those of another row.
TEST_F(ReadBackTest, MustGridNeedsATickInEveryColumnAndNoneOfTheseCounts) {
    auto& q = Q<questions::TFFqrechtmuss>("entschphas");
    ASSERT_FALSE(q.Message.empty());
    panels::BuildGrid(q, MakePanel(609, 257), 170, *templates);
    for (int c = 1; c <= 6; ++c) q.CellBoxes[9][c]->Click();
    auto all = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_TRUE(all.result);
    EXPECT_TRUE(all.boxes.empty());
    for (int c = 1; c <= 6; ++c) EXPECT_TRUE(q.Cells[9][c]);

    // A second click unticks column 4 alone; the five columns still ticked do not make up for the
    // gap.
    q.CellBoxes[9][4]->Click();
    auto gap = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_FALSE(gap.result);
    EXPECT_EQ(gap.boxes, std::vector<std::string>{q.Message});
    EXPECT_TRUE(With(false, [&] { return panels::ReadBack(texts, q); }).result);
    // A tick in row 2 closes the gap, so the ticks of one page may be spread over different rows.
    q.CellBoxes[2][4]->Click();
    EXPECT_TRUE(With(true, [&] { return panels::ReadBack(texts, q); }).result);
    EXPECT_TRUE(q.Cells[2][4]);
    EXPECT_FALSE(q.Cells[9][4]);
}

TEST_F(ReadBackTest, PlainGridStoresTheBoxesAndNeverRefuses) {
    auto& q = Q<questions::TFFqrecht>("prodqal1");
    // Rows count from 1, so with no rows the accesses to row 1 and to the last row below would not
    // reach a real cell.
    ASSERT_GT(q.RowCount, 0);
    q.Cells[1][1] = true;
    panels::BuildGrid(q, MakePanel(585, 843), 140);
    // The stored tick was shown by BuildGrid, so this click removes it. Together with the tick in
    // the last row and column, it proves that both states are written and that the far corner is
    // covered.
    q.CellBoxes[1][1]->Click();
    q.CellBoxes[q.RowCount][6]->Click();
    auto r = With(true, [&] { return panels::ReadBack(texts, q); });
    EXPECT_TRUE(r.result);
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_FALSE(q.Cells[1][1]);
    EXPECT_TRUE(q.Cells[q.RowCount][6]);
}

TEST_F(ReadBackTest, SingleBoxBindsAndReadsBack) {
    auto& q = Q<questions::TFFq>("umfragen");
    auto* box = page->Create<ui::CheckBox>(page);
    int clicks = 0;
    // Installed before binding, so the count also shows that the binder keeps a handler already
    // there. Going from unchecked to checked fires it once.
    box->OnClick = [&](ui::Component*) { ++clicks; };
    q.Ticked = true;
    panels::BindCheckBox(q, *box);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(clicks, 1);  // the page's own click rule runs when the binder sets the box
    // The binder left the box checked, so this click unticks it and the read-back stores false.
    box->Click();
    EXPECT_TRUE(panels::ReadBack(texts, q));
    EXPECT_FALSE(q.Ticked);
}

}  // namespace
}  // namespace panel_tests
