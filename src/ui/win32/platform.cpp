/*
 * Connects the application model to Windows: message boxes, file dialogs, the clock, timers and
 * the message loops. Install hands this object to the application and builds the view, which the
 * loops then feed through Dispatch. Released forms are destroyed only when no modal loop still
 * stands on them, so AfterModelEvent, Dispatch and RunModal share the modals_ list. Timers run on
 * the system's clock until SetNow fixes the time, and from then on through clock_. In scripted
 * mode message boxes are answered by a timer and file dialogs are not opened at all.
 */
#include "ui/win32/platform.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cmath>

#include "ui/form.h"
#include "ui/win32/dispatch.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

// Posted when a modal loop ended with forms released inside it.
constexpr UINT kProcessDeferred = WM_APP + 1;

// The thread's one platform, for the timer procedures, which get no context of their own.
Win32Platform* g_platform = nullptr;

struct BoxSearch {
    HWND box = nullptr;
};

// Takes the first visible window of the system's dialog class, which message boxes use; returning
// FALSE ends the enumeration there.
BOOL CALLBACK FindBox(HWND w, LPARAM lp) {
    wchar_t cls[16];
    if (GetClassNameW(w, cls, 16) && wcscmp(cls, L"#32770") == 0 && IsWindowVisible(w)) {
        reinterpret_cast<BoxSearch*>(lp)->box = w;
        return FALSE;
    }
    return TRUE;
}

// The system's pattern in the classic notation of ui::FormatDateTime; empty when it has
// names (a month name would show as a number in an order no one writes) or is empty.
ui::String ClassicPattern(const std::wstring& pattern) {
    if (pattern.empty() || pattern.find(L"MMM") != std::wstring::npos ||
        pattern.find(L"ddd") != std::wstring::npos || pattern.find(L"g") != std::wstring::npos)
        return {};
    ui::String out;
    // For example, "h:mm:ss tt" loses both t's and then the space left at its end, giving
    // "h:mm:ss". A character that ByteOf refuses is left out.
    for (wchar_t ch : pattern) {
        if (ch == L'\'') continue;  // quotes around literal text
        if (ch == L't') continue;   // the AM/PM mark has no place in a 24-hour clock
        char b = 0;
        if (ByteOf(ch, b)) out += b;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

}  // namespace

Win32Platform::Win32Platform() {
    g_platform = this;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    if (!InitCommonControlsEx(&icc)) Failed(LastError("InitCommonControlsEx"));
}

Win32Platform::~Win32Platform() {
    // Timers stop first, so none can fire into a half-destroyed platform. The view goes next,
    // while the fonts and pictures it was built with are still there.
    for (auto& [id, timer] : timers_) KillTimer(nullptr, id);
    view_.reset();
    if (g_platform == this) g_platform = nullptr;
}

void Win32Platform::Failed(const std::string& what) {
    if (OnFailure) OnFailure(what);
}

void Win32Platform::Install(ui::Application& app, bool realMetrics) {
    app_ = &app;
    app.Boxes = this;
    app.Dialogs = this;
    app.Clock = this;
    app.AnswerDispatch = &DesktopDispatch();
    app.Loop = this;
    if (realMetrics) app.Metrics = &metrics_;
    view_ = std::make_unique<Win32View>(app, fonts_, pictures_);
    view_->AfterEvent = [this] { AfterModelEvent(); };
    view_->ScriptedHover = scripted_;
    view_->OnFailure = [this](const std::string& what) { Failed(what); };
    // Failures from the view's construction came before OnFailure was set, so they are passed on
    // here.
    for (const std::string& f : view_->Failures()) Failed(f);
    app.View = view_.get();
    if (!pictures_.Ready()) Failed("GdiplusStartup: pictures cannot be drawn");
    // Timers and forms may have been started or shown before there was a platform; they are caught
    // up now that the view is in place.
    for (ui::Timer* t : app.Timers()) TimerChanged(*t);
    for (ui::Form* f : app.VisibleForms()) view_->FormShown(*f);
}

void Win32Platform::SetScripted(bool on) {
    scripted_ = on;
    // Without a view yet, the stored flag is enough: Install copies it to the one it makes.
    if (view_) view_->ScriptedHover = on;
}

bool Win32Platform::Dispatch(MSG& m) {
    if (m.message == WM_QUIT) return false;
    // A message posted to the thread has no window procedure to reach, so it is handled here. If
    // another modal loop has begun meanwhile, the released forms wait for a later turn.
    if (m.message == kProcessDeferred && !m.hwnd) {
        if (app_ && modals_.empty()) app_->Dispatch([this] { app_->ProcessDeferred(); });
        if (view_) view_->Flush();
        return true;
    }
    if (!view_ || !view_->PreTranslate(m)) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return true;
}

void Win32Platform::ProcessEvents() {
    MSG m;
    while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
        if (!Dispatch(m)) {
            // PeekMessageW has taken WM_QUIT off the queue; posting it again lets the loop outside
            // see it and end.
            PostQuitMessage(static_cast<int>(m.wParam));
            break;
        }
    }
    if (view_) view_->Flush();
}

