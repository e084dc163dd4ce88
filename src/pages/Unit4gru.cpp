/*
 * Offers one question as a list of options or as free text and keeps the two exclusive. zeigen
 * builds the panel and ShowForm follows; the click rule then clears and locks whichever side is
 * not in use.
 */
#include "pages/Unit4gru.h"

#include "pages/pagequestions.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

TBr3::TBr3(nav::TFragefensterliste& seq) : TBr(seq, "TBr3") {
    Panel2 = &Get<ui::Panel>("Panel2");
    CheckBox1 = &Get<ui::CheckBox>("CheckBox1");
    Edit1 = &Get<ui::Edit>("Edit1");
    CheckBox1->OnClick = [this](ui::Component*) { CheckBox1Click(); };
}

void TBr3::zeigen(int16_t) {
    branche_ = PageQuestion<questions::TFFkrsonst>(*this, "branche");
    if (branche_)
        if (panels::Templates* t = PageTemplates(*this))
            panels::BuildPanel(*branche_, *Panel2, *CheckBox1, *Edit1, *t);
    ShowForm();
}

// Applies the rule again on showing, so the locked side agrees with the box even if restoring the
// answer raised no click.
void TBr3::FormShow() {
    TBr::FormShow();
    CheckBox1Click();
}

void TBr3::CheckBox1Click() {
    const bool other = CheckBox1->Checked();
    if (other) {
        // The listed choice is dropped here because the disabled panel would no longer let the
        // respondent undo it.
        if (branche_) panels::ClearChoice(*branche_->Single);
        Edit1->SetEnabled(true);
    } else {
        Edit1->SetText("");
        Edit1->SetEnabled(false);
    }
    // The option buttons and labels grey out with their panel.
    Panel2->SetEnabled(!other);
    for (ui::Control* c : Panel2->Children()) c->SetEnabled(!other);
}

bool TBr3::Transfer(bool) {
    return !branche_ || panels::ReadBack(Texts, *branche_);
}

}  // namespace pages
