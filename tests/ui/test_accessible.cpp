// The names a screen reader reads for controls without a text of their own, decided below the
// views: edits by their labels, answer boxes by the label beside them, grid cells by their row
// and column.
#include <gtest/gtest.h>

#include <string>

#include "support/test_support.h"
#include "ui/accessible.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

using testing_support::HeadlessApp;

struct AccessibleNames : ::testing::Test {
    HeadlessApp h;
    ui::Form* form = h.app.CreateForm<ui::Form>();

    template <class T>
    T* Make(ui::Control* parent, const char* name, int x, int y, int w, int hgt,
            const char* caption = "") {
        auto* c = form->Create<T>(parent);
        c->SetName(name);
        if (auto* l = dynamic_cast<ui::Label*>(c)) l->SetAutoSize(false);
        c->SetBounds(x, y, w, hgt);
        c->SetCaption(caption);
        return c;
    }
};

TEST(SpokenCaption, DropsTheAcceleratorMarkAndReadsLineBreaksAsBlanks) {
    const struct {
        const char* caption;
        const char* spoken;
    } cases[] = {
        {"&Weiter", "Weiter"},
        {"Ein && Aus", "Ein & Aus"},
        {"  Wo steht\r\nIhnen   ein PC?  ", "Wo steht Ihnen ein PC?"},
        {"Ende&", "Ende&"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ui::SpokenCaption(c.caption), c.spoken) << c.caption;
}

TEST_F(AccessibleNames, AnAnswerBoxWithoutCaptionIsNamedByTheLabelBesideIt) {
    auto* group = Make<ui::GroupBox>(form, "Group", 8, 8, 400, 200, "Frage 1");
    auto* own = Make<ui::CheckBox>(group, "Own", 16, 20, 200, 17, "am &Arbeitsplatz");
    auto* box = Make<ui::CheckBox>(group, "Box", 16, 44, 17, 17);
    Make<ui::Label>(group, "Text", 40, 46, 200, 13, "zu Hause");
    Make<ui::Label>(group, "Far", 300, 46, 80, 13, "weit weg");
    auto* lone = Make<ui::RadioButton>(group, "Lone", 16, 80, 17, 17);
    EXPECT_EQ(ui::AnswerBoxName(*own), "");  // it names itself
    EXPECT_EQ(ui::AnswerBoxName(*box), "zu Hause");
    EXPECT_EQ(ui::AnswerBoxName(*lone), "");  // no label on its line: not the group's title
}

TEST_F(AccessibleNames, AGridCellIsNamedByItsRowAndItsColumnsHeading) {
    // Headings above the grid, outside the scroll box that holds the rows.
    Make<ui::Label>(form, "Head1", 200, 8, 60, 13, "Anregung");
    Make<ui::Label>(form, "Head2", 260, 8, 60, 13, "Entschei-\r\ndung");
    auto* rows = Make<ui::ScrollBox>(form, "Rows", 0, 40, 400, 100);
    Make<ui::Label>(rows, "Row1", 8, 4, 150, 13, "Betriebssysteme");
    auto* a = Make<ui::CheckBox>(rows, "A", 222, 2, 17, 17);
    auto* b = Make<ui::CheckBox>(rows, "B", 282, 2, 17, 17);
    Make<ui::Label>(rows, "Row2", 8, 28, 150, 13, "&Office-Pakete");
    auto* c = Make<ui::CheckBox>(rows, "C", 222, 26, 17, 17);
    Make<ui::CheckBox>(rows, "D", 282, 26, 17, 17);
    EXPECT_EQ(ui::AnswerBoxName(*a), "Betriebssysteme, Anregung");
    EXPECT_EQ(ui::AnswerBoxName(*b), "Betriebssysteme, Entschei- dung");
    EXPECT_EQ(ui::AnswerBoxName(*c), "Office-Pakete, Anregung");
}

TEST_F(AccessibleNames, AnEditIsNamedByItsLabel) {
    auto* other = Make<ui::CheckBox>(form, "Other", 16, 8, 200, 17, "andere Orte, n\xE4mlich:");
    auto* text = Make<ui::Edit>(form, "Text", 40, 30, 300, 21);
    auto* count = Make<ui::Edit>(form, "Count", 250, 70, 60, 21);
    Make<ui::Label>(form, "Unit", 318, 74, 100, 13,
                    "Besch\xE4"
                    "ftigte");
    auto* panel = Make<ui::Panel>(form, "Alone", 16, 130, 100, 30);
    Make<ui::Label>(form, "Before", 16, 110, 200, 13, "Stunden pro Woche");
    auto* inPanel = Make<ui::Edit>(panel, "Hours", 4, 4, 60, 21);
    (void)other;
    EXPECT_EQ(ui::LabelledName(*text), "andere Orte, n\xE4mlich:");  // the answer above it
    EXPECT_EQ(ui::LabelledName(*count),
              "Besch\xE4"
              "ftigte");                                         // its unit after it
    EXPECT_EQ(ui::LabelledName(*inPanel), "Stunden pro Woche");  // the label before its panel
}

}  // namespace
