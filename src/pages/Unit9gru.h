#pragma once
// The page TBr8: how often the respondent reads one of the nineteen computer magazines. The
// entry's sub-index is the magazine; only the sponsoring magazine of the edition must be
// answered.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

// The magazine that sponsors the survey, by the name its text must carry exactly.
const char* SponsoringMagazine(int edition);

class TBr8 : public nav::TBr {
  public:
    explicit TBr8(nav::TFragefensterliste& seq);

    // The second button is too narrow for its caption; its label beside it selects it.
    void Label2Click();

  protected:
    void FormCreate() override;
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    int16_t magazine_ = 0;
    questions::TFFspruch* ztschr_ = nullptr;
};

}  // namespace pages
