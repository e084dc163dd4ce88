#pragma once
// The page TBr6: which properties of a product matter, per product area. One form shows
// three grids, chosen by the entry's sub-index (0, 2 or 3); the respondent must scroll each
// grid to its end before going on.

#include <cstddef>

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

// Where the column headings stand: the centre of the first one and the distance between
// centres, from the grid's label width, the heights of the question panel and its first
// line, and the group box width.
struct HeadingPlacement {
    int x0 = 0;
    int step = 0;
};
HeadingPlacement PlaceHeadings(int columns, int labelWidth, int panelHeight, int firstLineHeight,
                               int groupWidth);

// A heading's width: a caption of more than 40 characters gets half as much room again.
int HeadingWidth(int width, std::size_t captionLength);

// The Tags of the group box and the six headings for a sub-index; 0 for a heading that the
// variant does not use. False for a sub-index without a grid.
struct HeadingTags {
    int32_t group = 0;
    int32_t headings[6] = {};
};
bool TagsForSubIndex(int16_t subIndex, HeadingTags& tags);

class TBr6 : public nav::TBr {
  public:
    static constexpr int kReadPosition = 600;

    explicit TBr6(nav::TFragefensterliste& seq);

    // The grid shown, null when the variant has none.
    questions::TFFqrecht* Grid() const { return grid_; }
    int ColumnCount() const { return columns_; }

  protected:
    void FormCreate() override;
    void zeigen(int16_t subIndex) override;
    void Timer1Timer() override;
    void KWeiterClick() override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    questions::TFFqrecht* grid_ = nullptr;
    int columns_ = 0;
    ui::GroupBox* GroupBox1 = nullptr;
    ui::ScrollBox* ScrollBox1 = nullptr;
    ui::Label* headings_[6] = {};
};

}  // namespace pages
