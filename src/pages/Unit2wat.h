#pragma once
// The page TFF1: where the respondent has a PC at hand, or that they use none.

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TFF1 : public nav::TBr {
  public:
    explicit TFF1(nav::TFragefensterliste& seq);

  protected:
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    // "Ich nutze keinen PC": the five places are cleared and locked while it is ticked.
    void CheckBoxXClick();
    // "andere Orte, nämlich:": the place may be typed only while it is ticked.
    void CheckBox5Click();

    questions::TFFSOrt* pcwo_ = nullptr;
    ui::CheckBox* boxes_[6] = {};
    ui::CheckBox* CheckBoxX = nullptr;
    ui::Edit* Edit1 = nullptr;
};

}  // namespace pages
