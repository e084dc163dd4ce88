#pragma once
// The page TBr14: the federal state and the number of inhabitants of the home town.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr14 : public nav::TBr {
  public:
    explicit TBr14(nav::TFragefensterliste& seq) : TBr(seq, "TBr14") {}

  protected:
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    questions::TFFrfeld* land_ = nullptr;
    questions::TFFzbox* einw_ = nullptr;
};

}  // namespace pages
