#pragma once
// The program's run-wide objects over the real catalogue and text table, on a headless
// application, with a page sequence whose page classes the test registers.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "navigation/frame.h"
#include "navigation/pagesequence.h"
#include "questions/question.h"
#include "support/test_support.h"

namespace navtest {

class RunFixture : public ::testing::Test {
  protected:
    explicit RunFixture(int edition) : edition_(edition) {}

    // Builds the run objects and the sequence; registerPages fills the page factory first.
    void BuildRun(const std::function<void(nav::PageFactory&)>& registerPages) {
        h = std::make_unique<testing_support::HeadlessApp>();
        texts = std::make_unique<texts::Texts>(h->app, flags, edition_);
        catalogue = std::make_unique<questions::TFrageliste>(*texts, edition_);
        base64.Fill();
        main = h->app.CreateForm<ui::Form>();
        main->SetClassName("TForm1");
        main->SetBounds(120, 80, 646, 480);
        dialog = main->Create<ui::SaveDialog>();
        run.App = &h->app;
        run.Texts = texts.get();
        run.Catalogue = catalogue.get();
        run.Base64 = &base64;
        run.Save = &save;
        run.MainForm = main;
        run.SaveDialog = dialog;
        registerPages(factory);
        seq = std::make_unique<nav::TFragefensterliste>(run, factory);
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
    std::unique_ptr<testing_support::HeadlessApp> h;
    texts::RunFlags flags;
    std::unique_ptr<texts::Texts> texts;
    std::unique_ptr<questions::TFrageliste> catalogue;
    questions::Base64Tables base64;
    questions::SaveValues save;
    ui::Form* main = nullptr;
    ui::SaveDialog* dialog = nullptr;
    nav::RunObjects run;
    nav::PageFactory factory;
    std::unique_ptr<nav::TFragefensterliste> seq;
};

}  // namespace navtest
