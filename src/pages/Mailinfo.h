#pragma once
// The dispatch dialog TVerschickInfo: where the answer file was stored and where to send it.

#include "texts/texts.h"
#include "ui/form.h"

namespace pages {

class TVerschickInfo : public ui::Form {
  public:
    TVerschickInfo(ui::Application& app, texts::Texts& texts);

    ui::Label* Label1 = nullptr;  // the dispatch message
    ui::Button* OK = nullptr;

  private:
    void FormShow();
    texts::Texts& texts_;
};

// The dispatch message: text 307 with the answer file's path in place of its first "^".
ui::String DispatchMessage(texts::Texts& texts, const ui::String& path);

}  // namespace pages
