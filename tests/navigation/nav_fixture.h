#pragma once
// A page sequence over the real catalogue and text table, with frame-only pages for every
// class, on a headless application. Tests set answers in the catalogue and walk the pages.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "navigation/frame.h"
#include "navigation/pagesequence.h"
#include "navigation/run_fixture.h"
#include "questions/question.h"
#include "support/test_support.h"

namespace navtest {

// What a page's answer transfer answers; tests change it to make pages refuse.
inline std::function<bool(bool stopAtRefusal)> g_transfer;

class FramePage : public nav::TBr {
  public:
    FramePage(nav::TFragefensterliste& seq, const std::string& cls) : TBr(seq, "TBr") {
        SetClassName(cls);
    }

  protected:
    bool Transfer(bool stop) override { return g_transfer ? g_transfer(stop) : true; }
};

class SequenceTest : public RunFixture {
  protected:
    explicit SequenceTest(int edition = 0) : RunFixture(edition) {}

    void SetUp() override {
        g_transfer = nullptr;
        BuildRun([](nav::PageFactory& factory) {
            for (const char* cls :
                 {"TBr17", "TBr19", "TFF1",  "TFF23", "TBr1",  "TBr2",  "TBr3",
                  "TBr4",  "TBr5",  "TBr6",  "TBr7",  "TBr8",  "TBr9",  "TBr10",
                  "TBr11", "TBr12", "TBr13", "TBr14", "TBr15", "TBr16", "TBr18"}) {
                std::string c = cls;
                factory.Register(c, [c](nav::TFragefensterliste& s) {
                    return std::make_unique<FramePage>(s, c);
                });
            }
        });
        seq->OnPageShown = [this](int entry, ui::Form&) { shown.push_back(entry); };
    }

    void TearDown() override {
        g_transfer = nullptr;
        RunFixture::TearDown();
    }

    void Next() {
        seq->Next();
        h->app.ProcessDeferred();
    }
    void Back() {
        seq->Back();
        h->app.ProcessDeferred();
    }

    void SetPcwo(std::initializer_list<int> boxes) {
        auto* q = dynamic_cast<questions::TFFSOrt*>(catalogue->Frage("pcwo"));
        ASSERT_NE(q, nullptr);
        q->Flags.fill(false);
        for (int b : boxes) q->Flags[b] = true;
    }
    void SetBeschft(int choice) {
        auto* q = dynamic_cast<questions::TFFrfeld*>(catalogue->Frage("beschft"));
        ASSERT_NE(q, nullptr);
        q->Choice = static_cast<int16_t>(choice);
    }
    void SetEntscheb(int choice) {
        auto* q = dynamic_cast<questions::TFFrmulti*>(catalogue->Frage("entscheb"));
        ASSERT_NE(q, nullptr);
        q->Choice = static_cast<int16_t>(choice);
    }

    // Page forms that exist and are visible.
    int VisiblePages() const {
        int n = 0;
        for (ui::Form* f : h->app.VisibleForms())
            if (dynamic_cast<nav::TBr*>(f)) ++n;
        return n;
    }

    std::vector<int> shown;
};

}  // namespace navtest
