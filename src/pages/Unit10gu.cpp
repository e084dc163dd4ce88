#include "pages/Unit10gu.h"

#include <algorithm>

#include "navigation/runflags.h"
#include "panels/prod_cycle.h"
#include "panels/transfer.h"

namespace pages {

namespace {

constexpr int kLastStage = questions::TFFprod::kStages - 1;

// Shows the hourglass while one click walks through stages.
class Hourglass {
  public:
    explicit Hourglass(ui::Application& app) : app_(app) {
        app_.SetScreenCursor(ui::Cursor::HourGlass);
    }
    ~Hourglass() { app_.SetScreenCursor(ui::Cursor::Default); }
    Hourglass(const Hourglass&) = delete;
    Hourglass& operator=(const Hourglass&) = delete;

  private:
    ui::Application& app_;
};

}  // namespace

TBr9::TBr9(nav::TFragefensterliste& seq)
    : TBr(seq, "TBr9"),
      groupBox1_(&Get<ui::GroupBox>("GroupBox1")),
      label1_(&Get<ui::Label>("Label1")),
      label2_(&Get<ui::Label>("Label2")),
      panel2_(&Get<ui::Panel>("Panel2")) {
    design_.Capture(*this);
}

ui::String TBr9::GroupText(int item, ui::String& rest) {
    ui::String t = Texts.LoadGroupText(group_, item);
    rest = Texts.PhraseRest();
    return t;
}

bool TBr9::ShowStageTexts(int s) {
    ui::String rest;
    const ui::String question = GroupText(s + 1, rest);
    if (!questions::TFFprod::PropertyAsked(question)) return false;
    label1_->SetCaption(GroupText(s + 1, rest));
    label2_->SetCaption(rest);
    groupBox1_->SetCaption(GroupText(s + 101, rest));
    panel2_->SetHint(GroupText(s + 201, rest));
    // A question text that needs more lines than the design gives it pushes the answers down.
    design_.Restore();
    ui::GrowLabelsToText(*this);
    return true;
}

bool TBr9::PassedOver() {
    return panels::StageIsEmpty(*prod_) || !ShowStageTexts(prod_->Stage);
}

void TBr9::CopyStage() {
    stage_ = prod_->Stage;
}

void TBr9::zeigen(int16_t g) {
    group_ = g;
    templates_ = Seq.Run().Templates.get();
    prod_ = dynamic_cast<questions::TFFprod*>(Seq.Run().Catalogue->Frage("p" + ui::IntToStr(g)));
    if (questions::SaveValues* save = Seq.Run().Save.get();
        prod_ && save && save->ResumePoint >= 0 && save->ResumePoint / 100 == g) {
        // A stage number past the last one (only a damaged file has it) opens the last stage,
        // from where the passed-over stages are walked back as usual.
        prod_->Stage = static_cast<int16_t>(std::min(save->ResumePoint % 100, kLastStage));
        save->ResumePoint = -1;
    }
    if (prod_ && templates_) {
        if (prod_->Stage < 0 || prod_->Stage > kLastStage) prod_->Stage = 0;
        panels::ShowStage(*prod_, *panel2_, *templates_);
        CopyStage();
        if (stage_ == 0) {
            ShowStageTexts(0);
        } else {
            while (PassedOver() && stage_ > 0) {
                panels::PreviousStage(*prod_, *templates_);
                CopyStage();
                if (stage_ == 0) {
                    ShowStageTexts(0);
                    break;
                }
            }
        }
    } else {
        prod_ = nullptr;
    }
    ShowForm();
}

void TBr9::KWeiterClick() {
    if (!prod_) {
        Seq.Next();
        return;
    }
    Hourglass busy(App());
    bool passing = false;
    for (;;) {
        if (stage_ >= kLastStage) {
            Seq.Next();
            return;
        }
        // A stage that is passed over was never offered, so its must-answer check cannot
        // hold the respondent: that would refuse again and again.
        const int16_t before = stage_;
        {
            nav::RunFlagsSwitch passingOver(Seq.Flags());
            if (passing) passingOver.Validation(false);
            panels::NextStage(*prod_, *templates_);
        }
        CopyStage();
        if (stage_ == before) return;  // refused: its message has been shown
        passing = PassedOver();
        if (!passing) return;
    }
}

void TBr9::KVorigeClick() {
    if (!prod_) {
        Seq.Back();
        return;
    }
    Hourglass busy(App());
    for (;;) {
        if (stage_ <= 0) {
            Seq.Back();
            return;
        }
        panels::PreviousStage(*prod_, *templates_);
        CopyStage();
        if (!PassedOver()) return;
    }
}

void TBr9::KSpeichernClick() {
    questions::SaveValues* save = Seq.Run().Save.get();
    if (save) save->ResumePoint = 100 * group_ + stage_;
    {
        nav::RunFlagsSwitch storing(Seq.Flags());
        storing.Validation(false);
        if (prod_) panels::ReadBack(Texts, *prod_);
    }
    Seq.Save();
    // A save that was not written must not leave its resume point for a later save elsewhere.
    if (save) save->ResumePoint = -1;
}

void TBr9::FormCloseQuery(bool& canClose) {
    canClose = prod_ ? panels::ReadBack(Texts, *prod_) : true;
    Seq.ConfirmQuit(canClose);
}

}  // namespace pages
