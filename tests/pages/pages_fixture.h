#pragma once
// The real page forms on a page sequence over the real catalogue and text table, headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "navigation/frame.h"
#include "navigation/pagesequence.h"
#include "pages/pages.h"
#include "support/test_support.h"

namespace pagetest {

class PagesTest : public ::testing::Test {
  protected:
    explicit PagesTest(int edition = 0) : edition_(edition) {}

    void SetUp() override {
        h = std::make_unique<testing_support::HeadlessApp>();
        texts = std::make_unique<texts::Texts>(h->app, flags, edition_);
        catalogue = std::make_unique<questions::TFrageliste>(*texts, edition_);
        base64.Fill();
        main = h->app.CreateForm<ui::Form>();
        main->SetBounds(120, 80, 646, 480);
        run.App = &h->app;
        run.Texts = texts.get();
        run.Catalogue = catalogue.get();
        run.Base64 = &base64;
        run.Save = &save;
        run.MainForm = main;
        run.SaveDialog = main->Create<ui::SaveDialog>();
        pages::RegisterPages(factory);
        seq = std::make_unique<nav::TFragefensterliste>(run, factory);
    }
    void TearDown() override {
        // The pages point into the sequence: they go first. The platform goes before the
        // application in HeadlessApp, so the application must not call it while it frees.
        h->app.Loop = nullptr;
        h.reset();
    }

    nav::TBr& Show(int n) {
        seq->ShowPage(static_cast<int16_t>(n), main->Left(), main->Top(), main->Width(),
                      main->Height());
        h->app.ProcessDeferred();
        return *dynamic_cast<nav::TBr*>(seq->Page);
    }
    template <class T>
    T& Get(const char* name) {
        return seq->Page->Get<T>(name);
    }

    int edition_;
    std::unique_ptr<testing_support::HeadlessApp> h;
    texts::RunFlags flags;
    std::unique_ptr<texts::Texts> texts;
    std::unique_ptr<questions::TFrageliste> catalogue;
    questions::Base64Tables base64;
    questions::SaveValues save;
    ui::Form* main = nullptr;
    nav::RunObjects run;
    nav::PageFactory factory;
    std::unique_ptr<nav::TFragefensterliste> seq;
};

class PagesEdition1Test : public PagesTest {
  protected:
    PagesEdition1Test() : PagesTest(1) {}
};

}  // namespace pagetest
