/*
 * Fills the welcome page according to the edition. For Bitora, zeigen takes measurements from the
 * page's labels, has PrizeTableLayout turn them into cell positions and creates one label per
 * cell; for Ludora it shows two prize texts instead. cells_ keeps plain pointers to the created
 * labels.
 */
#include "pages/Preis.h"

#include "texts/edition.h"

namespace pages {

// With L = 10, H = 13 and a group width of 500 the columns start at 36, 153, 218 and 348 and are
// 117, 65, 130 and 136 wide; the last one ends 16 short of the group width. With a label3Height of
// 13 the row tops run from 95 to 160.
PrizeTableGeometry PrizeTableLayout(int L, int H, int groupWidth, int label3Height) {
    PrizeTableGeometry g;
    const int x1 = L + 2 * H;
    const int x2 = x1 + 9 * H;
    const int x3 = x1 + 14 * H;
    const int x4 = x3 + 10 * H;
    g.Left = {x1, x2, x3, x4};
    g.Width = {x2 - x1, x3 - x2, x4 - x3, groupWidth - (x4 + 16)};
    for (int i = 1; i <= PrizeTableGeometry::kRows; ++i) g.Top[i - 1] = (i + 6) * label3Height + 4;
    g.CellHeight = label3Height;
    return g;
}

// The cast matters where char is signed: byte 128 would then read as -128 and never match.
bool TakeBoldMark(ui::String& text) {
    if (text.empty() || static_cast<unsigned char>(text[0]) != 128) return false;
    text.erase(0, 1);
    return true;
}

TBr17::TBr17(nav::TFragefensterliste& seq) : TBr(seq, "TBr17") {}

void TBr17::FormCreate() {
    zeigen(Seq.CurrentSubIndex());
    // The welcome page takes no texts from Tags; the buttons get their captions only.
    KVorige->SetCaption(Texts.LoadText(500));
    KVorige->SetHint("");
    KSpeichern->SetCaption(Texts.LoadText(502));
    KSpeichern->SetHint(Texts.LoadText(503));
    KWeiter->SetCaption(Texts.LoadText(504));
    KWeiter->SetHint("");
}

void TBr17::zeigen(int16_t) {
    auto& group = Get<ui::GroupBox>("GroupBox1");
    auto& label1 = Get<ui::Label>("Label1");
    auto& label2 = Get<ui::Label>("Label2");
    auto& label3 = Get<ui::Label>("Label3");
    auto& label4 = Get<ui::Label>("Label4");
    auto& label5 = Get<ui::Label>("Label5");
    auto& label8 = Get<ui::Label>("Label8");
    auto& label9 = Get<ui::Label>("Label9");

    label1.SetCaption(Texts.LoadText(7011));
    KVorige->Hide();
    label2.SetCaption(Texts.LoadText(7012));
    label4.SetCaption(Texts.Raw(27014));
    group.SetCaption(Texts.Raw(201));

    const auto edition = texts::EditionOf(Seq.Run().Edition);
    // Stays 0 unless the edition is Bitora, so the cell loop is skipped and the unfilled g is not
    // read.
    int rows = 0;
    PrizeTableGeometry g;
    if (edition == texts::Edition::Bitora) {
        label8.SetCaption(Texts.LoadText(5891));
        label8.Show();
        label9.Hide();
        label5.SetLeft(label2.Left());
        label5.Show();
        rows = PrizeTableGeometry::kRows;
        g = PrizeTableLayout(label2.Left(), label5.Height(), group.Width(), label3.Height());
    } else if (edition == texts::Edition::Ludora) {
        label8.SetCaption(Texts.LoadText(5890));
        label8.Show();
        label9.SetCaption(Texts.LoadText(5800));
        label9.Show();
    }
    // No Tag pass runs on this page, so the Tags of Label3 and Label5 serve directly as text
    // numbers.
    label3.SetCaption(Texts.LoadText(label3.Tag()));
    label5.SetCaption(Texts.LoadText(label5.Tag()));

    for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= PrizeTableGeometry::kColumns; ++j) {
            auto* cell = Create<ui::Label>(&group);
            // Without auto-size the label keeps the bounds computed for its row and column.
            cell->SetAutoSize(false);
            // Each column has its own block of 20 text numbers: row 2 of column 3 is 5800 + 40 + 2
            // = 5842.
            ui::String t = Texts.LoadText(5800 + 20 * (j - 1) + i);
            if (TakeBoldMark(t)) {
                ui::Font f = cell->GetFont();
                f.bold = true;
                cell->SetFont(f);
            }
            cell->SetCaption(t);
            cell->SetBounds(g.Left[j - 1], g.Top[i - 1], g.Width[j - 1], g.CellHeight);
            // A cell whose text was empty or just the bold mark is hidden but still stored, so
            // cell (i, j) is found at index 4 * (i - 1) + j - 1.
            if (t.empty()) cell->Hide();
            cells_.push_back(cell);
        }
    }
    ShowForm();
}

}  // namespace pages
