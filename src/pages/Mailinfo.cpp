#include "pages/Mailinfo.h"

#include "ui/application.h"
#include "ui/dispatch.h"
#include "ui/layout.h"

namespace pages {

namespace {

// The contact text that gives the institute's e-mail address, and how that line begins.
constexpr int kContactMailText = 7121;
constexpr std::string_view kMailLinePrefix = "E-Mail:";
// "geöffnet" in Windows-1252.
constexpr std::string_view kOpened =
    "ge\xF6"
    "ffnet";

// The file name of a native path.
ui::String FileNameOf(const std::string& path) {
    const auto sep = path.find_last_of(ui::kFolderEnds);
    return ui::FromUtf8Lossy(sep == std::string::npos ? path : path.substr(sep + 1));
}

// "Bitte schicken Sie die Datei ... an ADDRESS." or, without an address, to one of those in the
// dialog.
ui::String SendTo(const ui::String& address) {
    if (address.empty()) return "Bitte schicken Sie die Datei an eine der angegebenen Adressen.";
    return "Bitte schicken Sie die Datei als Attachment an " + address + ".";
}

}  // namespace

TVerschickInfo::TVerschickInfo(ui::Application& app, texts::Texts& texts)
    : ui::Form(app), texts_(texts) {
    ui::LoadFormLayout(*this, "TVerschickInfo");
    Label1 = &Get<ui::Label>("Label1");
    OK = &Get<ui::Button>("OK");
    KEmail = &Get<ui::Button>("KEmail");
    KOrdner = &Get<ui::Button>("KOrdner");
    OnShow = [this](ui::Component*) { FormShow(); };
    KEmail->OnClick = [this](ui::Component*) { KEmailClick(); };
    KOrdner->OnClick = [this](ui::Component*) { KOrdnerClick(); };
}

void TVerschickInfo::FormShow() {
    Get<ui::Label>("Label8").SetCaption(texts_.Raw(308));
    OK->SetModalResult(ui::mrOk);
}

void TVerschickInfo::OfferSending(const std::string& path) {
    path_ = path;
    KEmail->Show();
    KOrdner->Show();
}

void TVerschickInfo::KEmailClick() {
    if (path_.empty()) return;
    const ui::String address = InstituteMailAddress(texts_);
    ui::MailRequest request{path_, address, DispatchSubject(FileNameOf(path_))};
    // Starting the mail program may take a moment.
    const ui::Cursor before = App().ScreenCursor();
    App().SetScreenCursor(ui::Cursor::HourGlass);
    const bool opened = App().AnswerDispatch && App().AnswerDispatch->ComposeMail(request);
    App().SetScreenCursor(before);
    // The dialog stays either way: the respondent may still send the file by hand.
    if (!opened) texts_.Boxes().Inform(NoMailProgramMessage(ui::FromUtf8Lossy(path_), address));
}

void TVerschickInfo::KOrdnerClick() {
    if (path_.empty()) return;
    const ui::Cursor before = App().ScreenCursor();
    App().SetScreenCursor(ui::Cursor::HourGlass);
    const bool shown = App().AnswerDispatch && App().AnswerDispatch->ShowInFolder(path_);
    App().SetScreenCursor(before);
    if (!shown)
        texts_.Boxes().Inform(
            NoFolderMessage(ui::FromUtf8Lossy(path_), InstituteMailAddress(texts_)));
}

ui::String DispatchMessage(texts::Texts& texts, const ui::String& path) {
    ui::String text = texts.LoadText(307);
    // Without a "^" the text is kept as loaded and the path does not appear.
    const auto at = text.find('^');
    if (at != ui::String::npos) text.replace(at, 1, path);
    return ui::Cut(text);
}

ui::String InstituteMailAddress(texts::Texts& texts) {
    const ui::String line = texts.Raw(kContactMailText);
    if (line.compare(0, kMailLinePrefix.size(), kMailLinePrefix) != 0) return {};
    const auto first = line.find_first_not_of(' ', kMailLinePrefix.size());
    if (first == ui::String::npos) return {};
    const auto last = line.find_last_not_of(' ');
    ui::String address = line.substr(first, last - first + 1);
    return ui::PlainMailAddress(address) ? address : ui::String();
}

ui::String DispatchSubject(const ui::String& fileName) {
    return ui::Cut("Quovena: Antwortdatei " + fileName);
}

// The path comes last: a long one is what the cut at 255 characters shortens.
ui::String NoMailProgramMessage(const ui::String& path, const ui::String& address) {
    return ui::Cut("Es konnte kein E-Mail-Programm " + ui::String(kOpened) + " werden. " +
                   SendTo(address) + " Sie liegt hier: " + path);
}

ui::String NoFolderMessage(const ui::String& path, const ui::String& address) {
    return ui::Cut("Der Ordner konnte nicht " + ui::String(kOpened) + " werden. " +
                   SendTo(address) + " Sie liegt hier: " + path);
}

}  // namespace pages
