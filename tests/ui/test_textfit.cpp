// The layout rules that keep texts legible and inside their controls, on measures the tests
// choose: the design's own (headless) metrics, under which no form changes, and a wider face
// that stands for a real font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/textfit.h"

namespace {

using testing_support::HeadlessApp;

// A face wider and taller than the design's: 8 pixels a character, 15 a line, whatever the
// size; not the design's metrics, so the layout rules act.
class WideMetrics : public ui::TextMetrics {
  public:
    int TextWidth(const ui::Font&, std::string_view text) const override {
        return 8 * static_cast<int>(text.size());
    }
    int LineHeight(const ui::Font&) const override { return 15; }
};

TEST(LegibleFont, TinyDesignFontsTakeTheStandardFaceAndSmallOnesTheMinimum) {
    struct Case {
        int design, drawn;
    } cases[] = {{5, 13}, {1, 13}, {6, 12}, {11, 12}, {-11, 12}, {12, 12}, {13, 13}, {19, 19}};
    for (const Case& c : cases) {
        EXPECT_EQ(ui::LegibleFontHeight(c.design), c.drawn) << c.design;
        ui::Font f;
        f.height = c.design;
        f.bold = true;
        const ui::Font legible = ui::LegibleFont(f);
        EXPECT_EQ(legible.height, c.drawn);
        EXPECT_TRUE(legible.bold);
    }
}

TEST(WrapHeading, BreaksAtBlanksSlashesAndHyphensAndHyphenatesWordsTooLong) {
    // Headless: 6 pixels a character at the 13-pixel font.
    ui::HeadlessMetrics m;
    ui::Font f;
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    } cases[] = {
        {"Spiele", 69, {"Spiele"}},
        {"Office-Pakete", 69, {"Office-", "Pakete"}},
        {"Zeichenprogramme/ 3D Programme", 110, {"Zeichenprogramme/", "3D Programme"}},
        // A word wider than the heading: broken with a hyphen between two consonants, as late
        // as keeps half of the line, else as much as fits.
        {"Steuer- und Finanzsoftware", 80, {"Steuer- und", "Finanzsoft-", "ware"}},
        {"Betriebssysteme", 69, {"Betriebs-", "systeme"}},
        {"Tabellenkalkulation", 69, {"Tabellen-", "kalkulation"}},
        {"Aaaaaaaaaaaaaaaa", 36, {"Aaaaa-", "aaaaa-", "aaaaaa"}},  // no consonants: as much as fits
        {"", 69, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const ui::String& l : ui::WrapHeading(m, f, c.text, c.width)) {
            got.push_back(l);
            EXPECT_LE(m.TextWidth(f, l), c.width) << c.text << ": " << l;
        }
        EXPECT_EQ(got, c.lines) << c.text;
    }
}

struct Rules : ::testing::Test {
    HeadlessApp h;
    WideMetrics wide;
    ui::Form* form = h.app.CreateForm<ui::Form>();

    void Real() { h.app.Metrics = &wide; }

    ui::Label* FixedLabel(ui::Control* parent, int x, int y, int w, int hgt, const char* text) {
        auto* l = form->Create<ui::Label>(parent);
        l->SetAutoSize(false);
        l->SetWordWrap(true);
        l->SetBounds(x, y, w, hgt);
        l->SetCaption(text);
        return l;
    }
};

