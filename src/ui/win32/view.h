#pragma once
// The Win32 view: draws every ui form with Windows' own controls (BUTTON, STATIC, EDIT and
// a few window classes of its own for panels, bevels, images and scroll boxes), follows the
// model's changes, and feeds the respondent's input back into the model through
// Application::Dispatch. The model stays the one owner of state: check boxes and radio buttons
// are the kinds Windows never toggles on its own (BS_CHECKBOX, BS_RADIOBUTTON), and every
// typed or pasted character of an edit goes through the model's key filter before the edit
// shows it.
//
// Windows: the main window and the pages take turns in one top-level window, the shell, so the
// task bar shows one entry for the whole run; a form shown while another stands in the shell
// (the about box), or modally, gets a window of its own, owned by the shell. Each form draws
// into a client window of its own that moves between the shell and its own window. A form's
// Left and Top are its client area's place on the screen; the frame goes around it.
//
// Keyboard: the message loop hands every message to the dialog manager (IsDialogMessageW) of
// the window it belongs to, so Tab follows the z-order, which the view sets from the
// component order; Enter presses the focused push button, else the form's default button;
// Escape the cancel button, else closes the window as its title bar does (not the main
// window's). The first show of a form puts the focus on its first answer control.
//
// Pixels: the model's positions, sizes and font heights are pixels of a 96-DPI screen. The
// view draws at the DPI of its screen (the fonts' scale, the one place where model and device
// pixels cross), follows WM_DPICHANGED, and gives a window the respondent moved back to the
// model in model pixels. The program is per-monitor DPI aware by its manifest.
//
// Screen readers: the standard controls name themselves by their text; an edit, and a check
// box or radio button whose text is a label beside it (a grid's cell too), get the name every
// view gives them (ui/accessible.h) through Dynamic Annotation (IAccPropServices, created when
// the first name is set; where the system has none or refuses one, the names are left out
// from then on and a failure is reported once).
//
// A failed Win32 call leaves the program as usable as it can and is reported through
// OnFailure with the system's own words.

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/application.h"
#include "ui/win32/fonts.h"
#include "ui/win32/pictures.h"

struct IAccPropServices;

namespace ui::win32 {

LRESULT CALLBACK ViewWindowProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ViewControlProc(HWND, UINT, WPARAM, LPARAM);

class Win32View : public ui::ViewObserver {
  public:
    Win32View(ui::Application& app, Fonts& fonts, Pictures& pictures);
    ~Win32View() override;
    Win32View(const Win32View&) = delete;
    Win32View& operator=(const Win32View&) = delete;

    ui::Application& App() const { return app_; }
    // Called after every input that reached the model.
    std::function<void()> AfterEvent;
    // Scripted runs: the hint follows only HoverOver, neither the resting mouse pointer nor the
    // keyboard focus.
    bool ScriptedHover = false;
    // A Win32 call failed; the text names the call and the system's reason.
    std::function<void(const std::string&)> OnFailure;
    const std::vector<std::string>& Failures() const { return failures_; }

    // ---- Following the model ----
    void ComponentChanged(ui::Component& c) override;
    void ComponentDestroyed(ui::Component& c) override;
    void FormShown(ui::Form& f) override;
    void FormHidden(ui::Form& f) override;
    void CursorChanged(ui::Cursor c) override;
    void HintChanged(const ui::String& hint) override;
    // Creates the windows of controls made since the last look, brings the z-order (the Tab
    // order) and menus up to date, shows forms whose show waited for the end of an input, and
    // destroys windows whose components went.
    void Flush();

    // ---- Finding the windows ----
    // The window drawing a control; for a form, the top-level window it appears in. Builds the
    // form's windows when they do not exist yet. Nullptr for components without a window.
    HWND WindowFor(const ui::Component& c);
    // The form's own client window (its controls' parent).
    HWND ClientFor(const ui::Form& f);
    ui::Component* ComponentOf(HWND w) const;
    // The top-level windows that the view made and that are shown.
    bool IsViewRoot(HWND w) const;
    // Enables or disables every top-level window of the view except the form's (a modal form).
    void EnableOtherRoots(const ui::Form* except, bool enable);
    // Gives the message to the dialog manager of its window; true when it took it.
    bool PreTranslate(MSG& m);

