/*
 * Shows one magazine per sub-index as a row of seven radio buttons and reads the chosen one back.
 * FormCreate fits the texts beside and on the buttons, zeigen binds the row to the catalogue
 * question for that magazine, and Transfer depends on this binding.
 */
#include "pages/Unit9gru.h"

#include <array>

#include "pages/personal.h"
#include "panels/builders.h"
#include "panels/transfer.h"
#include "ui/textfit.h"

namespace pages {

const char* SponsoringMagazine(int edition) {
    return edition == 1 ? "Ludora" : edition == 0 ? "Bitora" : "";
}

TBr8::TBr8(nav::TFragefensterliste& seq) : TBr(seq, "TBr8") {
    Get<ui::Label>("Label2").OnClick = [this](ui::Component*) { Label2Click(); };
}

void TBr8::FormCreate() {
    // Label2 carries the second button's caption over two lines beside the narrow button.
    auto& label2 = Get<ui::Label>("Label2");
    const auto& group = Get<ui::GroupBox>("GroupBox1");
    label2.SetAutoSize(false);
    label2.SetBounds(label2.Left(), label2.Top(),
                     group.Width() - label2.Left() - Get<ui::RadioButton>("RadioButton2").Width(),
                     2 * Get<ui::Panel>("Panel2").Height());
    label2.SetWordWrap(true);
    // The base call fills in the captions, so wrapping the buttons has to wait until after it.
    TBr::FormCreate();
    // With real fonts a caption may outgrow its button as the second one does by design.
    for (int i = 1; i <= 7; ++i)
        ui::WrapButtonCaption(Get<ui::RadioButton>("RadioButton" + std::to_string(i)));
}

void TBr8::zeigen(int16_t subIndex) {
    magazine_ = subIndex;
    const ui::String name = Texts.LoadText(5600 + subIndex);
    const int edition = Seq.Run().Catalogue ? Seq.Run().Catalogue->Ausgabe : 0;
    const bool optional = name != SponsoringMagazine(edition);
    ztschr_ = CatalogueQuestion<questions::TFFspruch>(Seq, "ztschrNormal");
    if (ztschr_) {
        std::array<ui::RadioButton*, 7> buttons{};
        for (int i = 0; i < 7; ++i)
            buttons[i] = &Get<ui::RadioButton>("RadioButton" + std::to_string(i + 1));
        // The first entry is RadioButton1 and stands for answer 1, so a stored 3 checks
        // RadioButton3; a stored value outside 1 to 7 checks none.
        panels::BindRow(*ztschr_, buttons, subIndex, optional);
    }
    Get<ui::Label>("Label1").SetCaption(name);
    ShowForm();
    BringToFront();
}

void TBr8::Label2Click() {
    Get<ui::RadioButton>("RadioButton2").SetChecked(true);
}

// Without a bound question there is nothing to read, so the page may be left.
bool TBr8::Transfer(bool) {
    return !ztschr_ || panels::ReadBackRow(Texts, *ztschr_);
}

}  // namespace pages
