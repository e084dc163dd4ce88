#pragma once
// The page TBr2: position in the company and the areas of work.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr2 : public nav::TBr {
  public:
    explicit TBr2(nav::TFragefensterliste& seq) : TBr(seq, "TBr2") {}

  protected:
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    questions::TFFrfeld* stellg_ = nullptr;
    questions::TFFqfeld* abt_ = nullptr;
};

}  // namespace pages
