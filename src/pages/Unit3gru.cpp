/*
 * Fills two panels from their questions, provided the templates are available, and collects both
 * answers on Transfer. Missing questions are left out and refuse nothing.
 */
#include "pages/Unit3gru.h"

#include "pages/pagequestions.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

void TBr2::zeigen(int16_t) {
    stellg_ = PageQuestion<questions::TFFrfeld>(*this, "stellg");
    abt_ = PageQuestion<questions::TFFqfeld>(*this, "abt");
    if (panels::Templates* t = PageTemplates(*this)) {
        if (stellg_) panels::BuildPanel(*stellg_, Get<ui::Panel>("Panel3"), *t);
        if (abt_) panels::BuildPanel(*abt_, Get<ui::Panel>("Panel4"), *t);
    }
    ShowForm();
}

bool TBr2::Transfer(bool stopAtRefusal) {
    bool ok = !stellg_ || panels::ReadBack(Texts, *stellg_);
    // ReadBack stands before ok in the conjunction, so the second answer is read even after a
    // first refusal.
    if ((ok || !stopAtRefusal) && abt_) ok = panels::ReadBack(Texts, *abt_) && ok;
    return ok;
}

}  // namespace pages
