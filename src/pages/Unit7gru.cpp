/*
 * Lays out one answer grid with its column headings and holds the respondent on the page until the
 * grid has been scrolled far enough. FormCreate turns the sub-index into Tags, lets the Tag pass
 * fill in the captions and then calls zeigen, which builds the grid and places the headings over
 * it. Timer1Timer watches the scroll bar and marks the grid as read; KWeiterClick consults that
 * mark before it moves on.
 */
#include "pages/Unit7gru.h"

#include "pages/pagequestions.h"
#include "panels/grid.h"
#include "panels/transfer.h"
#include "ui/textfit.h"

namespace pages {

// The step is a whole-number division, so the last centre may fall a few pixels short of xEnd.
// With 6 columns, L 100, heights 33 and 13 and a group 600 wide, x0 is 130, xEnd 541 and the step
// 82, which puts the sixth centre at 540.
HeadingPlacement PlaceHeadings(int columns, int L, int panelHeight, int firstLineHeight,
                               int groupWidth) {
    HeadingPlacement p;
    int xEnd = 0;
    if (columns == 6) {
        p.x0 = L + panelHeight - 3;
        xEnd = groupWidth * 22 / 25 + firstLineHeight;
    } else {
        p.x0 = L + panelHeight + 3;
        xEnd = groupWidth * 22 / 25 + 5;
    }
    p.step = columns > 1 ? (xEnd - p.x0) / (columns - 1) : 0;
    return p;
}

int HeadingWidth(int width, std::size_t captionLength) {
    return captionLength > 40 ? width * 3 / 2 : width;
}

bool TagsForSubIndex(int16_t s, HeadingTags& tags) {
    // Reset first, so a refused sub-index leaves every Tag 0, and sub-index 3, which fills 12050
    // to 12054, leaves the sixth at 0.
    tags = HeadingTags{};
    int first = 0, count = 6;
    switch (s) {
        case 0:
            tags.group = 214;
            first = 11200;
            break;
        case 2:
            tags.group = 240;
            first = 12000;
            break;
        case 3:
            tags.group = 241;
            first = 12050;
            count = 5;
            break;
        default:
            return false;
    }
    for (int k = 0; k < count; ++k) tags.headings[k] = first + k;
    return true;
}

TBr6::TBr6(nav::TFragefensterliste& seq) : TBr(seq, "TBr6") {
    GroupBox1 = &Get<ui::GroupBox>("GroupBox1");
    ScrollBox1 = &Get<ui::ScrollBox>("ScrollBox1");
    ScrollBox1->SetBorderSingle(false);
    for (int k = 0; k < 6; ++k) headings_[k] = &Get<ui::Label>("Label" + ui::IntToStr(k + 3));
}

void TBr6::FormCreate() {
    const int16_t s = Seq.CurrentSubIndex();
    HeadingTags tags;
    if (TagsForSubIndex(s, tags)) {
        GroupBox1->SetTag(tags.group);
        for (int k = 0; k < 6; ++k) headings_[k]->SetTag(tags.headings[k]);
        if (tags.headings[5] == 0) headings_[5]->Hide();
    }
    SetButtonTexts();
    RunTagPass();
    // The headings carry their texts now, so zeigen can place them by their widths.
    zeigen(s);
}

void TBr6::zeigen(int16_t s) {
    // Divides before doubling: a height of 404 gives 160, not 161.
    const int L = 2 * (GroupBox1->Height() / 5);
    const char* name = s == 0 ? "prodqal1" : s == 2 ? "prodqal3" : s == 3 ? "prodqal4" : nullptr;
    columns_ = s == 3 ? 5 : 6;
    grid_ = name ? PageQuestion<questions::TFFqrecht>(*this, name) : nullptr;
    if (grid_) {
        panels::BuildGrid(*grid_, Get<ui::Panel>("Panel2"), static_cast<int16_t>(L));
        // A grid read to its end before the save need not be scrolled again.
        const questions::SaveValues* save = Seq.Run().Save.get();
        // The saved level must lie beyond this sub-index: at sub-index 2 a level of 3 counts as
        // read, a level of 2 does not.
        if (save && save->ProdqalLevel > s) panels::SetReadToEnd(*grid_, true);
    }
    ScrollBox1->UpdateScrollRange();

    const HeadingPlacement p = PlaceHeadings(columns_, L, Get<ui::Panel>("Panel1").Height(),
                                             Get<ui::Label>("Label1").Height(), GroupBox1->Width());
    // Each heading centred over its column, wrapped to the column pitch and standing on the
    // line above the grid.
    int centres[6] = {};
    for (int k = 0; k < columns_; ++k) centres[k] = p.x0 + k * p.step;
    if (!ui::MendsLayout(*GroupBox1)) {
        // The design's own widths, which the design's metrics fill.
        for (int k = 0; k < columns_; ++k) {
            ui::Label& h = *headings_[k];
            const int width = HeadingWidth(h.Width(), h.Caption().size());
            h.SetBounds(centres[k] - width / 2, h.Top(), width, h.Height());
        }
        ShowForm();
        return;
    }
    const int below = Get<ui::Panel>("Panel1").Top() + Get<ui::Panel>("Panel1").Height() + 2;
    ui::PlaceHeadingsAbove(std::span(headings_, static_cast<std::size_t>(columns_)),
                           std::span(centres, static_cast<std::size_t>(columns_)), p.step,
                           *ScrollBox1, below);
    ShowForm();
}

void TBr6::Timer1Timer() {
    TBr::Timer1Timer();
    const ui::ScrollBar& bar = ScrollBox1->VertScrollBar();
    // Nothing here takes the mark back, so scrolling up again does not lock the page.
    if (grid_ && bar.Visible && bar.Position >= kReadPosition) panels::SetReadToEnd(*grid_, true);
}

void TBr6::KWeiterClick() {
    if (!grid_ || panels::ReadToEnd(*grid_)) {
        Seq.Next();
        return;
    }
    Texts.Boxes().Inform(Texts.LoadText(301));
}

// The result of the read-back is dropped, so the answers never keep the respondent here; only the
// scroll check in KWeiterClick does.
bool TBr6::Transfer(bool) {
    if (grid_) panels::ReadBack(Texts, *grid_);
    return true;
}

}  // namespace pages
