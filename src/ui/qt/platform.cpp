/*
 * Runs the toolkit-neutral application model on Qt: after Install, one object answers the model's
 * message boxes, file dialogs, clock and event loops, and the view it creates shows the forms.
 * View events and timer ticks end in AfterModelEvent, which lets the model free released
 * components, quits modal loops that are done and flushes the view. Running modal loops are listed
 * in modals_. Timers run on QTimer objects until SetNow is called; from then on clock_ holds the
 * time and Advance moves it. In scripted mode, boxes and dialogs take prepared answers.
 */
#include "ui/qt/platform.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "ui/qt/desktop.h"
#include "ui/qt/text.h"

namespace ui::qt {

namespace {

// Failed has no button of its own: it gives NoButton, for which QMessageBox::button returns null,
// so a scripted Failed reaches clickScripted_ with no target.
QMessageBox::StandardButton StandardFor(ui::BoxResult r) {
    switch (r) {
        case ui::BoxResult::Yes:
            return QMessageBox::Yes;
        case ui::BoxResult::No:
            return QMessageBox::No;
        case ui::BoxResult::Ok:
            return QMessageBox::Ok;
        case ui::BoxResult::Failed:
            break;
    }
    return QMessageBox::NoButton;
}

}  // namespace

QtPlatform::QtPlatform() = default;

QtPlatform::~QtPlatform() {
    // The application may be gone already (it forgets its services before it frees its
    // forms), so it is not touched here; the timers and windows that remain go with us.
    for (auto& [timer, q] : qtimers_) delete q;
    qtimers_.clear();
}

void QtPlatform::Install(ui::Application& app, bool realMetrics) {
    app_ = &app;
    app.Boxes = this;
    app.Dialogs = this;
    app.Clock = this;
    app.Loop = this;
    app.AnswerDispatch = &Desktop;
    // Without realMetrics the application keeps the metrics it already has.
    if (realMetrics) app.Metrics = &metrics_;
    view_ = std::make_unique<QtView>(app);
    view_->AfterEvent = [this] { AfterModelEvent(); };
    view_->ScriptedHover = scripted_;
    app.View = view_.get();
    // One look whatever the desktop's theme.
    UseClassicLook();
    // The model decides when the program ends, not the last window closing.
    QApplication::setQuitOnLastWindowClosed(false);
    // Timers and forms may be older than this object, so their present state is replayed here;
    // otherwise a timer already enabled would never start and a form already visible would get no
    // window.
    for (ui::Timer* t : app.Timers()) TimerChanged(*t);
    for (ui::Form* f : app.VisibleForms()) view_->FormShown(*f);
}

void QtPlatform::ProcessEvents() {
    // processEvents alone can leave deleteLater requests pending when no event loop is running, so
    // they are sent explicitly below. Inside an input handler they wait, because the widget being
    // deleted may be the one whose handler is on the stack.
    QCoreApplication::processEvents();
    // Widgets of destroyed components go now, unless an input handler is still running.
    if (!view_ || view_->InputDepth() == 0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (view_) view_->Flush();
}

void QtPlatform::AfterModelEvent() {
    if (!app_) return;
    // A released modal form is still inside its ShowModal: it is destroyed once that returns.
    const bool modalReleased = std::any_of(modals_.begin(), modals_.end(),
                                           [](const Modal& m) { return m.form->Released(); });
    if (!modalReleased) app_->ProcessDeferred();
    // Runs after the deferred work, which may itself have closed a form. Quitting an outer loop
    // while an inner one runs only marks it: it returns after the inner one has returned.
    for (const Modal& m : modals_)
        if (ModalDone(m)) m.loop->quit();
    if (view_) view_->Flush();
}

// ---- Message boxes ----

ui::BoxResult QtPlatform::Show(const ui::MessageBoxRequest& r) {
    QWidget* parent = nullptr;
    if (ui::Form* f = app_ ? app_->ActiveForm() : nullptr) parent = view_->WidgetFor(*f);
    QMessageBox box(parent);
    box.setWindowTitle(ToQString(r.title));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(r.text));
    switch (r.icon) {
        case ui::BoxIcon::Question:
            box.setIcon(QMessageBox::Question);
            break;
        case ui::BoxIcon::Information:
            box.setIcon(QMessageBox::Information);
            break;
        case ui::BoxIcon::Warning:
            box.setIcon(QMessageBox::Warning);
            break;
    }
    // Also the result when no button was clicked: a Yes/No box whose default is No then yields No.
    // For Yes/No, any default other than No becomes Yes.
    QMessageBox::StandardButton def;
    if (r.buttons == ui::BoxButtons::YesNo) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ja"));
        box.button(QMessageBox::No)->setText(QStringLiteral("&Nein"));
        def = r.defaultButton == ui::BoxResult::No ? QMessageBox::No : QMessageBox::Yes;
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
        def = QMessageBox::Ok;
    }
    box.setDefaultButton(def);
    box.setWindowModality(Qt::ApplicationModal);