void Win32Platform::AfterModelEvent() {
    if (!app_) return;
    // A released modal form is still inside its ShowModal: it is destroyed once that returns.
    const bool modalReleased =
        std::any_of(modals_.begin(), modals_.end(), [](ui::Form* f) { return f->Released(); });
    // One released modal form holds back the whole batch, as ProcessDeferred is not told which
    // forms to skip. RunModal posts kProcessDeferred to make up for it.
    if (!modalReleased) app_->ProcessDeferred();
}

// ---- Message boxes ----

void CALLBACK Win32Platform::AnswerProc(HWND, UINT, UINT_PTR id, DWORD) {
    Win32Platform* p = g_platform;
    // A WM_TIMER already queued when its timer was killed can still arrive; its id no longer
    // matches.
    if (!p || id != p->answerTimer_) return;
    BoxSearch search;
    EnumThreadWindows(GetCurrentThreadId(), FindBox, reinterpret_cast<LPARAM>(&search));
    if (!search.box) return;  // not on the screen yet
    // The timer repeats, so it is stopped before the callback and the click: either may run
    // messages, and a second tick must not press again.
    KillTimer(nullptr, p->answerTimer_);
    p->answerTimer_ = 0;
    if (p->OnBoxShown) p->OnBoxShown(search.box);
    HWND button = GetDlgItem(search.box, p->answerId_);
    if (button)
        SendMessageW(button, BM_CLICK, 0, 0);
    else
        p->Failed("message box: no button " + std::to_string(p->answerId_));
}

