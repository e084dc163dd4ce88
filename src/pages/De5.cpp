/*
 * Ties two questions to separate pairs of radio buttons and reads both back through the pointers
 * zeigen has set. With a sub-index other than 0 neither is bound, and Transfer has nothing to
 * refuse.
 */
#include "pages/De5.h"

#include "pages/personal.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

void TBr15::zeigen(int16_t subIndex) {
    if (subIndex == 0) {
        btoabo_ = CatalogueQuestion<questions::TFFjn>(Seq, "btoabo");
        if (btoabo_)
            panels::BindRadioButtons(*btoabo_, Get<ui::RadioButton>("RadioButton1"),
                                     Get<ui::RadioButton>("RadioButton2"));
        wieder_ = CatalogueQuestion<questions::TFFjn>(Seq, "wieder");
        if (wieder_)
            panels::BindRadioButtons(*wieder_, Get<ui::RadioButton>("RadioButton3"),
                                     Get<ui::RadioButton>("RadioButton4"));
    }
    ShowForm();
    BringToFront();
}

// Each entry tests its own pointer, so a question that was not found counts as accepted and does
// not hold up the other.
bool TBr15::Transfer(bool stopAtRefusal) {
    return RunReadBacks({[this] { return !btoabo_ || panels::ReadBack(Texts, *btoabo_); },
                         [this] { return !wieder_ || panels::ReadBack(Texts, *wieder_); }},
                        stopAtRefusal);
}

}  // namespace pages
