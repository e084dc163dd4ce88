#include <gtest/gtest.h>

#include <sstream>

#include "app/script/driver.h"
#include "ui/form.h"

namespace {

// A small program: a main window with a menu, a check box in a disabled group, an edit, a
// button that asks a question and one that opens a modal dialog.
struct Probe : ::testing::Test {
    script::HeadlessActor actor;
    ui::Application app;
    std::ostringstream out, err;
    script::Driver driver{app, actor, out, err};
    ui::Form* main = nullptr;

    void SetUp() override {
        driver.Install();
        main = app.CreateForm<ui::Form>();
        main->SetName("Main");
        main->SetClassName("TMain");
        main->SetCaption("Haupt");
        auto* ask = main->Create<ui::Button>(main);
        ask->SetName("Ask");
        ask->OnClick = [this](ui::Component*) {
            ui::MessageBoxRequest r{"Frage", "Wirklich?\r\nJa?", ui::BoxButtons::YesNo,
                                    ui::BoxIcon::Question, ui::BoxResult::No};
            if (app.MessageBox(r) == ui::BoxResult::Yes) app.Terminate();
        };
        auto* group = main->Create<ui::GroupBox>(main);
        group->SetName("Group");
        group->SetEnabled(false);
        auto* box = main->Create<ui::CheckBox>(group);
        box->SetName("Box");
        auto* edit = main->Create<ui::Edit>(main);
        edit->SetName("Zahl");
        edit->MaxLength = 3;
        edit->SetHint("Eine Zahl");
        auto* modal = main->Create<ui::Button>(main);
        modal->SetName("Modal");
        modal->OnClick = [this](ui::Component*) {
            auto* d = app.CreateForm<ui::Form>();
            d->SetClassName("TDialog");
            d->SetCaption("Dialog");
            auto* ok = d->Create<ui::BitBtn>(d);
            ok->SetName("OK");
            d->ShowModal();
            d->Release();
        };
        auto* open = main->Create<ui::Button>(main);
        open->SetName("Open");
        open->OnClick = [this](ui::Component*) {
            auto* dlg = main->Create<ui::OpenDialog>();
            dlg->Title = "Datei \xF6" "ffnen";
            if (dlg->Execute()) main->SetCaption(ui::FromUtf8Lossy(dlg->FileName));
        };
    }

    int Run(const std::vector<std::string>& lines) { return driver.RunScript(lines); }
};

TEST_F(Probe, TranscriptOfClicksTypingBoxesDialogsAndTheEnd) {
    int rc = Run({"# a comment", "", "click Box", "hover Zahl", "type Zahl \"12\\b345\"",
                  "show Zahl", "file /tmp/x.bto", "click Open", "click Modal", "click OK",
                  "click Ask", "reply yes", "click Ask"});
    EXPECT_EQ(rc, 0) << err.str();
    EXPECT_EQ(out.str(),
              "window TMain \"Haupt\"\n"
              "ignored Box disabled\n"
              "hint \"Eine Zahl\"\n"
              "TEdit Zahl tag=0 at=0,0,0,0 visible=1 enabled=1 text=\"134\" hint=\"Eine Zahl\"\n"
              "dialog open \"Datei öffnen\" -> /tmp/x.bto\n"
              "window TDialog \"Dialog\"\n"
              "box ask-no-default \"Frage\" \"Wirklich?\\nJa?\" -> no\n"
              "box ask-no-default \"Frage\" \"Wirklich?\\nJa?\" -> yes\n"
              "end\n");
}

TEST_F(Probe, BadLinesStopWithStatusOne) {
    EXPECT_EQ(Run({"click Nobody"}), 1);
    EXPECT_NE(err.str().find("line 1: no component Nobody"), std::string::npos);
}

TEST_F(Probe, UnknownCommandsAndLinesAfterTheEndAreErrors) {
    EXPECT_EQ(Run({"jump Ask"}), 1);
    std::ostringstream out2, err2;
    script::HeadlessActor actor2;
    ui::Application app2;
    script::Driver d2(app2, actor2, out2, err2);
    d2.Install();
    auto* f = app2.CreateForm<ui::Form>();
    f->SetName("M");
    EXPECT_EQ(d2.RunScript({"close", "dump"}), 1);
    EXPECT_NE(err2.str().find("the program has ended"), std::string::npos);
}

TEST(ScriptParsing, WordsQuotesAndDates) {
    std::vector<std::string> w;
    ASSERT_TRUE(script::SplitLine("type  Name \"a \\\"b\\\" c\"", w));
    EXPECT_EQ(w, (std::vector<std::string>{"type", "Name", "a \"b\" c"}));
    EXPECT_FALSE(script::SplitLine("type Name \"open", w));
    ui::DateTime t;
    EXPECT_TRUE(script::ParseDateTime("1999-12-31 23:59:58", t));
    EXPECT_EQ(t.year, 1999);
    EXPECT_EQ(t.second, 58);
    EXPECT_FALSE(script::ParseDateTime("1999-13-01 00:00:00", t));
    EXPECT_FALSE(script::ParseDateTime("gestern", t));
}

}  // namespace
