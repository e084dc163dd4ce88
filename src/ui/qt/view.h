#pragma once
// The Qt view: draws every ui form in a window and every control as a child widget at its pixel
// position and size, follows the model's changes, and feeds the respondent's input
// (clicks, typed keys, scrolling, menu choices, closing by the title bar, mouse-over hints) back
// into the model. The model stays the one owner of state: check boxes, radio buttons and edits
// show what the model holds, never what Qt would have made of the input on its own.
//
// A form's window is built when the form is first shown (or when WidgetFor asks for it);
// controls created later appear when the form adopts them, menus follow their items' setters.
// The view changes only when the model tells it: no timer looks for changes.
//
// Windows: the main window and the pages take turns in one window, the shell (ShellWindow), so
// the task bar shows one entry for the whole run and the window never leaves the screen between
// pages; a form shown while another stands in the shell (the about box), or modally, gets a
// window of its own above the shell. WindowFor gives the form's own widget; its window() is the
// window it appears in.
//
// Window positions: the form's Left and Top are where the window's client area (menu bar
// included) stands on the screen; the window manager's frame goes around it and never reaches
// the model (see FormWindow). A window gets its place before it first appears: a form shown
// while an input is handled (a page made visible by its own construction) appears when that
// input is over, at the bounds the model has by then. A form centred on the screen is centred
// once, when it is first shown, frame included, on the available area of the primary screen;
// the view writes that position into the form. When the respondent (or the window manager)
// moves a window, the new client position goes into the form with its size unchanged, so the
// next page opens where the window was left. The size is always the model's.
//
// Keyboard (the rules are ui/focus.h): the first show of a window puts the focus on its first
// answer control in reading order, else on its default button, and so do answer controls built
// while the window is shown (the next stage of a page); Tab follows the reading order; after a
// check message the focus goes to the question's first control; the arrow keys move between
// the cells of a grid and the buttons of a radio group; a control that takes the focus inside
// a scroll box is scrolled wholly into view, and End and Home scroll the box to its ends. Enter
// presses the focused button, else the default button; Escape presses the cancel button, else
// closes the window as its title bar does (not the main window's). The focus frame shows from the
// first key pressed.
//
// Driving the real widgets (the scenario driver's --qt mode and the tests): the functions under
// "Acting as the respondent" deliver real input events to the widgets (mouse clicks, key
// presses, scroll bar moves, mouse moves, close events), so every input takes the same path
// through Qt and the view as the respondent's own. Each returns false, doing nothing, when a
// respondent could not do it: the component has no widget, its window is not shown, or the
// control is hidden or disabled. They do not process the event queue afterwards; call
// QtPlatform::ProcessEvents after each command.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/application.h"
#include "ui/qt/widgets.h"

class QAction;
class QMenu;
class QKeyEvent;
class QAbstractButton;
class QLineEdit;

namespace ui::qt {

class QtView : public QObject, public ui::ViewObserver {
  public:
    explicit QtView(ui::Application& app);
    ~QtView() override;
    QtView(const QtView&) = delete;
    QtView& operator=(const QtView&) = delete;

    ui::Application& App() const { return app_; }

    // Called after every input that reached the model; the platform processes the deferred
    // releases and ends finished modal loops there.
    std::function<void()> AfterEvent;

    // Scripted runs: the hint follows only HoverOver, not mouse moves the script did not make
    // (a window opening under the resting mouse pointer, say) nor the keyboard focus, so a
    // scripted run shows the hints the script asks for and no others.
    bool ScriptedHover = false;

    // ---- Following the model ----
    void ComponentChanged(ui::Component& c) override;
    void ComponentDestroyed(ui::Component& c) override;
    void FormShown(ui::Form& f) override;
    void FormHidden(ui::Form& f) override;
    void CursorChanged(ui::Cursor c) override;
    void HintChanged(const ui::String& hint) override;
    void FocusRequested(ui::Control& c) override;

    // Creates the widgets of controls made since the last look, and brings tab order (component
    // order), stacking (labels, bevels and images under the other controls of their parent, as
    // the classic library draws them) and menus up to date.
    void Flush();

