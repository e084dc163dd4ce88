/*
 * Drives the application, its forms and their components on a headless platform, with the test in
 * the place of the user and the clock. Each test builds its own HeadlessApp, so forms, time,
 * queued answers and recorded boxes start afresh. Input goes in through queues and hooks such as
 * BoxAnswers, DialogAnswers, ModalPump and Advance; results come back as event logs, recorded
 * requests and application state. A released form stays in the form list until ProcessDeferred
 * runs, so a test of its removal has to call that first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/test_support.h"
#include "ui/application.h"
#include "ui/form.h"

namespace {

using testing_support::HeadlessApp;

TEST(FormEvents, ShowCloseQueryCloseAndReleaseInOrder) {
    HeadlessApp h;
    // The first form is the main form, and closing that ends the program. It is created here so
    // that page is an ordinary form.
    auto* main = h.app.CreateForm<ui::Form>();
    (void)main;
    auto* page = h.app.CreateForm<ui::Form>();
    std::vector<std::string> log;
    bool allow = false;
    page->OnCreate = [&](ui::Component*) { log.push_back("create"); };
    page->OnShow = [&](ui::Component*) { log.push_back("show"); };
    page->OnActivate = [&](ui::Component*) { log.push_back("activate"); };
    // The first Close is refused here and stops after the query; the second goes on to OnClose.
    // That is why the log holds two queries but one close.
    page->OnCloseQuery = [&](ui::Component*, bool& can) {
        log.push_back("query");
        can = allow;
    };
    page->OnClose = [&](ui::Component*, ui::CloseAction& a) {
        log.push_back("close");
        a = ui::CloseAction::Free;
    };
    // The handlers are attached after CreateForm has returned, so the test raises the create event
    // itself.
    page->Created();
    page->ShowForm();
    EXPECT_EQ(h.app.ActiveForm(), page);
    EXPECT_FALSE(page->Close());
    EXPECT_TRUE(page->IsShown());
    allow = true;
    EXPECT_TRUE(page->Close());
    EXPECT_EQ(log,
              (std::vector<std::string>{"create", "show", "activate", "query", "query", "close"}));
    // Released: still alive until the current event is over.
    EXPECT_EQ(h.app.Forms().size(), 2u);
    EXPECT_TRUE(h.app.HasPendingRelease());
    h.app.ProcessDeferred();
    EXPECT_EQ(h.app.Forms().size(), 1u);
}

TEST(FormEvents, ReleaseDuringAnEventKeepsTheFormUntilAfterIt) {
    HeadlessApp h;
    auto* f = h.app.CreateForm<ui::Form>();
    auto* b = f->Create<ui::Button>(f);
    bool alive = false;
    // The handler still uses the button and its form after the release. If Release destroyed the
    // form at once, these reads would touch freed memory.
    b->OnClick = [&](ui::Component* s) {
        f->Release();
        alive = s->Owner() == f && f->Components().size() == 1;
    };
    b->Click();
    EXPECT_TRUE(alive);
    h.app.ProcessDeferred();
    EXPECT_TRUE(h.app.Forms().empty());
}

TEST(FormEvents, ClosingTheMainFormEndsTheProgram) {
    HeadlessApp h;
    auto* main = h.app.CreateForm<ui::Form>();
    main->ShowForm();
    main->Close();
    EXPECT_TRUE(h.app.Terminated());
}

TEST(FormEvents, ShowModalRunsANestedLoopUntilAResultIsSet) {
    HeadlessApp h;
    auto* dlg = h.app.CreateForm<ui::Form>();
    auto* ok = dlg->Create<ui::BitBtn>(dlg);
    bool wasActive = false;
    // Takes the place of the nested event loop: ShowModal calls it with the form on show, and the
    // click supplies the result mrOk that ends the loop.
    h.platform.ModalPump = [&](ui::Application& app, ui::Form& f) {
        wasActive = app.ActiveForm() == &f && f.InModal();
        ok->Click();
    };
    EXPECT_EQ(dlg->ShowModal(), ui::mrOk);
    EXPECT_TRUE(wasActive);
    EXPECT_FALSE(dlg->IsShown());
}

// The frame adds 8 to the width and 27 to the height: 640 by 461 inside gives 648 by 488 outside.
// In the other direction, a height of 500 leaves 473.
TEST(FormEvents, BoundsIncludeTheFrame) {
    HeadlessApp h;
    auto* f = h.app.CreateForm<ui::Form>();
    f->SetClientSize(640, 461);
    EXPECT_EQ(f->Width(), 648);
    EXPECT_EQ(f->Height(), 488);
    f->SetBounds(10, 20, 648, 500);
    EXPECT_EQ(f->ClientH(), 473);
    EXPECT_EQ(f->Left(), 10);
}

TEST(Hints, AControlWithoutAHintShowsItsParentsAndEveryChangeIsReported) {
    HeadlessApp h;
    auto* f = h.app.CreateForm<ui::Form>();
    auto* group = f->Create<ui::GroupBox>(f);
    group->SetHint("Gruppe");
    auto* box = f->Create<ui::CheckBox>(group);
    auto* own = f->Create<ui::CheckBox>(group);
    own->SetHint("Eigen");
    // Neither this label nor its parent, the form, has a hint, so moving here from "Eigen" reports
    // an empty text. A listener needs that event to clear the old hint.
    auto* bare = f->Create<ui::Label>(f);
    std::vector<std::string> seen;
    h.app.OnHint = [&](ui::Component*) { seen.push_back(h.app.CurrentHint()); };
    h.app.HoverControl(box);
    h.app.HoverControl(own);
    h.app.HoverControl(own);  // unchanged: no event
    h.app.HoverControl(bare);
    EXPECT_EQ(seen, (std::vector<std::string>{"Gruppe", "Eigen", ""}));
}

TEST(Timers, FireWhenTheirTimeHasComeAndStopWhenDisabledOrFreed) {
    HeadlessApp h;
    auto* f = h.app.CreateForm<ui::Form>();
    auto* slow = f->Create<ui::Timer>();
    auto* fast = f->Create<ui::Timer>();
    slow->SetInterval(1000);
    fast->SetInterval(250);
    std::vector<std::string> log;
    slow->OnTimer = [&](ui::Component*) { log.push_back("slow"); };
    fast->OnTimer = [&](ui::Component*) { log.push_back("fast"); };
    // Up to 999 the fast timer is due at 250, 500 and 750. The next millisecond reaches 1000,
    // where both are due.
    h.platform.Advance(999);
    EXPECT_EQ(std::count(log.begin(), log.end(), "fast"), 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "slow"), 0);
    log.clear();
    h.platform.Advance(1);
    // Due together: in the order they were created.
    EXPECT_EQ(log, (std::vector<std::string>{"slow", "fast"}));
    fast->SetEnabled(false);
    log.clear();
    h.platform.Advance(1000);
    EXPECT_EQ(log, std::vector<std::string>{"slow"});
    // The log is not cleared after this, so the size of 1 is the entry from the step before, and a
    // freed timer that still fired would raise it.
    f->DestroyComponent(slow);
    h.platform.Advance(5000);
    EXPECT_EQ(log.size(), 1u);
}

TEST(Clock, MovesOnlyWhenToldAndFormatsWithTheSystemPatterns) {
    HeadlessApp h;
    h.platform.SetNow({1998, 9, 1, 23, 59, 59, 500});
    // Half a second before midnight plus 600 milliseconds passes into the next day, so date and
    // time must both carry over.
    h.platform.Advance(600);
    ui::DateTime t = h.platform.Now();
    EXPECT_EQ(t.day, 2);
    EXPECT_EQ(t.hour, 0);
    EXPECT_EQ(ui::FormatDateTime(h.platform.ShortDateFormat(), t), "02.09.1998");
    EXPECT_EQ(ui::FormatDateTime(h.platform.LongTimeFormat(), t), "00:00:00");
    // Minutes are written "nn" because "m" stands for the month. Single letters give no leading
    // zero, hence 4.3. and 5:06.
    EXPECT_EQ(ui::FormatDateTime("d.m.yy h:nn", {2001, 3, 4, 5, 6, 7, 0}), "4.3.01 5:06");
    // Serial dates count days from 30 December 1899, with the time of day as a fraction, so noon
    // adds 0.5.
    EXPECT_DOUBLE_EQ(ui::ToSerial({1899, 12, 30, 0, 0, 0, 0}), 0.0);
    EXPECT_DOUBLE_EQ(ui::ToSerial({1998, 9, 1, 12, 0, 0, 0}), 36039.5);
}

// The queued Yes is used up by the first box, so the second falls back to the request's default,
// No. The box that could not be shown is recorded as well, which makes three.
TEST(Boxes, QueuedAnswersFirstThenTheDefaultButtonAndFailureWhenNoBoxCanShow) {
    HeadlessApp h;
    ui::MessageBoxRequest ask{"Frage", "Weiter?", ui::BoxButtons::YesNo, ui::BoxIcon::Question,
                              ui::BoxResult::No};
    h.platform.BoxAnswers.push_back(ui::BoxResult::Yes);
    EXPECT_EQ(h.app.MessageBox(ask), ui::BoxResult::Yes);
    EXPECT_EQ(h.app.MessageBox(ask), ui::BoxResult::No);
    h.platform.BoxesFail = true;
    EXPECT_EQ(h.app.MessageBox(ask), ui::BoxResult::Failed);
    EXPECT_EQ(h.platform.Boxes.size(), 3u);
    EXPECT_EQ(h.platform.Boxes[0].request.title, "Frage");
}

TEST(Dialogs, ExecuteReportsTheChosenFileOrCancel) {
    HeadlessApp h;
    auto* f = h.app.CreateForm<ui::Form>();
    auto* save = f->Create<ui::SaveDialog>();
    save->DefaultExt = "bto";
    save->Filter = "*.bto|*.bto|*.*|*.*";
    save->OverwritePrompt = true;
    h.platform.DialogAnswers.push_back(std::string("/tmp/a.bto"));
    EXPECT_TRUE(save->Execute());
    EXPECT_EQ(save->FileName, "/tmp/a.bto");
    EXPECT_FALSE(save->Execute());  // nothing queued: cancel
    ASSERT_EQ(h.platform.Dialogs.size(), 2u);
    EXPECT_TRUE(h.platform.Dialogs[0].request.save);
    EXPECT_TRUE(h.platform.Dialogs[0].request.overwritePrompt);
    EXPECT_EQ(h.platform.Dialogs[0].request.defaultExt, "bto");
}

TEST(Application, ProgramFolderAndCursorAndFatalStop) {
    HeadlessApp h;
    h.app.ExeName = "/opt/quovena/quovena";
    EXPECT_EQ(h.app.ExeDir(), "/opt/quovena");
    h.app.SetScreenCursor(ui::Cursor::HourGlass);
    EXPECT_EQ(h.app.ScreenCursor(), ui::Cursor::HourGlass);
    // Starts at a value other than the 0 passed to Fatal, so that the check fails if the handler
    // is not called.
    int code = -1;
    h.app.OnFatal = [&](int c) { code = c; };
    h.app.Fatal(0);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(h.app.FatalStopped());
    EXPECT_TRUE(h.app.Terminated());
}

}  // namespace

namespace {

// Dispatch catches what the handler throws and returns false. With a window on show the fault
// becomes a warning box and the program goes on, as the empty handler that returns true proves.
TEST(Faults, AreReportedAtTheDispatchPointAndStopTheProgramOnlyWithoutAWindow) {
    HeadlessApp h;
    auto* main = h.app.CreateForm<ui::Form>();
    main->SetName("Main");
    main->ShowForm();
    // A name the layout does not have: the program goes on with its window.
    EXPECT_FALSE(h.app.Dispatch([&] { main->Get<ui::Label>("Missing"); }));
    ASSERT_EQ(h.platform.Boxes.size(), 1u);
    EXPECT_EQ(h.platform.Boxes[0].request.icon, ui::BoxIcon::Warning);
    // Searching backwards from position 0 tests for a prefix, so the message may go on after these
    // words.
    EXPECT_EQ(h.platform.Boxes[0].request.text.rfind("Programmfehler: form Main: no Missing", 0),
              0u);
    EXPECT_FALSE(h.app.FatalStopped());
    EXPECT_TRUE(h.app.Dispatch([] {}));

    // The same fault where no window is left: the fatal stop.
    main->HideForm();
    std::vector<std::string> shown;
    // Receives the text of the second fault, which has no window to appear over.
    h.app.OnFault = [&](const ui::String& text) { shown.push_back(text); };
    EXPECT_FALSE(h.app.Dispatch([] { throw std::runtime_error("kaputt"); }));
    EXPECT_EQ(shown, std::vector<std::string>{"Programmfehler: kaputt"});
    EXPECT_TRUE(h.app.FatalStopped());
    EXPECT_EQ(h.app.FatalCode(), ui::Application::kFaultExitCode);
    EXPECT_TRUE(h.app.Terminated());
}

}  // namespace