ui::BoxResult Win32Platform::Show(const ui::MessageBoxRequest& r) {
    UINT type = MB_TASKMODAL | MB_SETFOREGROUND;
    type |= r.buttons == ui::BoxButtons::YesNo ? MB_YESNO : MB_OK;
    switch (r.icon) {
        case ui::BoxIcon::Question:
            type |= MB_ICONQUESTION;
            break;
        case ui::BoxIcon::Information:
            type |= MB_ICONINFORMATION;
            break;
        case ui::BoxIcon::Warning:
            type |= MB_ICONWARNING;
            break;
    }
    // Kept for two uses: the button Windows marks as default, and the scripted answer when none is
    // queued.
    const bool noDefault =
        r.buttons == ui::BoxButtons::YesNo && r.defaultButton == ui::BoxResult::No;
    if (noDefault) type |= MB_DEFBUTTON2;
    HWND owner = nullptr;
    if (ui::Form* f = app_ ? app_->ActiveForm() : nullptr) owner = view_->WindowFor(*f);
    if (scripted_) {
        const std::optional<ui::BoxResult> answer = NextBoxAnswer();
        int id = r.buttons == ui::BoxButtons::Ok ? IDOK : noDefault ? IDNO : IDYES;
        // A queued answer counts for a Yes/No box only. With none queued, such a box gets its
        // default: IDNO when noDefault is set, else IDYES.
        if (answer && r.buttons == ui::BoxButtons::YesNo)
            id = *answer == ui::BoxResult::No ? IDNO : IDYES;
        answerId_ = id;
        // Set before MessageBoxW, which does not return until the box closes; the box's own
        // message loop delivers the ticks.
        answerTimer_ = SetTimer(nullptr, 0, 10, AnswerProc);
        if (!answerTimer_) Failed(LastError("SetTimer (message box answer)"));
    }
    const std::wstring title = Wide(r.title), text = Wide(r.text);
    const int got = MessageBoxW(owner, text.c_str(), title.c_str(), type);
    // Still set if the box closed, or failed to open, before AnswerProc found it. Left running, it
    // would press a button in the next box.
    if (answerTimer_) {
        KillTimer(nullptr, answerTimer_);
        answerTimer_ = 0;
    }
    ui::BoxResult result;
    switch (got) {
        case IDYES:
            result = ui::BoxResult::Yes;
            break;
        case IDNO:
            result = ui::BoxResult::No;
            break;
        // Zero means that no box could be shown, which is reported and kept apart from any answer.
        case 0:
            Failed(LastError("MessageBoxW"));
            result = ui::BoxResult::Failed;
            break;
        default:
            result = ui::BoxResult::Ok;
            break;
    }
    return Shown(r, result);
}

// ---- File dialogs ----

std::optional<std::string> Win32Platform::Run(const ui::FileDialogRequest& r) {
    std::optional<std::string> result;
    if (scripted_) {
        result = NextDialogAnswer();
    } else {
        // "Name|*.ext|Other|*.*" as the dialog takes it: pairs ended by NUL, the list by two.
        std::wstring filter;
        std::size_t at = 0;
        std::vector<ui::String> parts;
        // "Name|*.ext|Other|*.*" becomes four parts. The last part has no bar after it, which ends
        // the loop.
        while (true) {
            const std::size_t bar = r.filter.find('|', at);
            parts.push_back(
                r.filter.substr(at, bar == ui::String::npos ? ui::String::npos : bar - at));
            if (bar == ui::String::npos) break;
            at = bar + 1;
        }
        // Parts are taken in pairs; a last one without a partner is dropped.
        for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
            ui::String name = parts[i];
            // A filter that only repeats its pattern as the name gets a readable one if
            // FileTypeNames has it: "*.txt" listed as "Text" shows as "Text (*.txt)".
            if (name == parts[i + 1])
                if (auto it = FileTypeNames.find(name); it != FileTypeNames.end())
                    name = it->second + " (" + parts[i + 1] + ")";
            filter += Wide(name) + L'\0' + Wide(parts[i + 1]) + L'\0';
        }
        filter += L'\0';
        // All zeros, so the dialog opens with no file name filled in.
        std::vector<wchar_t> file(MAX_PATH * 4, L'\0');
        const std::wstring title = Wide(r.title), ext = Wide(r.defaultExt);
        OPENFILENAMEW ofn{};
        ofn.lStructSize = sizeof ofn;
        if (ui::Form* f = app_ ? app_->ActiveForm() : nullptr) ofn.hwndOwner = view_->WindowFor(*f);
        ofn.lpstrFilter = r.filter.empty() ? nullptr : filter.c_str();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = file.data();
        ofn.nMaxFile = static_cast<DWORD>(file.size());
        ofn.lpstrTitle = title.empty() ? nullptr : title.c_str();
        ofn.lpstrDefExt = ext.empty() ? nullptr : ext.c_str();
        ofn.Flags = OFN_EXPLORER | OFN_NOCHANGEDIR;
        if (r.overwritePrompt) ofn.Flags |= OFN_OVERWRITEPROMPT;
        if (r.fileMustExist) ofn.Flags |= OFN_FILEMUSTEXIST;
        if (r.pathMustExist) ofn.Flags |= OFN_PATHMUSTEXIST;
        if (r.hideReadOnly) ofn.Flags |= OFN_HIDEREADONLY;
        const BOOL ok = r.save ? GetSaveFileNameW(&ofn) : GetOpenFileNameW(&ofn);
        if (ok) {
            // A code of zero means the user cancelled: no failure is reported and the result stays
            // empty.
            result = Utf8FromWide(file.data());
        } else if (DWORD code = CommDlgExtendedError()) {
            Failed("file dialog: common dialog error " + std::to_string(code));
        }
    }
    return Shown(r, std::move(result));
}

