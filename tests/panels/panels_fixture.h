#pragma once
// What the panel tests share: a headless run with the build's texts and catalogue, a main
// window carrying the templates, and a page form to build panels on.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "panels/builders.h"
#include "panels/grid.h"
#include "panels/templates.h"
#include "panels/transfer.h"
#include "questions/catalogue.h"
#include "support/test_support.h"
#include "texts/texts.h"
#include "ui/form.h"

namespace panel_tests {

// A first option number whose texts do not exist, for questions whose options a test sets.
inline constexpr int kNoOptions = 80000;

class PanelTest : public ::testing::Test {
  protected:
    PanelTest() {
        mainWindow = run.app.CreateForm<ui::Form>();
        mainWindow->SetName("Form1");
        page = run.app.CreateForm<ui::Form>();
        page->SetName("TestPage");
        templates = std::make_unique<panels::Templates>(*mainWindow, texts, catalogue);
        run.platform.Boxes.clear();
    }

    ui::Panel& MakePanel(int w, int h) {
        auto* p = page->Create<ui::Panel>(page);
        p->SetBounds(8, 8, w, h);
        return *p;
    }

    template <class T>
    T& Q(const char* name) {
        auto* q = dynamic_cast<T*>(catalogue.Frage(name));
        if (!q) throw std::runtime_error(std::string("no question ") + name);
        return *q;
    }

    // Gives a list question the options, with the widths the option loader would compute.
    static void SetOptions(questions::TOptionList& q, const std::vector<std::string>& texts) {
        q.Options.clear();
        q.Positions.clear();
        q.WidestWidth = q.SecondWidth = 0;
        for (const auto& t : texts) {
            q.Positions.push_back(static_cast<int16_t>(q.Options.size()));
            q.Options.push_back({t, nullptr});
            const auto w = static_cast<int16_t>(6 * t.size());
            if (w >= q.SecondWidth) {
                if (w > q.WidestWidth) {
                    q.SecondWidth = q.WidestWidth;
                    q.WidestWidth = w;
                } else {
                    q.SecondWidth = w;
                }
            }
        }
        q.OptionCount = static_cast<int16_t>(q.Options.size());
    }

    static questions::OptionFilter Filter(std::initializer_list<int> shown) {
        questions::OptionFilter f;
        for (int i : shown) f.Show[i] = true;
        f.Count = static_cast<int16_t>(shown.size());
        return f;
    }

    static ui::RadioButton* Radio(const questions::TOptionList& q, int i) {
        return dynamic_cast<ui::RadioButton*>(q.Options[i].Button);
    }
    static ui::CheckBox* Box(const questions::TOptionList& q, int i) {
        return dynamic_cast<ui::CheckBox*>(q.Options[i].Button);
    }

    ui::Label& LabelNamed(const std::string& name) { return page->Get<ui::Label>(name); }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> out;
        for (const auto& b : run.platform.Boxes) out.push_back(b.request.text);
        return out;
    }

    testing_support::HeadlessApp run;
    texts::RunFlags flags;
    texts::Texts texts{run.app, flags, 0};
    questions::TFrageliste catalogue{texts, 0};
    ui::Form* mainWindow = nullptr;
    ui::Form* page = nullptr;
    std::unique_ptr<panels::Templates> templates;
};

}  // namespace panel_tests
