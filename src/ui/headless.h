#pragma once
// The headless platform: scripted message boxes and file dialogs, a clock that moves only when
// told, timers driven by that clock, and a message loop for tests and the scenario driver.

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/dispatch.h"
#include "ui/fixedclock.h"
#include "ui/replies.h"
#include "ui/services.h"

namespace ui {

class HeadlessPlatform : public MessageBoxService,
                         public FileDialogService,
                         public ClockService,
                         public EventLoop,
                         public ScriptedReplies {
  public:
    HeadlessPlatform();
    // Installs every service into the application.
    void Install(Application& app);

    // Message boxes: queued answers; a box with none queued gets its default button.
    bool BoxesFail = false;  // the platform cannot show boxes
    BoxResult Show(const MessageBoxRequest& request) override;

    // File dialogs: queued results (nothing = cancel); none queued means cancel.
    std::optional<std::string> Run(const FileDialogRequest& request) override;

    // The mail program and the file manager: nothing is opened, the requests are kept.
    HeadlessDispatch Desktop;

    // Clock.
    void SetNow(const DateTime& t);
    DateTime Now() override;
    String ShortDateFormat() override { return DateFormat; }
    String LongTimeFormat() override { return TimeFormat; }
    String DateFormat = "dd.MM.yyyy";
    String TimeFormat = "hh:mm:ss";
    // Lets ms milliseconds pass; due timers fire in time order.
    void Advance(long long ms);
    long long Millis() const { return clock_.Millis(); }

    // Message loop. Run and RunModal call the pump, which the driver sets to act on the
    // program (a test may leave it empty: Run returns at once, RunModal closes with Cancel).
    std::function<void(Application&)> MainPump;
    std::function<void(Application&, Form&)> ModalPump;
    void Run(Application& app) override;
    void RunModal(Application& app, Form& form) override;
    void TimerChanged(Timer& t) override;
    void TimerDestroyed(Timer& t) override;

  private:
    Application* app_ = nullptr;
    FixedClock clock_;
};

}  // namespace ui
