#pragma once
// The Win32 platform: message boxes (MessageBoxW), the open and save dialogs
// (GetOpenFileNameW, GetSaveFileNameW), the clock and the system's formats (GetLocaleInfoEx),
// the message loop with the dialog manager, timers (SetTimer), the fonts' own metrics and the
// view, installed together into an application before it creates its forms.
//
// Interactive use: Install, then app.Run(), which runs the message loop until the program
// terminates; a modal form runs a nested loop with the other windows disabled until it has a
// modal result, is hidden, or the program ends.
//
// Scripted use (the scenario driver's --win32 mode and the tests), as on the Qt platform:
// - SetScripted(true): a message box is shown and answered at once by a click on its real
//   button (the next queued answer, else the default button); file dialogs are not shown, they
//   return the next queued result (none: cancel). Hints follow only View().HoverOver.
// - SetNow fixes the clock: it moves only by Advance, which fires the due timers in time order.
// - MainPump / ModalPump: when set, Run and RunModal call them instead of a message loop; the
//   pump acts through View() and calls ProcessEvents after each command.

#include <windows.h>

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
#include "ui/replies.h"
#include "ui/win32/fonts.h"
#include "ui/win32/pictures.h"
#include "ui/win32/view.h"

namespace ui::win32 {

class Win32Platform : public ui::MessageBoxService,
                      public ui::FileDialogService,
                      public ui::ClockService,
                      public ui::EventLoop,
                      public ui::ScriptedReplies {
  public:
    Win32Platform();
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    // With realMetrics false the application keeps its headless metrics (runs whose printed
    // sizes must match a headless run).
    void Install(ui::Application& app, bool realMetrics = true);
    Win32View& View() { return *view_; }
    const Win32Metrics& Metrics() const { return metrics_; }
    Fonts& FontCache() { return fonts_; }
    // Handles every message waiting, then brings the view up to date.
    void ProcessEvents();
    void SetScripted(bool on);
    bool Scripted() const { return scripted_; }
    // Every Win32 call that failed, in the system's words (the view's too).
    std::function<void(const std::string&)> OnFailure;

    // ---- Message boxes (answers and records: ScriptedReplies) ----
    // Called with the real box once it is on the screen (scripted runs), before it is
    // answered.
    std::function<void(HWND box)> OnBoxShown;
    ui::BoxResult Show(const ui::MessageBoxRequest& request) override;

    // ---- File dialogs (answers and records: ScriptedReplies) ----
    // Names shown for a filter entry that is nothing but its own pattern.
    std::map<ui::String, ui::String> FileTypeNames{{"*.*", "Alle Dateien"}};
    std::optional<std::string> Run(const ui::FileDialogRequest& request) override;

    // ---- Clock ----
    void SetNow(const ui::DateTime& t);
    void Advance(long long ms);
    ui::DateTime Now() override;
    // Empty: the system's formats; where it has none usable, dd.MM.yyyy and hh:mm:ss.
    ui::String DateFormat, TimeFormat;
    ui::String ShortDateFormat() override;
    ui::String LongTimeFormat() override;

    // ---- Message loop ----
    std::function<void(ui::Application&)> MainPump;
    std::function<void(ui::Application&, ui::Form&)> ModalPump;
    void Run(ui::Application& app) override;
    void RunModal(ui::Application& app, ui::Form& form) override;
    void Terminated(ui::Application& app) override;
    void TimerChanged(ui::Timer& t) override;
    void TimerDestroyed(ui::Timer& t) override;
    void AfterModelEvent();

  private:
    static void CALLBACK TimerProc(HWND, UINT, UINT_PTR id, DWORD);
    static void CALLBACK AnswerProc(HWND, UINT, UINT_PTR id, DWORD);
    void Failed(const std::string& what);
    bool Dispatch(MSG& m);
    void FireTimer(ui::Timer* t);
    bool ModalDone(const ui::Form& f) const;

    ui::Application* app_ = nullptr;
    Fonts fonts_;
    Pictures pictures_;
    Win32Metrics metrics_{fonts_};
    std::unique_ptr<Win32View> view_;
    std::vector<ui::Form*> modals_;
    bool scripted_ = false;
    bool fixed_ = false;
    ui::FixedClock clock_;
    std::map<ui::Timer*, UINT_PTR> timerIds_;
    std::map<UINT_PTR, ui::Timer*> timers_;
    // The scripted answer waiting for its box: the button's id.
    int answerId_ = 0;
    UINT_PTR answerTimer_ = 0;
};

}  // namespace ui::win32