TEST_F(Rules, HeadingsStandCentredOnOneLineAboveTheGridAndPushItDownWhenTooTall) {
    Real();
    auto* group = form->Create<ui::GroupBox>(form);
    group->SetBounds(8, 8, 600, 300);
    auto* grid = form->Create<ui::Panel>(group);
    grid->SetBounds(8, 60, 580, 200);
    auto* button = form->Create<ui::Button>(form);
    button->SetBounds(300, 320, 75, 25);
    ui::Label* headings[3];
    const char* texts[] = {"Spiele", "Office-Pakete", "Steuer- und Finanzsoftware"};
    for (int k = 0; k < 3; ++k) {
        headings[k] = form->Create<ui::Label>(group);
        headings[k]->SetBounds(0, 40, 32, 13);
        headings[k]->SetCaption(texts[k]);
    }
    const int centres[] = {200, 280, 360};
    const int moved = ui::PlaceHeadingsAbove(headings, centres, 80, *grid, 16);
    // 76 wide: "Steuer- und Finanzsoftware" takes 4 lines of 15 (60), which the 40 pixels
    // between 16 and the grid's line at 56 cannot hold.
    EXPECT_EQ(moved, 20);
    EXPECT_EQ(grid->Top(), 80);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(headings[k]->Width(), 76);
        EXPECT_EQ(headings[k]->Left() + headings[k]->Width() / 2, centres[k]);
        EXPECT_EQ(headings[k]->Top() + headings[k]->Height(), grid->Top() - 4) << k;
    }
    EXPECT_EQ(headings[0]->Height(), 15);
    EXPECT_EQ(headings[2]->Top(), 16);
    // The group's room below the grid takes the move; the button stays.
    EXPECT_EQ(group->Height(), 300);
    EXPECT_EQ(button->Top(), 320);
}

TEST_F(Rules, UnderTheDesignMetricsNoFormChanges) {
    auto* panel = form->Create<ui::Panel>(form);
    panel->SetBounds(0, 0, 200, 40);
    ui::Label* label = FixedLabel(panel, 4, 4, 100, 13, "a text that needs more lines");
    auto* below = form->Create<ui::Panel>(form);
    below->SetBounds(0, 40, 200, 50);
    EXPECT_EQ(ui::GrowToText(*label), 0);
    EXPECT_EQ(label->Height(), 13);
    ui::Label* headings[] = {label};
    const int centres[] = {100};
    EXPECT_EQ(ui::PlaceHeadingsAbove(headings, centres, 80, *below, 0), 0);
    auto* box = form->Create<ui::CheckBox>(panel);
    box->SetBounds(0, 20, 60, 17);
    box->SetCaption("a caption far wider than the box");
    EXPECT_EQ(ui::WrapButtonCaption(*box), nullptr);
    EXPECT_EQ(box->Width(), 60);
    EXPECT_EQ(below->Top(), 40);
}

TEST_F(Rules, ALabelThatNeedsMoreLinesGrowsAndMovesWhatIsBelowUpToTheForm) {
    Real();
    form->SetClientSize(400, 300);
    auto* group = form->Create<ui::GroupBox>(form);
    group->SetBounds(8, 8, 380, 200);
    auto* panel = form->Create<ui::Panel>(group);
    panel->SetBounds(8, 16, 360, 49);
    // 54 characters of 8 pixels in 200: three lines where the design gave two of 13.
    ui::Label* label =
        FixedLabel(panel, 8, 4, 200, 26, "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk");
    ui::Label* rest = FixedLabel(panel, 8, 31, 200, 13, "rest");
    auto* beside = form->Create<ui::Edit>(group);
    beside->SetBounds(8, 10, 40, 20);  // above the panel's bottom: stays
    auto* answers = form->Create<ui::Panel>(group);
    answers->SetBounds(8, 72, 360, 120);
    auto* button = form->Create<ui::Button>(form);
    button->SetBounds(300, 220, 75, 25);

    EXPECT_EQ(ui::GrowToText(*label), 19);  // 3 lines of 15
    EXPECT_EQ(label->Height(), 45);
    EXPECT_EQ(rest->Top(), 50);
    // The panel keeps its 5 pixels below the rest line; the answers had 7 pixels of room
    // below the panel, of which 3 go beyond the air kept.
    EXPECT_EQ(panel->Height(), 49 + 19);
    EXPECT_EQ(answers->Top(), 72 + 19 - 3);
    EXPECT_EQ(beside->Top(), 10);
    EXPECT_EQ(group->Height(), answers->Top() + 120 + 8);
    EXPECT_EQ(button->Top(), 220 + (group->Height() - 200) - 8);
    EXPECT_EQ(form->ClientH(), 300);
    // A second time the label holds its text already.
    EXPECT_EQ(ui::GrowToText(*label), 0);

    // The design bounds come back.
    ui::DesignBounds design;
    auto* fresh = h.app.CreateForm<ui::Form>();
    auto* l2 = fresh->Create<ui::Label>(fresh);
    l2->SetAutoSize(false);
    l2->SetBounds(1, 2, 30, 13);
    design.Capture(*fresh);
    l2->SetBounds(5, 6, 70, 80);
    design.Restore();
    EXPECT_EQ(l2->Top(), 2);
    EXPECT_EQ(l2->Height(), 13);
}

