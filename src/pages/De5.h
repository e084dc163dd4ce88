#pragma once
// The page TBr15: subscriber of the sponsoring magazine, and again next year.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr15 : public nav::TBr {
  public:
    explicit TBr15(nav::TFragefensterliste& seq) : TBr(seq, "TBr15") {}

  protected:
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    questions::TFFjn* btoabo_ = nullptr;
    questions::TFFjn* wieder_ = nullptr;
};

}  // namespace pages