    // ---- Finding the widgets ----
    // The widget drawing c, building the form's window (hidden) when it has none yet: the form's
    // FormWindow, a control's widget. Nullptr for components without a widget (timers, dialogs,
    // menu items) and for controls without a parent.
    QWidget* WidgetFor(const ui::Component& c);
    FormWindow* WindowFor(const ui::Form& f);
    // The action of a menu item (built with the form's window).
    QAction* ActionFor(const ui::MenuItem& item);
    // The component a widget draws, or nullptr.
    ui::Component* ComponentOf(const QObject* widget) const;

    // ---- Acting as the respondent ----
    // Defined in the quovena_uiqt_respondent library, which the driver and the tests link.
    // A left click (press and release) delivered to the control's widget: at its centre, on the
    // indicator for a check box or radio button. For a menu item, its action is triggered; for
    // a menu item with sub-items, its menu is opened (which raises the item's OnClick).
    bool ClickComponent(ui::Component& c);
    // Types keys into the edit, key by key: Windows-1252 bytes, byte 8 is Backspace. Every key
    // goes through the edit's key filter and maximum length.
    bool TypeInto(ui::Edit& edit, std::string_view keys);
    // Empties the edit as a respondent does, by pressing Backspace once a character.
    bool ClearEdit(ui::Edit& edit);
    // Moves the scroll box's vertical scroll bar to the position (clamped to its range).
    bool ScrollTo(ui::ScrollBox& box, int position);
    // Moves the mouse pointer onto a visible spot of the control, and processes the events that
    // causes, so the hint is the control's when this returns.
    bool HoverOver(ui::Control& control);
    // Closes the form's window by a close event, as the title bar's close button does.
    bool CloseWindow(ui::Form& form);
    // Saves a PNG of the form's window (client area and menu bar).
    bool Screenshot(ui::Form& form, const std::string& path);
    // Presses a key (with modifiers) on the widget that has the keyboard focus in the form's
    // window, else on the window, as the respondent's keyboard does.
    bool PressKey(ui::Form& form, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // The component whose widget has the keyboard focus, or null.
    ui::Component* FocusedComponent() const;

    // Called by the form windows.
    void WindowCloseRequested(FormWindow* window);
    bool WindowKey(FormWindow* window, QKeyEvent* e);
    void WindowMoved(FormWindow* window);

    // Input handlers running: deferred deletion of widgets waits while this is not zero.
    int InputDepth() const { return depth_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
        ui::Component* comp = nullptr;  // never used after ComponentDestroyed
        ui::Form* form = nullptr;
        Kind kind = Kind::Container;
        QPointer<QWidget> widget;
        QWidget* container = nullptr;  // where the children's widgets go
        // What was last applied, to skip work that would change nothing.
        bool fontSet = false;
        ui::Font font;
        bool paletteSet = false;
        unsigned textColor = 0, backColor = 0;
        bool back = false;
        bool pictureSet = false;
        ui::String picture;
        bool labelSet = false;
        ui::String labelCaption;
        int labelWidth = 0;
        bool labelWrap = false;
    };
    struct FormState {
        QPointer<FormWindow> window;
        std::size_t known = 0;  // components looked at
        bool dirty = true;      // tab order and stacking to redo
        std::vector<const ui::MenuItem*> menuShape;
        bool centred = false;  // a centred form is centred once, when first shown
        // Where the window's frame was last put by the view or reported by the window system;
        // a report of the same place is the echo of the view's own move, and the form is
        // placed again only when it asks for another place.
        bool placed = false;
        QPoint at;
        // Shown by the model, to appear on the screen when the current event is over.
        bool showPending = false;
        bool focusStarted = false;  // the keyboard focus is given once, at the first show
        bool newAnswers = false;    // answer controls were built since: the focus starts anew
        bool namesDirty = false;    // a label's text changed: the controls it names follow
    };

    // Runs an input's effect on the model, then AfterEvent.
    void Input(const std::function<void()>& f);
    Entry* Find(const ui::Component* c);
    FormState* StateOf(const ui::Form* f);
    FormWindow* BuildWindow(ui::Form& f);
    Entry* EnsureWidget(ui::Control& c);
    QWidget* CreateWidget(ui::Control& c, QWidget* parent, Kind& kind, QWidget*& container);
    void Register(QWidget* w, ui::Component* c);
    void Sync(Entry& e);
    void SyncForm(Entry& e);
    void PlaceWindow(ui::Form& f, FormWindow* w, FormState& s);
    // The shell takes the form when it holds no other form that is shown.
    bool ShellIsFree(const ui::Form& f) const;
    FormWindow* WindowOf(const ui::Form& f) const;
    // Hides the shell when the form it holds has gone and none took its place; inside an
    // input, when the input is over.
    void QueueSettle();
    void SettleShell();
    // The shell wears the look of the form it holds: title, icon, frame hints.
    void ApplyShellLook(ui::Form& f, FormWindow* w);
    void ShowPending(ui::Form& f, FormState& s);
    void QueueFlush();
    void StartFocus(ui::Form& f);
    // An arrow key on a check box or radio button; true when the view took it.
    bool ArrowKey(QWidget* w, QKeyEvent* k);
    void SyncControl(Entry& e);
    void ApplyFontAndColors(Entry& e, const ui::Control& c);
    // Names and descriptions for a screen reader; the status line announces its changes.
    void SyncAccessible(Entry& e, const ui::Control& c, const QString& caption);
    void Reconcile(ui::Form& f, FormState& s);
    void Restack(ui::Form& f);
    void SetTabOrder(ui::Form& f);
    // A control without a caption of its own (an edit) is named by its label for a screen reader.
    void NameByLabel(const ui::Control& c, QWidget* w);
    // A check box or radio button without a caption is named by the label on its line, and a
    // grid's cell by its column heading too.
    void NameAnswerBox(const ui::Control& c, QWidget* w);
    void NameByLabels(ui::Form& f);
    void SyncMenu(ui::Form& f, FormState& s);
    void BuildMenu(ui::Form& f, FormState& s);
    void AddMenuItem(QWidget* menu, ui::MenuItem* item, const ui::Form* form);
    void UpdateFront();
    bool CanReach(const ui::Control& c);

    void ButtonClicked(QAbstractButton* b);
    void MenuTriggered(QAction* a);
    void MenuOpened(QAction* a);
    void ScrollMoved(QWidget* box, int value);
    bool EditKey(QWidget* w, ui::Edit& e, QKeyEvent* k);
    void TypeCharacters(QWidget* w, const QString& text);
    void PasteInto(QWidget* w);
    void EditChanged(QLineEdit* line);
    void EditMenu(QLineEdit* line, const QPoint& at);
    void ScheduleHover(QWidget* w);
    // The keyboard focus moved to now: a scroll box around it scrolls it into view, and its
    // control's hint shows in the status line.
    void FocusMoved(QWidget* now);
    void ApplyHover();

    ui::Application& app_;
    std::unordered_map<const ui::Component*, Entry> entries_;
    std::unordered_map<const QObject*, ui::Component*> byWidget_;
    std::unordered_map<const ui::Form*, FormState> forms_;
    struct ActionEntry {
        QPointer<QAction> action;
        const ui::Form* form = nullptr;
    };
    std::unordered_map<const ui::Component*, ActionEntry> actions_;
    std::unordered_map<const QObject*, ui::MenuItem*> byAction_;
    std::vector<QPointer<FormWindow>> windows_;
    QPointer<ShellWindow> shell_;
    const ui::Form* front_ = nullptr;
    bool cursorOverridden_ = false;
    int depth_ = 0;
    bool syncing_ = false;
    bool placing_ = false;  // the view moves a window: its move events are its own
    bool flushQueued_ = false;
    bool settleQueued_ = false;
    bool hintArmed_ = false;  // the hint changed: the next panel to change is the status line
    // The last input was a mouse button: a control it focuses is where the respondent looks.
    bool mouseInput_ = false;
    // The label that shows the focus frame of the focused box whose text it carries.
    QPointer<CaptionLabel> focusLabel_;
    bool hoverQueued_ = false, hoverAccepted_ = false, hoverAllowed_ = false, hoverCapture_ = false;
    QPointer<QWidget> hoverWidget_;
};

}  // namespace ui::qt