    // A scripted box is shown but never executed, so no nested loop waits for a user. With no
    // answer queued the target stays null, and the result then depends on what clickScripted_
    // clicks.
    if (scripted_) {
        const std::optional<ui::BoxResult> answer = NextBoxAnswer();
        box.show();
        if (OnBoxShown) OnBoxShown(box);
        QAbstractButton* target = nullptr;
        if (answer) {
            // Any answer to a box with only OK is OK, as with the headless boxes.
            target = r.buttons == ui::BoxButtons::Ok ? box.button(QMessageBox::Ok)
                                                     : box.button(StandardFor(*answer));
        }
        if (clickScripted_) clickScripted_(box, target);
        box.hide();
    } else {
        // Posted before exec blocks, so the hook runs inside the box's own loop, when the box is
        // already on screen.
        QTimer::singleShot(0, &box, [this, &box] {
            if (OnBoxShown) OnBoxShown(box);
        });
        box.exec();
    }

    ui::BoxResult result;
    switch (box.clickedButton() ? box.standardButton(box.clickedButton()) : def) {
        case QMessageBox::Yes:
            result = ui::BoxResult::Yes;
            break;
        case QMessageBox::No:
            result = ui::BoxResult::No;
            break;
        default:
            result = ui::BoxResult::Ok;
            break;
    }
    return Shown(r, result);
}

// ---- File dialogs ----

std::optional<std::string> QtPlatform::Run(const ui::FileDialogRequest& r) {
    std::optional<std::string> result;
    if (scripted_) {
        result = NextDialogAnswer();
    } else {
        QWidget* parent = nullptr;
        if (ui::Form* f = app_ ? app_->ActiveForm() : nullptr) parent = view_->WidgetFor(*f);
        // The first dialog opens in the documents folder, later ones where the last one was
        // left.
        if (dialogFolder_.isEmpty()) dialogFolder_ = DocumentsFolder();
        QFileDialog dialog(parent, ToQString(r.title), dialogFolder_,
                           QtFileFilter(r.filter, FileTypeNames));
        dialog.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(!r.save && r.fileMustExist ? QFileDialog::ExistingFile
                                                      : QFileDialog::AnyFile);
        if (!r.defaultExt.empty()) dialog.setDefaultSuffix(ToQString(r.defaultExt));
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
        dialog.setWindowModality(Qt::ApplicationModal);
        QTimer::singleShot(0, &dialog, [this, &dialog] {
            if (OnDialogShown) OnDialogShown(dialog);
        });
        // A cancelled dialog leaves the result empty. A chosen path is handed over as UTF-8 with
        // the platform's separators.
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            result = QDir::toNativeSeparators(dialog.selectedFiles().first()).toStdString();
        // Taken after a cancel too, so the folder the user browsed to is kept either way.
        dialogFolder_ = dialog.directory().absolutePath();
    }
    return Shown(r, std::move(result));
}

// ---- Clock ----

void QtPlatform::SetNow(const ui::DateTime& t) {
    // The first call switches from real to fixed time; later calls only set the clock. fixed_ must
    // be true before TimerChanged runs, since that is what sends the timers to clock_ instead of
    // creating new QTimer objects.
    clock_.Set(t);
    if (!fixed_) {
        fixed_ = true;
        for (auto& [timer, q] : qtimers_) delete q;
        qtimers_.clear();
        if (app_)
            for (ui::Timer* timer : app_->Timers()) TimerChanged(*timer);
    }
}

ui::DateTime QtPlatform::Now() {
    if (fixed_) return clock_.Now();
    // Read once, so date and time belong to the same instant even around midnight.
    const QDateTime now = QDateTime::currentDateTime();
    ui::DateTime t;
    t.year = now.date().year();
    t.month = now.date().month();
    t.day = now.date().day();
    t.hour = now.time().hour();
    t.minute = now.time().minute();
    t.second = now.time().second();
    t.msec = now.time().msec();
    return t;
}

namespace {

// The system's locale tells nothing usable under the C locale, nor in a pattern with names
// (a month name would show as its number in an order no one writes).
bool UsableLocale(const QLocale& l) {
    return l.language() != QLocale::C && l.language() != QLocale::AnyLanguage;
}

}  // namespace

ui::String QtPlatform::ShortDateFormat() {
    if (!DateFormat.empty()) return DateFormat;
    const QLocale system = QLocale::system();
    const QString pattern = system.dateFormat(QLocale::ShortFormat);
    // For example, a system pattern "d MMM yyyy" gives "dd.MM.yyyy", while "dd.MM.yy" goes on to
    // the conversion.
    if (!UsableLocale(system) || pattern.contains(QLatin1String("MMM")) ||
        pattern.contains(QLatin1String("ddd")))
        return "dd.MM.yyyy";
    return ClassicDateTimePattern(pattern);
}

