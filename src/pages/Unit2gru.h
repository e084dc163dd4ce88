#pragma once
// The page TBr1: interest in computers and the present occupation.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr1 : public nav::TBr {
  public:
    explicit TBr1(nav::TFragefensterliste& seq) : TBr(seq, "TBr1") {}

  protected:
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    questions::TFFrfeld* compinter_ = nullptr;
    questions::TFFrfeld* beschft_ = nullptr;
};

}  // namespace pages