// ---- Clock ----

void Win32Platform::SetNow(const ui::DateTime& t) {
    clock_.Set(t);
    if (!fixed_) {
        // Set before the timers are registered again, because TimerChanged looks at it to choose
        // between clock_ and the system. Later calls only move the time.
        fixed_ = true;
        for (auto& [id, timer] : timers_) KillTimer(nullptr, id);
        timers_.clear();
        timerIds_.clear();
        if (app_)
            for (ui::Timer* timer : app_->Timers()) TimerChanged(*timer);
    }
}

void Win32Platform::Advance(long long ms) {
    if (!fixed_) {
        // With no fixed time, real time has to pass while events are handled. A negative ms counts
        // as zero, so the loop does not run.
        const ULONGLONG end = GetTickCount64() + static_cast<ULONGLONG>(std::max(0LL, ms));
        while (GetTickCount64() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(end - GetTickCount64()),
                                      QS_ALLINPUT);
            ProcessEvents();
        }
        return;
    }
    // Timers fired by the fixed clock go through FireTimer, just as system ones do.
    clock_.Advance(app_, ms, [this](ui::Timer* t) { FireTimer(t); });
}

ui::DateTime Win32Platform::Now() {
    if (fixed_) return clock_.Now();
    SYSTEMTIME st;
    GetLocalTime(&st);
    return ui::DateTime{st.wYear,   st.wMonth,  st.wDay,         st.wHour,
                        st.wMinute, st.wSecond, st.wMilliseconds};
}

ui::String Win32Platform::ShortDateFormat() {
    if (!DateFormat.empty()) return DateFormat;
    wchar_t buffer[80];
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTDATE, buffer, 80)) {
        Failed(LastError("GetLocaleInfoEx (short date)"));
        return "dd.MM.yyyy";
    }
    ui::String p = ClassicPattern(buffer);
    // A system pattern such as "d MMM yyyy" comes back empty from ClassicPattern and gets the
    // fixed format instead.
    return p.empty() ? "dd.MM.yyyy" : p;
}

ui::String Win32Platform::LongTimeFormat() {
    if (!TimeFormat.empty()) return TimeFormat;
    wchar_t buffer[80];
    if (!GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_STIMEFORMAT, buffer, 80)) {
        Failed(LastError("GetLocaleInfoEx (time)"));
        return "hh:mm:ss";
    }
    ui::String p = ClassicPattern(buffer);
    return p.empty() ? "hh:mm:ss" : p;
}

// ---- Message loop ----

void Win32Platform::Run(ui::Application& app) {
    if (MainPump) {
        MainPump(app);
        return;
    }
    MSG m;
    while (!app.Terminated()) {
        const BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got == 0) break;
        // GetMessageW returns -1 on an error, which a plain test for non-zero would take for a
        // message.
        if (got == -1) {
            Failed(LastError("GetMessageW"));
            break;
        }
        Dispatch(m);
    }
}

