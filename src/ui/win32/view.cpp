/*
 * Keeps a tree of Win32 windows in step with the form model and turns what those windows report
 * into calls on the model. Model changes arrive in ComponentChanged and go through Sync to the
 * window; the entries remember what was last applied, so an unchanged value is not sent again.
 * Window messages arrive through two window procedures, and what they mean for the model runs
 * inside Input, which counts nesting in depth_. Work that must not happen in the middle of a
 * message is marked dirty, pending or retired, and Flush does it when the outermost input ends.
 */
#include "ui/win32/view.h"

#include <commctrl.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>

#include "ui/accessible.h"
#include "ui/focus.h"
#include "ui/form.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

constexpr wchar_t kShellClass[] = L"QuovenaShell";
constexpr wchar_t kWindowClass[] = L"QuovenaWindow";
constexpr wchar_t kClientClass[] = L"QuovenaClient";
constexpr wchar_t kPanelClass[] = L"QuovenaPanel";
constexpr wchar_t kGraphicClass[] = L"QuovenaGraphic";

// Dynamic Annotation's class, interface and the name property (oleacc.h declares them, the
// import libraries do not all define them).
constexpr CLSID kAccPropServices = {
    0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
constexpr IID kIAccPropServices = {
    0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
constexpr GUID kPropIdAccName = {
    0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};

// The model's colours are 0xRRGGBB, while a COLORREF has red in its lowest byte: 0xFF8000 becomes
// 0x000080FF.
COLORREF Ref(unsigned rgb) {
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

bool RegisterClasses(HINSTANCE instance, std::string& error) {
    // Window classes belong to the process, so a second view finds them registered. After a
    // failure the flag stays false and the next view tries again.
    static bool done = false;
    if (done) return true;
    struct ClassEntry {
        const wchar_t* name;
        UINT style;
        HBRUSH background;
    };
    // None has a background brush, because OwnMessage fills the background in the model's colour.
    // Panels and graphics redraw in whole on a size change, since their edges and centred text
    // depend on the size; the others keep what they have drawn.
    const ClassEntry classes[] = {
        {kShellClass, CS_DBLCLKS, nullptr},
        {kWindowClass, CS_DBLCLKS, nullptr},
        {kClientClass, CS_DBLCLKS, nullptr},
        {kPanelClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, nullptr},
        {kGraphicClass, CS_HREDRAW | CS_VREDRAW, nullptr},
    };
    for (const ClassEntry& s : classes) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = s.style;
        wc.lpfnWndProc = ViewWindowProc;
        wc.hInstance = instance;
        wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        wc.hbrBackground = s.background;
        wc.lpszClassName = s.name;
        // A class that exists already counts as registered.
        if (!RegisterClassExW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
            error = LastError("RegisterClassExW");
            return false;
        }
    }
    done = true;
    return true;
}

DWORD RootStyle(const ui::Form& f) {
    DWORD style = WS_CLIPCHILDREN;
    switch (f.Border()) {
        case ui::BorderStyle::None:
            // Returns at once, so a form without a border gets neither a system menu nor a
            // minimize box, whatever its properties say.
            return style | WS_POPUP;
        case ui::BorderStyle::Sizeable:
            style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME | WS_MAXIMIZEBOX;
            break;
        case ui::BorderStyle::Single:
        case ui::BorderStyle::Dialog:
            style |= WS_OVERLAPPED | WS_CAPTION;
            break;
    }
    if (f.SystemMenu()) style |= WS_SYSMENU;
    if (f.MinimizeBox()) style |= WS_MINIMIZEBOX;
    return style;
}

DWORD RootExStyle(const ui::Form& f) {
    // Lets the dialog manager go into the child windows when it looks for the next Tab stop. The
    // client window and the containers carry the same style, so the whole chain down to a control
    // is open to it.
    DWORD ex = WS_EX_CONTROLPARENT;
    if (f.Border() == ui::BorderStyle::Dialog) ex |= WS_EX_DLGMODALFRAME;
    return ex;
}

// Joins the lines as the model has broken them, so that the static control breaks at the same
// places: the lines "a" and "b" give "a\r\nb".
std::wstring LabelText(const ui::Label& l) {
    std::wstring text;
    bool first = true;
    for (const ui::String& line : l.Lines()) {
        if (!first) text += L"\r\n";
        first = false;
        text += Wide(line);
    }
    return text;
}

// The button that Escape (cancel true) or Enter (cancel false) presses: the first in component
// order that has the property, shows and is enabled. Null when there is none, which the callers
// test.
ui::Button* FindButton(const ui::Form& f, bool cancel) {
    for (ui::Component* c : f.Components())
        if (auto* b = dynamic_cast<ui::Button*>(c))
            if ((cancel ? b->Cancel() : b->Default()) && b->Showing() && b->EffectivelyEnabled())
                return b;
    return nullptr;
}

// Where a scroll bar's message moves a scroll position: by a line or a page, to the thumb's
// track position, to the start or the end. False for a message that moves nothing.
bool ScrollMove(int code, int& pos, int line, int page, int track, int end) {
    // The result may lie outside the range: SB_LINEUP at position 0 with a line of 20 gives -20.
    // RootScrolled clamps it afterwards, and Scrolled hands it to the box. SB_ENDSCROLL, which
    // closes each use of the bar, falls to the default and moves nothing.
    switch (code) {
        case SB_LINEUP:
            pos -= line;
            return true;
        case SB_LINEDOWN:
            pos += line;
            return true;
        case SB_PAGEUP:
            pos -= page;
            return true;
        case SB_PAGEDOWN:
            pos += page;
            return true;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
            pos = track;
            return true;
        case SB_TOP:
            pos = 0;
            return true;
        case SB_BOTTOM:
            pos = end;
            return true;
        default:
            return false;
    }
}

}  // namespace

// The procedure of the view's own window classes. What OwnMessage does not take goes to the
// system's default handling.
LRESULT CALLBACK ViewWindowProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    // The view's pointer comes with CreateWindowExW as its last argument and is stored here, as
    // early as the window can hold it. Messages sent before this one find null below and get the
    // default handling, as do those that come after the destructor has set the pointer back to 0.
    if (msg == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(lp);
        SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    auto* view = reinterpret_cast<Win32View*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    LRESULT result = 0;
    if (view && view->OwnMessage(w, msg, wp, lp, result)) return result;
    return DefWindowProcW(w, msg, wp, lp);
}

namespace {

// The system's own procedure of each control the view listens to. Kept here rather than in a
// window property, which Wine asks its server for at every message.
std::unordered_map<HWND, WNDPROC>& ControlProcs() {
    static std::unordered_map<HWND, WNDPROC> procs;
    return procs;
}

LRESULT CallControlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto& procs = ControlProcs();
    auto it = procs.find(w);
    if (it == procs.end()) return DefWindowProcW(w, msg, wp, lp);
    // Copied out before the erase, which makes the iterator invalid. WM_NCDESTROY is the last
    // message a window gets; an entry left behind could be found again under a reused handle.
    const WNDPROC proc = it->second;
    if (msg == WM_NCDESTROY) procs.erase(it);
    return CallWindowProcW(proc, w, msg, wp, lp);
}

}  // namespace

// The procedure put in front of the system's own on labels, buttons, boxes and edits. The view is
// asked first, and what it does not take goes on to the control's former procedure.
LRESULT CALLBACK ViewControlProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    auto* view = reinterpret_cast<Win32View*>(GetWindowLongPtrW(w, GWLP_USERDATA));
    LRESULT result = 0;
    // WM_NCDESTROY bypasses the view, so that CallControlProc is sure to see it and drops the
    // control's entry.
    if (view && msg != WM_NCDESTROY && view->ControlMessage(w, msg, wp, lp, result)) return result;
    return CallControlProc(w, msg, wp, lp);
}

Win32View::Win32View(ui::Application& app, Fonts& fonts, Pictures& pictures)
    : app_(app), fonts_(fonts), pictures_(pictures) {
    std::string error;
    HINSTANCE instance = GetModuleHandleW(nullptr);
    // On failure the constructor ends with shell_ null. BuildForm tests for that, so no form gets
    // a window, and Fail has recorded the reason even if no OnFailure is set yet.
    if (!RegisterClasses(instance, error)) {
        Fail(error);
        return;
    }
    // The shell is made hidden and at a stand-by size: ShowPending shows it when a form moves in,
    // and PlaceRoot gives it its real place.
    shell_ = CreateWindowExW(WS_EX_CONTROLPARENT, kShellClass, L"", WS_OVERLAPPEDWINDOW, 0, 0, 100,
                             100, nullptr, nullptr, instance, this);
    if (!shell_) {
        Fail(LastError("CreateWindowExW (main window)"));
        return;
    }
    // Set before the first control is made, so that bounds and fonts are worked out for the screen
    // the shell is on.
    fonts_.SetDpi(WindowDpi(shell_));
}

void Win32View::SetDpi(int dpi) {
    // Dpi() is the scale in force. Without a change nothing is applied again.
    if (dpi == Dpi()) return;
    fonts_.SetDpi(dpi);
    // Everything applied is in the old pixels: every control takes its bounds and font again.
    for (auto& [comp, e] : entries_) {
        // A rectangle no ordinary control has, and no font: the comparisons in SyncControl then
        // find a difference and apply both. This is needed because e.bounds holds model pixels,
        // which do not change with the DPI.
        e.bounds = RECT{-1, -1, -1, -1};
        e.font = nullptr;
    }
    for (auto& [form, s] : forms_)
        if (s.client) {
            auto& f = const_cast<ui::Form&>(*form);
            for (ui::Component* c : f.Components())
                if (Entry* e = Find(c)) Sync(*e);
            SyncForm(f);
        }
}