    // ---- Acting as the respondent (respondent.cpp) ----
    // Real messages at the control: BM_CLICK for buttons, mouse button messages for other
    // controls, WM_COMMAND of the menu item's id (WM_INITMENUPOPUP for an item with
    // sub-items). Each returns false, doing nothing, when the component has no window, its
    // window is not shown, or the control is hidden or disabled.
    bool ClickComponent(ui::Component& c);
    // Types Windows-1252 keys (byte 8 is Backspace) at the end of the edit, one WM_CHAR a key.
    bool TypeInto(ui::Edit& edit, std::string_view keys);
    // Empties the edit with one Backspace a character.
    bool ClearEdit(ui::Edit& edit);
    // Moves the scroll box's bar to the position, as dragging its thumb does.
    bool ScrollTo(ui::ScrollBox& box, int position);
    // A mouse move onto the control's centre.
    bool HoverOver(ui::Control& control);
    // Closes the form's window as the title bar's close button does (SC_CLOSE).
    bool CloseWindow(ui::Form& form);
    // Saves a PNG of the form's client area as the screen shows it.
    bool Screenshot(ui::Form& form, const std::string& pathUtf8, std::string& error);

    int InputDepth() const { return depth_; }
    // The name the view gave the control's window for a screen reader; empty when it names
    // itself.
    ui::String AccessibleName(const ui::Component& c) const;
    // The DPI the view draws at.
    int Dpi() const { return fonts_.DeviceScale().Dpi(); }
    // Draws everything again at another DPI (the screen's, after WM_DPICHANGED).
    void SetDpi(int dpi);

  private:
    enum class Kind {
        Form,
        Label,
        Panel,
        GroupBox,
        Button,
        CheckBox,
        Radio,
        Edit,
        ScrollBox,
        Bevel,
        Image,
        Container
    };
    struct Entry {
        ui::Component* comp = nullptr;
        ui::Form* form = nullptr;
        Kind kind = Kind::Container;
        HWND hwnd = nullptr;
        int id = 0;
        // What was last applied, to skip work that would change nothing.
        RECT bounds{-1, -1, -1, -1};
        HFONT font = nullptr;
        std::wstring text;
        bool textSet = false;
        int check = -1;
        int defaultStyle = -1;
        int limit = -1, readOnly = -1;
        bool visible = false, enabled = true;
        unsigned colorKey = 0xFFFFFFFF;
        bool fresh = false;  // being synced right after it was made
        ui::String accName;  // the name annotated, for an edit or an answer box
    };
    struct FormState {
        HWND client = nullptr;
        HWND own = nullptr;  // its own top-level window, when it has one
        HMENU menu = nullptr;
        std::map<UINT, ui::MenuItem*> menuIds;
        std::map<HMENU, ui::MenuItem*> popups;
        std::map<const ui::MenuItem*, UINT> idOf;
        std::map<const ui::MenuItem*, HMENU> popupOf;
        bool dirty = true;  // z-order to redo
        bool namesDirty = true;
        bool menuDirty = true;
        bool centred = false;
        bool focusStarted = false;
        bool showPending = false;
        // A window larger than the screen's work area shows part of its client, which scrolls:
        // the part shown (device pixels) and where it starts.
        bool scrolls = false;
        int viewW = 0, viewH = 0, scrollX = 0, scrollY = 0;
    };

    friend LRESULT CALLBACK ViewWindowProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT CALLBACK ViewControlProc(HWND, UINT, WPARAM, LPARAM);

