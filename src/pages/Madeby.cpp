#include "pages/Madeby.h"

#include "ui/layout.h"

namespace pages {

TAboutBox::TAboutBox(ui::Application& app, texts::Texts& texts, int edition)
    : ui::Form(app), texts_(texts), edition_(edition) {
    ui::LoadFormLayout(*this, "TAboutBox");
    OnCreate = [this](ui::Component*) { FormCreate(); };
    Get<ui::Button>("OKButton").OnClick = [this](ui::Component*) { OKButtonClick(); };
    Created();
}

void TAboutBox::FormCreate() {
    const ui::String subtitle = texts_.Raw(80);
    if (!subtitle.empty()) Get<ui::Label>("Label3").SetCaption(subtitle);
    auto& magazine = Get<ui::Label>("Label7");
    if (edition_ == 0)
        magazine.SetCaption("BITORA");
    else if (edition_ == 1)
        magazine.SetCaption("LUDORA");
}

void TAboutBox::OKButtonClick() {
    HideForm();
    Release();
}

}  // namespace pages