void Win32View::DpiChanged(HWND root, int dpi, const RECT& suggested) {
    // The window moves where the system suggests (onto the other screen); the form then takes
    // that place in model pixels, and its size follows from the model at the new DPI.
    const bool was = placing_;
    // With placing_ set, OwnMessage does not take the resulting WM_MOVE for a move by the user.
    // The former value is put back rather than false, since placing can nest.
    placing_ = true;
    SetWindowPos(root, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    placing_ = was;
    SetDpi(dpi);
    ui::Form* f = FormOfRoot(root);
    if (!f) return;
    POINT p{0, 0};
    ClientToScreen(root, &p);
    // Converted after SetDpi, so the new scale is used for a point on the new screen.
    const int x = Px().ToModel(p.x), y = Px().ToModel(p.y);
    if (x != f->Left() || y != f->Top()) {
        // The size is handed back unchanged: just the position comes from the window, the size
        // stays the model's.
        const int width = f->Width(), height = f->Height();
        Input([f, x, y, width, height] { f->SetBounds(x, y, width, height); });
    }
    SyncForm(*f);
}

// The form's client area in screen pixels, which is what its Left and Top stand for; the frame is
// not part of it.
RECT Win32View::ClientRectOnScreen(const ui::Form& f) const {
    return Px().ToDevice(f.Left(), f.Top(), f.ClientW(), f.ClientH());
}

Win32View::~Win32View() {
    // The components may be gone already: nothing the windows send while they go may reach
    // them.
    entries_.clear();
    byHwnd_.clear();
    for (auto& [form, s] : forms_) {
        // From here on the window procedures find no view and leave the messages to the system.
        // The pointers go first for all the windows, because destroying one can send messages to
        // another.
        if (s.own) SetWindowLongPtrW(s.own, GWLP_USERDATA, 0);
        if (s.client) SetWindowLongPtrW(s.client, GWLP_USERDATA, 0);
    }
    if (shell_) SetWindowLongPtrW(shell_, GWLP_USERDATA, 0);
    for (auto& [form, s] : forms_) {
        // A menu attached to a window is destroyed along with that window, so just an unattached
        // one is destroyed by hand.
        if (s.menu && !(s.own && GetMenu(s.own) == s.menu) && GetMenu(shell_) != s.menu)
            DestroyMenu(s.menu);
        if (s.own) DestroyWindow(s.own);
    }
    forms_.clear();
    // A retired child may have gone with its parent by now, hence the test.
    for (HWND w : retired_)
        if (IsWindow(w)) DestroyWindow(w);
    if (shell_) DestroyWindow(shell_);
    // The brushes go after the windows that could still be painting with them.
    for (auto& [rgb, brush] : brushes_) DeleteObject(brush);
    if (annotations_) annotations_->Release();
    // Balances a successful CoInitializeEx in Annotate, and comes after the interface obtained
    // through COM has been released.
    if (comStarted_) CoUninitialize();
}

ui::String Win32View::AccessibleName(const ui::Component& c) const {
    auto it = entries_.find(&c);
    return it == entries_.end() ? ui::String() : it->second.accName;
}

// Works out the screen reader names of a form's edits, check boxes and radio buttons anew. Labels
// and boxes name each other across the form, so this runs for the whole form when something
// relevant has changed; Annotate skips the names that stayed the same.
void Win32View::NameByLabels(ui::Form& f) {
    FormState* s = StateOf(&f);
    if (!s) return;
    s->namesDirty = false;
    for (ui::Component* c : f.Components()) {
        Entry* e = Find(c);
        if (!e || !e->hwnd) continue;
        // The cast holds because EnsureWindow makes entries for controls, and the one other kind
        // of entry is the form's own.
        const auto& ctl = *static_cast<ui::Control*>(c);
        if (e->kind == Kind::Edit)
            Annotate(*e, ui::LabelledName(ctl));
        else if (e->kind == Kind::CheckBox || e->kind == Kind::Radio)
            Annotate(*e, ui::AnswerBoxName(ctl));
    }
}

// Gives a control's window a name for screen readers, or takes it back when the name is empty. The
// COM service behind it is created at the first name that differs from the entry's, so a form
// without such names never starts COM here.
void Win32View::Annotate(Entry& e, const ui::String& name) {
    if (name == e.accName) return;
    if (!annotations_ && !annotationsTried_) {
        // Set before the attempt: if the service cannot be created, this is tried and reported
        // once and not for each control.
        annotationsTried_ = true;
        const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        // S_FALSE, meaning COM was already started on this thread, counts as success and also
        // needs its CoUninitialize. A failed call must not be balanced.
        comStarted_ = SUCCEEDED(com);
        void* p = nullptr;
        const HRESULT made = CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                              kIAccPropServices, &p);
        if (SUCCEEDED(made) && p)
            annotations_ = static_cast<IAccPropServices*>(p);
        else
            Fail("CoCreateInstance (AccPropServices): no names for screen readers (HRESULT " +
                 std::to_string(static_cast<unsigned long>(made)) + ")");
    }
    // Stored even when the system keeps no annotations, so AccessibleName can still tell what the
    // name is.
    e.accName = name;
    if (!annotations_) return;
    HRESULT hr = S_OK;
    // Clearing the property gives the control back the name the system derives by itself, where
    // setting an empty string would leave it with an empty name.
    if (name.empty()) {
        MSAAPROPID props[] = {kPropIdAccName};
        hr = annotations_->ClearHwndProps(e.hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                          props, 1);
    } else {
        const std::wstring wide = Wide(name);
        hr = annotations_->SetHwndPropStr(e.hwnd, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                          kPropIdAccName, wide.c_str());
    }
    // A failure is reported once and the names are left out from then on; a system that keeps
    // no annotations at all (Wine answers E_NOTIMPL) is no fault of the program's.
    if (FAILED(hr)) {
        if (hr != E_NOTIMPL)
            Fail("SetHwndPropStr (" + e.comp->Name() + "): HRESULT " +
                 std::to_string(static_cast<unsigned long>(hr)));
        annotations_->Release();
        annotations_ = nullptr;
    }
}

void Win32View::Fail(const std::string& what) {
    failures_.push_back(what);
    if (OnFailure) OnFailure(what);
}

// The way by which window messages reach the model. Calls can nest, as when a click moves the
// focus; depth_ counts them, and the postponed work waits for the outermost one to end.
void Win32View::Input(const std::function<void()>& f) {
    ++depth_;
    // Nothing may unwind through a window procedure: a fault of the program is reported by the
    // application's one dispatch point.
    app_.Dispatch(f);
    // A dispatch of its own, so AfterEvent still runs when f has failed.
    if (AfterEvent) app_.Dispatch(AfterEvent);
    --depth_;
    // No handler is on the stack any more, so windows can be built, reordered and destroyed.
    if (depth_ == 0) Flush();
}

Win32View::Entry* Win32View::Find(const ui::Component* c) {
    auto it = entries_.find(c);
    return it == entries_.end() ? nullptr : &it->second;
}

Win32View::FormState* Win32View::StateOf(const ui::Form* f) {
    auto it = forms_.find(f);
    return it == forms_.end() ? nullptr : &it->second;
}

ui::Component* Win32View::ComponentOf(HWND w) const {
    auto it = byHwnd_.find(w);
    return it == byHwnd_.end() ? nullptr : it->second;
}

// The shell answers with the form it hosts at the moment, which may be none; another window
// answers with the form that owns it.
ui::Form* Win32View::FormOfRoot(HWND root) const {
    if (root && root == shell_) return hosted_;
    for (auto& [form, s] : forms_)
        if (s.own == root) return const_cast<ui::Form*>(form);
    return nullptr;
}

HWND Win32View::RootOf(const ui::Form& f) const {
    auto it = forms_.find(&f);
    if (it == forms_.end()) return nullptr;
    // A hosted form's root is the shell, even when the form has a window of its own from an
    // earlier showing. The answer is null for a form that is not built, or is built but has not
    // yet been given a root by ShowPending.
    if (hosted_ == &f) return shell_;
    return it->second.own;
}

bool Win32View::IsViewRoot(HWND w) const {
    return w && (w == shell_ || FormOfRoot(w));
}

void Win32View::EnableOtherRoots(const ui::Form* except, bool enable) {
    // The window to leave alone. With no form given, or one without a root, the call reaches the
    // shell and each form's own window.
    HWND keep = except ? RootOf(*except) : nullptr;
    if (shell_ && shell_ != keep) EnableWindow(shell_, enable);
    for (auto& [form, s] : forms_)
        if (s.own && s.own != keep) EnableWindow(s.own, enable);
}

// One brush per colour, kept until the view goes. Callers must not delete it: the colour messages
// hand it to the system, which uses it after the handler has returned.
HBRUSH Win32View::Brush(unsigned rgb) {
    auto it = brushes_.find(rgb);
    if (it != brushes_.end()) return it->second;
    HBRUSH b = CreateSolidBrush(Ref(rgb));
    if (!b) {
        Fail(LastError("CreateSolidBrush"));
        // The stock brush is not put into the map, so the next request for this colour tries
        // again.
        return static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH));
    }
    brushes_[rgb] = b;
    return b;
}

unsigned Win32View::EffectiveColor(const ui::Control& c) const {
    // Climbs as long as the control takes its parent's colour. A label with ParentColor in a panel
    // with a colour of its own gets the panel's; if the panel has ParentColor too, the climb ends
    // at the form.
    const ui::Control* p = &c;
    while (p->Parent() && p->ParentColor() && !dynamic_cast<const ui::Form*>(p)) p = p->Parent();
    return p->Color();
}

// ---- Following the model ----

void Win32View::ComponentChanged(ui::Component& c) {
    if (auto* f = dynamic_cast<ui::Form*>(&c)) {
        if (FormState* s = StateOf(f); s && s->client) SyncForm(*f);
        return;
    }
    ui::Form* f = c.Owner();
    FormState* s = f ? StateOf(f) : nullptr;
    if (!s || !s->client) return;  // built when the form is shown
    if (dynamic_cast<ui::MenuItem*>(&c) || dynamic_cast<ui::MainMenu*>(&c)) {
        s->menuDirty = true;
        // Inside an input the rebuild waits, so many changes to a menu cost one rebuild. Outside
        // there is no input whose end would bring the flush, so it happens now.
        if (depth_ == 0) Flush();
        return;
    }
    // A control that joined the form after it was built gets its window here, at its first change.
    if (Entry* e = Find(&c))
        Sync(*e);
    else if (auto* ctl = dynamic_cast<ui::Control*>(&c))
        EnsureWindow(*ctl);
}

void Win32View::ComponentDestroyed(ui::Component& c) {
    // Called from the component's destructor: only its address may be used. Windows go when
    // the current input is over: one may be handling the message that destroyed it.
    const ui::Component* key = &c;
    auto it = entries_.find(key);
    if (it == entries_.end()) return;
    // A copy, because the entry is erased before its windows are dealt with. Hiding a window sends
    // messages, and those must no longer find the component.
    Entry e = it->second;
    entries_.erase(it);
    byHwnd_.erase(e.hwnd);
    if (hovered_ == key) hovered_ = nullptr;
    if (e.kind == Kind::Form) {
        // The form takes the entries of all its controls with it. Their windows are children of
        // the client window and need no call of their own.
        for (auto i = entries_.begin(); i != entries_.end();) {
            if (i->second.form == e.form) {
                byHwnd_.erase(i->second.hwnd);
                i = entries_.erase(i);
            } else {
                ++i;
            }
        }
        if (FormState* s = StateOf(e.form)) {
            if (s->own) {
                ShowWindow(s->own, SW_HIDE);
                retired_.push_back(s->own);
            }
            if (s->client) {
                ShowWindow(s->client, SW_HIDE);
                SetWindowLongPtrW(s->client, GWLP_USERDATA, 0);
                // A client in a window of the form's own goes with that window, while one inside
                // the shell has to be retired itself, since the shell stays.
                if (!s->own) retired_.push_back(s->client);
            }
            if (s->menu) {
                // Taken off the shell first, because the shell outlives this form and must not
                // keep a destroyed menu.
                if (hosted_ == e.form && shell_) SetMenu(shell_, nullptr);
                DestroyMenu(s->menu);
            }
        }
        if (hosted_ == e.form) {
            hosted_ = nullptr;
            // Whether the shell goes too is decided later in SettleShell, when another form may
            // have moved in.
            settleQueued_ = true;
        }
        forms_.erase(e.form);
    } else if (e.form && e.form->Released()) {
        // A released form's controls go with its client window, in one call.
    } else {
        if (e.hwnd) {
            ShowWindow(e.hwnd, SW_HIDE);
            retired_.push_back(e.hwnd);
        }
        // The gap can change which radio button begins the group, so the form is put in order
        // again.
        if (FormState* s = StateOf(e.form)) s->dirty = true;
    }
    // Outside an input the window goes now; the z-order follows at the next flush, once for
    // all the controls that go together.
    if (depth_ == 0) DestroyRetired();
}

