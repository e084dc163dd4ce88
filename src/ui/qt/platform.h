#pragma once
// The Qt platform: message boxes, file dialogs, the clock and the message loop on Qt, the real
// font metrics and the view, installed together into an application. A QApplication must exist
// before a QtPlatform is made, and the platform must be installed before the program creates
// its forms (labels measure their text when they are made). The platform may outlive the
// application or go first; the application forgets its services before it frees its forms.
//
// Interactive use: Install, then app.Run(). Run is QApplication::exec until the program
// terminates; a modal form runs a nested loop until it has a modal result, is hidden, or the
// program ends; timers run on QTimer.
//
// Scripted use (the scenario driver's --qt mode and the tests):
// - SetScripted(true): message boxes are shown and answered at once by clicking the real button
//   of the next queued answer, or by pressing Enter (the default button) when none is queued;
//   file dialogs are not shown, they return the next queued result (none queued: cancel).
//   Hints follow only View().HoverOver.
// - SetNow fixes the clock: it moves only by Advance, which fires the due timers in time order,
//   as the headless platform does. Without SetNow the clock is the system's.
// - MainPump / ModalPump: when set, Run and RunModal call them instead of running a Qt loop, so
//   a driver that reads its commands one by one can act in the same order as headless. A pump
//   acts through View() and calls ProcessEvents after each command.

#include <QString>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/fixedclock.h"
#include "ui/headless.h"
#include "ui/qt/dispatch.h"
#include "ui/qt/fonts.h"
#include "ui/qt/view.h"
#include "ui/replies.h"

class QAbstractButton;
class QEventLoop;
class QFileDialog;
class QMessageBox;
class QTimer;

namespace ui::qt {

class QtPlatform : public ui::MessageBoxService,
                   public ui::FileDialogService,
                   public ui::ClockService,
                   public ui::EventLoop,
                   public ui::ScriptedReplies {
  public:
    QtPlatform();
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // Wires boxes, dialogs, clock, loop, metrics and the view (View() exists from then on) into
    // app. With realMetrics false
    // the application keeps its deterministic headless metrics (for runs whose printed sizes
    // must match a headless run); the view then draws the lines those metrics give.
    void Install(ui::Application& app, bool realMetrics = true);
    QtView& View() { return *view_; }
    const QtMetrics& Metrics() const { return metrics_; }

    // Processes pending Qt events (painting, queued hint changes, deleted widgets) and brings the
    // view up to date. The driver calls it after each command.
    void ProcessEvents();

    // Scripted answers for boxes and dialogs, and hints only where the script hovers. Defined
    // with the respondent's actions (quovena_uiqt_respondent), which only drivers link.
    void SetScripted(bool on);
    bool Scripted() const { return scripted_; }

    // ---- Message boxes (answers and records: ScriptedReplies) ----
    // Called with the real box once it is on the screen, before it is answered (tests look at
    // its buttons, the driver may take a screenshot).
    std::function<void(QMessageBox&)> OnBoxShown;
    ui::BoxResult Show(const ui::MessageBoxRequest& request) override;

    // ---- File dialogs (answers and records: ScriptedReplies) ----
    // Called with the real dialog once its loop runs (tests fill it in and accept it).
    std::function<void(QFileDialog&)> OnDialogShown;
    std::optional<std::string> Run(const ui::FileDialogRequest& request) override;
    // Names shown for a filter entry that is nothing but its own pattern ("*.bto|*.bto"); the
    // request's filter stays as it is.
    std::map<QString, QString> FileTypeNames{
        {QStringLiteral("*.*"), QStringLiteral("Alle Dateien")}};

    // ---- The mail program and the file manager ----
    QtDispatch Desktop;

    // ---- Clock ----
    void SetNow(const ui::DateTime& t);
    bool FixedClock() const { return fixed_; }
    // Lets ms milliseconds pass: with the fixed clock the due timers fire in time order; with
    // the system's clock the event loop runs that long.
    void Advance(long long ms);
    ui::DateTime Now() override;
    // Empty: the system locale's formats; without a usable one, dd.MM.yyyy and hh:mm:ss.
    ui::String DateFormat, TimeFormat;
    ui::String ShortDateFormat() override;
    ui::String LongTimeFormat() override;

    // ---- Message loop ----
    std::function<void(ui::Application&)> MainPump;
    std::function<void(ui::Application&, ui::Form&)> ModalPump;
    void Run(ui::Application& app) override;
    void RunModal(ui::Application& app, ui::Form& form) override;
    void Terminated(ui::Application& app) override;
    void ModalStateChanged(ui::Form& f) override;
    void TimerChanged(ui::Timer& t) override;
    void TimerDestroyed(ui::Timer& t) override;

    // After every event that reached the model: destroys released forms, ends finished modal
    // loops and brings the view up to date.
    void AfterModelEvent();

  private:
    struct Modal {
        QEventLoop* loop;
        ui::Form* form;
    };
    bool ModalDone(const Modal& m) const;
    void FireTimer(ui::Timer* t);

    ui::Application* app_ = nullptr;
    QtMetrics metrics_;
    std::unique_ptr<QtView> view_;
    std::vector<Modal> modals_;
    bool scripted_ = false;
    // Answers a scripted box by its button (null: the default button).
    std::function<void(QMessageBox&, QAbstractButton*)> clickScripted_;
    bool inExec_ = false;
    QString dialogFolder_;
    bool fixed_ = false;
    ui::FixedClock clock_;
    std::map<ui::Timer*, QTimer*> qtimers_;
};

}  // namespace ui::qt
