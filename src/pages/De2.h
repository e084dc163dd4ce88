#pragma once
// The page TBr12: sex, age and schooling of the respondent.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr12 : public nav::TBr {
  public:
    explicit TBr12(nav::TFragefensterliste& seq) : TBr(seq, "TBr12") {}

  protected:
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    questions::TFFjn* mw_ = nullptr;
    questions::TFFzbox* alter_ = nullptr;
    questions::TFFrfeld* schul_ = nullptr;
};

}  // namespace pages