bool Win32Platform::ModalDone(const ui::Form& f) const {
    // A form can end its loop by a result, by being hidden or released, or by the application's
    // end.
    return f.ModalResult() != ui::mrNone || !f.IsShown() || f.Released() ||
           (app_ && app_->Terminated());
}

void Win32Platform::RunModal(ui::Application& app, ui::Form& form) {
    // The modal form (and a page shown in the same event) appears before its loop runs.
    if (view_) view_->Flush();
    if (ModalPump) {
        ModalPump(app, form);
        return;
    }
    // Flush may already have led to an end; the other windows are then never disabled.
    if (ModalDone(form)) return;
    // From here until the erase below, AfterModelEvent knows that this form must outlive its loop.
    modals_.push_back(&form);
    view_->EnableOtherRoots(&form, false);
    MSG m;
    while (!ModalDone(form)) {
        const BOOL got = GetMessageW(&m, nullptr, 0, 0);
        if (got == 0) {
            PostQuitMessage(static_cast<int>(m.wParam));  // the outer loop ends too
            break;
        }
        if (got == -1) {
            Failed(LastError("GetMessageW"));
            break;
        }
        Dispatch(m);
    }
    // The other windows come back before the modal one goes, so one of them is activated.
    view_->EnableOtherRoots(&form, true);
    modals_.erase(std::remove(modals_.begin(), modals_.end(), &form), modals_.end());
    // Posted, not called, because the caller is still using the form. With an outer modal loop
    // still running nothing is posted; the next model event there clears the form away.
    if (modals_.empty() && app.HasPendingRelease())
        PostThreadMessageW(GetCurrentThreadId(), kProcessDeferred, 0, 0);
}

void Win32Platform::Terminated(ui::Application&) {
    // Wakes GetMessageW, which would otherwise wait for another message before Run could notice
    // the end. A MainPump has no such loop to wake.
    if (!MainPump) PostQuitMessage(0);
}

void Win32Platform::FireTimer(ui::Timer* t) {
    if (!app_ || app_->Terminated()) return;
    app_->Dispatch([t] { t->Fire(); });
    // Forms released by the timer's handler go first, then Flush brings the view up to date with
    // what is left.
    AfterModelEvent();
    if (view_) view_->Flush();
}

void CALLBACK Win32Platform::TimerProc(HWND, UINT, UINT_PTR id, DWORD) {
    Win32Platform* p = g_platform;
    if (!p) return;
    auto it = p->timers_.find(id);
    // An id that is no longer in the map belongs to a timer stopped after its tick was queued, and
    // is ignored.
    if (it != p->timers_.end()) p->FireTimer(it->second);
}

void Win32Platform::TimerChanged(ui::Timer& t) {
    const bool running = t.Enabled() && t.Interval() > 0;
    if (fixed_) {
        clock_.TimerChanged(t);
        return;
    }
    // Any old system timer goes first, even if the new one will not run, so a changed interval
    // starts afresh. The two maps mirror each other, by timer and by id, and must change together.
    if (auto it = timerIds_.find(&t); it != timerIds_.end()) {
        KillTimer(nullptr, it->second);
        timers_.erase(it->second);
        timerIds_.erase(it);
    }
    if (!running) return;
    const UINT_PTR id = SetTimer(nullptr, 0, static_cast<UINT>(t.Interval()), TimerProc);
    if (!id) {
        Failed(LastError("SetTimer"));
        return;
    }
    timerIds_[&t] = id;
    timers_[id] = &t;
}

void Win32Platform::TimerDestroyed(ui::Timer& t) {
    // The clock is told whether or not the time is fixed. The maps hold plain pointers, so an
    // entry left behind would let TimerProc fire a destroyed timer.
    clock_.TimerDestroyed(t);
    if (auto it = timerIds_.find(&t); it != timerIds_.end()) {
        KillTimer(nullptr, it->second);
        timers_.erase(it->second);
        timerIds_.erase(it);
    }
}

}  // namespace ui::win32
