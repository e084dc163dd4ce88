// The grid builders: geometry to the pixel, stored ticks, and the none-of-these column lock.

#include "panels_fixture.h"

namespace panel_tests {
namespace {

using questions::TFFqrecht;
using questions::TFFqrechtmuss;

// W and H are the panel size and L is the width kept for the row labels. The expected numbers
// follow from them by whole division: colW = (W - L) / cols, rowH = H / rows, firstBoxLeft = L +
// colW / 2. For entschphas that is (609 - 170) / 6 = 73, 257 / 9 = 28 and 170 + 36 = 206.
struct GridCase {
    const char* what;
    const char* question;  // catalogue name, or null for a 16 x 6 grid of given rows
    int W, H, L;
    int rows, cols, colW, rowH, firstBoxLeft;
};

class GridGeometry : public PanelTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridGeometry, PlacesLabelsAndBoxesToThePixel) {
    const GridCase& c = GetParam();
    std::unique_ptr<TFFqrecht> own;
    TFFqrecht* q;
    if (c.question) {
        q = &Q<TFFqrecht>(c.question);
    } else {
        // The rows are added by hand below, so RowCount has to be set by hand too; the six columns
        // come from the constructor.
        own = std::make_unique<TFFqrecht>(texts, "raster", 6, 90000);
        for (int r = 0; r < c.rows; ++r)
            own->RowTexts.push_back(
                {"Aussage Nummer " + std::to_string(r + 1) + " mit etwas Text", nullptr});
        own->RowCount = static_cast<int16_t>(c.rows);
        q = own.get();
    }
    ASSERT_EQ(q->RowCount, c.rows);
    ASSERT_EQ(q->ColumnCount, c.cols);
    ui::Panel& panel = MakePanel(c.W, c.H);
    panels::BuildGrid(*q, panel, static_cast<int16_t>(c.L));
    // Each row adds one label and one box per column, so nine rows of six make 63 children and
    // nothing else may be on the panel.
    EXPECT_EQ(static_cast<int>(panel.Children().size()), c.rows * (c.cols + 1));
    for (int r = 1; r <= c.rows; ++r) {
        // y is the centre line of the row, from which both label and boxes are placed. With rows
        // 28 high the centres are 14, 42, 70 and so on. Rows and columns count from 1 in
        // CellBoxes, but RowTexts counts from 0.
        const int y = c.rowH / 2 + (r - 1) * c.rowH;
        ui::Label* l = q->RowTexts[r - 1].Label;
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->Caption(), q->RowTexts[r - 1].Text);
        EXPECT_EQ(l->Left(), 10);
        const int width = c.L - 16;
        // The fifth row's label is a fifth wider than the others in both grids: 154 + 30 = 184 for
        // L 170, and 124 + 24 = 148 for L 140.
        EXPECT_EQ(l->Width(), r == 5 ? width + width / 5 : width) << "row " << r;
        EXPECT_EQ(l->Height(), 13 * static_cast<int>(l->Lines().size()));
        // The label is centred by its wrapped height, 13 per line, so its top depends on how many
        // lines the text takes at this width.
        EXPECT_EQ(l->Top(), y - l->Height() / 2) << "row " << r;
        for (int col = 1; col <= c.cols; ++col) {
            ui::CheckBox* b = q->CellBoxes[r][col];
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->Left(), c.firstBoxLeft + (col - 1) * c.colW) << r << "," << col;
            EXPECT_EQ(b->Top(), y - 6) << r << "," << col;
            EXPECT_EQ(b->Width(), 17);
            EXPECT_EQ(b->Height(), 12);
            EXPECT_EQ(b->Caption(), "");
            // The overload without templates wires no clicks. It is chosen by the static type, so
            // even entschphas, which has a none-of-these row, gets plain boxes here.
            EXPECT_FALSE(static_cast<bool>(b->OnClick));
        }
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, GridGeometry, ::testing::Values(
    //        what                 question      W    H    L    rows cols colW rowH firstBoxLeft
    GridCase{"entschphas",         "entschphas", 609, 257, 170, 9,   6,   73,  28,  206},
    GridCase{"sixteen_by_six",     nullptr,      585, 843, 140, 16,  6,   74,  52,  177}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

TEST_F(PanelTest, EntschphasFirstRowCentreAndLabelWidths) {
    auto& q = Q<TFFqrechtmuss>("entschphas");
    // The templates argument selects the builder that also wires the none-of-these row.
    panels::BuildGrid(q, MakePanel(609, 257), 170, *templates);
    EXPECT_EQ(q.CellBoxes[1][1]->Top(), 14 - 6);
    EXPECT_EQ(q.RowTexts[0].Label->Width(), 154);
    EXPECT_EQ(q.RowTexts[4].Label->Width(), 184);
}

TEST_F(PanelTest, GridShowsStoredTicksAndWiresOnlyTheNoneRow) {
    auto& q = Q<TFFqrechtmuss>("entschphas");
    // Neither column has a tick in row 9, so both ticks must survive the build.
    q.Cells[2][1] = q.Cells[8][6] = true;
    panels::BuildGrid(q, MakePanel(609, 257), 170, *templates);
    for (int r = 1; r <= 9; ++r)
        for (int c = 1; c <= 6; ++c) {
            EXPECT_EQ(q.CellBoxes[r][c]->Checked(), (r == 2 && c == 1) || (r == 8 && c == 6));
            EXPECT_EQ(static_cast<bool>(q.CellBoxes[r][c]->OnClick), r == 9);
            // Row 9 boxes are named after the question and their column, such as entschphas_3; the
            // other boxes stay unnamed.
            EXPECT_EQ(q.CellBoxes[r][c]->Name(), r == 9 ? "entschphas_" + std::to_string(c) : "");
            EXPECT_TRUE(q.CellBoxes[r][c]->Enabled());
        }
}

TEST_F(PanelTest, TickingNoneOfTheseClearsAndLocksItsColumnOnly) {
    auto& q = Q<TFFqrechtmuss>("entschphas");
    panels::BuildGrid(q, MakePanel(609, 257), 170, *templates);
    // Two ticks go into column 3 and one into column 2, so the click on row 9 has something to
    // clear and something to leave alone.
    q.CellBoxes[1][3]->Click();
    q.CellBoxes[4][3]->Click();
    q.CellBoxes[1][2]->Click();
    q.CellBoxes[9][3]->Click();
    for (int r = 1; r <= 8; ++r) {
        EXPECT_FALSE(q.CellBoxes[r][3]->Checked()) << r;
        EXPECT_FALSE(q.CellBoxes[r][3]->Enabled()) << r;
    }
    EXPECT_TRUE(q.CellBoxes[1][2]->Checked());
    EXPECT_TRUE(q.CellBoxes[1][2]->Enabled());
    EXPECT_TRUE(q.CellBoxes[9][3]->Enabled());
    // A locked box does not take a click.
    q.CellBoxes[2][3]->Click();
    EXPECT_FALSE(q.CellBoxes[2][3]->Checked());

    // Taking the tick off row 9 unlocks the column but does not bring back the ticks it cleared.
    q.CellBoxes[9][3]->Click();
    for (int r = 1; r <= 8; ++r) {
        EXPECT_TRUE(q.CellBoxes[r][3]->Enabled()) << r;
        EXPECT_FALSE(q.CellBoxes[r][3]->Checked()) << r;
    }
    EXPECT_TRUE(run.platform.Boxes.empty());
}

TEST_F(PanelTest, AStoredNoneTickShowsItsColumnLocked) {
    auto& q = Q<TFFqrechtmuss>("entschphas");
    q.Cells[9][5] = true;
    q.Cells[3][5] = true;  // cannot stand beside none of these: shown cleared
    // The lock comes from the stored answer during the build, without a click, so a page opened
    // again looks as it was left.
    panels::BuildGrid(q, MakePanel(609, 257), 170, *templates);
    for (int r = 1; r <= 8; ++r) {
        EXPECT_FALSE(q.CellBoxes[r][5]->Enabled());
        EXPECT_FALSE(q.CellBoxes[r][5]->Checked());
        EXPECT_TRUE(q.CellBoxes[r][4]->Enabled());
    }
    EXPECT_TRUE(q.CellBoxes[9][5]->Checked());
}

TEST_F(PanelTest, ApplyNoneRowIgnoresColumnsOutsideTheGrid) {
    auto& q = Q<TFFqrechtmuss>("entschphas");
    panels::ApplyNoneRow(q, 1);  // not built: nothing to do
    panels::BuildGrid(q, MakePanel(609, 257), 170, *templates);
    // 0 and 7 lie just outside the columns 1 to 6 and must change nothing.
    panels::ApplyNoneRow(q, 0);
    panels::ApplyNoneRow(q, 7);
    for (int c = 1; c <= 6; ++c) EXPECT_TRUE(q.CellBoxes[1][c]->Enabled());
}

TEST_F(PanelTest, ReadToEndIsStoredInTheQuestion) {
    auto& q = Q<TFFqrecht>("prodqal3");
    // The flag lives in the question, so it can be read and set without a built grid.
    EXPECT_FALSE(panels::ReadToEnd(q));
    panels::SetReadToEnd(q, true);
    EXPECT_TRUE(q.ReadToEnd);
    EXPECT_TRUE(panels::ReadToEnd(q));
}

}  // namespace
}  // namespace panel_tests
