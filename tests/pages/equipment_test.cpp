// The equipment page: its twelve entries, the "#90" word, the number rows and the checks.
#include <tuple>

#include "pages/Unit8gru.h"
#include "personal_fixture.h"

namespace pagetest {
namespace {

// Checks one page class that serves many entries of the page sequence, with the sub-index deciding
// which controls are shown and which questions they edit. The header helpers, which put a word in
// place of "#90", are tested first on bare labels. The page tests then set the places where a PC
// is used, show an entry and click forward or back. That choice of places decides which variants
// the sequence visits, while answers are kept in the catalogue's questions and so outlive the page
// that collected them.
constexpr int kFirstEquipment = 10;  // entry of sub-index 11
// The browser entry lies apart from the run of entries 10 to 20 that the walk test follows.
constexpr int kBrowser = 57;

TEST(WordMarkerTest, ReplacesTheFirstMarkerOnly) {
    // The marker must match exactly, so "#9 0" stays as it is, and a second marker in the same
    // text is left standing.
    const std::tuple<const char*, const char*> cases[] = {
        {"den Sie #90 nutzen", "den Sie privat nutzen"},
        {"#90", "privat"},
        {"#90 und #90", "privat und #90"},
        {"Taktfrequenz", "Taktfrequenz"},
        {"#9 0", "#9 0"},
        {"", ""},
    };
    for (auto [in, out] : cases) EXPECT_EQ(pages::ReplaceWordMarker(in, "privat"), out) << in;
}

// Three labels on an otherwise empty form, so that the layout of the header row can be tested
// without the equipment page.
struct HeaderRowTest : PersonalTest {
    void SetUp() override {
        PersonalTest::SetUp();
        form = h->app.CreateForm<ui::Form>();
        // The loop goes over the addresses of the members, so that each new label is stored in its
        // own field.
        for (ui::Label** l : {&l1, &l2, &l3}) {
            *l = form->Create<ui::Label>(form);
            ui::Font f = (*l)->GetFont();
            f.height = 16;
            (*l)->SetFont(f);
        }
        // The starting bounds do not form a line: l1 ends at 374 while l2 starts at 372, with a
        // fixed width of 70. The positions checked later must therefore come from SetHeaderRow.
        l1->SetBounds(8, 6, 366, 20);
        l2->SetAutoSize(false);
        l2->SetBounds(372, 6, 70, 20);
        l3->SetBounds(440, 6, 164, 20);
    }
    ui::Form* form = nullptr;
    ui::Label *l1 = nullptr, *l2 = nullptr, *l3 = nullptr;
};

TEST_F(HeaderRowTest, TheThreeLabelsReadAsOneLineWithTheWordInBoldOrPlain) {
    for (bool bold : {true, false}) {
        pages::SetHeaderRow(*l1, *l2, *l3, "Welcher PC, den Sie #90 nutzen?", "beruflich", bold);
        EXPECT_EQ(l1->Caption(), "Welcher PC, den Sie ");
        EXPECT_EQ(l2->Caption(), "beruflich");
        EXPECT_EQ(l3->Caption(), " nutzen?");
        EXPECT_EQ(l2->GetFont().bold, bold);
        EXPECT_TRUE(l2->AutoSize());
        // Each label starts where the one before it ends, so a change in the width of the text or
        // the word moves everything to its right.
        EXPECT_EQ(l2->Left(), l1->Left() + l1->Width());
        EXPECT_EQ(l3->Left(), l2->Left() + l2->Width());
        // The width is measured with the label's current font, so setting bold after sizing the
        // label would show up here.
        EXPECT_EQ(l2->Width(), ui::HeadlessMetrics().TextWidth(l2->GetFont(), "beruflich"));
        EXPECT_EQ(l1->Top(), l2->Top());
        EXPECT_EQ(l2->Top(), l3->Top());
    }
}

TEST_F(HeaderRowTest, WithoutAMarkerTheFirstLabelTakesTheWholeText) {
    // The first call fills all three labels, so the second has to clear the word and the rest, not
    // merely leave them alone.
    pages::SetHeaderRow(*l1, *l2, *l3, "a #90 b", "privat", true);
    pages::SetHeaderRow(*l1, *l2, *l3, "Taktfrequenz", "privat", true);
    EXPECT_EQ(l1->Caption(), "Taktfrequenz");
    EXPECT_EQ(l2->Caption(), "");
    EXPECT_EQ(l3->Caption(), "");
    // The chain of positions also holds when the word is empty and the labels have nothing to
    // show.
    EXPECT_EQ(l2->Left(), l1->Left() + l1->Width());
    EXPECT_EQ(l3->Left(), l2->Left() + l2->Width());
}

using EquipmentTest = PersonalTest;

TEST_F(EquipmentTest, EachProfileSeesItsVariantsForwardAndBack) {
    struct Case {
        bool work, home;
        int first;
        std::vector<int> variants;
        bool bold;
    };
    // The last digit of a sub-index tells the computer: 1 for work, 2 for home, 3 for both on one
    // page. With both places, 33 and 53 take the place of 41 and 42. With neither place the page
    // behaves as for home alone. The word is bold only when both computers are asked about and
    // have to be told apart.
    const Case cases[] = {
        {true, true, kFirstEquipment, {11, 12, 33, 53, 61, 62}, true},
        {true, false, kFirstEquipment, {11, 41, 61}, false},
        {false, true, kFirstEquipment + 1, {12, 42, 62}, false},
        {false, false, kFirstEquipment + 1, {12, 42, 62}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "work " << c.work << " home " << c.home);
        UsesPc(c.work, c.home);
        Show(c.first);
        std::vector<int> forward;
        // Walks forward until the sequence has passed entry 20. The assertion on the class name
        // stops the test if a foreign page turns up in between.
        for (;;) {
            ASSERT_EQ(Page().ClassName(), std::string("TBr7"));
            forward.push_back(seq->CurrentSubIndex());
            EXPECT_EQ(Get<ui::Label>("L2o").GetFont().bold, c.bold);
            const auto& word = Get<ui::Label>("L2o").Caption();
            const int sub = seq->CurrentSubIndex();
            // For 33 and 53 the upper header speaks of the work computer, so 33 % 10 = 3 gives
            // "beruflich"; the home computer has the lower header there.
            EXPECT_EQ(word, sub % 10 == 2 ? "privat" : "beruflich") << sub;
            // The brand pages refuse to go on without a choice. Without this click the sequence
            // would stay on the entry and the loop would not end.
            if (sub == 11 || sub == 12) {
                auto& q = Q<questions::TFFrfeld>(sub == 11 ? "bmarke" : "pmarke");
                q.Options[3].Button->Click();
            }
            Next();
            if (seq->Current > kFirstEquipment + 10) break;
        }
        EXPECT_EQ(forward, c.variants);
        EXPECT_TRUE(TakeBoxes().empty());
        std::vector<int> back;
        // The forward loop stopped one page past the last variant, so this step returns to that
        // variant before recording begins.
        Back();
        while (seq->Current >= kFirstEquipment) {
            back.push_back(seq->CurrentSubIndex());
            // Stops on the first variant, before another step back would leave the equipment
            // entries.
            if (seq->Current == c.first) break;
            Back();
        }
        EXPECT_EQ(back, std::vector<int>(c.variants.rbegin(), c.variants.rend()));
    }
}

TEST_F(EquipmentTest, BrandWithoutAChoiceIsRefusedWithTheMessageOfItsComputer) {
    UsesPc(true, true);
    // Entry 10 asks about the work computer and entry 11 about the home computer, and each has a
    // message number of its own.
    for (auto [entry, message] : {std::pair{kFirstEquipment, 9131}, {kFirstEquipment + 1, 9132}}) {
        Show(entry);
        Next();
        EXPECT_EQ(seq->Current, entry);
        ASSERT_EQ(h->platform.Boxes.size(), 1u);
        EXPECT_EQ(h->platform.Boxes[0].request.icon, ui::BoxIcon::Information);
        // Taking the boxes also empties the list, so the check after Back and the count in the
        // next round see new boxes only.
        EXPECT_EQ(TakeBoxes()[0], texts->Raw(message));
        // Zurück stores nothing and asks nothing.
        Back();
        EXPECT_TRUE(TakeBoxes().empty());
    }
}

TEST_F(EquipmentTest, BrandPageHidesTheQuestionLabelAndStretchesTheOptionsOverBothHalves) {
    UsesPc(true, false);
    Show(kFirstEquipment);
    EXPECT_EQ(Get<ui::GroupBox>("GroupBox1").Caption(), texts->LoadText(221));
    EXPECT_FALSE(Get<ui::Label>("LZo").Visible());
    auto& fpo = Get<ui::Panel>("FPo");
    // The panel moves up by 16 to 54 and reaches down to 359, the bottom of the lower half.
    EXPECT_EQ(fpo.Top(), 70 - 16);
    EXPECT_EQ(fpo.Top() + fpo.Height(), 244 + 115);
    EXPECT_EQ(fpo.Hint(), texts->LoadHint(130));
    auto& q = Q<questions::TFFrfeld>("bmarke");
    EXPECT_EQ(q.OptionCount, 36);
    for (const auto& o : q.Options) {
        // Stops here if an option has no button, since the next checks dereference it.
        ASSERT_NE(o.Button, nullptr);
        EXPECT_EQ(o.Button->Parent(), &fpo);
        // A button's position is relative to the panel, so its bottom edge is compared with the
        // panel's height and not with its place on the page.
        EXPECT_LE(o.Button->Top() + o.Button->Height(), fpo.Height());
    }
    EXPECT_EQ(Get<ui::Label>("L1o").Caption(), "Was ist die Marke Ihres PCs, den sie ");
    // The space beside the word belongs to the text around it: L1o ends with one and L3o begins
    // with one. The literal is split because "c" would count as a hex digit of the escape.
    EXPECT_EQ(Get<ui::Label>("L3o").Caption(),
              " haupts\xE4"
              "chlich nutzen?");
    EXPECT_EQ(Page().KWeiter->Caption(), texts->LoadText(504));
    // No Tag pass: the group box keeps the caption of its variant, not that of its Tag.
    EXPECT_FALSE(Get<ui::Panel>("GRu").Visible());
}

TEST_F(EquipmentTest, PeripheralsAndBrowserStretchTheirPanel) {
    UsesPc(true, true);
    Show(kFirstEquipment + 10);  // 62
    auto& fpo = Get<ui::Panel>("FPo");
    EXPECT_EQ(fpo.Top(), 70);
    // The top stays at 70, so the height is 289 and the bottom is again 359.
    EXPECT_EQ(fpo.Height(), 244 + 115 - 70);
    EXPECT_TRUE(Get<ui::Label>("LZo").Visible());
    // Here the word stands inside the caption of a single label, so the marker is replaced in the
    // text and not spread over three labels.
    EXPECT_EQ(Get<ui::Label>("LZo").Caption(),
              "Welches Zubeh\xF6r besitzen Sie f\xFCr den PC, den Sie privat haupts\xE4"
              "chlich nutzen?");
    EXPECT_EQ(Q<questions::TFFqfeld>("pperiph").OptionCount, 15);
    EXPECT_EQ(fpo.Hint(), texts->LoadHint(170));
    EXPECT_EQ(Get<ui::GroupBox>("GroupBox1").Caption(), texts->LoadText(226));

    Show(kBrowser);
    // Showing another entry replaces the page, so the panel is looked up again and the earlier
    // reference is no longer used.
    auto& fpo2 = Get<ui::Panel>("FPo");
    EXPECT_EQ(fpo2.Top(), 70);
    EXPECT_EQ(fpo2.Height(), 244 + 115 - 70);
    // The browser text depends on neither computer, so L1o holds all of it and the labels for the
    // word and the rest are hidden.
    EXPECT_EQ(Get<ui::Label>("L1o").Caption(), texts->LoadText(9210));
    EXPECT_FALSE(Get<ui::Label>("L2o").Visible());
    EXPECT_FALSE(Get<ui::Label>("L3o").Visible());
    EXPECT_FALSE(Get<ui::Label>("LZo").Visible());
    EXPECT_EQ(Q<questions::TFFrfeld>("browser").OptionCount, 11);
    EXPECT_EQ(Get<ui::GroupBox>("GroupBox1").Caption(), texts->LoadText(227));
    // The browser is optional.
    Next();
    EXPECT_EQ(seq->Current, kBrowser + 1);
    EXPECT_TRUE(TakeBoxes().empty());
}

TEST_F(EquipmentTest, PeripheralsStoreTheTicksAndNeverRefuse) {
    UsesPc(true, false);
    Show(kFirstEquipment + 9);  // 61
    Next();
    // Entry 20 asks about the home computer and is skipped, since only work is set: the step leads
    // from 19 to 21.
    EXPECT_EQ(seq->Current, kFirstEquipment + 11);
    Show(kFirstEquipment + 9);
    Q<questions::TFFqfeld>("bperiph").Options[2].Button->Click();
    Next();
    // The tick is read from the catalogue's question after the page was left, which shows that
    // Weiter stored it.
    EXPECT_TRUE(Q<questions::TFFqfeld>("bperiph").Ticks[2]);
    // A newly shown page must take its tick from the stored answer; Options[2].Button then refers
    // to the new page's check box.
    Show(kFirstEquipment + 9);
    EXPECT_TRUE(dynamic_cast<ui::CheckBox*>(Q<questions::TFFqfeld>("bperiph").Options[2].Button)
                    ->Checked());
}

// The number rows: beside their labels, between the label and the bottom of the answer panel.
TEST_F(EquipmentTest, NumberRowsStandBesideTheirLabels) {
    struct Case {
        int entry, sub;
        const char *upperUnit, *lowerUnit;
        bool lowerHeader;
        const char *upper, *lower;
    };
    // Sub-indexes 33 and 53 ask for the same quantity on both computers and need a second header.
    // 41 and 42 ask for clock and memory of one computer, so a separator takes the place of that
    // header.
    const Case cases[] = {
        {kFirstEquipment + 5, 33, "MHz", "MHz", true, "bmhz", "pmhz"},
        {kFirstEquipment + 6, 41, "MHz", "MB", false, "bmhz", "bram"},
        {kFirstEquipment + 7, 42, "MHz", "MB", false, "pmhz", "pram"},
        {kFirstEquipment + 8, 53, "MB", "MB", true, "bram", "pram"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sub);
        Q<questions::TFFzbox>(c.upper).Text = "";
        Show(c.entry);
        // The entry is opened directly, so this confirms that it carries the expected variant
        // before the layout is checked.
        ASSERT_EQ(seq->CurrentSubIndex(), c.sub);
        auto& lzo = Get<ui::Label>("LZo");
        auto& lzu = Get<ui::Label>("LZu");
        auto& tro = Get<ui::Panel>("TRo");
        auto& tru = Get<ui::Panel>("TRu");
        auto& tbo = Get<ui::Label>("TBo");
        auto& tbu = Get<ui::Label>("TBu");
        EXPECT_FALSE(Get<ui::Panel>("FPo").Visible());
        EXPECT_TRUE(tro.Visible());
        EXPECT_TRUE(tru.Visible());
        EXPECT_TRUE(lzu.Visible());
        EXPECT_EQ(tbo.Caption(), c.upperUnit);
        EXPECT_EQ(tbu.Caption(), c.lowerUnit);
        EXPECT_EQ(lzo.GetFont(), tbo.GetFont());
        EXPECT_EQ(tro.Left(), lzo.Left() + lzo.Width());
        // The row of height 27 is centred between 52 and 185: (52 + 185 - 27) / 2 = 105.
        EXPECT_EQ(tro.Top(), (52 + 70 + 115 - 27) / 2);
        EXPECT_EQ(tro.Width(), tbo.Left() + tbo.Width());
        EXPECT_EQ(tro.Height(), 27);
        // The unit label lies inside the panel, so the panel's top is added to compare it with the
        // question label outside. With equal fonts both texts then stand on one line.
        EXPECT_EQ(lzo.Top(), tro.Top() + tbo.Top());
        EXPECT_EQ(tru.Left(), lzu.Left() + lzu.Width());
        // The same centring in the lower half, between 228 and 359: (228 + 359 - 27) / 2 = 280.
        EXPECT_EQ(tru.Top(), (228 + 244 + 115 - 27) / 2);
        EXPECT_EQ(tru.Width(), tbu.Left() + tbu.Width());
        EXPECT_EQ(lzu.Top(), tru.Top() + tbu.Top());
        // Wrapping one side in std::string compares the characters; two plain pointers would
        // compare addresses.
        EXPECT_EQ(tro.Hint(), texts->LoadHint(c.upperUnit == std::string("MHz") ? 150 : 160));
        EXPECT_EQ(Get<ui::Panel>("GRu").Visible(), c.lowerHeader);
        auto& spalt = Get<ui::Panel>("Spalt");
        EXPECT_EQ(spalt.Visible(), !c.lowerHeader);
        if (c.lowerHeader) {
            EXPECT_EQ(Get<ui::Label>("L2u").Caption(), "privat");
        } else {
            // Integer division makes this 188 + 16 = 204.
            EXPECT_EQ(spalt.Top(), 188 + 33 / 2);
        }
        EXPECT_EQ(Get<ui::Edit>("TFo").MaxLength(), 4);
        EXPECT_EQ(Get<ui::Edit>("TFu").MaxLength(), 4);
        // The questions are bound to the edit fields of the page shown, the upper question to TFo
        // and the lower one to TFu.
        EXPECT_EQ(Q<questions::TFFzbox>(c.upper).Edit, &Get<ui::Edit>("TFo"));
        EXPECT_EQ(Q<questions::TFFzbox>(c.lower).Edit, &Get<ui::Edit>("TFu"));
    }
}

TEST_F(EquipmentTest, ClockUpTo1500IsAcceptedAndAboveIsRefusedWithItsWarning) {
    UsesPc(true, true);
    Show(kFirstEquipment + 5);  // 33
    auto& tfo = Get<ui::Edit>("TFo");
    auto& tfu = Get<ui::Edit>("TFu");
    tfo.TypeText("12a3456");  // digits only, four at most
    EXPECT_EQ(tfo.Text(), "1234");
    // The field is full at four digits, so it is emptied before the next value is typed.
    tfo.SetText("");
    // One above the highest accepted value, 1500.
    tfo.TypeText("1501");
    Next();
    EXPECT_EQ(seq->Current, kFirstEquipment + 5);
    ASSERT_EQ(h->platform.Boxes.size(), 1u);
    EXPECT_EQ(h->platform.Boxes[0].request.icon, ui::BoxIcon::Warning);
    EXPECT_EQ(TakeBoxes()[0], texts->Raw(9151));
    // The lower clock is read only after the upper one passed.
    tfo.SetText("1500");
    tfu.SetText("1501");
    Next();
    // The upper value is already stored although the page was refused because of the lower one.
    EXPECT_EQ(Q<questions::TFFzbox>("bmhz").Value, 1500);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{texts->Raw(9151)});
    // An empty field passes the check, so a respondent may leave a clock unanswered.
    tfu.SetText("");
    Next();
    // With both computers in use the sequence goes from 33 straight to 53, past 41 and 42.
    EXPECT_EQ(seq->CurrentSubIndex(), 53);
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Q<questions::TFFzbox>("pmhz").Text, "");
    // Zurück stores a refused value as typed, without a message, and it shows again.
    Back();
    // The field is fetched again because tfo belonged to the page that was released when Weiter
    // succeeded.
    Get<ui::Edit>("TFo").SetText("9999");
    Back();
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(Q<questions::TFFzbox>("bmhz").Value, 9999);
    Show(kFirstEquipment + 5);
    EXPECT_EQ(Get<ui::Edit>("TFo").Text(), "9999");
}

TEST_F(EquipmentTest, SaveStoresWithoutChecksAndNeverBlocks) {
    UsesPc(true, true);
    Show(kFirstEquipment);
    // The empty answer stands for a cancelled dialog. One is queued before each click on the save
    // button.
    h->platform.DialogAnswers.push_back(std::nullopt);
    // A cancelled save dialog gives its own warning only: no check message before it.
    const std::vector<std::string> cancelled{texts->LoadMessage(6)};
    Page().KSpeichern->Click();
    EXPECT_EQ(TakeBoxes(), cancelled);
    EXPECT_EQ(h->platform.Dialogs.size(), 1u);
    Show(kFirstEquipment + 5);
    // 2000 is above the limit and would be refused on Weiter, yet the box list below holds just
    // the warning about the cancelled dialog.
    Get<ui::Edit>("TFo").SetText("2000");
    h->platform.DialogAnswers.push_back(std::nullopt);
    Page().KSpeichern->Click();
    EXPECT_EQ(TakeBoxes(), cancelled);
    // The value reaches the question even though the dialog was cancelled, so storing does not
    // depend on a file being written.
    EXPECT_EQ(Q<questions::TFFzbox>("bmhz").Value, 2000);
}

}  // namespace
}  // namespace pagetest
