/*
 * Shows one question as a grid and reads it back on Transfer. The grid is built only for two
 * catalogue editions and only when templates exist.
 */
#include "pages/Unit6gru.h"

#include "pages/pagequestions.h"
#include "panels/grid.h"
#include "panels/transfer.h"

namespace pages {

void TBr5::zeigen(int16_t) {
    entschphas_ = PageQuestion<questions::TFFqrechtmuss>(*this, "entschphas");
    // Without a catalogue the edition becomes -1, which fails the test below and leaves the panel
    // empty.
    const int edition = Seq.Run().Catalogue ? Seq.Run().Catalogue->Ausgabe : -1;
    if (entschphas_ && (edition == 0 || edition == 1))
        if (panels::Templates* t = PageTemplates(*this)) {
            // The row labels end where the instruction text above them ends.
            const auto labelWidth = static_cast<int16_t>(Get<ui::Label>("Label1").Width() - 3);
            panels::BuildGrid(*entschphas_, Get<ui::Panel>("Panel1"), labelWidth, *t);
        }
    ShowForm();
}

bool TBr5::Transfer(bool) {
    return !entschphas_ || panels::ReadBack(Texts, *entschphas_);
}

}  // namespace pages
