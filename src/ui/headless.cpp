/*
 * Stands in for the platform with scripted replies and a clock moved by hand. Install hands the
 * application pointers to this object, which must therefore outlive their use; boxes and dialogs
 * then draw on the queued replies, and clock_ drives the timers.
 */
#include "ui/headless.h"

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
    // Fetched even for a box with only an OK button, where any queued answer turns into Ok.
    const std::optional<BoxResult> answer = NextBoxAnswer();
    if (!answer) return Shown(request, request.defaultButton);
    return Shown(request, request.buttons == BoxButtons::Ok ? BoxResult::Ok : *answer);
}

std::optional<std::string> HeadlessPlatform::Run(const FileDialogRequest& request) {
    return Shown(request, NextDialogAnswer());
}

void HeadlessPlatform::SetNow(const DateTime& t) {
    clock_.Set(t);
}

DateTime HeadlessPlatform::Now() {
    return clock_.Now();
}

void HeadlessPlatform::Advance(long long ms) {
    clock_.Advance(app_, ms, [this](Timer* t) {
        t->Fire();
        // Work deferred by one timer is processed before the next one fires.
        if (app_) app_->ProcessDeferred();
    });
}

void HeadlessPlatform::Run(Application& app) {
    if (MainPump) MainPump(app);
}

void HeadlessPlatform::RunModal(Application& app, Form& form) {
    // Without a pump, a result already set, for instance in OnShow, is kept.
    if (ModalPump)
        ModalPump(app, form);
    else if (form.ModalResult() == mrNone)
        form.SetModalResult(mrCancel);
}

void HeadlessPlatform::TimerChanged(Timer& t) {
    clock_.TimerChanged(t);
}

void HeadlessPlatform::TimerDestroyed(Timer& t) {
    clock_.TimerDestroyed(t);
}

}  // namespace ui
