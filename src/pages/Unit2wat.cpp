/*
 * Ties one question to six check boxes and a text field and keeps contradictory answers off the
 * page. The click rules are attached in the constructor, so they are in place before zeigen binds
 * the stored answer. Transfer then reads the controls back.
 */
#include "pages/Unit2wat.h"

#include "pages/pagequestions.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

TFF1::TFF1(nav::TFragefensterliste& seq) : TBr(seq, "TFF1") {
    for (int k = 0; k < 5; ++k) boxes_[k] = &Get<ui::CheckBox>("CheckBox" + ui::IntToStr(k + 1));
    CheckBoxX = &Get<ui::CheckBox>("CheckBoxX");
    // Slots 0 to 4 hold the places and slot 5 this box, so the loops over five never touch it.
    boxes_[5] = CheckBoxX;
    Edit1 = &Get<ui::Edit>("Edit1");
    CheckBoxX->OnClick = [this](ui::Component*) { CheckBoxXClick(); };
    boxes_[4]->OnClick = [this](ui::Component*) { CheckBox5Click(); };
}

void TFF1::zeigen(int16_t) {
    pcwo_ = PageQuestion<questions::TFFSOrt>(*this, "pcwo");
    // Binding sets the boxes in the order 1 to 6, so the click rules below already bring a
    // resumed answer's controls into their states.
    if (pcwo_)
        panels::BindControls(*pcwo_, *boxes_[0], *boxes_[1], *boxes_[2], *boxes_[3], *boxes_[4],
                             *CheckBoxX, *Edit1);
    ShowForm();
}

void TFF1::CheckBoxXClick() {
    const bool none = CheckBoxX->Checked();
    for (int k = 0; k < 5; ++k) {
        boxes_[k]->SetEnabled(!none);
        if (none && boxes_[k]->Checked()) boxes_[k]->SetChecked(false);
    }
    // Binding sets this box last, so its rule has to leave the field open if box 5 was just
    // restored as ticked.
    Edit1->SetEnabled(!none && boxes_[4]->Checked());
    if (none && !Edit1->Text().empty()) Edit1->SetText("");
}

void TFF1::CheckBox5Click() {
    if (!boxes_[4]->Checked()) {
        Edit1->SetText("");
        Edit1->SetEnabled(false);
    } else {
        Edit1->SetEnabled(true);
    }
}

bool TFF1::Transfer(bool) {
    return !pcwo_ || panels::ReadBack(Texts, *pcwo_);
}

}  // namespace pages
