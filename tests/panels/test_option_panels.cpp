// The option panel builders: the column search, the placement to the pixel, the filters, the
// stored answers shown, and releasing and building again.

#include "panels/columns.h"
#include "panels_fixture.h"

namespace panel_tests {
namespace {

using questions::TFFqfeld;
using questions::TFFrfeld;

// The table fits (a - 1) / b + 1 with division truncating toward zero. That equals the usual
// ceiling for positive a, but gives 1 for 0/582, where -1/582 becomes 0, and 0 for 0/1. An empty
// text therefore still counts as one line in a column wider than one pixel. HalfUp moves halves
// upward for negative numbers too: -1.5 becomes -1.
TEST(ColumnArithmetic, CeilDivTruncatesTowardZeroAndHalfUpRoundsHalvesUp) {
    struct Case {
        int a, b, ceil;
    } cases[] = {{5, 1, 5},    {5, 2, 3},   {4, 2, 2}, {1, 2, 1},   {180, 159, 2},
                 {180, 62, 3}, {0, 582, 1}, {0, 1, 0}, {-5, 2, -2}, {180, -5, -34}};
    for (const auto& c : cases) EXPECT_EQ(panels::CeilDiv(c.a, c.b), c.ceil) << c.a << "/" << c.b;
    EXPECT_EQ(panels::HalfUp(45), 23);
    EXPECT_EQ(panels::HalfUp(28), 14);
    EXPECT_EQ(panels::HalfUp(0), 0);
    EXPECT_EQ(panels::HalfUp(-3), -1);
    EXPECT_EQ(panels::HalfUp(-4), -2);
}

TEST(ColumnArithmetic, SearchNeverGoesBelowOneColumnNorAboveFive) {
    // The search takes its division as a parameter. Bare CeilDiv is enough here, so these tests
    // need neither a question nor a panel.
    const panels::Divider plain = [](int a, int b) { return panels::CeilDiv(a, b); };
    // The very first trial closes (the second-widest option needs three lines): one column.
    auto narrow = panels::SearchColumns(3, 100, 100, 600, 600, plain);
    EXPECT_EQ(narrow.cols, 1);
    // L1 is a label height in pixels, 13 per line. One column in a panel 100 wide leaves 100 + 16
    // - 34 = 82 for the text, so 600 needs 8 lines and L1 is 104.
    EXPECT_EQ(narrow.L1, panels::CeilDiv(600, 82) * 13);
    // Many short options in a wide panel stop at five columns.
    auto wide = panels::SearchColumns(55, 2000, 2000, 6, 6, plain);
    EXPECT_EQ(wide.cols, 5);
    // 55 options spread over five columns make 11 full rows.
    EXPECT_EQ(wide.rows, 11);
}

TEST(ColumnArithmetic, WideningThatOnlyWrapsTheWidestOptionIsRefusedWhileRowsAreRoomy) {
    // With W 400, two columns leave 416 / 2 - 34 = 174 for the text: the option of 300 needs two
    // lines and the one of 120 needs one. In one column the text has 382 and neither wraps. Both
    // calls share these widths and differ in the panel height alone, 200 against 92.
    const panels::Divider plain = [](int a, int b) { return panels::CeilDiv(a, b); };
    // Two columns would fit (2 <= 2 rows), but only by wrapping the widest option onto a second
    // line while the rows are 104 high: the search stays at one column.
    auto r = panels::SearchColumns(4, 400, 200, 300, 120, plain);
    EXPECT_EQ(r.cols, 1);
    // The same with low rows (rowH 50): the second column is taken.
    auto low = panels::SearchColumns(4, 400, 92, 300, 120, plain);
    EXPECT_EQ(low.cols, 2);
}

// Radio and Check build the whole list; FilteredCheck goes through the filter builder with all
// options flagged.
enum class Kind { Radio, Check, FilteredCheck };

// The expected sizes follow from the panel by whole division: colW = (W + 16) / cols, textW = colW
// - 34, rowH = (H + 8) / rows. For stellg that is 625 / 2 = 312, 278 and 72 / 2 = 36.
struct GeometryCase {
    const char* what;
    const char* question;  // catalogue name, or null for the given options
    int optionCount;       // given options: how many
    int optionLength;      // given options: characters each
    Kind kind;
    int W, H;
    // x0 is the left edge of the first button and y0 the centre line of the first row. A centred
    // single column starts at (W - (widest + 34)) / 2, so ten characters of 6 give (600 - 94) / 2
    // = 253. y0 is half of rowH - 8. The radio panel first adds the pixels left over by the row
    // division: 36 options at 38 leave 308 - 304 = 4, so y0 is 17 where the check panel has 15.
    int cols, rows, rowH, colW, textW, x0, y0;
};

class OptionGeometry : public PanelTest, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(OptionGeometry, PlacesEveryPairToThePixel) {
    const GeometryCase& c = GetParam();
    std::unique_ptr<questions::TOptionList> own;
    questions::TOptionList* q = nullptr;
    if (c.question) {
        questions::TFrage* f = catalogue.Frage(c.question);
        // A question with an added free answer is no option list itself; the list to lay out is
        // its Single.
        if (auto* k = dynamic_cast<questions::TFFkrsonst*>(f))
            q = k->Single.get();
        else
            q = dynamic_cast<questions::TOptionList*>(f);
        ASSERT_NE(q, nullptr);
    } else {
        // The option number has no texts behind it, so the list starts empty and SetOptions below
        // supplies both the options and their widths.
        if (c.kind == Kind::Radio)
            own = std::make_unique<TFFrfeld>(texts, "probe", 0, kNoOptions);
        else
            own = std::make_unique<TFFqfeld>(texts, "probe", 0, kNoOptions);
        std::vector<std::string> opts;
        // The letters repeat after 26 options, which does no harm: the width depends on the length
        // alone, 6 pixels per character.
        for (int i = 0; i < c.optionCount; ++i)
            opts.push_back(std::string(c.optionLength, 'a' + i % 26));
        SetOptions(*own, opts);
        q = own.get();
    }
    ui::Panel& panel = MakePanel(c.W, c.H);
    switch (c.kind) {
        case Kind::Radio:
            // The casts in this switch are unchecked, so the kind in a case row must match the
            // class of its question.
            panels::BuildPanel(static_cast<TFFrfeld&>(*q), panel, *templates);
            break;
        case Kind::Check:
            panels::BuildPanel(static_cast<TFFqfeld&>(*q), panel, *templates);
            break;
        case Kind::FilteredCheck: {
            questions::OptionFilter all;
            // With every option flagged, the filter hides nothing, and the numbers show the layout
            // of the filtered builder alone.
            for (int i = 0; i < q->OptionCount; ++i) all.Show[i] = true;
            all.Count = q->OptionCount;
            panels::BuildFilteredPanel(static_cast<TFFqfeld&>(*q), panel, all, *templates);
            break;
        }
    }
    // A message box here would mean that the column search divided by zero.
    EXPECT_TRUE(run.platform.Boxes.empty());
    ASSERT_EQ(static_cast<int>(q->Labels.size()), q->OptionCount);
    // Each option brings one button and one label, and the panel was empty before.
    ASSERT_EQ(static_cast<int>(panel.Children().size()), 2 * q->OptionCount);
    int maxCol = 0;
    for (int i = 0; i < q->OptionCount; ++i) {
        // Options run down a column before the next one starts: with four rows, option 5 is in
        // column 1, row 1, both counted from 0.
        const int col = i / c.rows, row = i % c.rows;
        maxCol = std::max(maxCol, col);
        const int x = c.x0 + col * c.colW, y = c.y0 + row * c.rowH;
        ui::Control* b = q->Options[i].Button;
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Left(), x) << "button " << i;
        // y is the centre of the row and the button is 16 high, hence the 8.
        EXPECT_EQ(b->Top(), y - 8) << "button " << i;
        EXPECT_EQ(b->Width(), 17);
        EXPECT_EQ(b->Height(), 16);
        EXPECT_EQ(b->Caption(), "");
        EXPECT_EQ(b->Parent(), &panel);
        // The panel shows the controls but the page owns them, so lookups by name go through the
        // page.
        EXPECT_EQ(b->Owner(), page);
        EXPECT_EQ(b->Tag(), 0);
        ui::Label* l = q->Labels[i].Label;
        // The key is one character, 32 plus the option's index, so option 0 has a blank.
        EXPECT_EQ(q->Labels[i].Key, std::string(1, static_cast<char>(32 + i)));
        EXPECT_EQ(l->Name(), q->Name + "_" + std::to_string(i));
        EXPECT_EQ(l->Caption(), q->Options[i].Text);
        // The label begins one pixel after the button, which is 17 wide.
        EXPECT_EQ(l->Left(), x + 18) << "label " << i;
        EXPECT_EQ(l->Width(), c.textW) << "label " << i;
        EXPECT_TRUE(l->WordWrap());
        EXPECT_EQ(l->Height(), 13 * static_cast<int>(l->Lines().size()));
        // Label and button share the centre line, so a label of several lines grows up and down
        // from it equally.
        EXPECT_EQ(l->Top(), y - l->Height() / 2) << "label " << i;
        EXPECT_EQ(l->Tag(), 0);
        // The label has a click handler of its own besides the button's.
        EXPECT_TRUE(static_cast<bool>(l->OnClick));
    }
    EXPECT_EQ(maxCol + 1, c.cols);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, OptionGeometry, ::testing::Values(
    //            what                          question     n   len kind              W    H    cols rows rowH colW textW x0   y0
    GeometryCase{"compinter_one_column",       "compinter", 0,  0,  Kind::Radio,       177, 249, 1,   5,   51,  193, 159,  0,   23},
    GeometryCase{"stellg_two_by_two",          "stellg",    0,  0,  Kind::Radio,       609, 64,  2,   2,   36,  312, 278,  0,   14},
    GeometryCase{"abt_three_by_four",          "abt",       0,  0,  Kind::Check,       601, 161, 3,   4,   42,  205, 171,  0,   17},
    GeometryCase{"branche_two_by_ten",         "branche",   0,  0,  Kind::Radio,       613, 265, 2,   10,  27,  314, 280,  0,   11},
    GeometryCase{"single_option_centred",      nullptr,     1,  10, Kind::Radio,       600, 100, 1,   1,   108, 616, 582,  253, 50},
    GeometryCase{"thirty_six_five_columns",    nullptr,     36, 10, Kind::Check,       600, 300, 5,   8,   38,  123, 89,   0,   15},
    GeometryCase{"thirty_six_radio_centred",   nullptr,     36, 10, Kind::Radio,       600, 300, 5,   8,   38,  123, 89,   0,   17},
    GeometryCase{"filtered_rows_from_top",     nullptr,     4,  10, Kind::FilteredCheck, 600, 200, 2, 2,   104, 308, 274,  0,   48},
    // The closing trial (two columns) wraps the widest option onto two lines: the single
    // column stays at the left, though the option would fit one line in it.
    GeometryCase{"one_column_not_centred",     nullptr,     2,  50, Kind::Radio,       400, 100, 1,   2,   54,  416, 382,  0,   23},
    GeometryCase{"check_column_centred",       nullptr,     2,  10, Kind::Check,       600, 100, 1,   2,   54,  616, 582,  253, 23}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

TEST_F(PanelTest, TheCatalogueOptionsHaveTheWidthsTheLayoutsAssume) {
    auto& compinter = Q<TFFrfeld>("compinter");
    EXPECT_EQ(compinter.OptionCount, 5);
    // Equal widths mean that two options tie for the widest. The pixel cases above rest on these
    // measures, so a changed catalogue text fails here as well and shows the cause.
    EXPECT_EQ(compinter.WidestWidth, 180);
    EXPECT_EQ(compinter.SecondWidth, 180);
    auto& stellg = Q<TFFrfeld>("stellg");
    EXPECT_EQ(stellg.OptionCount, 4);
    // Both widths fit into the 278 pixels of a two-column label, so no option of this question
    // wraps.
    EXPECT_EQ(stellg.WidestWidth, 228);
    EXPECT_EQ(stellg.SecondWidth, 222);
    EXPECT_EQ(Q<TFFqfeld>("abt").OptionCount, 10);
    EXPECT_EQ(Q<questions::TFFkrsonst>("branche").Single->OptionCount, 19);
}

TEST_F(PanelTest, CompinterLabelsWrapAtTheColumnWidth) {
    auto& q = Q<TFFrfeld>("compinter");
    panels::BuildPanel(q, MakePanel(177, 249), *templates);
    // "sehr stark, das ist mein Hobby" is 180 pixels: two lines at 159, centred on row 1 at 23.
    ui::Label& first = LabelNamed("compinter_0");
    EXPECT_EQ(first.Height(), 26);
    // Half of the label's 26 pixels above the centre: 23 - 13 = 10.
    EXPECT_EQ(first.Top(), 10);
    // The fifth button lies four rows of 51 below the first, less half its own height, at 219.
    EXPECT_EQ(q.Options[4].Button->Top(), 23 + 4 * 51 - 8);
}

TEST_F(PanelTest, RadioPanelChecksTheStoredChoiceAndCheckPanelTheStoredTicks) {
    auto& radio = Q<TFFrfeld>("stellg");
    // Choice counts from 1, so 3 is the option with index 2. Ticks below count from 0, like the
    // options themselves.
    radio.Choice = 3;
    panels::BuildPanel(radio, MakePanel(609, 64), *templates);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Radio(radio, i)->Checked(), i == 2);
    // The plain builder leaves the question marked as unfiltered.
    EXPECT_FALSE(radio.Filtered);

    auto& check = Q<TFFqfeld>("abt");
    check.Ticks[1] = check.Ticks[9] = true;
    panels::BuildPanel(check, MakePanel(601, 161), *templates);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Box(check, i)->Checked(), i == 1 || i == 9);
}

TEST_F(PanelTest, FilteredRadioPanelShowsOnlyTheFlaggedOptionsAndOnlyAShownChoice) {
    TFFrfeld q(texts, "probe", 0, kNoOptions);
    SetOptions(q, {"eins", "zwei", "drei", "vier", "fuenf", "sechs"});
    q.Choice = 3;  // option 2, shown
    ui::Panel& panel = MakePanel(600, 200);
    panels::BuildFilteredPanel(q, panel, Filter({2, 5}), *templates);
    EXPECT_TRUE(q.Filtered);
    EXPECT_EQ(q.Filter.Count, 2);
    // Labels holds the shown options without gaps, so its index is not the option's index: entry 1
    // belongs to option 5. The name and the key keep the original index, 34 being 32 + 2 and 37
    // being 32 + 5.
    ASSERT_EQ(q.Labels.size(), 2u);
    EXPECT_EQ(q.Labels[0].Label->Name(), "probe_2");
    EXPECT_EQ(q.Labels[1].Label->Name(), "probe_5");
    EXPECT_EQ(q.Labels[0].Key, std::string(1, char(34)));
    EXPECT_EQ(q.Labels[1].Key, std::string(1, char(37)));
    // A hidden option has no button, so code that walks the options has to expect null.
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(q.Options[i].Button, nullptr);
    // First two rows of the one column, rows from the top: rowH 104, centre 48. Both options
    // fit one line, so the column is centred: (600 - (30 + 34)) div 2.
    EXPECT_EQ(q.Options[2].Button->Left(), 268);
    EXPECT_EQ(q.Options[5].Button->Left(), 268);
    EXPECT_EQ(q.Options[2].Button->Top(), 48 - 8);
    EXPECT_EQ(q.Options[5].Button->Top(), 48 + 104 - 8);
    EXPECT_TRUE(Radio(q, 2)->Checked());
    EXPECT_FALSE(Radio(q, 5)->Checked());

    // The first build's controls have to go before the same options are built again.
    panels::ReleasePanel(q);
    q.Choice = 4;  // option 3, hidden
    panels::BuildFilteredPanel(q, panel, Filter({2, 5}), *templates);
    // The stored choice is hidden, so no button is checked; the builder does not fall back to a
    // shown option.
    EXPECT_FALSE(Radio(q, 2)->Checked());
    EXPECT_FALSE(Radio(q, 5)->Checked());
}

TEST_F(PanelTest, FilteredCheckPanelKeepsAHiddenTickUntilTheReadBackClearsIt) {
    TFFqfeld q(texts, "probe", 0, kNoOptions);
    SetOptions(q, {"eins", "zwei", "drei", "vier"});
    // One of the two ticks will be hidden by the filter and the other shown, so both outcomes are
    // seen in one build.
    q.Ticks[1] = q.Ticks[2] = true;
    panels::BuildFilteredPanel(q, MakePanel(400, 100), Filter({0, 2}), *templates);
    EXPECT_FALSE(Box(q, 0)->Checked());
    EXPECT_TRUE(Box(q, 2)->Checked());
    EXPECT_EQ(q.Options[1].Button, nullptr);
    EXPECT_TRUE(q.Ticks[1]);  // hidden and still stored

    // Reading back stores what the panel shows. An option without a button counts as not ticked,
    // so the hidden answer is lost at this point and not earlier.
    EXPECT_TRUE(panels::ReadBack(texts, q));
    EXPECT_FALSE(q.Ticks[1]);
    EXPECT_TRUE(q.Ticks[2]);
    EXPECT_FALSE(q.Ticks[0]);
}

TEST_F(PanelTest, NothingToShowMakesNoControlsAndEmptiesLabels) {
    ui::Panel& panel = MakePanel(400, 100);
    TFFqfeld q(texts, "probe", 0, kNoOptions);
    SetOptions(q, {"eins", "zwei"});
    auto* stale = page->Create<ui::Label>(page);
    // A leftover entry from an earlier build: it has to vanish even though no option is drawn.
    q.Labels.push_back({" ", stale});
    panels::BuildFilteredPanel(q, panel, Filter({}), *templates);
    EXPECT_TRUE(q.Labels.empty());
    EXPECT_TRUE(panel.Children().empty());
    // An empty filter still counts as a filter, so the question is not taken for one that shows
    // all its options.
    EXPECT_TRUE(q.Filtered);

    TFFrfeld none(texts, "leer", 0, kNoOptions);
    // The constructor finds no option texts at this number, which gives a list of length zero.
    EXPECT_EQ(none.OptionCount, 0);
    none.Labels.push_back({" ", stale});
    panels::BuildPanel(none, panel, *templates);
    EXPECT_TRUE(none.Labels.empty());
    EXPECT_TRUE(panel.Children().empty());
    // With nothing to show, the builder must not reach the column arithmetic, where an empty list
    // could end in a reported division by zero.
    EXPECT_TRUE(run.platform.Boxes.empty());
}

TEST_F(PanelTest, OptionsPastTheAnswerArraysGetNoControls) {
    // 55 ticks are all a multiple choice holds; a longer list set from code must neither read
    // nor write past them.
    TFFqfeld q(texts, "lang", 0, kNoOptions);
    std::vector<std::string> opts;
    for (int i = 0; i < 60; ++i) opts.push_back("Option " + std::to_string(i));
    SetOptions(q, opts);
    // The flag is compared again after the toggles and the read-back, so a change to it in between
    // would be noticed.
    ASSERT_FALSE(q.ConfirmOnly);
    panels::BuildPanel(q, MakePanel(600, 600), *templates);
    // Of the 60 options the first 55 are built, indices 0 to 54; the rest stay in the list without
    // controls.
    EXPECT_EQ(q.Labels.size(), 55u);
    EXPECT_NE(q.Options[54].Button, nullptr);
    for (int i = 55; i < 60; ++i) EXPECT_EQ(q.Options[i].Button, nullptr) << i;
    for (int i = 0; i < 55; ++i) panels::ToggleOption(q, i);
    // Index 55 is the first one past the tick array and has to be ignored.
    panels::ToggleOption(q, 55);
    EXPECT_TRUE(panels::ReadBack(texts, q));
    // The last valid option went from off to on with its one toggle and was stored by the
    // read-back.
    EXPECT_TRUE(q.Ticks[54]);
    EXPECT_FALSE(q.ConfirmOnly);
    panels::ReleasePanel(q);
    EXPECT_EQ(page->Find<ui::Label>("lang_0"), nullptr);
}

TEST_F(PanelTest, AZeroColumnWidthIsReportedAndTheBuildGoesOn) {
    // 18 + 16 - 34 = 0 pixels of label in one column.
    for (bool filtered : {false, true}) {
        // Each variant starts with no recorded boxes, so the report of the first cannot satisfy
        // the check of the second.
        run.platform.Boxes.clear();
        // The two variants have different names because their controls stay on the same page.
        TFFqfeld q(texts, filtered ? "schmal_f" : "schmal", 0, kNoOptions);
        SetOptions(q, {"eins", "zwei", "drei"});
        ui::Panel& panel = MakePanel(18, 100);
        if (filtered)
            panels::BuildFilteredPanel(q, panel, Filter({0, 1, 2}), *templates);
        else
            panels::BuildPanel(q, panel, *templates);
        // At least one report is required; how many divisions meet the zero width is left open.
        ASSERT_FALSE(run.platform.Boxes.empty()) << filtered;
        for (const auto& b : run.platform.Boxes) {
            EXPECT_EQ(b.request.text, "Programmfehler: Division durch Null");
            EXPECT_EQ(b.request.icon, ui::BoxIcon::Warning);
            EXPECT_EQ(b.request.title, texts.Raw(309));
        }
        // One column of three rows: the search closed at once.
        ASSERT_EQ(q.Labels.size(), 3u);
        // A column without width is not centred: the buttons stay at the left edge, and their
        // labels are there but 0 wide.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(q.Options[i].Button->Left(), 0);
        EXPECT_EQ(q.Labels[0].Label->Width(), 0);
    }
}

TEST_F(PanelTest, ReleaseFreesTheBuiltControlsSoThePanelCanBeBuiltAgain) {
    auto& q = Q<TFFqfeld>("abt");
    ui::Panel& panel = MakePanel(601, 161);
    // The page may already own other components, so the counts below are taken relative to this
    // one.
    const std::size_t before = page->Components().size();
    panels::BuildPanel(q, panel, *templates);
    // Ten options, each with a button and a label, make 20 components.
    EXPECT_EQ(page->Components().size(), before + 20);
    panels::ReleasePanel(q);
    EXPECT_EQ(page->Components().size(), before);
    EXPECT_TRUE(panel.Children().empty());
    EXPECT_TRUE(q.Labels.empty());
    // The pointers have to be cleared along with the controls, or a later read-back or build would
    // follow them to freed memory.
    for (const auto& o : q.Options) EXPECT_EQ(o.Button, nullptr);
    // Releasing drops the controls but keeps the option texts, which the next build needs.
    EXPECT_FALSE(q.Options[0].Text.empty());

    // Filtered builds release only what they made.
    questions::OptionFilter f = Filter({1, 4, 7});
    panels::BuildFilteredPanel(q, panel, f, *templates);
    // Three options are shown, so six components are added.
    EXPECT_EQ(page->Components().size(), before + 6);
    panels::ReleasePanel(q);
    EXPECT_EQ(page->Components().size(), before);
    // The plain build after a filtered one brings back all ten options; the earlier filter leaves
    // no trace in it.
    panels::BuildPanel(q, panel, *templates);
    EXPECT_EQ(page->Components().size(), before + 20);
}

TEST_F(PanelTest, SingleChoiceWithOtherAnswerBuildsItsSingleAndBindsBoxAndEdit) {
    auto& q = Q<questions::TFFkrsonst>("branche");
    q.Single->Choice = 8;
    q.OtherBox->Ticked = true;
    q.OtherText->Text = "Raumfahrt";
    // The box and the edit are made by the caller and handed over. The builder makes controls for
    // the inner list alone, and fills these two from the stored answer.
    auto* box = page->Create<ui::CheckBox>(page);
    auto* edit = page->Create<ui::Edit>(page);
    panels::BuildPanel(q, MakePanel(613, 265), *box, *edit, *templates);
    // The two underscores come from the inner list: label names are the list's name, an underscore
    // and the index, and this list's own name already ends in one.
    EXPECT_EQ(LabelNamed("branche__0").Caption(), q.Single->Options[0].Text);
    EXPECT_TRUE(page->Find<ui::Label>("branche__18"));
    // The stored choice 8 counts from 1, so the button with index 7 is checked.
    EXPECT_TRUE(Radio(*q.Single, 7)->Checked());
    // The question keeps pointers to the caller's controls, so it must not use them once the page
    // has gone.
    EXPECT_EQ(q.OtherBox->CheckBox, box);
    EXPECT_TRUE(box->Checked());
    EXPECT_EQ(q.OtherText->Edit, edit);
    EXPECT_EQ(edit->Text(), "Raumfahrt");
}

}  // namespace
}  // namespace panel_tests
