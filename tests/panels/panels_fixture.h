#pragma once
// What the panel tests share: a headless run with the build's texts and catalogue, a main
// window carrying the templates, and a page form to build panels on.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "navigation/run.h"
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
        page = run.app.CreateForm<ui::Form>();
        page->SetName("TestPage");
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

    static ui::Form* MakeMainWindow(ui::Application& app) {
        ui::Form* f = app.CreateForm<ui::Form>();
        f->SetName("Form1");
        return f;
    }

    testing_support::HeadlessApp run;
    ui::Form* mainWindow = MakeMainWindow(run.app);
    // The program's own run-wide objects, templates on the main window included.
    std::unique_ptr<nav::RunObjects> objects = nav::MakeRun(run.app, 0, *mainWindow, nullptr);
    texts::RunFlags& flags = *objects->Flags;
    texts::Texts& texts = *objects->Texts;
    questions::TFrageliste& catalogue = *objects->Catalogue;
    panels::Templates* templates = objects->Templates.get();
    ui::Form* page = nullptr;
};

}  // namespace panel_tests
