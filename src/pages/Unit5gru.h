#pragma once
// The page TBr4: the size of the company and how far the respondent's say in software
// purchases reaches.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr4 : public nav::TBr {
  public:
    explicit TBr4(nav::TFragefensterliste& seq) : TBr(seq, "TBr4") {}

  protected:
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    questions::TFFzbox* fagroesse_ = nullptr;
    questions::TFFrmulti* entscheb_ = nullptr;
};

}  // namespace pages
