#pragma once
// The real page forms on a page sequence over the real catalogue and text table, headless.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "navigation/frame.h"
#include "navigation/pagesequence.h"
#include "navigation/run_fixture.h"
#include "pages/pages.h"
#include "support/test_support.h"

namespace pagetest {

class PagesTest : public navtest::RunFixture {
  protected:
    explicit PagesTest(int edition = 0) : RunFixture(edition) {}

    void SetUp() override {
        BuildRun([](nav::PageFactory& f) { pages::RegisterPages(f); });
    }

    nav::TBr& Show(int n) {
        RunFixture::Show(n);
        return *dynamic_cast<nav::TBr*>(seq->Page);
    }
    template <class T>
    T& Get(const char* name) {
        return seq->Page->Get<T>(name);
    }
};

class PagesEdition1Test : public PagesTest {
  protected:
    PagesEdition1Test() : PagesTest(1) {}
};

}  // namespace pagetest
