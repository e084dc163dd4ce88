#include "ui/headless.h"

#include <cmath>

#include "ui/components.h"

namespace ui {

HeadlessPlatform::HeadlessPlatform() {
    SetNow(DateTime{});
}

void HeadlessPlatform::Install(Application& app) {
    app_ = &app;
    app.Boxes = this;
    app.Dialogs = this;
    app.Clock = this;
    app.Loop = this;
    app.AnswerDispatch = &Desktop;
}

BoxResult HeadlessPlatform::Show(const MessageBoxRequest& request) {
    if (BoxesFail) return Shown(request, BoxResult::Failed);
    const std::optional<BoxResult> answer = NextBoxAnswer();
    if (!answer) return Shown(request, request.defaultButton);
    return Shown(request, request.buttons == BoxButtons::Ok ? BoxResult::Ok : *answer);
}

std::optional<std::string> HeadlessPlatform::Run(const FileDialogRequest& request) {
    return Shown(request, NextDialogAnswer());
}

void HeadlessPlatform::SetNow(const DateTime& t) {
    nowMs_ = std::llround(ToSerial(t) * 86400000.0);
}

DateTime HeadlessPlatform::Now() {
    return FromSerial(static_cast<double>(nowMs_) / 86400000.0);
}

void HeadlessPlatform::Advance(long long ms) {
    const long long target = nowMs_ + ms;
    while (true) {
        // Timers due at the same moment fire in the order they were created.
        Timer* next = nullptr;
        long long when = 0;
        for (Timer* t : app_ ? app_->Timers() : std::vector<Timer*>{}) {
            auto it = due_.find(t);
            if (it == due_.end()) continue;
            long long d = it->second;
            if (d <= target && (!next || d < when)) {
                next = t;
                when = d;
            }
        }
        if (!next) break;
        nowMs_ = when;
        due_[next] = when + std::max(1, next->Interval());
        next->Fire();  // may destroy timers
        if (app_) app_->ProcessDeferred();
    }
    nowMs_ = target;
}

void HeadlessPlatform::Run(Application& app) {
    if (MainPump) MainPump(app);
}

void HeadlessPlatform::RunModal(Application& app, Form& form) {
    if (ModalPump)
        ModalPump(app, form);
    else if (form.ModalResult() == mrNone)
        form.SetModalResult(mrCancel);
}

void HeadlessPlatform::TimerChanged(Timer& t) {
    if (t.Enabled() && t.Interval() > 0)
        due_[&t] = nowMs_ + t.Interval();
    else
        due_.erase(&t);
}

void HeadlessPlatform::TimerDestroyed(Timer& t) {
    due_.erase(&t);
}

}  // namespace ui