void Win32View::DestroyRetired() {
    // The list is moved out before the loop: destroying a window sends messages, and whatever they
    // retire goes into a fresh list and not into the one being walked.
    auto retired = std::move(retired_);
    retired_.clear();
    for (HWND w : retired)
        if (IsWindow(w)) DestroyWindow(w);
}

void Win32View::FormShown(ui::Form& f) {
    if (!BuildForm(f)) return;
    FormState& s = *StateOf(&f);
    // The form may have been built long before it is shown, and may have gained controls since.
    Reconcile(f);
    if (f.CenterOnScreen() && !s.centred) {
        // Centred at the first showing and not again, so a form keeps the place it was moved to.
        s.centred = true;
        RECT r{0, 0, Px().ToDevice(f.ClientW()), Px().ToDevice(f.ClientH())};
        AdjustWindowRectEx(&r, RootStyle(f), f.Menu() != nullptr, RootExStyle(f));
        RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
        // r is the outer rectangle around a client area at 0,0, so its left and top are negative.
        // With a 400 by 300 client and r = {-8, -31, 408, 308}, the outer size is 416 by 339. On a
        // work area of 1920 by 1040 from 0,0, x is 752 + 8 = 760 and y is 350 + 31 = 381: the
        // client's corner, which is what the form's Left and Top mean.
        const int outerW = r.right - r.left, outerH = r.bottom - r.top;
        const int x = area.left + (area.right - area.left - outerW) / 2 - r.left;
        const int y = area.top + (area.bottom - area.top - outerH) / 2 - r.top;
        // The form takes the position; its change places the window.
        const int mx = Px().ToModel(x), my = Px().ToModel(y);
        if (mx != f.Left() || my != f.Top()) f.SetBounds(mx, my, f.Width(), f.Height());
    }
    // A form shown inside an input (a page made visible by its own construction, before the
    // sequence gives it its caption and bounds) appears when the input is over, at its place.
    s.showPending = true;
    // Inside an input the flag waits for Flush, which calls ShowPending at the end.
    if (depth_ == 0) ShowPending(f, s);
}

void Win32View::ShowPending(ui::Form& f, FormState& s) {
    if (!s.showPending) return;
    s.showPending = false;
    // A form hidden again within the same input does not flash up.
    if (!f.IsShown() || !s.client) return;
    HWND root = nullptr;
    // The shell can be taken when it hosts nothing, this very form, or a form that is no longer
    // shown.
    const bool shellFree = !hosted_ || hosted_ == &f || !hosted_->IsShown();
    // A modal form gets a window of its own, since the page it was opened from has to stay visible
    // behind it.
    if (!f.InModal() && shellFree && shell_) {
        if (hosted_ && hosted_ != &f)
            if (FormState* old = StateOf(hosted_); old && old->client)
                ShowWindow(old->client, SW_HIDE);
        hosted_ = &f;
        root = shell_;
    } else {
        if (!s.own) {
            // A visible shell becomes the owner, which keeps the new window in front of it. A
            // hidden shell is not used, as an owned window should not depend on a window nobody
            // sees.
            HWND owner = shell_ && IsWindowVisible(shell_) ? shell_ : nullptr;
            s.own = CreateWindowExW(RootExStyle(f), kWindowClass, L"", RootStyle(f), 0, 0, 100, 100,
                                    owner, nullptr, GetModuleHandleW(nullptr), this);
            if (!s.own) {
                Fail(LastError("CreateWindowExW (window " + f.Name() + ")"));
                return;
            }
        }
        root = s.own;
    }
    // Each client is built inside the shell and moves to its own root here, with all its controls.
    if (GetParent(s.client) != root) SetParent(s.client, root);
    // The root may be another than the one the menu was last attached to, so the menu is built
    // again for it.
    s.menuDirty = true;
    BuildMenu(f, s);
    ApplyRootStyle(f, root);
    // After the menu and the style, because PlaceRoot reads both from the window to work out the
    // frame.
    SyncForm(f);
    ShowWindow(s.client, SW_SHOWNA);
    ShowWindow(root, SW_SHOW);
    SetForegroundWindow(root);
    UpdateWindow(root);
    // The first control gets the focus at the first showing; later showings do not move the focus.
    if (!s.focusStarted) {
        s.focusStarted = true;
        StartFocus(f);
    }
}

void Win32View::FormHidden(ui::Form& f) {
    FormState* s = StateOf(&f);
    if (!s) return;
    s->showPending = false;
    if (s->own && hosted_ != &f) {
        // The owner takes the activation back before the window goes, so it stays in front.
        if (HWND owner = GetWindow(s->own, GW_OWNER)) EnableWindow(owner, TRUE);
        // Hiding keeps the window for the next showing; it is destroyed with the form.
        ShowWindow(s->own, SW_HIDE);
    }
    if (hosted_ == &f) {
        // The shell stays while the next page is on its way: it goes only when the input is
        // over and no form has taken it.
        if (s->client) ShowWindow(s->client, SW_HIDE);
        settleQueued_ = true;
        if (depth_ == 0) SettleShell();
    }
}

void Win32View::SettleShell() {
    settleQueued_ = false;
    if (!shell_ || !IsWindowVisible(shell_)) return;
    // When a page is replaced within one input, hosted_ is already the new page here and the shell
    // stays on the screen without a flicker.
    if (!hosted_ || !hosted_->IsShown()) ShowWindow(shell_, SW_HIDE);
}

void Win32View::CursorChanged(ui::Cursor c) {
    waitCursor_ = c == ui::Cursor::HourGlass;
    // Set at once, because WM_SETCURSOR does not come until the mouse moves. waitCursor_ then
    // makes the handlers of that message keep the hourglass.
    SetCursor(LoadCursorW(nullptr, waitCursor_ ? IDC_WAIT : IDC_ARROW));
}

void Win32View::HintChanged(const ui::String&) {}

// Does the postponed work in an order that matters: windows first, then the menu, the z-order and
// the names that need them, then the forms waiting to be shown, and last the windows that are to
// go.
void Win32View::Flush() {
    for (auto& [key, s] : forms_) {
        if (!s.client) continue;
        auto& f = const_cast<ui::Form&>(*key);
        Reconcile(f);
        // A form without a root keeps its mark, and ShowPending builds the menu later.
        if (s.menuDirty && RootOf(f)) BuildMenu(f, s);
        if (s.dirty) Reorder(f);
        if (s.namesDirty) NameByLabels(f);
    }
    // Collected before showing any, since showing a form moves the focus and so can run program
    // code that shows or destroys forms. That is also why the state is looked up again for each
    // one below.
    std::vector<ui::Form*> pending;
    for (ui::Form* f : app_.VisibleForms())
        if (FormState* s = StateOf(f); s && s->showPending) pending.push_back(f);
    for (ui::Form* f : pending)
        if (FormState* s = StateOf(f)) ShowPending(*f, *s);
    // The windows in the retired list may be the ones whose message is being handled, so they wait
    // while any input is on the stack. The pending forms are shown by now, which SettleShell
    // relies on.
    if (depth_ == 0) {
        if (settleQueued_) SettleShell();
        DestroyRetired();
    }
}

// ---- Building ----

HWND Win32View::WindowFor(const ui::Component& c) {
    if (auto* f = dynamic_cast<const ui::Form*>(&c)) {
        if (!BuildForm(const_cast<ui::Form&>(*f))) return nullptr;
        return RootOf(*f);
    }
    auto* ctl = dynamic_cast<const ui::Control*>(&c);
    if (!ctl || !ctl->Owner()) return nullptr;
    if (!BuildForm(*ctl->Owner())) return nullptr;
    Entry* e = EnsureWindow(const_cast<ui::Control&>(*ctl));
    return e ? e->hwnd : nullptr;
}

HWND Win32View::ClientFor(const ui::Form& f) {
    if (!BuildForm(const_cast<ui::Form&>(f))) return nullptr;
    return StateOf(&f)->client;
}

// Makes the client window of a form and the windows of all its controls, once. Nothing becomes
// visible: the client is a hidden child of the shell until ShowPending gives it its root and shows
// it. A failed attempt leaves no state behind, so the next call tries again.
bool Win32View::BuildForm(ui::Form& f) {
    if (FormState* s = StateOf(&f); s && s->client) return true;
    if (!shell_) return false;
    HWND client = CreateWindowExW(WS_EX_CONTROLPARENT, kClientClass, L"",
                                  WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, 0, 0,
                                  Px().ToDevice(f.ClientW()), Px().ToDevice(f.ClientH()), shell_,
                                  nullptr, GetModuleHandleW(nullptr), this);
    if (!client) {
        Fail(LastError("CreateWindowExW (form " + f.Name() + ")"));
        return false;
    }
    FormState& s = forms_[&f];
    s = FormState{};
    s.client = client;
    // The client window is entered like a control's window, so the colour and erase messages it
    // gets find the form.
    Entry& e = entries_[&f];
    e = Entry{};
    e.comp = &f;
    e.form = &f;
    e.kind = Kind::Form;
    e.hwnd = client;
    byHwnd_[client] = &f;
    Reconcile(f);
    Reorder(f);
    return true;
}

// Makes the windows that are missing, for controls that joined the form without any change
// reported since. With nothing missing it costs one walk over the components.
void Win32View::Reconcile(ui::Form& f) {
    std::vector<ui::Control*> missing;
    for (ui::Component* c : f.Components())
        if (!entries_.count(c))
            if (auto* ctl = dynamic_cast<ui::Control*>(c)) missing.push_back(ctl);
    if (missing.empty()) return;
    // A child window is made below its siblings: made in the z-order they are to have (the
    // order the z-order pass sets), they mostly need no moving afterwards.
    if (missing.size() > 1) {
        const auto rank = ReadingRanks(f);
        std::vector<std::pair<std::pair<bool, std::size_t>, std::size_t>> keys;
        for (std::size_t i = 0; i < missing.size(); ++i) {
            const ui::Control* c = missing[i];
            const bool graphic = dynamic_cast<const ui::Label*>(c) ||
                                 dynamic_cast<const ui::Bevel*>(c) ||
                                 dynamic_cast<const ui::Image*>(c);
            auto it = rank.find(c);
            keys.push_back({{graphic, graphic || it == rank.end() ? SIZE_MAX : it->second}, i});
        }
        // Keys compare as windowed before graphic, then by rank. Graphics share the highest rank
        // and so keep component order, thanks to the stable sort: a label, a button of rank 1 and
        // an edit of rank 0 come out as edit, button, label.
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<ui::Control*> ordered;
        for (const auto& k : keys) ordered.push_back(missing[k.second]);
        missing = std::move(ordered);
    }
    // Asked again, because making an earlier control may have made its container, which is in this
    // list too.
    for (ui::Control* c : missing)
        if (!entries_.count(c)) EnsureWindow(*c);
}

