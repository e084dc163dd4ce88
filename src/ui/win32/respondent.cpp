// Acting as the respondent on the real controls: the scenario driver's --win32 mode and the
// tests send the messages a mouse or keyboard would bring, each to the control's window.
#include <windows.h>

#include "ui/form.h"
#include "ui/win32/text.h"
#include "ui/win32/view.h"

namespace ui::win32 {

namespace {

// A hidden or disabled window gets no mouse or key input from the system, so the actions below
// answer false for it rather than sending the message anyway.
bool Reachable(HWND w) {
    return w && IsWindowVisible(w) && IsWindowEnabled(w);
}

}  // namespace

bool Win32View::ClickComponent(ui::Component& c) {
    if (auto* item = dynamic_cast<ui::MenuItem*>(&c)) {
        ui::Form* f = item->Owner();
        HWND root = f ? WindowFor(*f) : nullptr;
        FormState* s = f ? StateOf(f) : nullptr;
        if (!root || !s || !IsWindowVisible(root)) return false;
        // BuildMenu fills the two maps searched below, so a menu still marked dirty is rebuilt
        // first.
        if (s->menuDirty) BuildMenu(*f, *s);
        if (auto it = s->popupOf.find(item); it != s->popupOf.end()) {
            // A submenu's item has no command id: OwnMessage clicks it when its popup is about to
            // open.
            SendMessageW(root, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(it->second), 0);
            return true;
        }
        if (auto it = s->idOf.find(item); it != s->idOf.end()) {
            SendMessageW(root, WM_COMMAND, MAKEWPARAM(it->second, 0), 0);
            return true;
        }
        return false;
    }
    auto* ctl = dynamic_cast<ui::Control*>(&c);
    HWND w = ctl ? WindowFor(c) : nullptr;
    if (!Reachable(w)) return false;
    Entry* e = Find(&c);
    if (!e) return false;
    switch (e->kind) {
        case Kind::Button:
        case Kind::CheckBox:
        case Kind::Radio:
            SendMessageW(w, BM_CLICK, 0, 0);
            return true;
        default: {
            RECT r{};
            GetClientRect(w, &r);
            // The middle of the client area. A label's static control turns the press into
            // STN_CLICKED, while the view's own windows click on the release.
            const LPARAM at = MAKELPARAM(r.right / 2, r.bottom / 2);
            SendMessageW(w, WM_LBUTTONDOWN, MK_LBUTTON, at);
            SendMessageW(w, WM_LBUTTONUP, 0, at);
            return true;
        }
    }
}

bool Win32View::TypeInto(ui::Edit& edit, std::string_view keys) {
    HWND w = WindowFor(edit);
    if (!Reachable(w)) return false;
    SetFocus(w);
    const int end = GetWindowTextLengthW(w);
    // An empty selection at the end: the keys are appended and replace nothing.
    SendMessageW(w, EM_SETSEL, static_cast<WPARAM>(end), end);
    for (char k : keys) {
        const std::wstring wide = Wide(std::string_view(&k, 1));
        if (wide.empty()) continue;
        // Sent as WM_CHAR, the key passes EditChar and the edit's filter as a typed one does.
        SendMessageW(w, WM_CHAR, wide[0], 1);
    }
    return true;
}

bool Win32View::ClearEdit(ui::Edit& edit) {
    HWND w = WindowFor(edit);
    if (!Reachable(w)) return false;
    SetFocus(w);
    const int n = GetWindowTextLengthW(w);
    SendMessageW(w, EM_SETSEL, static_cast<WPARAM>(n), n);
    // One backspace per character from the end, each through the filter as well.
    for (int i = 0; i < n; ++i) SendMessageW(w, WM_CHAR, VK_BACK, 1);
    return true;
}

bool Win32View::ScrollTo(ui::ScrollBox& box, int position) {
    HWND w = WindowFor(box);
    if (!Reachable(w)) return false;
    // As dragging the thumb: the bar's track position, then the scroll message.
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_POS;
    si.nPos = position;
    SetScrollInfo(w, SB_VERT, &si, FALSE);
    SendMessageW(w, WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 0), 0);
    return true;
}

bool Win32View::HoverOver(ui::Control& control) {
    HWND w = WindowFor(control);
    if (!w || !IsWindowVisible(w)) return false;
    RECT r{};
    GetClientRect(w, &r);
    // In a scripted run the mouse-move handlers ignore moves unless this flag is set, so a stray
    // move of the real mouse changes no hint.
    hoverAllowed_ = true;
    SendMessageW(w, WM_MOUSEMOVE, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
    hoverAllowed_ = false;
    return true;
}

bool Win32View::CloseWindow(ui::Form& form) {
    HWND root = RootOf(form);
    if (!root || !IsWindowVisible(root)) return false;
    // DefWindowProcW turns this into WM_CLOSE, which OwnMessage hands to the form's
    // CloseByTitleBar.
    SendMessageW(root, WM_SYSCOMMAND, SC_CLOSE, 0);
    return true;
}

bool Win32View::Screenshot(ui::Form& form, const std::string& pathUtf8, std::string& error) {
    HWND client = ClientFor(form);
    HWND root = RootOf(form);
    if (!client || !root || !IsWindowVisible(root)) {
        error = "the window is not shown";
        return false;
    }
    SetWindowPos(root, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    // Painted before the call returns, so the picture shows the present state and not a paint
    // still waiting.
    RedrawWindow(root, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    return pictures_.SaveClientShot(client, WideFromUtf8(pathUtf8), error);
}

}  // namespace ui::win32
