#pragma once
// The page TBr13: the household's net income.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr13 : public nav::TBr {
  public:
    explicit TBr13(nav::TFragefensterliste& seq) : TBr(seq, "TBr13") {}

  protected:
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    questions::TFFrfeld* geld_ = nullptr;
};

}  // namespace pages
