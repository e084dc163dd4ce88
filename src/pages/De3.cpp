/*
 * Keeps the question found in zeigen for Transfer, which accepts at once when there is none.
 */
#include "pages/De3.h"

#include "pages/personal.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

void TBr13::zeigen(int16_t subIndex) {
    if (subIndex == 0) {
        geld_ = CatalogueQuestion<questions::TFFrfeld>(Seq, "geld");
        // BuildPanel needs both the question and the shared templates; if either is missing,
        // Panel2 stays as designed.
        if (auto* t = Seq.Run().Templates.get(); geld_ && t)
            panels::BuildPanel(*geld_, Get<ui::Panel>("Panel2"), *t);
    }
    ShowForm();
    BringToFront();
}

bool TBr13::Transfer(bool) {
    return !geld_ || panels::ReadBack(Texts, *geld_);
}

}  // namespace pages
