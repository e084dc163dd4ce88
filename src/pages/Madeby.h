#pragma once
// The about box TAboutBox of the Info menu: product, sponsoring magazine, programmer.

#include "texts/texts.h"
#include "ui/form.h"

namespace pages {

class TAboutBox : public ui::Form {
  public:
    // Raises its FormCreate; show it with ShowForm (it does not block the main window).
    TAboutBox(ui::Application& app, texts::Texts& texts, int edition);

  private:
    void FormCreate();
    void OKButtonClick();
    texts::Texts& texts_;
    int edition_;
};

}  // namespace pages
