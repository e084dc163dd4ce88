/*
 * Binds a number field and a row of seven radio buttons to two questions and reads them back,
 * number first.
 */
#include "pages/Unit5gru.h"

#include <array>

#include "pages/pagequestions.h"
#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

void TBr4::zeigen(int16_t) {
    // The literal is split because a hex escape swallows every hex digit after it, and the final e
    // is one.
    fagroesse_ = PageQuestion<questions::TFFzbox>(*this,
                                                  "fagr\xF6\xDF"
                                                  "e");
    entscheb_ = PageQuestion<questions::TFFrmulti>(*this, "entscheb");
    if (fagroesse_) fagroesse_->BindNumberBox(Get<ui::Edit>("Edit1"));
    if (entscheb_) {
        std::array<ui::RadioButton*, 7> buttons{};
        // Control names count from 1, so k = 0 fetches RadioButton1 and k = 6 RadioButton7.
        for (int k = 0; k < 7; ++k)
            buttons[k] = &Get<ui::RadioButton>("RadioButton" + ui::IntToStr(k + 1));
        panels::BindRadioButtons(*entscheb_, buttons);
    }
    ShowForm();
}

bool TBr4::Transfer(bool stopAtRefusal) {
    bool ok = !fagroesse_ || fagroesse_->TakeNumber();
    if ((ok || !stopAtRefusal) && entscheb_) ok = panels::ReadBack(Texts, *entscheb_) && ok;
    return ok;
}

}  // namespace pages
