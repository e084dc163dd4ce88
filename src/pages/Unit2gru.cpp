/*
 * Builds two questions into their panels before the form is shown and reads them back in the same
 * order. A question that is null counts as answered.
 */
#include "pages/Unit2gru.h"

#include "pages/pagequestions.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

void TBr1::zeigen(int16_t) {
    compinter_ = PageQuestion<questions::TFFrfeld>(*this, "compinter");
    beschft_ = PageQuestion<questions::TFFrfeld>(*this, "beschft");
    if (panels::Templates* t = PageTemplates(*this)) {
        if (compinter_) panels::BuildPanel(*compinter_, Get<ui::Panel>("Panel3"), *t);
        if (beschft_) panels::BuildPanel(*beschft_, Get<ui::Panel>("Panel4"), *t);
    }
    ShowForm();
}

bool TBr1::Transfer(bool stopAtRefusal) {
    bool ok = !compinter_ || panels::ReadBack(Texts, *compinter_);
    // When asked to stop, a first refusal leaves the second question unread; otherwise both are
    // read and the earlier refusal survives in ok.
    if ((ok || !stopAtRefusal) && beschft_) ok = panels::ReadBack(Texts, *beschft_) && ok;
    return ok;
}

}  // namespace pages
