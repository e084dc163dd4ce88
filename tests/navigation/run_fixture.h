#pragma once
// The program's run-wide objects over the real catalogue and text table, on a headless
// application, with a page sequence whose page classes the test registers. The run objects
// come from the program's own factory.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "navigation/frame.h"
#include "navigation/pagesequence.h"
#include "navigation/run.h"
#include "questions/question.h"
#include "support/test_support.h"

namespace navtest {

class RunFixture : public ::testing::Test {
  protected:
    explicit RunFixture(int edition) : edition_(edition) {}

    // Builds the sequence; registerPages fills the page factory first.
    void BuildRun(const std::function<void(nav::PageFactory&)>& registerPages) {
        registerPages(factory);
        seq = std::make_unique<nav::TFragefensterliste>(*run, factory);
    }

    // The pages point into the sequence: the application and its forms go first.
    void TearDown() override { h.reset(); }

    // Shows entry n at the main window's place, as a load would.
    void Show(int n) {
        seq->ShowPage(static_cast<int16_t>(n), main->Left(), main->Top(), main->Width(),
                      main->Height());
        h->app.ProcessDeferred();
    }

    int edition_;
    std::unique_ptr<testing_support::HeadlessApp> h =
        std::make_unique<testing_support::HeadlessApp>();
    ui::Form* main = MakeMainWindow(h->app);
    ui::SaveDialog* dialog = main->Create<ui::SaveDialog>();
    std::unique_ptr<nav::RunObjects> run = nav::MakeRun(h->app, edition_, *main, dialog);
    texts::RunFlags& flags = *run->Flags;
    texts::Texts* texts = run->Texts.get();
    questions::TFrageliste* catalogue = run->Catalogue.get();
    questions::SaveValues& save = *run->Save;
    nav::PageFactory factory;
    std::unique_ptr<nav::TFragefensterliste> seq;

  private:
    static ui::Form* MakeMainWindow(ui::Application& app) {
        ui::Form* f = app.CreateForm<ui::Form>();
        f->SetClassName("TForm1");
        f->SetBounds(120, 80, 646, 480);
        return f;
    }
};

}  // namespace navtest
