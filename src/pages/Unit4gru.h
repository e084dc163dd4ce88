#pragma once
// The page TBr3: the industry of the respondent's workplace, listed or typed in.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr3 : public nav::TBr {
  public:
    explicit TBr3(nav::TFragefensterliste& seq);

  protected:
    void zeigen(int16_t subIndex) override;
    void FormShow() override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    // "Sonstiges, nämlich...": either a listed industry or a typed one, never both.
    void CheckBox1Click();

    questions::TFFkrsonst* branche_ = nullptr;
    ui::Panel* Panel2 = nullptr;
    ui::CheckBox* CheckBox1 = nullptr;
    ui::Edit* Edit1 = nullptr;
};

}  // namespace pages
