#include "pages/Unit6gru.h"

#include <algorithm>

#include "pages/pagequestions.h"
#include "panels/grid.h"
#include "panels/transfer.h"
#include "ui/textfit.h"

namespace pages {

void TBr5::zeigen(int16_t) {
    entschphas_ = PageQuestion<questions::TFFqrechtmuss>(*this, "entschphas");
    const int edition = Seq.Run().Catalogue ? Seq.Run().Catalogue->Ausgabe : -1;
    if (entschphas_ && (edition == 0 || edition == 1))
        if (panels::Templates* t = PageTemplates(*this)) {
            // The row labels end where the instruction text above them ends.
            const auto labelWidth = static_cast<int16_t>(Get<ui::Label>("Label1").Width() - 3);
            auto& grid = Get<ui::Panel>("Panel1");
            // With real fonts the headings need more room above the grid than the design
            // leaves: the rows give it, keeping the two lines their longest labels need.
            if (ui::MendsLayout(grid) && entschphas_->RowCount > 0) {
                const int rowH = 2 * ui::MetricsFor(grid).LineHeight(grid.GetFont());
                grid.SetHeight(std::min(grid.Height(), entschphas_->RowCount * rowH + 2));
            }
            panels::BuildGrid(*entschphas_, grid, labelWidth, *t);
        }
    ShowForm();
}

void TBr5::FormCreate() {
    TBr::FormCreate();
    // The headings carry their texts after the Tag pass.
    if (entschphas_) PlaceHeadings(Get<ui::Panel>("Panel1"));
}

void TBr5::PlaceHeadings(ui::Panel& grid) {
    // The headings stand centred over the boxes of their columns, on the line above the grid.
    ui::Label* headings[6] = {};
    int centres[6] = {};
    const int R = entschphas_->RowCount, C = entschphas_->ColumnCount;
    if (R < 1 || C < 1 || C > 6 || R > questions::TFFqrecht::kMaxRows) return;
    for (int c = 1; c <= C; ++c) {
        headings[c - 1] = &Get<ui::Label>("Label" + ui::IntToStr(c + 1));
        const ui::CheckBox* box = entschphas_->CellBoxes[1][c];
        if (!box) return;
        centres[c - 1] = grid.Left() + box->Left() + box->Width() / 2;
    }
    const int pitch = C > 1 ? centres[1] - centres[0] : grid.Width();
    // The group box's title stands at its left, beside the instruction panel: the headings
    // may reach up to its frame line.
    constexpr int kFrameLine = 6;
    ui::PlaceHeadingsAbove(std::span(headings, static_cast<std::size_t>(C)),
                           std::span(centres, static_cast<std::size_t>(C)), pitch, grid, kFrameLine,
                           2);
}

bool TBr5::Transfer(bool) {
    return !entschphas_ || panels::ReadBack(Texts, *entschphas_);
}

}  // namespace pages
