#pragma once
// The page TBr10: the purchase plans of one product group. Whether the company plans a
// purchase within twelve months, whether the respondent takes part in it and with what
// amount, whether a private purchase is planned and with what amount, and whether brand or
// price matters more. No answer is required.

#include <cstdint>

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr10 : public nav::TBr {
  public:
    explicit TBr10(nav::TFragefensterliste& seq);

    int16_t Group() const { return group_; }

  protected:
    void zeigen(int16_t subIndex) override;
    void KSpeichernClick() override;
    void FormCloseQuery(bool& canClose) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    void CheckBox1Click();
    void CheckBox2Click();
    void CheckBox3Click();
    // A click on a question's text toggles its box; the box's click rule follows.
    static void Toggle(ui::CheckBox& box);
    template <class Q>
    Q* Question(const char* prefix);

    ui::CheckBox& checkBox1_;
    ui::CheckBox& checkBox2_;
    ui::CheckBox& checkBox3_;
    ui::Label& label2_;
    ui::Label& label3_;
    ui::Label& label5_;
    ui::Label& label6_;
    ui::Label& label7_;
    ui::Label& label8_;
    ui::Edit& edit1_;
    ui::Edit& edit2_;
    int16_t group_ = 0;
    questions::TFFq* pg_ = nullptr;
    questions::TFFq* ph_ = nullptr;
    questions::TFFzbox* pi_ = nullptr;
    questions::TFFq* pj_ = nullptr;
    questions::TFFzbox* pk_ = nullptr;
    questions::TFFjn* pl_ = nullptr;
};

}  // namespace pages
