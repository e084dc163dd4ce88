#pragma once
// The page TBr11: advice given to others on PC or software purchases, and the note on data
// protection that opens the personal questions.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr11 : public nav::TBr {
  public:
    explicit TBr11(nav::TFragefensterliste& seq) : TBr(seq, "TBr11") {}

  protected:
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    questions::TFFjn* berat_ = nullptr;
};

}  // namespace pages
