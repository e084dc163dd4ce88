// The page frame: the Tag pass, the button texts, the status line with hint, clock and date.
#include "nav_fixture.h"
#include "navigation/tagpass.h"

namespace navtest {
namespace {

// These tests lay out forms of their own and use the fixture only for its text table and headless
// application; no page of the sequence is shown.
class TagPassTest : public SequenceTest {};

TEST_F(TagPassTest, ReadsCaptionAndHintNumbersFromTheTag) {
    struct Case {
        int32_t tag;
        const char* caption;
        const char* hint;
    };
    // The expectations split a Tag at its last five digits: those are the caption number, and the
    // rest plus 6000 is the hint number. So 4000206 gives caption 206 and hint 6040, and 60700000
    // gives hint 6607 and no caption. Zero, a negative Tag and a number without a text yield empty
    // strings.
    const Case cases[] = {
        {0, "", ""},
        {-5, "", ""},
        {9040, "Wie sehr interessieren Sie sich f\xFCr Computer und deren Anwendung?", ""},
        {99999, "", ""},   // no such text
        {100000, "", ""},  // hint 6001 does not exist, no caption
        {4000206, "Frage 4", "Klicken Sie die Antwort an, die am ehesten zutrifft"},
        {8000000, "", "Klicken Sie Ihre Branche an oder tragen Sie sie bei ''Sonstiges'' ein"},
        {2010200, "weniger als 1 Jahr",
         "Aktivieren Sie dieses K\xE4stchen, wenn Sie sich seit weniger als einem Jahr mit PC's "
         "befassen"},
        {92300000, "", "Investitionssumme in DM eintragen"},
        {60700000, "", ""},  // hint 6607 does not exist
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        nav::TagTexts t = nav::ReadTag(c.tag, *texts);
        EXPECT_EQ(t.Caption, c.caption);
        EXPECT_EQ(t.Hint, c.hint);
    }
}

TEST_F(TagPassTest, SetsTextsByClassAndKeepsDesignTextsWhereNoTextExists) {
    ui::Form form(h->app);
    // The design texts are set before the pass so that a text left alone can be told from one
    // overwritten with an empty string. The auto parameter hands back the control's own type,
    // which the Text() call on the edit needs.
    auto make = [&](auto* c, const char* name, int32_t tag) {
        c->SetName(name);
        c->SetTag(tag);
        c->SetCaption("design");
        c->SetHint("design hint");
        return c;
    };
    // The label's Tag carries both numbers. The next four carry 206 alone, so their caption must
    // change while their hint stays as designed.
    auto* label = make(form.Create<ui::Label>(&form), "L", 4000206);
    auto* radio = make(form.Create<ui::RadioButton>(&form), "R", 206);
    auto* check = make(form.Create<ui::CheckBox>(&form), "C", 206);
    auto* panel = make(form.Create<ui::Panel>(&form), "P", 206);
    auto* group = make(form.Create<ui::GroupBox>(&form), "G", 206);
    auto* edit = make(form.Create<ui::Edit>(&form), "E", 4000206);
    auto* button = make(form.Create<ui::Button>(&form), "B", 4000206);
    auto* missingHint = make(form.Create<ui::Label>(&form), "M", 60700000);
    auto* missingCaption = make(form.Create<ui::Label>(&form), "N", 99999);
    auto* hundredThousand = make(form.Create<ui::Label>(&form), "H", 100000);

    nav::TagPass(form, *texts);
    EXPECT_EQ(label->Caption(), "Frage 4");
    EXPECT_EQ(label->Hint(), "Klicken Sie die Antwort an, die am ehesten zutrifft");
    // The list type is spelled out because the four pointers have different types, from which none
    // could be deduced.
    for (ui::Control* c : std::initializer_list<ui::Control*>{radio, check, panel, group}) {
        EXPECT_EQ(c->Caption(), "Frage 4") << c->Name();
        EXPECT_EQ(c->Hint(), "design hint") << c->Name();
    }
    // An edit takes no caption from its Tag, but its hint.
    EXPECT_EQ(edit->Text(), "design");
    EXPECT_EQ(edit->Hint(), "Klicken Sie die Antwort an, die am ehesten zutrifft");
    // Buttons are not in the class list of the ordinary pass.
    EXPECT_EQ(button->Caption(), "design");
    EXPECT_EQ(button->Hint(), "design hint");
    // ReadTag gives an empty string for a missing text, and the pass must not copy that over the
    // design text.
    EXPECT_EQ(missingHint->Hint(), "design hint");
    EXPECT_EQ(missingCaption->Caption(), "design");
    EXPECT_EQ(hundredThousand->Caption(), "design");
    EXPECT_EQ(hundredThousand->Hint(), "design hint");
}

TEST_F(TagPassTest, TheEndPagePassReachesButtonsAndLeavesOtherClasses) {
    ui::Form form(h->app);
    auto* button = form.Create<ui::Button>(&form);
    button->SetTag(7993);
    auto* check = form.Create<ui::CheckBox>(&form);
    // This Tag names an existing caption and hint, so unchanged texts show that the pass skipped
    // the class, not that the lookup failed.
    check->SetTag(4000206);
    check->SetCaption("design");
    auto* label = form.Create<ui::Label>(&form);
    label->SetTag(12300000);
    nav::TagPass(form, *texts, nav::TagPassKind::LabelsButtonsGroups);
    EXPECT_EQ(button->Caption(), "&Ende");
    EXPECT_EQ(check->Caption(), "design");
    EXPECT_EQ(check->Hint(), "");
    EXPECT_EQ(label->Hint(), texts->LoadHint(123));
    // Without this check the comparison above would also hold if both hints were empty.
    EXPECT_FALSE(label->Hint().empty());
}

TEST_F(TagPassTest, ExpandedHintsGoThroughThePlaceholderExpansion) {
    ui::Form form(h->app);
    auto* raw = form.Create<ui::Label>(&form);
    raw->SetTag(14000000);
    nav::TagPass(form, *texts);
    // The ordinary pass copies the hint as stored, placeholder and all, and so does not stop the
    // program.
    EXPECT_NE(raw->Hint().find("#90"), std::string::npos);
    EXPECT_FALSE(h->app.Terminated());

    // Expanded, the equipment marker trips the loop guard; the pass stops there.
    ui::Form form2(h->app);
    auto* plain = form2.Create<ui::Label>(&form2);
    plain->SetTag(4000000);
    auto* marker = form2.Create<ui::Label>(&form2);
    marker->SetTag(14000000);
    auto* after = form2.Create<ui::Label>(&form2);
    after->SetTag(4000206);
    nav::TagPass(form2, *texts, nav::TagPassKind::HintsExpanded);
    EXPECT_EQ(plain->Hint(), "Klicken Sie die Antwort an, die am ehesten zutrifft");
    EXPECT_TRUE(h->app.FatalStopped());
    // Its Tag would give the caption "Frage 4". The empty caption shows that controls created
    // after the marker are no longer reached.
    EXPECT_EQ(after->Caption(), "");
}

class FrameTest : public SequenceTest {};

TEST_F(FrameTest, APageGetsButtonTextsDateAndRoutesHints) {
    // The clock is set before the page is shown, because the page takes its date then; at ten in
    // the morning a clock tick would not write it.
    h->platform.SetNow({1998, 9, 1, 10, 0, 0, 0});
    Show(5);
    auto* page = dynamic_cast<nav::TBr*>(seq->Page);
    ASSERT_NE(page, nullptr);
    // The literal is split after the escape because c is a hex digit: unsplit, the escape would
    // run on into the next letter.
    EXPECT_EQ(page->KVorige->Caption(),
              "&Zur\xFC"
              "ck");
    EXPECT_EQ(page->KVorige->Hint(),
              "Zur\xFC"
              "ck zur vorigen Frage");
    EXPECT_EQ(page->KSpeichern->Caption(), "&Speichern");
    EXPECT_EQ(page->KSpeichern->Hint(), "Speichern und Beenden");
    EXPECT_EQ(page->KWeiter->Caption(), "&Weiter");
    EXPECT_EQ(page->KWeiter->Hint(),
              "Weiter zur n\xE4"
              "chsten Frage");
    EXPECT_EQ(page->StatusDatum->Caption(), "01.09.1998");
    EXPECT_EQ(seq->StatusPanel, page->Status);
    // The clock part fills the rest of the status line at the page's width.
    EXPECT_EQ(page->Status->Width(), 552);
    // The width follows from the page's client width: 640, for example, would leave 640 - 1 - 553
    // = 86.
    EXPECT_EQ(page->StatusUhrzeit->Width(), page->ClientW() - 1 - 553);
    EXPECT_EQ(page->StatusUhrzeit->Parent()->Parent()->Top(), page->ClientH() - 37);

    // Closing clears the hint target; the next page then sets its own.
    ui::Panel* oldStatus = page->Status;
    // The old panel may be gone after this call, so its saved address is only compared, never
    // followed.
    seq->Next();
    EXPECT_NE(seq->StatusPanel, nullptr);
    EXPECT_NE(seq->StatusPanel, oldStatus);
}

TEST_F(FrameTest, SaveButtonStoresWithoutChecksThenSaves) {
    Show(5);
    auto* page = dynamic_cast<nav::TBr*>(seq->Page);
    std::vector<std::pair<bool, bool>> calls;  // (validation, stop at refusal)
    // The lambda refers to the local list and outlives it, so TearDown clears g_transfer before
    // the pages go. It notes the validation flag as it stands during the transfer and then
    // refuses.
    g_transfer = [&](bool stop) {
        calls.emplace_back(flags.ValidationOn, stop);
        return false;
    };
    page->KSpeichern->Click();  // dialog cancelled
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(false, false));
    // Validation is off only while the answers are stored; it must be on again afterwards, even
    // though the transfer refused and the dialog was cancelled.
    EXPECT_TRUE(flags.ValidationOn);
    // The refused transfer does not keep the save dialog from opening.
    EXPECT_EQ(h->platform.Dialogs.size(), 1u);
}

TEST_F(FrameTest, TheClockWritesTheDateAgainOnlyJustAfterMidnight) {
    ui::Form form(h->app);
    auto* time = form.Create<ui::Panel>(&form);
    auto* date = form.Create<ui::Panel>(&form);
    struct Case {
        ui::DateTime now;
        bool dateWritten;
        const char* time;
    };
    // The last value of each time is milliseconds. The date is still written 8.6 seconds after
    // midnight and no longer at 8.7, while the time shown drops the fraction in both cases.
    const Case cases[] = {
        {{1998, 9, 1, 23, 59, 59, 0}, false, "23:59:59"},
        {{1998, 9, 2, 0, 0, 0, 0}, true, "00:00:00"},
        {{1998, 9, 2, 0, 0, 8, 600}, true, "00:00:08"},
        {{1998, 9, 2, 0, 0, 8, 700}, false, "00:00:08"},
        {{1998, 9, 2, 12, 0, 0, 0}, false, "12:00:00"},
    };
    for (const auto& c : cases) {
        // Both panels are reused, so the date is reset each round; otherwise a date from an
        // earlier case would pass for one just written.
        date->SetCaption("before");
        h->platform.SetNow(c.now);
        nav::ClockTick(h->platform, time, date);
        EXPECT_EQ(time->Caption(), c.time);
        EXPECT_EQ(date->Caption(),
                  c.dateWritten ? ui::FormatDateTime("dd.MM.yyyy", c.now) : ui::String("before"));
    }
}

TEST_F(FrameTest, ThePagesTimerPutsUpTheNewDateWithinASecondOfMidnight) {
    // Starting half a second past the full second, the two steps reach 23:59:59.5 and 00:00:00.5,
    // the latter inside the short span in which a tick rewrites the date.
    h->platform.SetNow({1998, 9, 1, 23, 59, 58, 500});
    Show(5);
    auto* page = dynamic_cast<nav::TBr*>(seq->Page);
    EXPECT_EQ(page->StatusDatum->Caption(), "01.09.1998");
    h->platform.Advance(1000);
    EXPECT_EQ(page->StatusUhrzeit->Caption(), "23:59:59");
    EXPECT_EQ(page->StatusDatum->Caption(), "01.09.1998");
    h->platform.Advance(1000);
    EXPECT_EQ(page->StatusUhrzeit->Caption(), "00:00:00");
    EXPECT_EQ(page->StatusDatum->Caption(), "02.09.1998");
}

}  // namespace
}  // namespace navtest
