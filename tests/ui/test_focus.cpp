// The keyboard rules every view follows: reading order, the first focus, the arrow keys and
// the scrolling that shows a focused control.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/application.h"
#include "ui/focus.h"
#include "ui/form.h"

namespace {

using testing_support::HeadlessApp;

struct FocusRules : ::testing::Test {
    HeadlessApp h;
    ui::Form* form = h.app.CreateForm<ui::Form>();

    template <class T>
    T* Make(ui::Control* parent, const char* name, int x, int y, int w = 17, int hgt = 17) {
        auto* c = form->Create<T>(parent);
        c->SetName(name);
        c->SetBounds(x, y, w, hgt);
        return c;
    }
    static std::vector<std::string> Names(const std::vector<ui::Control*>& v) {
        std::vector<std::string> out;
        for (const ui::Control* c : v) out.push_back(c ? c->Name() : "-");
        return out;
    }
};

TEST_F(FocusRules, ReadingOrderIsByRowsContainersTogetherAndThePageButtonsLast) {
    // Made in an order that is not the reading order: the buttons first, the right-hand group
    // before the left-hand one, the lower answer before the upper one.
    Make<ui::Button>(form, "KVorige", 320, 376, 81, 25);
    Make<ui::Button>(form, "KWeiter", 520, 376, 73, 25)->SetDefault(true);
    auto* right = Make<ui::GroupBox>(form, "Right", 320, 8, 300, 300);
    Make<ui::CheckBox>(right, "R1", 10, 20);
    auto* left = Make<ui::GroupBox>(form, "Left", 8, 8, 300, 300);
    Make<ui::Edit>(left, "Lower", 10, 200, 80, 20);
    Make<ui::RadioButton>(left, "UpperRight", 150, 22);
    Make<ui::RadioButton>(left, "UpperLeft", 10, 20);
    Make<ui::Label>(left, "NotReached", 10, 40, 100, 13);
    auto* hidden = Make<ui::CheckBox>(left, "Hidden", 10, 100);
    hidden->Hide();
    EXPECT_EQ(
        Names(ui::ReadingOrder(*form)),
        (std::vector<std::string>{"UpperLeft", "UpperRight", "Lower", "R1", "KVorige", "KWeiter"}));
    EXPECT_EQ(ui::FirstFocus(*form)->Name(), "UpperLeft");
    // In a radio group with one checked, that one; disabled controls are passed over.
    form->Find<ui::RadioButton>("UpperRight")->SetChecked(true);
    EXPECT_EQ(ui::FirstFocus(*form)->Name(), "UpperRight");
    left->SetEnabled(false);
    EXPECT_EQ(ui::FirstFocus(*form)->Name(), "R1");
    right->Hide();
    EXPECT_EQ(ui::FirstFocus(*form)->Name(), "KWeiter");  // no answer: the default button
    EXPECT_EQ(ui::FirstInReadingOrder(
                  {form->Find<ui::Control>("KWeiter"), form->Find<ui::Control>("KVorige")})
                  ->Name(),
              "KVorige");
}

TEST_F(FocusRules, ArrowsMoveByRowAndColumnInAGridAndAlongTheListInARadioGroup) {
    auto* grid = Make<ui::Panel>(form, "Grid", 0, 0, 300, 300);
    ui::CheckBox* cells[3][3];
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const std::string name = "C" + std::to_string(r) + std::to_string(c);
            cells[r][c] = Make<ui::CheckBox>(grid, name.c_str(), 100 + 50 * c, 20 + 40 * r, 17, 12);
        }
    cells[1][2]->SetEnabled(false);
    struct Case {
        int r, c;
        ui::Arrow a;
        const char* to;
    } cases[] = {
        {0, 0, ui::Arrow::Right, "C01"}, {0, 0, ui::Arrow::Down, "C10"},
        {1, 1, ui::Arrow::Up, "C01"},    {1, 1, ui::Arrow::Left, "C10"},
        {1, 1, ui::Arrow::Right, "-"},   // the disabled cell and the edge: stays
        {0, 2, ui::Arrow::Down, "C22"},  // over the disabled one
        {2, 2, ui::Arrow::Down, "-"},
    };
    for (const Case& c : cases) {
        ui::Control* to = ui::ArrowTarget(*cells[c.r][c.c], c.a);
        EXPECT_EQ(to ? to->Name() : "-", c.to) << c.r << c.c;
    }

