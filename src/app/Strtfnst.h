#pragma once
// The main window TForm1: it creates the run-wide objects at start-up, shows who presents
// the questionnaire and how to fill it in, and offers New, Load, Quit and Info. After New or
// a successful Load it stays hidden for the rest of the run; its hidden template controls
// stay in use.

#include <memory>

#include "app/startup.h"
#include "navigation/pagefactory.h"
#include "navigation/pagesequence.h"
#include "navigation/run.h"
#include "ui/form.h"

namespace app {

class TForm1 : public ui::Form {
  public:
    // Loads the layout and runs FormCreate.
    TForm1(ui::Application& app, int edition, ProgramHooks hooks = {});
    ~TForm1() override;

    int Edition() const { return edition_; }
    // The run-wide objects; made by FormCreate.
    nav::RunObjects& Run() { return *run_; }
    texts::Texts& Texts() { return *run_->Texts; }
    questions::TFrageliste& Catalogue() { return *run_->Catalogue; }
    // The page sequence; null until the window was first shown.
    nav::TFragefensterliste* Sequence() { return sequence_.get(); }

    // The menu commands.
    void Noi1Click();
    void Ladn1Click();
    void Finis1Click();
    void Info1Click();

  private:
    void FormCreate();
    void FormShow();
    void OnHint();

    int edition_;
    ProgramHooks hooks_;
    std::unique_ptr<nav::RunObjects> run_;
    nav::PageFactory factory_;
    std::unique_ptr<nav::TFragefensterliste> sequence_;
};

}  // namespace app
