/*
 * Connects three catalogue questions to the page's controls in zeigen and reads them back in
 * Transfer through the same pointers. A pointer stays null for a sub-index other than 0 or a
 * failed lookup, and a null question counts as accepted.
 */
#include "pages/De2.h"

#include "pages/personal.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

void TBr12::zeigen(int16_t subIndex) {
    if (subIndex == 0) {
        mw_ = CatalogueQuestion<questions::TFFjn>(Seq, "mw");
        if (mw_)
            panels::BindRadioButtons(*mw_, Get<ui::RadioButton>("RadioButton1"),
                                     Get<ui::RadioButton>("RadioButton2"));
        alter_ = CatalogueQuestion<questions::TFFzbox>(Seq, "alter");
        if (alter_) alter_->BindNumberBox(Get<ui::Edit>("Edit1"));
        schul_ = CatalogueQuestion<questions::TFFrfeld>(Seq, "schul");
        if (auto* t = Seq.Run().Templates.get(); schul_ && t)
            panels::BuildPanel(*schul_, Get<ui::Panel>("Panel2"), *t);
    }
    ShowForm();
    BringToFront();
}

bool TBr12::Transfer(bool stopAtRefusal) {
    // Passed as callables, so no answer is read before RunReadBacks calls its entry.
    return RunReadBacks({[this] { return !mw_ || panels::ReadBack(Texts, *mw_); },
                         [this] { return !alter_ || alter_->TakeNumber(); },
                         [this] { return !schul_ || panels::ReadBack(Texts, *schul_); }},
                        stopAtRefusal);
}

}  // namespace pages
