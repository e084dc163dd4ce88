#pragma once
// The welcome page TBr17: greeting, closing date, what to send back, and the prize table of
// the draw (edition 0) or the prize sentences (edition 1).

#include <array>
#include <vector>

#include "navigation/frame.h"

namespace pages {

// Where the prize table's cells go: column left edges and widths, and the row tops, from
// the left edge L of Label2, the height H of Label5, the width of the group box and the
// height of Label3 (which every cell also takes).
struct PrizeTableGeometry {
    static constexpr int kRows = 6, kColumns = 4;
    std::array<int, kColumns> Left{};
    std::array<int, kColumns> Width{};
    std::array<int, kRows> Top{};
    int CellHeight = 0;
};
PrizeTableGeometry PrizeTableLayout(int label2Left, int label5Height, int groupWidth,
                                    int label3Height);

// A prize cell's text: a leading byte 128 asks for bold and is not shown. Returns whether
// the cell is bold and removes the mark from text.
bool TakeBoldMark(ui::String& text);

class TBr17 : public nav::TBr {
  public:
    explicit TBr17(nav::TFragefensterliste& seq);

    // The labels of the prize table, row by row; empty for edition 1.
    const std::vector<ui::Label*>& PrizeCells() const { return cells_; }

  protected:
    void FormCreate() override;
    void zeigen(int16_t subIndex) override;

  private:
    std::vector<ui::Label*> cells_;
};

}  // namespace pages
