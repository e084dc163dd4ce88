#pragma once
// The page TBr5: the phases of a software purchase the respondent takes part in, per product
// area, as a grid with a "none of these" row.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr5 : public nav::TBr {
  public:
    explicit TBr5(nav::TFragefensterliste& seq) : TBr(seq, "TBr5") {}

  protected:
    void FormCreate() override;
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    void PlaceHeadings(ui::Panel& grid);
    questions::TFFqrechtmuss* entschphas_ = nullptr;
};

}  // namespace pages
