/*
 * Binds a years question, with a check box that rules out typed years, and an hours question to
 * one form. The click rule keeps box and field consistent, and Transfer checks the years before
 * the hours.
 */
#include "pages/Unit3wat.h"

#include "pages/pagequestions.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

TFF23::TFF23(nav::TFragefensterliste& seq) : TBr(seq, "TFF23") {
    CheckBox1 = &Get<ui::CheckBox>("CheckBox1");
    Edit1 = &Get<ui::Edit>("Edit1");
    Edit2 = &Get<ui::Edit>("Edit2");
    CheckBox1->OnClick = [this](ui::Component*) { CheckBox1Click(); };
}

// Applies the rule once after the base has run, so Edit1 matches the box even if no click has been
// raised.
void TFF23::FormCreate() {
    TBr::FormCreate();
    CheckBox1Click();
}

void TFF23::zeigen(int16_t) {
    pcjahre_ = PageQuestion<questions::TFFqt>(*this, "pcjahre");
    wochstd_ = PageQuestion<questions::TFFzbox>(*this, "wochstd");
    if (pcjahre_) panels::BindControls(*pcjahre_, *CheckBox1, *Edit1);
    if (wochstd_) wochstd_->BindNumberBox(*Edit2);
    ShowForm();
}

void TFF23::CheckBox1Click() {
    if (CheckBox1->Checked()) {
        // Emptied before it is locked, so a number typed earlier is not left behind.
        Edit1->SetText("");
        Edit1->SetEnabled(false);
    } else {
        Edit1->SetEnabled(true);
    }
}

bool TFF23::Transfer(bool stopAtRefusal) {
    bool ok = !pcjahre_ || panels::ReadBack(Texts, *pcjahre_);
    // The hours are checked only once the years have passed, so one message shows at a time.
    if ((ok || !stopAtRefusal) && wochstd_) ok = wochstd_->TakeNumber() && ok;
    return ok;
}

}  // namespace pages
