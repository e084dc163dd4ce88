/*
 * Prepares the dialog and the message it carries. The caller sets Label1 before showing the form;
 * Label8 and the result of the OK button are set whenever the show event comes.
 */
#include "pages/Mailinfo.h"

#include "ui/layout.h"

namespace pages {

TVerschickInfo::TVerschickInfo(ui::Application& app, texts::Texts& texts)
    : ui::Form(app), texts_(texts) {
    ui::LoadFormLayout(*this, "TVerschickInfo");
    Label1 = &Get<ui::Label>("Label1");
    OK = &Get<ui::Button>("OK");
    OnShow = [this](ui::Component*) { FormShow(); };
}

void TVerschickInfo::FormShow() {
    Get<ui::Label>("Label8").SetCaption(texts_.Raw(308));
    OK->SetModalResult(ui::mrOk);
}

ui::String DispatchMessage(texts::Texts& texts, const ui::String& path) {
    ui::String text = texts.LoadText(307);
    // Without a "^" the text is kept as loaded and the path does not appear.
    const auto at = text.find('^');
    if (at != ui::String::npos) text.replace(at, 1, path);
    return ui::Cut(text);
}

}  // namespace pages
