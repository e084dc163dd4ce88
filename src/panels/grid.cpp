/*
 * Builds a grid of check boxes with a caption label before each row, and keeps the "none" row of
 * the stricter question class consistent. The general BuildGrid creates the controls and stores
 * them in the question; the other overload runs it first, then equips the last row's boxes, whose
 * state ApplyNoneRow carries over to the rows above.
 */
#include "panels/grid.h"

#include <algorithm>

#include "panels/caption_label.h"
#include "ui/form.h"

namespace panels {

namespace {

// A form counts as its own owner. Null means the panel belongs to no form, and BuildGrid then
// creates nothing.
ui::Form* OwnerForm(ui::Control& c) {
    if (auto* f = dynamic_cast<ui::Form*>(&c)) return f;
    return c.Owner();
}

constexpr int kRowLabelLeft = 10;
constexpr int kCellWidth = 17, kCellHeight = 12;

}  // namespace

void BuildGrid(questions::TFFqrecht& q, ui::Control& panel, int16_t labelWidth) {
    ui::Form* form = OwnerForm(panel);
    const int R = std::min<int>(q.RowCount, static_cast<int>(q.RowTexts.size()));
    const int C = q.ColumnCount;
    if (!form || R <= 0 || C <= 0 || R > questions::TFFqrecht::kMaxRows ||
        C > questions::TFFqrecht::kMaxColumns)
        return;

    const int W = panel.ClientWidth(), H = panel.ClientHeight(), L = labelWidth;
    // Whole-number division leaves spare pixels at the right and bottom. With W = 400, L = 160 and
    // C = 3 a column is 80 wide and the boxes start at 200, 280 and 360.
    const int colW = (W - L) / C;
    const int rowH = H / R;
    int y = rowH / 2;
    for (int r = 1; r <= R; ++r) {
        auto* label = form->Create<ui::Label>(&panel);
        int width = L - 16;
        // The fifth statement is the longest; it gets a fifth more room.
        if (r == 5) width += width / 5;
        // With L = 160 the usual width is 144; the fifth row gets 144 + 28 = 172.
        PlaceCaptionLabel(*label, kRowLabelLeft, width, y, q.RowTexts[r - 1].Text);
        q.RowTexts[r - 1].Label = label;

        int x = L + colW / 2;
        for (int c = 1; c <= C; ++c) {
            auto* box = form->Create<ui::CheckBox>(&panel);
            box->SetBounds(x, y - 6, kCellWidth, kCellHeight);
            box->SetChecked(q.Cells[r][c]);
            q.CellBoxes[r][c] = box;
            x += colW;
        }
        y += rowH;
    }
}

void BuildGrid(questions::TFFqrechtmuss& q, ui::Control& panel, int16_t labelWidth, Templates& t) {
    BuildGrid(static_cast<questions::TFFqrecht&>(q), panel, labelWidth);
    const int R = q.RowCount;
    if (R <= 0 || R > questions::TFFqrecht::kMaxRows) return;
    for (int c = 1; c <= q.ColumnCount && c <= questions::TFFqrecht::kMaxColumns; ++c) {
        ui::CheckBox* none = q.CellBoxes[R][c];
        if (!none) continue;
        none->SetName(q.Name + "_" + ui::IntToStr(c));
        // Attached only after the stored ticks were set, so building the grid does not run this
        // handler.
        none->OnClick = t.QmussVizeCheckbox().OnClick;
        // Applied at once so that a stored "none" tick locks its column from the first display.
        ApplyNoneRow(q, c);
    }
}

void ApplyNoneRow(questions::TFFqrechtmuss& q, int column) {
    const int R = q.RowCount;
    if (column < 1 || column > q.ColumnCount || column > questions::TFFqrecht::kMaxColumns ||
        R <= 0 || R > questions::TFFqrecht::kMaxRows)
        return;
    ui::CheckBox* none = q.CellBoxes[R][column];
    if (!none) return;
    const bool enabled = !none->Checked();
    // The loop stops before row R, so the "none" box itself stays enabled and can be unticked.
    // Unticking enables the other boxes again but does not bring back their cleared ticks.
    for (int r = 1; r < R; ++r) {
        ui::CheckBox* box = q.CellBoxes[r][column];
        if (!box) continue;
        box->SetEnabled(enabled);
        if (!enabled && box->Checked()) box->SetChecked(false);
    }
}

bool ReadToEnd(const questions::TFFqrecht& q) {
    return q.ReadToEnd;
}

void SetReadToEnd(questions::TFFqrecht& q, bool flag) {
    q.ReadToEnd = flag;
}

}  // namespace panels