    void Input(const std::function<void()>& f);
    void Fail(const std::string& what);
    Entry* Find(const ui::Component* c);
    FormState* StateOf(const ui::Form* f);
    ui::Form* FormOfRoot(HWND root) const;
    HWND RootOf(const ui::Form& f) const;
    bool BuildForm(ui::Form& f);
    Entry* EnsureWindow(ui::Control& c);
    HWND ContainerOf(ui::Control* parent);
    // The control's window, made with its text, visibility and enabled state already right.
    HWND CreateControl(ui::Control& c, HWND parent, Kind& kind, int id, std::wstring& text);
    void Sync(Entry& e);
    void SyncForm(ui::Form& f);
    void SyncControl(Entry& e);
    void SyncEnabledBelow(ui::Control& c);
    void Reconcile(ui::Form& f);
    static std::unordered_map<const ui::Control*, std::size_t> ReadingRanks(const ui::Form& f);
    static std::wstring ControlText(const ui::Control& c, Kind kind);
    void Reorder(ui::Form& f);
    void BuildMenu(ui::Form& f, FormState& s);
    void AddMenuItems(HMENU menu, const std::vector<ui::MenuItem*>& items, FormState& s);
    void ShowPending(ui::Form& f, FormState& s);
    void ApplyRootStyle(ui::Form& f, HWND root);
    void PlaceRoot(ui::Form& f, HWND root);
    // The scrolling of a window larger than the work area: a scroll bar's message, the client
    // moved to the scroll position, and a control scrolled into view.
    void RootScrolled(HWND root, int bar, int code);
    void ApplyScroll(ui::Form& f);
    void ScrollIntoView(ui::Control& c);
    void SettleShell();
    void DestroyRetired();
    void StartFocus(ui::Form& f);
    void DefaultLook(ui::Control& focused);
    unsigned EffectiveColor(const ui::Control& c) const;
    HBRUSH Brush(unsigned rgb);
    const Scale& Px() const { return fonts_.DeviceScale(); }
    // Where the client area of a root window is to be, and how large, in device pixels.
    RECT ClientRectOnScreen(const ui::Form& f) const;
    void DpiChanged(HWND root, int dpi, const RECT& suggested);
    // Gives the edits and answer boxes of the form the names of their labels.
    void NameByLabels(ui::Form& f);
    void Annotate(Entry& e, const ui::String& name);

    // Messages of the view's own windows and of the subclassed standard controls.
    bool OwnMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    bool ControlMessage(HWND w, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result);
    bool Command(HWND w, WPARAM wp, LPARAM lp);
    bool ColorMessage(UINT msg, HDC dc, HWND child, LRESULT& result);
    void Paint(HWND w, ui::Component* c);
    void Scrolled(HWND w, ui::ScrollBox& box, int code);
    bool EditChar(HWND w, ui::Edit& e, wchar_t ch);
    void EditPaste(HWND w, ui::Edit& e);
    void Hovered(ui::Control* c);
    void Focused(ui::Control& c);

    ui::Application& app_;
    Fonts& fonts_;
    Pictures& pictures_;
    HWND shell_ = nullptr;
    ui::Form* hosted_ = nullptr;  // the form the shell holds
    std::unordered_map<const ui::Component*, Entry> entries_;
    std::unordered_map<HWND, ui::Component*> byHwnd_;
    std::unordered_map<const ui::Form*, FormState> forms_;
    std::map<unsigned, HBRUSH> brushes_;
    std::vector<HWND> retired_;
    std::map<HWND, POINT> placedAt_;  // the client place each top-level window was last given
    std::vector<std::string> failures_;
    ::IAccPropServices* annotations_ = nullptr;
    bool annotationsTried_ = false;
    bool comStarted_ = false;
    int nextId_ = 100;
    UINT nextMenuId_ = 1000;
    int depth_ = 0;
    bool syncing_ = false;
    bool placing_ = false;
    bool settleQueued_ = false;
    bool hoverAllowed_ = false;
    bool waitCursor_ = false;
    const ui::Control* hovered_ = nullptr;
};

}  // namespace ui::win32