std::unordered_map<const ui::Control*, std::size_t> Win32View::ReadingRanks(const ui::Form& f) {
    // A control's place in the form's reading order; a container's is its first control's.
    std::unordered_map<const ui::Control*, std::size_t> rank;
    const std::vector<ui::Control*> order = ui::ReadingOrder(f);
    // Walking in reading order and up through the parents, the smallest place stays. With the
    // order A, B, C, where B and C lie in panel P, the ranks are A 0, B 1, P 1 and C 2.
    for (std::size_t i = 0; i < order.size(); ++i)
        for (const ui::Control* c = order[i]; c && c != &f; c = c->Parent())
            if (auto it = rank.find(c); it == rank.end() || it->second > i) rank[c] = i;
    // The null key holds the place after all the others. Reorder uses it for controls that are not
    // part of the reading order.
    rank[nullptr] = order.size();
    return rank;
}

// The window a child of this parent belongs in: the client for a form, otherwise the parent's own
// window, which is made first if need be. Through EnsureWindow this goes up the whole chain of
// containers. Without a parent there is no answer, and the control gets no window.
HWND Win32View::ContainerOf(ui::Control* parent) {
    if (!parent) return nullptr;
    if (auto* pf = dynamic_cast<ui::Form*>(parent)) {
        FormState* ps = StateOf(pf);
        return ps ? ps->client : nullptr;
    }
    Entry* pe = EnsureWindow(*parent);
    return pe ? pe->hwnd : nullptr;
}

