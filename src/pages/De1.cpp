/*
 * Ties one question to two radio buttons and reads it back on Transfer. With a sub-index other
 * than 0 or a failed lookup the pointer stays null, and Transfer accepts.
 */
#include "pages/De1.h"

#include "pages/personal.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

void TBr11::zeigen(int16_t subIndex) {
    if (subIndex == 0) {
        berat_ = CatalogueQuestion<questions::TFFjn>(Seq, "berat");
        if (berat_)
            panels::BindRadioButtons(*berat_, Get<ui::RadioButton>("RadioButton1"),
                                     Get<ui::RadioButton>("RadioButton2"));
    }
    ShowForm();
    BringToFront();
}

bool TBr11::Transfer(bool) {
    return !berat_ || panels::ReadBack(Texts, *berat_);
}

}  // namespace pages
