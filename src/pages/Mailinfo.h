#pragma once
// The dispatch dialog TVerschickInfo: where the answer file was stored and where to send it,
// with buttons that hand the file to the respondent's mail program or show its folder.

#include <string>

#include "texts/texts.h"
#include "ui/form.h"

namespace pages {

class TVerschickInfo : public ui::Form {
  public:
    TVerschickInfo(ui::Application& app, texts::Texts& texts);

    ui::Label* Label1 = nullptr;  // the dispatch message
    ui::Button* OK = nullptr;
    ui::Button* KEmail = nullptr;   // "Per E-Mail senden…"
    ui::Button* KOrdner = nullptr;  // "Ordner öffnen"

    // Offers the two buttons for the answer file that was written at path (native, UTF-8).
    // Without it they stay hidden: there is no file to send.
    void OfferSending(const std::string& path);

  private:
    void FormShow();
    void KEmailClick();
    void KOrdnerClick();
    texts::Texts& texts_;
    std::string path_;
};

// The dispatch message: text 307 with the answer file's path in place of its first "^".
ui::String DispatchMessage(texts::Texts& texts, const ui::String& path);

// The institute's e-mail address from the "E-Mail:" line of the contact texts; empty when that
// line holds no plain address.
ui::String InstituteMailAddress(texts::Texts& texts);

// The subject of the message that carries the answer file named fileName.
ui::String DispatchSubject(const ui::String& fileName);

// What the respondent reads when no mail program answered, and when the folder could not be
// shown: where the file lies, and where to send it.
ui::String NoMailProgramMessage(const ui::String& path, const ui::String& address);
ui::String NoFolderMessage(const ui::String& path, const ui::String& address);

}  // namespace pages
