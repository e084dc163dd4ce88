// Window places on a real X server with a real window manager: every page's client area stands
// where the main window's stood, page after page, and the model holds that same place; the main
// window and every page appear in one and the same window, so the task bar keeps one entry.
// Run by run_under_wm.sh, which starts the X server and the window manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/startup.h"
#include "support/brief_answers.h"
#include "support/test_support.h"
#include "ui/qt/platform.h"

namespace {

struct Place {
    int entry;
    QPoint client, model, frame;
    WId window;
};

// Counts the times a window leaves the screen.
class HideCounter : public QObject {
  public:
    int hides = 0;

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Hide) ++hides;
        return false;
    }
};

// A property of a window as the window manager set it (xprop's line), empty without xprop.
std::string WindowProperty(WId id, const char* atom) {
    const std::string command =
        "xprop -id " + std::to_string(static_cast<unsigned long>(id)) + " " + atom + " 2>/dev/null";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, p)) out += buffer;
        pclose(p);
    }
    return out;
}

// Waits until the window manager has mapped the window and sent what it has to say about it.
void Settle(QWidget* w) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w, 3000));
    QTest::qWait(60);
}

TEST(UnderAWindowManager, EveryPageStandsWhereTheMainWindowStood) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server with a window manager (run_under_wm.sh)";
    testing_support::TempDir dir;
    ui::qt::QtPlatform platform;
    platform.SetScripted(true);
    ui::Application app;
    platform.Install(app);
    platform.SetNow(ui::DateTime{2026, 12, 22, 10, 0, 0, 0});
    app.ExeName = dir.file("quovena");

    std::vector<Place> places;
    ui::Form* page = nullptr;
    int entry = -1;
    app::ProgramHooks hooks;
    hooks.PageShown = [&](int n, ui::Form& f) {
        entry = n;
        page = &f;
    };
    ui::Form* main = app::StartProgram(app, 0, hooks);
    QPoint mainClient;
    platform.MainPump = [&](ui::Application&) {
        platform.ProcessEvents();
        QWidget* w = platform.View().WindowFor(*main)->window();
        Settle(w);
        const WId mainWindow = w->winId();
        HideCounter counter;
        w->installEventFilter(&counter);
        mainClient = w->geometry().topLeft();
        EXPECT_EQ(QPoint(main->Left(), main->Top()), mainClient);
        // The main window can be minimised under every window manager.
        const std::string actions = WindowProperty(mainWindow, "_NET_WM_ALLOWED_ACTIONS");
        if (!actions.empty()) {
            EXPECT_NE(actions.find("_NET_WM_ACTION_MINIMIZE"), std::string::npos) << actions;
        }
        ASSERT_TRUE(platform.View().ClickComponent(main->Get<ui::MenuItem>("Noi1")));
        platform.ProcessEvents();
        for (int i = 0; i < 31 && page; ++i) {
            QWidget* pw = platform.View().WindowFor(*page)->window();
            Settle(pw);
            places.push_back({entry, pw->geometry().topLeft(), QPoint(page->Left(), page->Top()),
                              pw->frameGeometry().topLeft(), pw->winId()});
            EXPECT_EQ(pw->winId(), mainWindow)
                << "entry " << entry << " opened a window of its own";
            // Each page answered as briefly as it allows, then Weiter: a new page window every
            // time, and pages of other client sizes among them.
            ui::Form* before = page;
            testing_support::AnswerBriefly(*page, platform);
            platform.ProcessEvents();
            if (!platform.View().ClickComponent(page->Get<ui::Button>("KWeiter"))) break;
            platform.ProcessEvents();
            if (page == before) break;
        }
        EXPECT_EQ(counter.hides, 0) << "the window left the screen between pages";
        w->removeEventFilter(&counter);
        app.Terminate();
    };
    app.Run();

    ASSERT_GE(places.size(), 30u);
    for (const Place& p : places) {
        SCOPED_TRACE(p.entry);
        EXPECT_EQ(p.client, mainClient);
        EXPECT_EQ(p.model, mainClient);
        EXPECT_EQ(p.frame, places.front().frame);
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication qapp(argc, argv);
    return RUN_ALL_TESTS();
}