TEST_F(Rules, ACaptionWiderThanItsButtonOrPanelMovesIntoALabelThatWraps) {
    Real();
    auto* group = form->Create<ui::GroupBox>(form);
    group->SetBounds(0, 0, 300, 200);
    auto* radio = form->Create<ui::RadioButton>(group);
    radio->SetName("RadioButton1");
    radio->SetBounds(10, 10, 150, 17);
    radio->SetCaption("sixteen letters and more");  // 24 characters: 192 + the box
    auto* next = form->Create<ui::RadioButton>(group);
    next->SetBounds(10, 30, 150, 17);
    next->SetCaption("short");

    ui::Label* text = ui::WrapButtonCaption(*radio);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Name(), "RadioButton1Text");
    EXPECT_EQ(text->Caption(), radio->Caption());
    EXPECT_EQ(text->Left(), 26);
    EXPECT_EQ(text->Height(), 30);  // two lines
    EXPECT_EQ(radio->Width(), 13);
    // The label reaches 40, the next button stood at 30 with 3 pixels of room: it moves 13.
    EXPECT_EQ(next->Top(), 43);
    text->Click();
    EXPECT_TRUE(radio->Checked());
    EXPECT_EQ(ui::WrapButtonCaption(*next), nullptr);

    auto* panel = form->Create<ui::Panel>(group);
    panel->SetName("Panel2");
    panel->SetBounds(8, 100, 200, 17);
    panel->SetCaption("a panel caption of forty characters ....");
    ui::Label* inside = ui::WrapPanelCaption(*panel);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(inside->Parent(), panel);
    EXPECT_EQ(panel->Caption(), "");
    EXPECT_EQ(panel->Height(), inside->Height() + 2);
    EXPECT_EQ(inside->Height(), 15 * 2);
}

TEST_F(Rules, TheFitCheckReportsCutTextsTextsOutsideTheirParentOverlapsAndSmallFonts) {
    Real();
    form->SetName("F");
    form->SetClientSize(400, 300);
    auto* group = form->Create<ui::GroupBox>(form);
    group->SetName("G");
    group->SetBounds(10, 20, 300, 100);
    group->SetCaption("Frage");
    auto make = [&](const char* name, int x, int y, int w, int hgt, const char* text) {
        ui::Label* l = FixedLabel(group, x, y, w, hgt, text);
        l->SetName(name);
        return l;
    };
    make("Fits", 10, 10, 100, 15, "fits");
    make("Cut", 10, 30, 100, 15, "two words that wrap");  // 2 lines of 15 in 15
    make("Outside", 250, 50, 80, 15, "wide text");        // its ink reaches 322 in 300
    make("Under", 10, 70, 100, 15, "undertext");          // ink 10 to 82
    make("Over", 60, 70, 100, 15, "over");                // ink 60 to 92
    const ui::FitReport r = ui::CheckFit(*form, wide);
    EXPECT_EQ(r.checked, 6);
    EXPECT_EQ(r.smallestFont, 15);
    std::vector<std::string> names;
    for (const ui::Unfit& u : r.unfit) names.push_back(u.control->Name());
    EXPECT_EQ(names, (std::vector<std::string>{"Cut", "Outside", "Under", "Over"}));
    const auto lines = ui::FitLines(r);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], "unfit TLabel Cut font=15 need=72x30 at=20,50,100,15");
    EXPECT_EQ(lines[4], "fit 6 checked, 4 unfit, smallest font 15");

    // A face under the legible minimum is unfit wherever it stands.
    class Small : public WideMetrics {
        int LineHeight(const ui::Font&) const override { return 11; }
    } small;
    bool fitsFound = false;
    for (const ui::Unfit& u : ui::CheckFit(*form, small).unfit)
        fitsFound |= u.control->Name() == "Fits";
    EXPECT_TRUE(fitsFound);
}

}  // namespace