// Returns the control's entry and makes its window if there is none. Null means the form is not
// built, the control has no parent or the window could not be created; nothing is entered then, so
// a later call can try again.
Win32View::Entry* Win32View::EnsureWindow(ui::Control& c) {
    if (Entry* e = Find(&c)) return e->hwnd ? e : nullptr;
    ui::Form* f = c.Owner();
    FormState* s = f ? StateOf(f) : nullptr;
    if (!s || !s->client) return nullptr;
    HWND parent = ContainerOf(c.Parent());
    if (!parent) return nullptr;
    Kind kind = Kind::Container;
    const int id = nextId_++;
    std::wstring text;
    HWND w = CreateControl(c, parent, kind, id, text);
    if (!w) {
        Fail(LastError("CreateWindowExW (" + std::string(c.ClassName()) + " " + c.Name() + ")"));
        return nullptr;
    }
    Entry& e = entries_[&c];
    e = Entry{};
    e.comp = &c;
    e.form = f;
    e.kind = kind;
    e.hwnd = w;
    e.id = id;
    e.text = text;
    e.textSet = true;
    e.visible = c.Visible();
    e.enabled = c.EffectivelyEnabled();
    // What the window was made with need not be applied again.
    e.bounds = RECT{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
    // A new button is unchecked, so Sync below sends BM_SETCHECK just for a box that is checked in
    // the model.
    if (kind == Kind::CheckBox || kind == Kind::Radio) e.check = BST_UNCHECKED;
    if (auto* b = dynamic_cast<ui::Button*>(&c)) e.defaultStyle = b->Default() ? 1 : 0;
    // Lets SyncControl leave out the repaint for a window that has not been drawn yet.
    e.fresh = true;
    byHwnd_[w] = &c;
    Sync(e);
    e.fresh = false;
    // A new window has no settled place in the z-order and can alter the names of others; both are
    // put right at the next flush.
    s->dirty = true;
    s->namesDirty = true;
    return &e;
}

// The text a control's window carries: a label's as it is drawn, a caption where the control
// shows one, none for the containers and pictures.
std::wstring Win32View::ControlText(const ui::Control& c, Kind kind) {
    switch (kind) {
        case Kind::Label:
            return LabelText(static_cast<const ui::Label&>(c));
        case Kind::GroupBox:
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::Radio:
        case Kind::Edit:
        case Kind::Panel:
            // For an edit this is its content, which SyncControl compares with what the user has
            // typed.
            return Wide(c.Caption());
        default:
            return {};
    }
}

HWND Win32View::CreateControl(ui::Control& c, HWND parent, Kind& kind, int id, std::wstring& text) {
    const wchar_t* cls = kPanelClass;
    DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
    DWORD ex = 0;
    // True for the system's own classes, whose messages the view would not see otherwise. Windows
    // of the view's classes reach OwnMessage without it.
    bool subclass = true;
    if (auto* l = dynamic_cast<ui::Label*>(&c)) {
        kind = Kind::Label;
        cls = L"STATIC";
        // Without this style a static control neither reports clicks nor takes part in mouse
        // messages, so a label could not be clicked or show a hint.
        style |= SS_NOTIFY;
        switch (c.GetAlignment()) {
            case ui::Alignment::Left:
                style |= l->WordWrap() ? SS_LEFT : SS_LEFTNOWORDWRAP;
                break;
            case ui::Alignment::Center:
                style |= SS_CENTER;
                break;
            case ui::Alignment::Right:
                style |= SS_RIGHT;
                break;
        }
    } else if (dynamic_cast<ui::Panel*>(&c)) {
        kind = Kind::Panel;
        style |= WS_CLIPCHILDREN;
        ex |= WS_EX_CONTROLPARENT;
        subclass = false;
    } else if (dynamic_cast<ui::GroupBox*>(&c)) {
        kind = Kind::GroupBox;
        cls = L"BUTTON";
        style |= BS_GROUPBOX | WS_CLIPCHILDREN;
        ex |= WS_EX_CONTROLPARENT;
    } else if (auto* b = dynamic_cast<ui::Button*>(&c)) {
        kind = Kind::Button;
        cls = L"BUTTON";
        style |= WS_TABSTOP | (b->Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
    } else if (dynamic_cast<ui::CheckBox*>(&c)) {
        kind = Kind::CheckBox;
        cls = L"BUTTON";
        // Not the automatic kind: a click does not change the mark by itself. It reaches the model
        // through Command, and SyncControl then sets the mark the model has. The same goes for the
        // radio button below.
        style |= WS_TABSTOP | BS_CHECKBOX;
    } else if (dynamic_cast<ui::RadioButton*>(&c)) {
        kind = Kind::Radio;
        cls = L"BUTTON";
        style |= WS_TABSTOP | BS_RADIOBUTTON;
    } else if (dynamic_cast<ui::Edit*>(&c)) {
        kind = Kind::Edit;
        cls = L"EDIT";
        style |= WS_TABSTOP | ES_AUTOHSCROLL;
        if (c.GetAlignment() == ui::Alignment::Center) style |= ES_CENTER;
        if (c.GetAlignment() == ui::Alignment::Right) style |= ES_RIGHT;
        ex |= WS_EX_CLIENTEDGE;
    } else if (auto* sb = dynamic_cast<ui::ScrollBox*>(&c)) {
        kind = Kind::ScrollBox;
        style |= WS_CLIPCHILDREN | WS_VSCROLL;
        ex |= WS_EX_CONTROLPARENT;
        if (sb->BorderSingle()) ex |= WS_EX_CLIENTEDGE;
        subclass = false;
    } else if (dynamic_cast<ui::Bevel*>(&c)) {
        kind = Kind::Bevel;
        cls = kGraphicClass;
        subclass = false;
    } else if (dynamic_cast<ui::Image*>(&c)) {
        kind = Kind::Image;
        cls = kGraphicClass;
        subclass = false;
    } else {
        kind = Kind::Container;
        style |= WS_CLIPCHILDREN;
        ex |= WS_EX_CONTROLPARENT;
        subclass = false;
    }
    // Made with its visible and enabled state in place, which EnsureWindow notes in the entry, so
    // Sync does not apply them a second time.
    if (c.Visible()) style |= WS_VISIBLE;
    if (!c.EffectivelyEnabled()) style |= WS_DISABLED;
    // Every control but a radio button starts a group for the dialog manager's arrows; which
    // radio button starts its parent's group is set with the z-order.
    if (kind != Kind::Radio) style |= WS_GROUP;
    text = ControlText(c, kind);
    const RECT at = Px().ToDevice(c.Left(), c.Top(), c.Width(), c.Height());
    HWND w = CreateWindowExW(
        ex, cls, text.c_str(), style, at.left, at.top, at.right - at.left, at.bottom - at.top,
        parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
    if (w && subclass) {
        // The view hears the control's messages before the system's procedure does.
        SetWindowLongPtrW(w, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        // The former procedure has to be kept: without it CallControlProc falls back to
        // DefWindowProcW, and the control would neither draw itself nor take input.
        const auto old = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ViewControlProc)));
        if (old)
            ControlProcs()[w] = old;
        else
            Fail(LastError("SetWindowLongPtrW (window procedure)"));
    }
    return w;
}

// ---- Syncing ----

void Win32View::Sync(Entry& e) {
    const bool was = syncing_;
    // Setting an edit's text makes it report EN_CHANGE like typing does; Command ignores the
    // report while this is set. Syncs can nest, since one may create a container's window, so the
    // former value is restored.
    syncing_ = true;
    if (e.kind == Kind::Form)
        SyncForm(*static_cast<ui::Form*>(e.comp));
    else
        SyncControl(e);
    syncing_ = was;
}

void Win32View::SyncForm(ui::Form& f) {
    FormState* s = StateOf(&f);
    if (!s || !s->client) return;
    SetWindowPos(s->client, nullptr, 0, 0, Px().ToDevice(f.ClientW()), Px().ToDevice(f.ClientH()),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    // The form's colour may have changed, so its background is drawn again.
    InvalidateRect(s->client, nullptr, TRUE);
    HWND root = RootOf(f);
    if (!root) return;
    const std::wstring title = Wide(f.Caption());
    wchar_t now[512];
    // The title is written just when it differs, which spares the caption a redraw at each change
    // of the form.
    if (GetWindowTextW(root, now, 512) < 0 || title != now) SetWindowTextW(root, title.c_str());
    if (HICON icon = pictures_.Icon(f.Icon())) {
        SendMessageW(root, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessageW(root, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    // The negations make a BOOL and a bool comparable. While the form is in a modal run its
    // window's enabled state is left alone.
    if (!IsWindowEnabled(root) != !f.Enabled() && !f.InModal()) EnableWindow(root, f.Enabled());
    PlaceRoot(f, root);
}

void Win32View::ApplyRootStyle(ui::Form& f, HWND root) {
    // These bits are the window's present state and not part of the form's design, so they are
    // carried over. Dropping WS_VISIBLE or WS_DISABLED here would make the style contradict what
    // the window really is.
    const DWORD keep =
        GetWindowLongW(root, GWL_STYLE) & (WS_VISIBLE | WS_DISABLED | WS_HSCROLL | WS_VSCROLL);
    const DWORD style = RootStyle(f) | keep;
    const DWORD ex = RootExStyle(f);
    // Nothing to change: the frame is not worked out again, which would redraw it.
    if (static_cast<DWORD>(GetWindowLongW(root, GWL_STYLE)) == style &&
        static_cast<DWORD>(GetWindowLongW(root, GWL_EXSTYLE)) == ex)
        return;
    SetWindowLongW(root, GWL_STYLE, static_cast<LONG>(style));
    SetWindowLongW(root, GWL_EXSTYLE, static_cast<LONG>(ex));
    // The system keeps using the old frame after a style change until SWP_FRAMECHANGED makes it
    // calculate a new one.
    SetWindowPos(root, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void Win32View::PlaceRoot(ui::Form& f, HWND root) {
    // The form's Left and Top are the client area's place on the screen; the frame, caption
    // and menu bar go around it.
    RECT want = ClientRectOnScreen(f);
    const int fullW = want.right - want.left, fullH = want.bottom - want.top;
    // A window larger than the work area of its screen takes as much of it as there is and
    // scrolls its client, so that every control can be reached; it is moved to lie on the area.
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    if (HMONITOR m = MonitorFromRect(&want, MONITOR_DEFAULTTONEAREST); m && GetMonitorInfoW(m, &mi))
        area = mi.rcWork;
    const int menuH = GetMenu(root) ? GetSystemMetrics(SM_CYMENU) : 0;
    // The menu bar takes room from the client area, so its height counts as content for the fit
    // and is taken off the room again below.
    const ui::ScreenFit fit =
        ui::FitOnScreen(f.ClientW(), f.ClientH() + Px().ToModel(menuH),
                        Px().ToModel(area.right - area.left), Px().ToModel(area.bottom - area.top));
    FormState* s = StateOf(&f);
    bool barH = false, barV = false;
    int viewW = fullW, viewH = fullH;
    if (fit.scrolls) {
        const int barW = GetSystemMetrics(SM_CXVSCROLL), barHt = GetSystemMetrics(SM_CYHSCROLL);
        const int roomW = Px().ToDevice(fit.width), roomH = Px().ToDevice(fit.height) - menuH;
        // One bar takes room from the other direction, so the vertical one is decided twice. With
        // content of 1090 by 900, room for 1100 by 800 and bars of 17: 900 > 800 gives barV, then
        // 1090 > 1083 gives barH, and the view is 1083 by 783. With a width of 1000 there is no
        // horizontal bar and the view is 1000 by 800.
        barV = fullH > roomH;
        barH = fullW > roomW - (barV ? barW : 0);
        barV = barV || fullH > roomH - (barH ? barHt : 0);
        viewW = std::min(fullW, roomW - (barV ? barW : 0));
        viewH = std::min(fullH, roomH - (barH ? barHt : 0));
    }
    if (s) {
        s->scrolls = barH || barV;
        s->viewW = viewW;
        s->viewH = viewH;
        // After a change of size or DPI the old offset may lie beyond the new end; without a bar
        // the user could not scroll back, so it becomes 0.
        s->scrollX = barH ? std::clamp(s->scrollX, 0, fullW - viewW) : 0;
        s->scrollY = barV ? std::clamp(s->scrollY, 0, fullH - viewH) : 0;
    }
    const bool was = placing_;
    placing_ = true;
    ShowScrollBar(root, SB_HORZ, barH);
    ShowScrollBar(root, SB_VERT, barV);
    for (const auto& [bar, on, full, view, pos] :
         {std::tuple{SB_HORZ, barH, fullW, viewW, s ? s->scrollX : 0},
          std::tuple{SB_VERT, barV, fullH, viewH, s ? s->scrollY : 0}}) {
        if (!on) continue;
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
        // The range counts from 0 to the last pixel. With a page of the view's size the bar ends
        // at full - view: 900 and 783 give 117 as the last position, the same limit as the clamp
        // above.
        si.nMax = full - 1;
        si.nPage = static_cast<UINT>(view);
        si.nPos = pos;
        SetScrollInfo(root, bar, &si, TRUE);
    }
    want.right = want.left + viewW;
    want.bottom = want.top + viewH;
    RECT r = want;
    // Adds the frame, the caption and one menu row for the window's real styles. It knows nothing
    // of scroll bars, which are added after it.
    if (!AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(root, GWL_STYLE)),
                            GetMenu(root) != nullptr,
                            static_cast<DWORD>(GetWindowLongW(root, GWL_EXSTYLE)))) {
        placing_ = was;
        Fail(LastError("AdjustWindowRectEx"));
        return;
    }
    if (barV) r.right += GetSystemMetrics(SM_CXVSCROLL);
    if (barH) r.bottom += GetSystemMetrics(SM_CYHSCROLL);
    if (fit.scrolls) {
        // Onto the work area, the title bar first.
        const int dx = r.right > area.right ? area.right - r.right : 0;
        const int dy = r.bottom > area.bottom ? area.bottom - r.bottom : 0;
        OffsetRect(&r, dx, dy);
        OffsetRect(&want, dx, dy);
        // Done after the right and bottom edges, so where a window cannot satisfy both, its left
        // and top win. want moves along with r, as the client's target has to match the frame's.
        const int ex = r.left < area.left ? area.left - r.left : 0;
        const int ey = r.top < area.top ? area.top - r.top : 0;
        OffsetRect(&r, ex, ey);
        OffsetRect(&want, ex, ey);
    }
    RECT now{};
    GetWindowRect(root, &now);
    POINT client{0, 0};
    ClientToScreen(root, &client);
    if (!EqualRect(&now, &r) || client.x != want.left || client.y != want.top) {
        // Noted before the window is moved, for the reports of this move that arrive after
        // placing_ is off again: OwnMessage compares them with this point.
        placedAt_[root] = POINT{want.left, want.top};
        SetWindowPos(root, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        // The frame a system really draws may differ from what AdjustWindowRectEx says by a
        // pixel: the client area's place is what counts. So may its size, where the frame's
        // metrics are another DPI's.
        RECT inside{};
        GetClientRect(root, &inside);
        // Positive when the client came out too small. The outer size grows or shrinks by just
        // that much.
        const int dw = (want.right - want.left) - inside.right;
        const int dh = (want.bottom - want.top) - inside.bottom;
        if (dw || dh) {
            r.right += dw;
            r.bottom += dh;
            SetWindowPos(root, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                         SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
        }
        client = POINT{0, 0};
        ClientToScreen(root, &client);
        // The position is corrected by the error seen: if the client should be at 100 and stands
        // at 101, the window goes one pixel to the left of r.
        if (client.x != want.left || client.y != want.top)
            SetWindowPos(root, nullptr, r.left + want.left - client.x, r.top + want.top - client.y,
                         0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
    }
    placing_ = was;
    // The offsets may have been clamped above, so the client is moved to match them.
    ApplyScroll(f);
}

// Scrolling a form moves its client window inside the root and leaves the controls alone: with
// scrollY at 117, the client's top is at -117 in its parent. The present place is read from the
// windows, so a client that is right already is not moved.
void Win32View::ApplyScroll(ui::Form& f) {
    FormState* s = StateOf(&f);
    if (!s || !s->client) return;
    RECT at{};
    GetWindowRect(s->client, &at);
    POINT p{at.left, at.top};
    ScreenToClient(GetParent(s->client), &p);
    if (p.x != -s->scrollX || p.y != -s->scrollY)
        SetWindowPos(s->client, nullptr, -s->scrollX, -s->scrollY, 0, 0,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOSIZE);
}

void Win32View::RootScrolled(HWND root, int bar, int code) {
    ui::Form* f = FormOfRoot(root);
    FormState* s = f ? StateOf(f) : nullptr;
    // A window that fits the screen has nothing to scroll, and wheel messages end here as well.
    if (!s || !s->scrolls) return;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    // The thumb's place is read from the bar, because the scroll message carries just 16 bits of
    // it.
    GetScrollInfo(root, bar, &si);
    const int line = Px().ToDevice(20), page = static_cast<int>(si.nPage);
    int pos = si.nPos;
    if (!ScrollMove(code, pos, line, page, si.nTrackPos, si.nMax)) return;
    // The last position at which the page still lies within the range: with nMax 899 and a page of
    // 783 it is 117. The inner max keeps the limit from being negative.
    pos = std::clamp(pos, 0, std::max(0, si.nMax + 1 - page));
    si.fMask = SIF_POS;
    si.nPos = pos;
    SetScrollInfo(root, bar, &si, TRUE);
    (bar == SB_HORZ ? s->scrollX : s->scrollY) = pos;
    ApplyScroll(*f);
}

void Win32View::ScrollIntoView(ui::Control& c) {
    ui::Form* f = c.Owner();
    FormState* s = f ? StateOf(f) : nullptr;
    Entry* e = Find(&c);
    HWND root = f ? RootOf(*f) : nullptr;
    if (!s || !s->scrolls || !e || !e->hwnd || !root) return;
    RECT r{};
    GetWindowRect(e->hwnd, &r);
    // Into the client's own coordinates, which do not depend on how far it is scrolled, so the
    // result compares directly with the offsets.
    MapWindowPoints(nullptr, s->client, reinterpret_cast<POINT*>(&r), 2);
    // As little as it takes, the control's top-left first.
    auto follow = [](int pos, int lo, int hi, int view) {
        // From position 0 with a view of 300, a control at 350 to 380 needs 380 - 300 = 80. One at
        // 100 to 500 is taller than the view: 200 at first, then back to 100, so its top shows.
        if (hi > pos + view) pos = hi - view;
        if (lo < pos) pos = lo;
        return std::max(0, pos);
    };
    const int x = follow(s->scrollX, r.left, r.right, s->viewW);
    const int y = follow(s->scrollY, r.top, r.bottom, s->viewH);
    if (x == s->scrollX && y == s->scrollY) return;
    s->scrollX = x;
    s->scrollY = y;
    for (const auto& [bar, pos] : {std::pair{SB_HORZ, x}, std::pair{SB_VERT, y}}) {
        SCROLLINFO si{};
        si.cbSize = sizeof si;
        si.fMask = SIF_POS;
        si.nPos = pos;
        SetScrollInfo(root, bar, &si, TRUE);
    }
    ApplyScroll(*f);
}

// Brings the enabled state of the windows below a container in line. EffectivelyEnabled takes the
// containers into account, but Win32 does not grey the children of a disabled window, so each one
// is set itself. The walk goes on below a child without a window.
void Win32View::SyncEnabledBelow(ui::Control& c) {
    for (ui::Control* child : c.Children()) {
        if (Entry* e = Find(child)) {
            const bool enabled = child->EffectivelyEnabled();
            if (e->enabled != enabled) {
                e->enabled = enabled;
                EnableWindow(e->hwnd, enabled);
            }
        }
        SyncEnabledBelow(*child);
    }
}

void Win32View::SyncControl(Entry& e) {
    auto& c = *static_cast<ui::Control*>(e.comp);
    HWND w = e.hwnd;
    HWND parent = ContainerOf(c.Parent());
    if (!parent) {
        ShowWindow(w, SW_HIDE);
        return;
    }
    // SetParent changes the window's place among its new siblings, so the form's z-order has to be
    // set again.
    if (GetParent(w) != parent) {
        SetParent(w, parent);
        if (FormState* s = StateOf(e.form)) s->dirty = true;
    }
    // Compared in model pixels, which spares the conversion for a control that has not moved.
    const RECT bounds{c.Left(), c.Top(), c.Left() + c.Width(), c.Top() + c.Height()};
    if (!EqualRect(&bounds, &e.bounds)) {
        const RECT at = Px().ToDevice(c.Left(), c.Top(), c.Width(), c.Height());
        SetWindowPos(w, nullptr, at.left, at.top, at.right - at.left, at.bottom - at.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        e.bounds = bounds;
    }
    bool repaint = false;
    if (HFONT font = fonts_.Get(c.GetFont()); font && font != e.font) {
        // FALSE asks for no redraw now: one repaint at the end serves the font, the colour and the
        // text together.
        SendMessageW(w, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        e.font = font;
        repaint = true;
    } else if (!font && !fonts_.Error().empty()) {
        Fail(fonts_.Error());
    }
    const unsigned colorKey = c.GetFont().color ^ (EffectiveColor(c) << 1);
    if (colorKey != e.colorKey) {
        e.colorKey = colorKey;
        repaint = true;
    }
    const std::wstring text = ControlText(c, e.kind);
    if (!e.textSet || text != e.text) {
        if (e.kind == Kind::Edit) {
            wchar_t now[ui::kMaxString + 2];
            // What the user types is in the window before it reaches the model, so at this point
            // the window often has the text already. Setting it again would throw the caret to the
            // end in the middle of typing.
            GetWindowTextW(w, now, static_cast<int>(ui::kMaxString + 2));
            if (text != now) {
                SetWindowTextW(w, text.c_str());
                // When the program sets a new text, the caret goes behind it.
                const auto end = static_cast<WPARAM>(text.size());
                SendMessageW(w, EM_SETSEL, end, static_cast<LPARAM>(end));
            }
        } else {
            SetWindowTextW(w, text.c_str());
        }
        e.text = text;
        e.textSet = true;
        repaint = true;
        // The controls named by a label follow it once the input is over.
        if (e.kind == Kind::Label)
            if (FormState* s = StateOf(e.form)) s->namesDirty = true;
    }
    switch (e.kind) {
        case Kind::Button: {
            const int def = static_cast<ui::Button&>(c).Default() ? 1 : 0;
            if (def != e.defaultStyle) {
                SendMessageW(w, BM_SETSTYLE, def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
                e.defaultStyle = def;
            }
            break;
        }
        case Kind::CheckBox:
        case Kind::Radio: {
            const bool on = e.kind == Kind::CheckBox ? static_cast<ui::CheckBox&>(c).Checked()
                                                     : static_cast<ui::RadioButton&>(c).Checked();
            const int check = on ? BST_CHECKED : BST_UNCHECKED;
            if (check != e.check) {
                SendMessageW(w, BM_SETCHECK, static_cast<WPARAM>(check), 0);
                e.check = check;
            }
            break;
        }
        case Kind::Edit: {
            auto& ed = static_cast<ui::Edit&>(c);
            // A MaxLength of 0 or less means no limit of its own, and the longest string of the
            // program applies.
            const int max = ed.MaxLength() > 0 ? ed.MaxLength() : static_cast<int>(ui::kMaxString);
            if (max != e.limit) {
                SendMessageW(w, EM_SETLIMITTEXT, static_cast<WPARAM>(max), 0);
                e.limit = max;
            }
            if (static_cast<int>(ed.ReadOnly()) != e.readOnly) {
                SendMessageW(w, EM_SETREADONLY, ed.ReadOnly(), 0);
                e.readOnly = ed.ReadOnly();
            }
            break;
        }
        case Kind::ScrollBox: {
            auto& sb = static_cast<ui::ScrollBox&>(c);
            const ui::ScrollBar& bar = sb.VertScrollBar();
            SCROLLINFO si{};
            si.cbSize = sizeof si;
            si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
            si.nMin = 0;
            // In model pixels, unlike a form's own bars. A Range of 500 and a height of 200 give
            // nMax 499 and a page of 200, so the last position is 300. With SIF_DISABLENOSCROLL a
            // bar with nothing to scroll is greyed and does not vanish; whether it shows at all is
            // the model's Visible.
            si.nMax = std::max(0, bar.Range - 1);
            si.nPage = static_cast<UINT>(std::max(1, sb.Height()));
            si.nPos = bar.Position;
            SetScrollInfo(w, SB_VERT, &si, TRUE);
            ShowScrollBar(w, SB_VERT, bar.Visible);
            break;
        }
        case Kind::Panel:
        case Kind::Bevel:
        case Kind::Image:
            // Paint draws these from properties the entry does not track, such as bevels and
            // pictures, so any change to them counts as a new look.
            repaint = true;
            break;
        default:
            break;
    }
    // A window just made is drawn when it is first shown.
    if (repaint && !e.fresh) InvalidateRect(w, nullptr, TRUE);
    const bool enabled = c.EffectivelyEnabled();
    if (enabled != e.enabled) {
        e.enabled = enabled;
        EnableWindow(w, enabled);
        // The state of this control decides for what it contains as well.
        SyncEnabledBelow(c);
    }
    if (c.Visible() != e.visible) {
        e.visible = c.Visible();
        if (FormState* s = StateOf(e.form)) s->namesDirty = true;
        ShowWindow(w, e.visible ? SW_SHOWNA : SW_HIDE);
    }
}

void Win32View::Reorder(ui::Form& f) {
    FormState* s = StateOf(&f);
    if (!s) return;
    s->dirty = false;
    // Per parent: the windowed controls on top in the form's reading order (the z-order is the
    // dialog manager's Tab order; a container stands where its first control does), the
    // graphic ones (labels, bevels, images) below them in component order, as the classic
    // library draws them. Radio buttons of one parent form one group for the arrow keys.
    const auto rank = ReadingRanks(f);
    // ReadingRanks puts this key in, so at() finds it even when the form has no controls.
    const std::size_t unranked = rank.at(nullptr);
    struct Item {
        std::size_t rank;
        std::size_t index;
        HWND hwnd;
    };
    // For each parent window, the windowed controls first and the graphic ones second. Controls
    // are grouped by the window they are really in.
    std::map<HWND, std::pair<std::vector<Item>, std::vector<Item>>> layers;
    std::map<HWND, bool> radioGroupStarted;
    std::size_t index = 0;
    for (ui::Component* c : f.Components()) {
        Entry* e = Find(c);
        if (!e || !e->hwnd || e->kind == Kind::Form) continue;
        const bool graphic =
            e->kind == Kind::Label || e->kind == Kind::Bevel || e->kind == Kind::Image;
        HWND parent = GetParent(e->hwnd);
        auto it = rank.find(static_cast<ui::Control*>(c));
        const Item item{it == rank.end() ? unranked : it->second, index++, e->hwnd};
        (graphic ? layers[parent].second : layers[parent].first).push_back(item);
    }
    for (auto& [parent, layer] : layers) {
        (void)parent;
        // Controls of equal rank, among them those outside the reading order, stay in component
        // order.
        std::stable_sort(layer.first.begin(), layer.first.end(),
                         [](const Item& a, const Item& b) { return a.rank < b.rank; });
        HWND after = HWND_TOP;
        bool radios = false;
        for (auto* list : {&layer.first, &layer.second})
            for (const Item& item : *list) {
                HWND w = item.hwnd;
                const LONG style = GetWindowLongW(w, GWL_STYLE);
                const bool radio = dynamic_cast<ui::RadioButton*>(ComponentOf(w)) != nullptr;
                // The dialog manager's arrow group runs from one WS_GROUP window to the next. For
                // a button, radios A and B and an edit, the style goes to the button, A and the
                // edit but not to B, so the arrows stay between A and B.
                const bool group = !radio || !radios;
                radios = radios || radio;
                const LONG want = group ? (style | WS_GROUP) : (style & ~WS_GROUP);
                if (want != style) SetWindowLongW(w, GWL_STYLE, want);
                // Only what is out of place moves: a page's controls are mostly made in order.
                HWND previous = GetWindow(w, GW_HWNDPREV);
                // In place means directly below the window placed before it, or having nothing
                // above it for the first.
                if (after == HWND_TOP ? previous != nullptr : previous != after)
                    SetWindowPos(w, after, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
                after = w;
            }
    }
}

void Win32View::DefaultLook(ui::Control& focused) {
    // As in a dialog: a push button with the focus is the one Enter presses and wears the
    // default frame; elsewhere the form's default button does.
    ui::Form* f = focused.Owner();
    if (!f) return;
    auto* focusedButton = dynamic_cast<ui::Button*>(&focused);
    for (ui::Component* c : f->Components()) {
        auto* b = dynamic_cast<ui::Button*>(c);
        Entry* e = b ? Find(b) : nullptr;
        if (!e) continue;
        // With the focus on Cancel, Cancel gets 1 and the form's default button 0; with the focus
        // on an edit, the default button gets 1 again. The entry's note is shared with
        // SyncControl, so each sees what the other applied.
        const int def = focusedButton ? (b == focusedButton ? 1 : 0) : (b->Default() ? 1 : 0);
        if (def != e->defaultStyle) {
            SendMessageW(e->hwnd, BM_SETSTYLE, def ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
            e->defaultStyle = def;
        }
    }
}

void Win32View::StartFocus(ui::Form& f) {
    if (ui::Control* c = ui::FirstFocus(f))
        if (Entry* e = Find(c)) SetFocus(e->hwnd);
}

// ---- Menus ----

void Win32View::AddMenuItems(HMENU menu, const std::vector<ui::MenuItem*>& items, FormState& s) {
    for (ui::MenuItem* item : items) {
        // Hidden items are left out altogether, a hidden submenu with all that is in it, so a
        // change of visibility takes a rebuild.
        if (!item->Visible()) continue;
        if (item->IsSeparator()) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring text = Wide(item->Caption());
        const UINT grey = item->Enabled() ? 0 : MF_GRAYED;
        if (!item->Items().empty()) {
            HMENU popup = CreatePopupMenu();
            if (!popup) {
                Fail(LastError("CreatePopupMenu"));
                continue;
            }
            AddMenuItems(popup, item->Items(), s);
            AppendMenuW(menu, MF_POPUP | MF_STRING | grey, reinterpret_cast<UINT_PTR>(popup),
                        text.c_str());
            // A submenu is known by its handle, in both directions: popups serves the message that
            // a menu opens, popupOf the scripted click. Items without a submenu are kept by id in
            // the same way.
            s.popups[popup] = item;
            s.popupOf[item] = popup;
        } else {
            // The counter runs on across rebuilds and forms and is not reset with the maps.
            const UINT id = nextMenuId_++;
            AppendMenuW(menu, MF_STRING | grey, id, text.c_str());
            s.menuIds[id] = item;
            s.idOf[item] = id;
        }
    }
}

// Builds the form's menu from the model, replaces the one on the window and fills the four maps
// anew. It needs no root: the menu is then kept in s.menu and attached when ShowPending calls
// again.
void Win32View::BuildMenu(ui::Form& f, FormState& s) {
    s.menuDirty = false;
    HWND root = RootOf(f);
    // Kept until the end, because the window shows it until SetMenu has put the new one in its
    // place.
    HMENU old = s.menu;
    s.menu = nullptr;
    s.menuIds.clear();
    s.popups.clear();
    s.idOf.clear();
    s.popupOf.clear();
    // A menu without items leaves s.menu null, and SetMenu then takes the menu bar away.
    if (ui::MainMenu* m = f.Menu(); m && !m->Items().empty()) {
        s.menu = CreateMenu();
        if (!s.menu)
            Fail(LastError("CreateMenu"));
        else
            AddMenuItems(s.menu, m->Items(), s);
    }
    if (root) {
        if (GetMenu(root) != s.menu && !SetMenu(root, s.menu)) Fail(LastError("SetMenu"));
        DrawMenuBar(root);
        // A bar that comes or goes changes the height of the frame, and the client area must keep
        // its size and place.
        PlaceRoot(f, root);
    }
    if (old) DestroyMenu(old);
}

// ---- Messages ----

bool Win32View::PreTranslate(MSG& m) {
    // Called with a message before it is dispatched; true means it has been dealt with. Messages
    // without a window, and those for windows of other kinds such as a message box, are left to
    // the caller.
    HWND root = m.hwnd ? GetAncestor(m.hwnd, GA_ROOT) : nullptr;
    if (!IsViewRoot(root)) return false;
    if (m.message == WM_MOUSEMOVE && !ScriptedHover) {
        // The hint of the control under the mouse, whatever window class it has.
        if (ui::Component* c = ComponentOf(m.hwnd))
            if (auto* ctl = dynamic_cast<ui::Control*>(c)) Hovered(ctl);
    }
    // The arrows of a grid of check boxes and of a group of radio buttons move the focus as
    // every view moves it, before the dialog manager sees them.
    if (m.message == WM_KEYDOWN &&
        (m.wParam == VK_LEFT || m.wParam == VK_RIGHT || m.wParam == VK_UP || m.wParam == VK_DOWN)) {
        auto* c = dynamic_cast<ui::Control*>(ComponentOf(m.hwnd));
        if (c && (dynamic_cast<ui::CheckBox*>(c) || dynamic_cast<ui::RadioButton*>(c))) {
            const ui::Arrow a = m.wParam == VK_LEFT    ? ui::Arrow::Left
                                : m.wParam == VK_RIGHT ? ui::Arrow::Right
                                : m.wParam == VK_UP    ? ui::Arrow::Up
                                                       : ui::Arrow::Down;
            if (ui::Control* target = ui::ArrowTarget(*c, a))
                if (Entry* e = Find(target)) SetFocus(e->hwnd);
            // Also when there is no target: the focus then stays where it is, and the dialog
            // manager does not move it by its own rules.
            return true;
        }
    }
    // Handles Tab, Enter and Escape; the last two come back to Command as IDOK and IDCANCEL.
    return IsDialogMessageW(root, &m);
}

void Win32View::Hovered(ui::Control* c) {
    // The mouse sends many moves over one control, and the application hears of the first.
    if (c == hovered_) return;
    hovered_ = c;
    Input([this, c] { app_.HoverControl(c); });
}

void Win32View::Focused(ui::Control& c) {
    // A window larger than the screen shows the control that takes the focus.
    ScrollIntoView(c);
    // In scripted runs hints follow HoverOver alone, so a change of focus is not passed on to the
    // application.
    if (ScriptedHover) return;
    Input([this, &c] {
        // A control inside a scroll box is scrolled into view when it takes the focus.
        for (ui::Control* box = c.Parent(); box; box = box->Parent())
            if (auto* sb = dynamic_cast<ui::ScrollBox*>(box)) {
                sb->SetScrollPosition(ui::ScrollPositionFor(*sb, c));
                // Just the nearest scroll box around the control is scrolled.
                break;
            }
        app_.FocusControl(&c);
    });
}

bool Win32View::ColorMessage(UINT msg, HDC dc, HWND child, LRESULT& result) {
    auto* c = dynamic_cast<ui::Control*>(ComponentOf(child));
    // A child that is not entered yet, as while it is being created, gets the system's colours.
    if (!c) return false;
    SetTextColor(dc, Ref(c->GetFont().color));
    if (msg == WM_CTLCOLOREDIT) {
        // An edit that takes its parent's colour is white all the same, as an entry field is
        // expected to be.
        const unsigned back = c->ParentColor() ? 0xFFFFFF : c->Color();
        SetBkColor(dc, Ref(back));
        result = reinterpret_cast<LRESULT>(Brush(back));
        return true;
    }
    auto* label = dynamic_cast<ui::Label*>(c);
    // A transparent label and a control with ParentColor show what lies behind them. A control
    // with a window has a parent, since EnsureWindow makes none without.
    const unsigned back = (label && label->Transparent()) || c->ParentColor()
                              ? EffectiveColor(*c->Parent())
                              : c->Color();
    SetBkColor(dc, Ref(back));
    // The text is drawn without a background of its own, so the brush returned here shows through.
    SetBkMode(dc, TRANSPARENT);
    result = reinterpret_cast<LRESULT>(Brush(back));
    return true;
}

// Sorts out WM_COMMAND: a message with a window comes from a control, one without from the menu or
// from the dialog manager's Enter and Escape. Clicks and typed text are passed to the model inside
// Input.
bool Win32View::Command(HWND w, WPARAM wp, LPARAM lp) {
    const UINT code = HIWORD(wp);
    const UINT id = LOWORD(wp);
    auto* from = reinterpret_cast<HWND>(lp);
    if (ui::Component* c = from ? ComponentOf(from) : nullptr) {
        if (auto* edit = dynamic_cast<ui::Edit*>(c)) {
            // While the view itself is setting the text the report is ignored, or the model would
            // be told its own value.
            if (code == EN_CHANGE && !syncing_) {
                wchar_t text[ui::kMaxString + 2];
                GetWindowTextW(from, text, static_cast<int>(ui::kMaxString + 2));
                const ui::String now = Narrow(text);
                // The text goes from the window to the model here. The sync that follows finds the
                // window's text equal and leaves the caret alone.
                if (now != edit->Text()) Input([edit, now] { edit->SetText(now); });
            } else if (code == EN_SETFOCUS) {
                Focused(*edit);
            }
            return true;
        }
        auto* ctl = dynamic_cast<ui::Control*>(c);
        if (ctl && (code == BN_CLICKED || (dynamic_cast<ui::Label*>(c) && code == STN_CLICKED))) {
            Input([ctl] { ctl->Click(); });
            return true;
        }
        return true;
    }
    HWND root = GetAncestor(w, GA_ROOT);
    ui::Form* f = FormOfRoot(root);
    if (!f) return false;
    // Menu ids start at 1000, clear of IDOK (1) and IDCANCEL (2), which also arrive without a
    // window.
    if (!from && code == 0 && id >= 1000) {
        if (FormState* s = StateOf(f))
            if (auto it = s->menuIds.find(id); it != s->menuIds.end()) {
                ui::MenuItem* item = it->second;
                Input([item] { item->Click(); });
                return true;
            }
        return false;
    }
    // Enter. Without a usable default button nothing happens, and the message still counts as
    // handled.
    if (id == IDOK) {
        if (ui::Button* b = FindButton(*f, false)) Input([b] { b->Click(); });
        return true;
    }
    // Escape presses the cancel button. Without one it closes the form like its title bar does,
    // except for the main form, which Escape leaves open.
    if (id == IDCANCEL) {
        if (ui::Button* b = FindButton(*f, true))
            Input([b] { b->Click(); });
        else if (f != app_.MainForm())
            Input([f] { f->CloseByTitleBar(); });
        return true;
    }
    return false;
}

void Win32View::Scrolled(HWND w, ui::ScrollBox& box, int code) {
    const ui::ScrollBar& bar = box.VertScrollBar();
    // The steps start from the model's position; the bar is asked just for the place of the
    // dragged thumb. The bar itself is set in SyncControl, from the model.
    int pos = bar.Position;
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_TRACKPOS | SIF_POS;
    GetScrollInfo(w, SB_VERT, &si);
    if (!ScrollMove(code, pos, bar.Increment, box.Height(), si.nTrackPos, box.MaxPosition()))
        return;
    Input([&box, pos] { box.SetScrollPosition(pos); });
}

void Win32View::Paint(HWND w, ui::Component* c) {
    // BeginPaint also marks the area as painted. Without it the system would send WM_PAINT again
    // and again.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(w, &ps);
    if (!dc) return;
    RECT r{};
    GetClientRect(w, &r);
    if (auto* p = dynamic_cast<ui::Panel*>(c)) {
        auto edges = [&](ui::BevelCut cut) {
            if (cut == ui::BevelCut::None) return;
            // Each ring shrinks r by a pixel on all sides, so the next one lies inside it: a width
            // of 2 device pixels draws two rings. The border, the outer bevel, the inner bevel and
            // the caption share r and so nest from outside to inside.
            for (int i = 0; i < std::max(1, Px().ToDevice(p->BevelWidth())); ++i) {
                DrawEdge(dc, &r, cut == ui::BevelCut::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
                         BF_RECT);
                InflateRect(&r, -1, -1);
            }
        };
        if (p->Border()) {
            FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            InflateRect(&r, -1, -1);
        }
        edges(p->BevelOuter());
        edges(p->BevelInner());
        if (!p->Caption().empty()) {
            const std::wstring text = Wide(p->Caption());
            if (HFONT font = fonts_.Get(p->GetFont())) SelectObject(dc, font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, Ref(p->GetFont().color));
            UINT align = p->GetAlignment() == ui::Alignment::Left    ? DT_LEFT
                         : p->GetAlignment() == ui::Alignment::Right ? DT_RIGHT
                                                                     : DT_CENTER;
            DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                      align | DT_VCENTER | DT_SINGLELINE);
        }
    } else if (auto* b = dynamic_cast<ui::Bevel*>(c)) {
        const UINT edge = b->Raised() ? EDGE_RAISED : EDGE_ETCHED;
        const UINT thin = b->Raised() ? BDR_RAISEDINNER : BDR_SUNKENOUTER;
        switch (b->GetShape()) {
            case ui::Bevel::Shape::Box:
                DrawEdge(dc, &r, thin, BF_RECT);
                break;
            case ui::Bevel::Shape::Frame:
                DrawEdge(dc, &r, edge, BF_RECT);
                break;
            case ui::Bevel::Shape::TopLine:
                DrawEdge(dc, &r, edge, BF_TOP);
                break;
            case ui::Bevel::Shape::BottomLine:
                DrawEdge(dc, &r, edge, BF_BOTTOM);
                break;
            case ui::Bevel::Shape::LeftLine:
                DrawEdge(dc, &r, edge, BF_LEFT);
                break;
            case ui::Bevel::Shape::RightLine:
                DrawEdge(dc, &r, edge, BF_RIGHT);
                break;
        }
    } else if (auto* im = dynamic_cast<ui::Image*>(c)) {
        pictures_.Draw(dc, im->Picture(), r, im->Stretch(), im->Center(), Dpi());
    }
    EndPaint(w, &ps);
}

// Handles the messages of the shell, the forms' own windows, the clients and the view's own
// control classes. True means result is the answer; false leaves the message to DefWindowProcW,
// also where something has been done with it on the way.
bool Win32View::OwnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    ui::Component* c = ComponentOf(w);
    const bool root = w == shell_ || FormOfRoot(w);
    switch (msg) {
        case WM_COMMAND:
            return Command(w, wp, lp);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
            return ColorMessage(msg, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), result);
        case WM_ERASEBKGND: {
            auto* ctl = dynamic_cast<ui::Control*>(c);
            if (!ctl) return false;
            RECT r{};
            GetClientRect(w, &r);
            // A bevel or an image does not fill its area, so its background is that of its parent.
            auto* graphic =
                dynamic_cast<ui::Bevel*>(c) || dynamic_cast<ui::Image*>(c) ? ctl->Parent() : ctl;
            FillRect(reinterpret_cast<HDC>(wp), &r,
                     Brush(graphic ? EffectiveColor(*graphic) : ctl->Color()));
            // Tells the system the background is done.
            result = 1;
            return true;
        }
        case WM_PAINT:
            // A form has nothing to draw beyond its background. The default handling marks it as
            // painted.
            if (!c || dynamic_cast<ui::Form*>(c)) return false;
            Paint(w, c);
            return true;
        case WM_HSCROLL:
            // A non-null lp names a scroll bar control; here the window's own bars are meant.
            if (!root || lp) return false;
            RootScrolled(w, SB_HORZ, LOWORD(wp));
            return true;
        case WM_VSCROLL:
            if (root && !lp) {
                RootScrolled(w, SB_VERT, LOWORD(wp));
                return true;
            }
            if (auto* sb = dynamic_cast<ui::ScrollBox*>(c); sb && !lp) {
                Scrolled(w, *sb, LOWORD(wp));
                return true;
            }
            return false;
        case WM_MOUSEWHEEL:
            if (auto* sb = dynamic_cast<ui::ScrollBox*>(c)) {
                const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
                // Turning the wheel away from the user gives a positive delta and scrolls up: a
                // delta of 240 is 2 notches and becomes ScrollBy(-6).
                Input([sb, notches] { sb->ScrollBy(-3 * notches); });
                return true;
            }
            // The default handling passes the wheel on to the parent, so it arrives here when no
            // scroll box on the way has taken it.
            if (root) {
                const int notches = GET_WHEEL_DELTA_WPARAM(wp) / WHEEL_DELTA;
                for (int i = 0; i < 3 * std::abs(notches); ++i)
                    RootScrolled(w, SB_VERT, notches > 0 ? SB_LINEUP : SB_LINEDOWN);
                return true;
            }
            return false;
        case WM_LBUTTONUP:
            // The view's own controls, such as panels and images, are clicked on the release.
            // Labels and buttons do not come this way, as they report their clicks through
            // Command.
            if (auto* ctl = dynamic_cast<ui::Control*>(c); ctl && !dynamic_cast<ui::Form*>(c)) {
                Input([ctl] { ctl->Click(); });
                return true;
            }
            return false;
        case WM_MOUSEMOVE:
            if (auto* ctl = dynamic_cast<ui::Control*>(c); ctl && ScriptedHover && hoverAllowed_)
                Hovered(ctl);
            return false;
        case WM_SETCURSOR:
            if (waitCursor_) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                result = TRUE;
                return true;
            }
            return false;
        case WM_INITMENUPOPUP:
            if (ui::Form* f = FormOfRoot(w))
                if (FormState* s = StateOf(f))
                    if (auto it = s->popups.find(reinterpret_cast<HMENU>(wp));
                        it != s->popups.end()) {
                        ui::MenuItem* item = it->second;
                        Input([item] { item->Click(); });
                        return true;
                    }
            return false;
        case DM_GETDEFID:
            if (ui::Form* f = FormOfRoot(w); f && FindButton(*f, false)) {
                // The default button is reached by its form, not by an id among the shell's
                // own children: the dialog manager sends IDOK for it.
                result = MAKELRESULT(IDOK, DC_HASDEFID);
                return true;
            }
            return false;
        case WM_CLOSE:
            if (!root) return false;
            // The form decides whether it closes. The default handling would destroy the window at
            // once, so the message counts as handled in any case.
            if (ui::Form* f = FormOfRoot(w)) Input([f] { f->CloseByTitleBar(); });
            return true;
        case WM_DPICHANGED:
            if (!root) return false;
            DpiChanged(w, HIWORD(wp), *reinterpret_cast<const RECT*>(lp));
            return true;
        case WM_MOVE:
            // A minimized window reports a place far off the screen, which must not become the
            // form's position.
            if (root && !placing_ && !IsIconic(w))
                if (ui::Form* f = FormOfRoot(w)) {
                    POINT p{0, 0};
                    ClientToScreen(w, &p);
                    // The window system's report of the view's own placing may come later and
                    // a pixel off (Wine on X does): only a move beyond that is the respondent's.
                    auto placed = placedAt_.find(w);
                    // With a placing noted at 100,100 a report of 101,100 is an echo, and one of
                    // 102,100 is a move by the user.
                    const bool echo = placed != placedAt_.end() &&
                                      std::abs(p.x - placed->second.x) <= 1 &&
                                      std::abs(p.y - placed->second.y) <= 1;
                    const int x = Px().ToModel(p.x), y = Px().ToModel(p.y);
                    if (!echo && (x != f->Left() || y != f->Top())) {
                        const int width = f->Width(), height = f->Height();
                        Input([f, x, y, width, height] { f->SetBounds(x, y, width, height); });
                    }
                }
            return false;
        default:
            return false;
    }
}

// Passes a typed character through the edit's filter before the control sees it. True means the
// character is dealt with, even if nothing of it was kept.
bool Win32View::EditChar(HWND w, ui::Edit& e, wchar_t ch) {
    char key = 0;
    if (ch < 32 && ch != 8) return false;  // the edit's own shortcuts (copy, paste, undo)
    if (!ByteOf(ch, key)) return true;     // no Windows-1252 byte: not taken
    DWORD start = 0, end = 0;
    SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    ui::String kept;
    // The length of the selection goes along because the character will replace it, which matters
    // for how much room is left.
    Input([&] { kept = e.FilterTyped(std::string_view(&key, 1), end - start); });
    for (char k : kept) {
        const std::wstring wide = Wide(std::string_view(&k, 1));
        // Sent to the control's former procedure; SendMessageW would lead back to this method. The
        // control then reports EN_CHANGE, and Command takes the new text to the model.
        if (!wide.empty()) CallControlProc(w, WM_CHAR, wide[0], 1);
    }
    return true;
}

void Win32View::EditPaste(HWND w, ui::Edit& e) {
    if (!OpenClipboard(w)) {
        Fail(LastError("OpenClipboard"));
        return;
    }
    std::wstring text;
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT))
        if (auto* p = static_cast<const wchar_t*>(GlobalLock(h))) {
            // Copied while the memory is locked, since it belongs to the clipboard and may be gone
            // once that is closed.
            text = p;
            GlobalUnlock(h);
        }
    CloseClipboard();
    // A single line takes the text up to its first line break.
    text = text.substr(0, text.find_first_of(L"\r\n"));
    ui::String keys;
    for (wchar_t ch : text) {
        char k = 0;
        // Tabs and other control characters are dropped, and so is what has no Windows-1252 byte;
        // the rest is still pasted.
        if (ch >= 32 && ByteOf(ch, k)) keys += k;
    }
    DWORD start = 0, end = 0;
    SendMessageW(w, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    ui::String kept;
    // Filtered in one go, so the edit judges the paste as a whole together with the selection it
    // replaces.
    Input([&] { kept = e.FilterTyped(keys, end - start); });
    const std::wstring wide = Wide(kept);
    // TRUE makes the paste one step that can be undone. It replaces the selection and reports
    // EN_CHANGE as typing does.
    CallControlProc(w, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(wide.c_str()));
}

// The same for the system's own controls, called ahead of their procedures. True stops the message
// here; false lets the control act on it too.
bool Win32View::ControlMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    ui::Component* c = ComponentOf(w);
    auto* ctl = dynamic_cast<ui::Control*>(c);
    // A control whose component is gone has no entry any more, and its window runs on the system's
    // procedure until it is destroyed.
    if (!ctl) return false;
    switch (msg) {
        case WM_COMMAND:
            // A group box passes on what its children say.
            return Command(w, wp, lp);
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLOREDIT:
            // A group box is the parent window of the controls in it, so their colour questions
            // come to it and not to the client.
            return ColorMessage(msg, reinterpret_cast<HDC>(wp), reinterpret_cast<HWND>(lp), result);
        case WM_ERASEBKGND:
            // The group box is filled in the colour it stands on; the other controls erase
            // themselves with the brush from ColorMessage.
            if (dynamic_cast<ui::GroupBox*>(c)) {
                RECT r{};
                GetClientRect(w, &r);
                FillRect(reinterpret_cast<HDC>(wp), &r, Brush(EffectiveColor(*ctl)));
                result = 1;
                return true;
            }
            return false;
        case WM_CHAR:
            if (auto* e = dynamic_cast<ui::Edit*>(c))
                return EditChar(w, *e, static_cast<wchar_t>(wp));
            return false;
        case WM_PASTE:
            if (auto* e = dynamic_cast<ui::Edit*>(c)) {
                EditPaste(w, *e);
                return true;
            }
            return false;
        case WM_SETFOCUS:
            // False is returned below, so the control still gets the message and takes the focus
            // in its own way.
            DefaultLook(*ctl);
            if (!dynamic_cast<ui::Edit*>(c)) Focused(*ctl);  // an edit reports EN_SETFOCUS
            return false;
        case WM_MOUSEMOVE:
            if (ScriptedHover && hoverAllowed_) Hovered(ctl);
            return false;
        case WM_SETCURSOR:
            if (waitCursor_) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                result = TRUE;
                return true;
            }
            return false;
        default:
            return false;
    }
}

}  // namespace ui::win32