    // Two columns of options: down each column, then on; Right to the one beside.
    auto* list = Make<ui::Panel>(form, "List", 0, 300, 300, 100);
    auto* a = Make<ui::RadioButton>(list, "A", 0, 10);
    auto* b = Make<ui::RadioButton>(list, "B", 0, 40);
    auto* c = Make<ui::RadioButton>(list, "C", 150, 10);
    EXPECT_EQ(ui::ArrowTarget(*a, ui::Arrow::Down), b);
    EXPECT_EQ(ui::ArrowTarget(*b, ui::Arrow::Down), c);
    EXPECT_EQ(ui::ArrowTarget(*c, ui::Arrow::Down), a);  // round the end
    EXPECT_EQ(ui::ArrowTarget(*a, ui::Arrow::Up), c);
    EXPECT_EQ(ui::ArrowTarget(*a, ui::Arrow::Right), c);
    EXPECT_EQ(ui::ArrowTarget(*b, ui::Arrow::Right), c);  // none beside: the next option
}

TEST_F(FocusRules, AFocusedControlIsScrolledWhollyIntoViewAndTheLastRowShowsTheEnd) {
    auto* box = Make<ui::ScrollBox>(form, "Box", 0, 0, 300, 100);
    auto* content = Make<ui::Panel>(box, "Content", 0, 0, 280, 400);
    std::vector<ui::CheckBox*> rows;
    for (int r = 0; r < 8; ++r)
        rows.push_back(Make<ui::CheckBox>(content, ("R" + std::to_string(r)).c_str(), 10,
                                          20 + 50 * r, 17, 12));
    box->UpdateScrollRange();
    ASSERT_EQ(box->MaxPosition(), 300);
    EXPECT_EQ(ui::ScrollPositionFor(*box, *rows[0]), 0);   // in view already
    EXPECT_EQ(ui::ScrollPositionFor(*box, *rows[2]), 32);  // its bottom edge at the view's end
    box->SetScrollPosition(200);
    EXPECT_EQ(ui::ScrollPositionFor(*box, *rows[3]), 170);  // its top edge at the top
    EXPECT_EQ(ui::ScrollPositionFor(*box, *rows[5]), 200);
    // The last row: the box's end, past where the row alone would need.
    EXPECT_EQ(ui::ScrollPositionFor(*box, *rows[7]), 300);
}

TEST_F(FocusRules, ABoxWithoutCaptionHasItsTextInTheLabelJustRightOfIt) {
    auto* panel = Make<ui::Panel>(form, "Panel", 0, 0, 400, 100);
    auto* box = Make<ui::CheckBox>(panel, "Box", 16, 40, 17, 16);
    auto* far = Make<ui::Label>(panel, "Far", 200, 40, 100, 13);  // another column's text
    far->SetCaption("weit weg");
    EXPECT_EQ(ui::TextLabelOf(*box), nullptr);
    auto* text = Make<ui::Label>(panel, "Text", 34, 38, 300, 26);
    text->SetCaption("Soll etwas angeschafft werden?");
    EXPECT_EQ(ui::TextLabelOf(*box), text);
    box->SetCaption("Ja");  // a box with its own text draws its own frame
    EXPECT_EQ(ui::TextLabelOf(*box), nullptr);
}

TEST(ScreenFit, AWindowLargerThanTheScreensAreaTakesWhatTheAreaHoldsAndScrolls) {
    struct Case {
        int w, h, areaW, areaH;
        ui::ScreenFit fit;
    } cases[] = {
        {640, 461, 1024, 768, {640, 461, false}},
        // 2x on 1024 x 768: half the area for twice the pixels.
        {640, 461, 512, 384, {512 - ui::kFrameAllowanceX, 384 - ui::kFrameAllowanceY, true}},
        // Too high only: the full width and a scroll bar beside it.
        {640, 900, 1024, 768, {640 + ui::kScrollBarAllowance, 768 - ui::kFrameAllowanceY, true}},
        {0, 0, 0, 0, {0, 0, false}},
    };
    for (const Case& c : cases) {
        const ui::ScreenFit f = ui::FitOnScreen(c.w, c.h, c.areaW, c.areaH);
        EXPECT_EQ(f.width, c.fit.width) << c.w << "x" << c.h;
        EXPECT_EQ(f.height, c.fit.height) << c.w << "x" << c.h;
        EXPECT_EQ(f.scrolls, c.fit.scrolls) << c.w << "x" << c.h;
    }
}

}  // namespace
