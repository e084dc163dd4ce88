/*
 * Binds six text fields and one check box to catalogue questions and stores their contents again
 * in Transfer. FormCreate runs zeigen first, then sets the button texts and runs the Tag pass.
 */
#include "pages/De6.h"

#include "pages/personal.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

namespace {

// The position picks the field: plz at index 3 is bound to Edit4. The list needs a name for each
// slot of address_.
constexpr const char* kAddressQuestions[] = {"nachname", "vorname", "haus", "plz", "ort", "email"};

}  // namespace

void TBr16::FormCreate() {
    zeigen(Seq.CurrentSubIndex());
    SetButtonTexts();
    // The hints of the address fields may name the magazine.
    RunTagPass(nav::TagPassKind::HintsExpanded);
}

void TBr16::zeigen(int16_t subIndex) {
    if (subIndex == 0) {
        for (std::size_t i = 0; i < address_.size(); ++i) {
            address_[i] = CatalogueQuestion<questions::TFFtext>(Seq, kAddressQuestions[i]);
            if (address_[i]) address_[i]->BindEdit(Get<ui::Edit>("Edit" + std::to_string(i + 1)));
        }
        umfragen_ = CatalogueQuestion<questions::TFFq>(Seq, "umfragen");
        if (umfragen_) panels::BindCheckBox(*umfragen_, Get<ui::CheckBox>("CheckBox1"));
    }
    ShowForm();
    BringToFront();
}

// The address fields are taken without a verdict; umfragen_ alone can make the page refuse.
bool TBr16::Transfer(bool) {
    for (questions::TFFtext* q : address_)
        if (q) q->TakeText();
    return !umfragen_ || panels::ReadBack(Texts, *umfragen_);
}

}  // namespace pages
