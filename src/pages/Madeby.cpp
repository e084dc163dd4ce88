/*
 * Loads the about box from its layout, fills in the texts that depend on the run and releases the
 * form when OK is clicked. An empty text 80 leaves the subtitle of the layout in place, and an
 * edition other than the two known ones leaves its magazine name.
 */
#include "pages/Madeby.h"

#include "texts/edition.h"
#include "ui/layout.h"

namespace pages {

TAboutBox::TAboutBox(ui::Application& app, texts::Texts& texts, int edition)
    : ui::Form(app), texts_(texts), edition_(edition) {
    ui::LoadFormLayout(*this, "TAboutBox");
    // Must be set before Created(), which raises the create event.
    OnCreate = [this](ui::Component*) { FormCreate(); };
    Get<ui::Button>("OKButton").OnClick = [this](ui::Component*) { OKButtonClick(); };
    Created();
}

void TAboutBox::FormCreate() {
    const ui::String subtitle = texts_.Raw(80);
    if (!subtitle.empty()) Get<ui::Label>("Label3").SetCaption(subtitle);
    auto& magazine = Get<ui::Label>("Label7");
    const auto edition = texts::EditionOf(edition_);
    if (edition == texts::Edition::Bitora)
        magazine.SetCaption("BITORA");
    else if (edition == texts::Edition::Ludora)
        magazine.SetCaption("LUDORA");
}

void TAboutBox::OKButtonClick() {
    HideForm();
    Release();
}

}  // namespace pages
