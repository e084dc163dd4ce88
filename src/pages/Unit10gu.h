#pragma once
// The page TBr9: the product questions of one product group, asked in up to thirteen stages
// on the same page (awareness, availability, former use, shortlist, number one and eight
// properties). KWeiter and KVorige move from stage to stage and leave the page only from the
// last stage forward or from the first stage backward; a stage that would show no product,
// or whose question text drops it, is passed over in both directions.

#include <cstdint>

#include "navigation/frame.h"
#include "panels/templates.h"
#include "questions/question.h"
#include "ui/textfit.h"

namespace pages {

class TBr9 : public nav::TBr {
  public:
    explicit TBr9(nav::TFragefensterliste& seq);

    int16_t Group() const { return group_; }
    int16_t Stage() const { return stage_; }
    questions::TFFprod* Question() const { return prod_; }

    // Sets the question text, its overflow line, the question number and the answer panel's
    // hint of stage s; false, and nothing set, when the stage's text drops the stage.
    bool ShowStageTexts(int s);

  protected:
    // Item n of the group's phrases, and in rest what did not fit its line.
    virtual ui::String GroupText(int item, ui::String& rest);

    void zeigen(int16_t subIndex) override;
    void KWeiterClick() override;
    void KVorigeClick() override;
    void KSpeichernClick() override;
    void FormCloseQuery(bool& canClose) override;

  private:
    // The current stage is not asked: it shows no product, or its text drops it. Sets the
    // stage's texts when it is asked.
    bool PassedOver();
    void CopyStage();

    ui::GroupBox* groupBox1_;
    ui::Label* label1_;
    ui::Label* label2_;
    ui::Panel* panel2_;
    // The design bounds, restored at every stage before the question text takes its room.
    ui::DesignBounds design_;
    panels::Templates* templates_ = nullptr;
    int16_t group_ = 0;
    questions::TFFprod* prod_ = nullptr;
    int16_t stage_ = 0;
};

}  // namespace pages
