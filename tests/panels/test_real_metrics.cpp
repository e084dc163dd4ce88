// The option panels with a face wider and taller than the one the column search counts with:
// the labels measure their text, so a label may come out taller than its row; the pairs below
// it then move down, a column that would leave the panel moves up, and a word too wide for the
// label's width takes the room up to the next column. No text overlaps another or leaves the
// panel.
#include <algorithm>

#include "panels_fixture.h"

namespace {

using panel_tests::PanelTest;

class WideMetrics : public ui::TextMetrics {
  public:
    int TextWidth(const ui::Font&, std::string_view text) const override {
        return 9 * static_cast<int>(text.size());
    }
    int LineHeight(const ui::Font&) const override { return 15; }
};

class RealMetricsPanel : public PanelTest {
  protected:
    RealMetricsPanel() { run.app.Metrics = &wide; }
    ~RealMetricsPanel() override { run.app.Metrics = nullptr; }
    WideMetrics wide;
};

TEST_F(RealMetricsPanel, TallLabelsPushTheRowsBelowThemAndStayInThePanel) {
    auto& q = Q<questions::TFFqfeld>("abt");
    SetOptions(q, {"a long option that wraps onto three lines here", "short", "another short",
                   "a long option that wraps onto three lines too", "last"});
    ui::Panel& panel = MakePanel(177, 249);
    panels::BuildPanel(q, panel, *templates);
    ASSERT_EQ(q.Labels.size(), 5u);
    std::vector<ui::Label*> labels;
    for (const auto& l : q.Labels) labels.push_back(static_cast<ui::Label*>(l.Label));
    std::sort(labels.begin(), labels.end(), [](auto* a, auto* b) { return a->Top() < b->Top(); });
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_GE(labels[i]->Top(), 0) << i;
        EXPECT_LE(labels[i]->Top() + labels[i]->Height(), panel.Height()) << i;
        if (i > 0) {
            EXPECT_GE(labels[i]->Top(), labels[i - 1]->Top() + labels[i - 1]->Height()) << i;
        }
    }
    // Each button still stands on its label's first lines.
    for (int i = 0; i < 5; ++i) {
        ui::Label& l = LabelNamed("abt_" + std::to_string(i));
        ui::CheckBox* b = Box(q, i);
        ASSERT_NE(b, nullptr);
        EXPECT_LT(b->Top(), l.Top() + l.Height());
        EXPECT_GT(b->Top() + b->Height(), l.Top());
    }
}

TEST_F(RealMetricsPanel, AWordWiderThanItsLabelTakesTheRoomUpToTheNextColumn) {
    auto& q = Q<questions::TFFqfeld>("abt");
    // 36 words of ten letters: five columns of pitch 123 and label width 89 by the count,
    // 90 pixels measured.
    SetOptions(q, std::vector<std::string>(36, "Multimedia"));
    ui::Panel& panel = MakePanel(600, 300);
    panels::BuildPanel(q, panel, *templates);
    for (int i = 0; i < 36; ++i) {
        ui::Label& l = LabelNamed("abt_" + std::to_string(i));
        EXPECT_EQ(l.Width(), 90) << i;
        EXPECT_EQ(l.Lines().size(), 1u) << i;
        // The next column's box starts a pitch further on.
        EXPECT_LE(l.Left() + l.Width(), Box(q, i)->Left() + 123) << i;
    }
}

}  // namespace