ui::String QtPlatform::LongTimeFormat() {
    if (!TimeFormat.empty()) return TimeFormat;
    const QLocale system = QLocale::system();
    if (!UsableLocale(system)) return "hh:mm:ss";
    return ClassicDateTimePattern(system.timeFormat(QLocale::LongFormat));
}

void QtPlatform::Advance(long long ms) {
    // In real time this waits in a nested loop, so timers and painting go on. The clamp keeps the
    // wait within an int: 3000000000 becomes 1073741824 ms, and a negative value becomes 0.
    if (!fixed_) {
        QEventLoop wait;
        QTimer::singleShot(static_cast<int>(std::clamp<long long>(ms, 0, 1 << 30)), &wait,
                           &QEventLoop::quit);
        wait.exec();
        return;
    }
    // Fixed-time ticks go through FireTimer as well, so they get the same dispatch and follow-up
    // as real ones.
    clock_.Advance(app_, ms, [this](ui::Timer* t) { FireTimer(t); });
}

// ---- Message loop ----

void QtPlatform::Run(ui::Application& app) {
    if (MainPump) {
        MainPump(app);
        return;
    }
    // An exit requested before exec starts has no effect on it, so a program that has already
    // ended must not enter the loop.
    if (app.Terminated()) return;
    inExec_ = true;
    QApplication::exec();
    inExec_ = false;
}

// Reads the form, so a form must stay alive while it is listed in modals_; AfterModelEvent holds
// back deferred destruction for that reason.
bool QtPlatform::ModalDone(const Modal& m) const {
    return m.form->ModalResult() != ui::mrNone || !m.form->IsShown() || m.form->Released() ||
           (app_ && app_->Terminated());
}

void QtPlatform::RunModal(ui::Application& app, ui::Form& form) {
    // The modal form (and a page shown in the same event) appears before its loop runs.
    if (view_) view_->Flush();
    if (ModalPump) {
        ModalPump(app, form);
        return;
    }
    QEventLoop loop;
    Modal m{&loop, &form};
    // The form may be finished already. A quit sent before exec is lost, so entering the loop now
    // could wait forever.
    if (ModalDone(m)) return;
    modals_.push_back(m);
    // The loop ends when the model says so: ModalStateChanged, Terminated, or the check after
    // every input and timer (AfterModelEvent).
    loop.exec(QEventLoop::DialogExec);
    // The loop lives in this stack frame, so its entry must go before the return, or later checks
    // would use a dangling pointer.
    modals_.erase(std::remove_if(modals_.begin(), modals_.end(),
                                 [&](const Modal& x) { return x.loop == &loop; }),
                  modals_.end());
    // Posted rather than called, so that the caller still using the form can return first. If
    // another modal loop has begun by then, the release is left to a later pass.
    if (app.HasPendingRelease())
        QTimer::singleShot(0, view_.get(), [this] {
            if (modals_.empty() && app_) app_->ProcessDeferred();
        });
}

void QtPlatform::ModalStateChanged(ui::Form&) {
    for (const Modal& m : modals_)
        if (ModalDone(m)) m.loop->quit();
}

// Modal loops are nested inside the main one, so they must be quit too before exec can return.
// Under a MainPump there is no exec to leave.
void QtPlatform::Terminated(ui::Application&) {
    for (const Modal& m : modals_) m.loop->quit();
    if (inExec_) QCoreApplication::exit(0);
}

// The handler may destroy its own timer, so t is not touched after Dispatch.
void QtPlatform::FireTimer(ui::Timer* t) {
    if (!app_ || app_->Terminated()) return;
    app_->Dispatch([t] { t->Fire(); });
    AfterModelEvent();
}

void QtPlatform::TimerChanged(ui::Timer& t) {
    // An interval of 0 counts as stopped; a QTimer would instead fire on every pass of the loop.
    const bool running = t.Enabled() && t.Interval() > 0;
    if (fixed_) {
        clock_.TimerChanged(t);
        return;
    }
    // The lookup inserts a null entry for a timer not seen before, which is then filled in.
    // Starting a QTimer that is already running begins its full interval again.
    QTimer*& q = qtimers_[&t];
    if (!q) {
        q = new QTimer;
        ui::Timer* timer = &t;
        QObject::connect(q, &QTimer::timeout, q, [this, timer] {
            if (qtimers_.count(timer)) FireTimer(timer);
        });
    }
    if (running)
        q->start(t.Interval());
    else
        q->stop();
}

// Once the map entry is gone, the count check in the timeout handler keeps a late tick from
// reaching the destroyed timer.
void QtPlatform::TimerDestroyed(ui::Timer& t) {
    clock_.TimerDestroyed(t);
    auto it = qtimers_.find(&t);
    if (it == qtimers_.end()) return;
    it->second->stop();
    it->second->deleteLater();  // it may be delivering the timeout that destroyed the timer
    qtimers_.erase(it);
}

}  // namespace ui::qt
