#pragma once
// The page TFF23: since when the respondent has used PCs, and how many hours a week.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TFF23 : public nav::TBr {
  public:
    explicit TFF23(nav::TFragefensterliste& seq);

  protected:
    void FormCreate() override;
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    // "weniger als 1 Jahr": no number of years while it is ticked.
    void CheckBox1Click();

    questions::TFFqt* pcjahre_ = nullptr;
    questions::TFFzbox* wochstd_ = nullptr;
    ui::CheckBox* CheckBox1 = nullptr;
    ui::Edit* Edit1 = nullptr;
    ui::Edit* Edit2 = nullptr;
};

}  // namespace pages
