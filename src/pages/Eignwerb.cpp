/*
 * Sets up the page once at creation: zeigen first, then the three button captions with blank
 * hints, and the Tag pass last.
 */
#include "pages/Eignwerb.h"

namespace pages {

TBr19::TBr19(nav::TFragefensterliste& seq) : TBr(seq, "TBr19") {}

void TBr19::FormCreate() {
    zeigen(Seq.CurrentSubIndex());
    KVorige->SetCaption(Texts.LoadText(500));
    KSpeichern->SetCaption(Texts.LoadText(502));
    KWeiter->SetCaption(Texts.LoadText(504));
    for (ui::Button* b : {KVorige, KSpeichern, KWeiter}) b->SetHint("");
    RunTagPass();
}

}  // namespace pages
