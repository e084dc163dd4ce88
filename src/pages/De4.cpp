/*
 * Offers two questions, one of them depending on the edition, and reads back whichever were bound.
 * An edition outside 0 and 1 leaves land_ null, so its read-back accepts at once and einw_ alone
 * can refuse.
 */
#include "pages/De4.h"

#include "pages/personal.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

namespace {

// The federal states are asked in the two editions the program knows.
bool AsksFederalState(int edition) {
    return edition == 0 || edition == 1;
}

}  // namespace

void TBr14::zeigen(int16_t subIndex) {
    if (subIndex == 0) {
        // Without a catalogue the edition counts as 0, so the branch for the federal state is
        // still taken.
        const int edition = Seq.Run().Catalogue ? Seq.Run().Catalogue->Ausgabe : 0;
        if (AsksFederalState(edition)) {
            land_ = CatalogueQuestion<questions::TFFrfeld>(Seq, "land");
            if (auto* t = Seq.Run().Templates.get(); land_ && t)
                panels::BuildPanel(*land_, Get<ui::Panel>("Panel2"), *t);
        }
        einw_ = CatalogueQuestion<questions::TFFzbox>(Seq, "einw");
        if (einw_) einw_->BindNumberBox(Get<ui::Edit>("Edit1"));
    }
    ShowForm();
    BringToFront();
}

bool TBr14::Transfer(bool stopAtRefusal) {
    return RunReadBacks({[this] { return !land_ || panels::ReadBack(Texts, *land_); },
                         [this] { return !einw_ || einw_->TakeNumber(); }},
                        stopAtRefusal);
}

}  // namespace pages
