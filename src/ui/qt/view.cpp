// The view's output side: building the windows and widgets of the forms and keeping them in
// step with the model.
#include "ui/qt/view.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <map>
#include <tuple>
#include <typeinfo>

#include "ui/accessible.h"
#include "ui/focus.h"
#include "ui/layout.h"
#include "ui/qt/accessible.h"
#include "ui/qt/desktop.h"
#include "ui/qt/fonts.h"
#include "ui/qt/text.h"

namespace ui::qt {

namespace {

Qt::Alignment HorizontalAlignment(ui::Alignment a) {
    switch (a) {
        case ui::Alignment::Right:
            return Qt::AlignRight;
        case ui::Alignment::Center:
            return Qt::AlignHCenter;
        case ui::Alignment::Left:
            break;
    }
    return Qt::AlignLeft;
}

QColor ToQColor(unsigned rgb) {
    return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                  static_cast<int>(rgb & 0xFF));
}

Qt::WindowFlags FlagsFor(const ui::Form& f) {
    // A dialog frame with a minimise box is a normal window to the window manager: several
    // (xfwm4 among them) give dialogs no minimise button whatever the hints say.
    const bool dialog = f.Border() == ui::BorderStyle::Dialog && !f.MinimizeButton();
    Qt::WindowFlags flags = (dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (f.Border() == ui::BorderStyle::None) return flags | Qt::FramelessWindowHint;
    flags |= Qt::WindowTitleHint;
    if (f.SystemMenu()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (f.MinimizeButton()) flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

// Offscreen windows have no stacking order; raising them only prints a warning.
void Raise(QWidget* w) {
    static const bool stacked = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (stacked) w->raise();
    w->activateWindow();
}

void CollectItems(const ui::MenuItem* item, std::vector<const ui::MenuItem*>& out) {
    out.push_back(item);
    for (const ui::MenuItem* k : item->Items()) CollectItems(k, out);
}

std::vector<const ui::MenuItem*> MenuShape(const ui::Form& f) {
    std::vector<const ui::MenuItem*> r;
    if (f.Menu())
        for (const ui::MenuItem* i : f.Menu()->Items()) CollectItems(i, r);
    return r;
}

const QPixmap& Picture(const ui::String& name) {
    // Pictures are few and small; they stay for the program's run. Never destroyed, so no
    // pixmap outlives the application object at exit.
    static auto* cache = new std::map<ui::String, QPixmap>;
    auto it = cache->find(name);
    if (it == cache->end()) {
        it = cache->emplace(name, PngPixmap(ui::FindPicture(name))).first;
    }
    return it->second;
}

// The model's allowance for a menu bar in the outer height.
constexpr int kMenuAllowance = 19;

// Where the window's frame goes around its client area: the real frame once the window system
// has drawn one, before that the model's own allowance (a frame of FrameWidth / 2 on each side,
// the caption above the client area, the menu bar counted inside the window).
QMargins FrameMargins(const ui::Form& f, const QWidget* w) {
    if (w && w->isVisible()) {
        const QRect frame = w->frameGeometry(), client = w->geometry();
        return QMargins(client.left() - frame.left(), client.top() - frame.top(),
                        frame.right() - client.right(), frame.bottom() - client.bottom());
    }
    if (f.Border() == ui::BorderStyle::None) return {};
    const int side = f.FrameWidth() / 2;
    const int top = f.FrameHeight() - side - (f.Menu() ? kMenuAllowance : 0);
    return QMargins(side, top, side, side);
}

// The client position that centres the window with its frame on the available area of the
// primary screen. A window larger than the screen keeps its title bar on the screen.
// The frame is the one of the window the form appears in (the shell's, for a hosted form).
QPoint CentredPosition(const ui::Form& f, const QWidget* frame, QSize size) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMargins m = FrameMargins(f, frame);
    const QSize outer = size.grownBy(m);
    return QPoint(
        std::max(area.left(), area.left() + (area.width() - outer.width()) / 2) + m.left(),
        std::max(area.top(), area.top() + (area.height() - outer.height()) / 2) + m.top());
}

// The palette of a text colour and background: one palette for each such combination, kept
// for the run and shared by every window and widget that draws with it. The style caches what
// it draws by palette, so a new palette for every window of every page would fill its cache
// with the same pictures again and again.
QPalette SharedPalette(const QPalette& base, unsigned text, bool back, unsigned backColor,
                       bool edit) {
    using Key = std::tuple<qint64, unsigned, bool, unsigned, bool>;
    static auto* palettes = new std::map<Key, QPalette>;
    const Key key{base.cacheKey(), text, back, back ? backColor : 0, back && edit};
    auto it = palettes->find(key);
    if (it != palettes->end()) return it->second;
    QPalette p = base;
    if (text != 0) {
        const QColor col = ToQColor(text);
        for (auto group : {QPalette::Active, QPalette::Inactive})
            for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
                p.setColor(group, role, col);
    }
    if (back) {
        const QColor col = ToQColor(backColor);
        p.setColor(QPalette::Window, col);
        if (edit) p.setColor(QPalette::Base, col);
    }
    return palettes->emplace(key, p).first->second;
}

}  // namespace

void QtView::Input(const std::function<void()>& f) {
    ++depth_;
    // Nothing may unwind through Qt's event handling: a fault of the program is reported by
    // the application's one dispatch point.
    app_.Dispatch(f);
    if (AfterEvent) app_.Dispatch(AfterEvent);
    --depth_;
    if (depth_ == 0) hintArmed_ = false;
}

QtView::QtView(ui::Application& app) : app_(app) {
    InstallAccessibility();
    if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance()))
        connect(a, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { FocusMoved(now); });
}

QtView::~QtView() {
    // The components may be gone already: nothing that the windows send while they go may
    // reach them.
    entries_.clear();
    byWidget_.clear();
    byAction_.clear();
    actions_.clear();
    forms_.clear();
    if (cursorOverridden_) QApplication::restoreOverrideCursor();
    for (auto& w : windows_) delete w.data();
    delete shell_.data();
}

QtView::Entry* QtView::Find(const ui::Component* c) {
    auto it = entries_.find(c);
    return it == entries_.end() ? nullptr : &it->second;
}

QtView::FormState* QtView::StateOf(const ui::Form* f) {
    auto it = forms_.find(f);
    return it == forms_.end() ? nullptr : &it->second;
}

ui::Component* QtView::ComponentOf(const QObject* w) const {
    auto it = byWidget_.find(w);
    return it == byWidget_.end() ? nullptr : it->second;
}

void QtView::Register(QWidget* w, ui::Component* c) {
    byWidget_[w] = c;
    w->installEventFilter(this);
}

// ---- Following the model ----

void QtView::ComponentChanged(ui::Component& c) {
    if (auto* f = dynamic_cast<ui::Form*>(&c)) {
        // A form's window is built when it is shown.
        if (Entry* e = Find(f); e && e->widget) {
            Sync(*e);
            UpdateFront();
        }
        return;
    }
    ui::Form* f = c.Owner();
    FormState* s = f ? StateOf(f) : nullptr;
    if (!s || !s->window) return;  // built when the form is shown
    if (dynamic_cast<ui::MenuItem*>(&c) || dynamic_cast<ui::MainMenu*>(&c)) {
        SyncMenu(*f, *s);
        return;
    }
    if (Entry* e = Find(&c)) {
        Sync(*e);
    } else if (auto* ctl = dynamic_cast<ui::Control*>(&c)) {
        EnsureWidget(*ctl);
    }
}

void QtView::ComponentDestroyed(ui::Component& c) {
    // Called from the component's destructor: only its address may be used.
    const ui::Component* key = &c;
    std::vector<QPointer<QWidget>> retire;
    if (auto it = entries_.find(key); it != entries_.end()) {
        Entry e = it->second;
        entries_.erase(it);
        retire.push_back(e.widget);
        if (e.container && e.container != e.widget.data()) byWidget_.erase(e.container);
        if (e.kind == Kind::Form) {
            // The window takes the controls' widgets and the menu with it.
            for (auto i = entries_.begin(); i != entries_.end();) {
                if (i->second.form == e.form) {
                    byWidget_.erase(i->second.widget.data());
                    byWidget_.erase(i->second.container);
                    i = entries_.erase(i);
                } else {
                    ++i;
                }
            }
            for (auto i = actions_.begin(); i != actions_.end();) {
                if (i->second.form == e.form) {
                    byAction_.erase(i->second.action.data());
                    i = actions_.erase(i);
                } else {
                    ++i;
                }
            }
            forms_.erase(e.form);
            if (front_ == e.form) front_ = nullptr;
        } else if (FormState* s = StateOf(e.form)) {
            s->dirty = true;
        }
    }
    if (auto it = actions_.find(key); it != actions_.end()) {
        byAction_.erase(it->second.action.data());
        if (FormState* s = StateOf(it->second.form)) s->dirty = true;
        actions_.erase(it);
    }
    for (QPointer<QWidget>& w : retire) {
        if (!w) continue;
        byWidget_.erase(w.data());
        if (shell_ && shell_->Hosted() == w.data()) QueueSettle();
        w->hide();
        // Not deleted on the spot: the widget may be handling the event that destroyed it.
        w->deleteLater();
    }
}

void QtView::FormShown(ui::Form& f) {
    FormWindow* w = WindowFor(f);
    if (!w) return;
    FormState* s = StateOf(&f);
    Reconcile(f, *s);
    SyncMenu(f, *s);
    Restack(f);
    SetTabOrder(f);
    NameByLabels(f);
    s->dirty = false;
    s->namesDirty = false;
    if (w->isVisible()) w->hide();
    if (f.CenterOnScreen() && !s->centred) {
        s->centred = true;
        const QPoint p = CentredPosition(f, w->window(), w->size());
        // The form takes the position; its change places the window.
        if (p != QPoint(f.Left(), f.Top())) f.SetBounds(p.x(), p.y(), f.Width(), f.Height());
    }
    // A form shown inside an event (a page made visible by its own construction, before the
    // sequence gives it its caption and bounds) appears when the event is over, already at its
    // place: the window manager never sees it anywhere else.
    s->showPending = true;
    if (depth_ > 0) {
        QueueFlush();
        return;
    }
    ShowPending(f, *s);
}

void QtView::ShowPending(ui::Form& f, FormState& s) {
    if (!s.showPending || !s.window) return;
    s.showPending = false;
    if (!f.IsShown()) return;
    FormWindow* w = s.window;
    // The main window and the pages take turns in the shell; a form shown beside the one the
    // shell holds, or modally, gets a window of its own above it.
    if (!f.InModal() && ShellIsFree(f)) {
        if (!shell_) shell_ = new ShellWindow(*this);
        shell_->Host(w);
        ApplyShellLook(f, w);
    } else {
        QWidget* parent = shell_ && shell_->isVisible() && shell_->Hosted() != w ? shell_ : nullptr;
        const Qt::WindowFlags flags = FlagsFor(f);
        if (w->Hosted() || w->parentWidget() != parent)
            w->setParent(parent, flags);
        else if (w->windowFlags() != flags)
            w->setWindowFlags(flags);
        w->setWindowModality(f.InModal() ? Qt::ApplicationModal : Qt::NonModal);
    }
    // Code may have moved the form while it was hidden, or while its show was pending.
    SyncForm(*Find(&f));
    PlaceWindow(f, w, s);
    w->show();
    if (w->Hosted()) shell_->show();
    Raise(w->window());
    front_ = &f;
    UpdateFront();
    if (!s.focusStarted) {
        s.focusStarted = true;
        StartFocus(f);
    }
    // The texts of a message form (shown modally: the dispatch message with the answer file's
    // path and the addresses, the about box) can be selected and copied, except where a click
    // on a text does something.
    for (ui::Component* c : f.Components())
        if (auto* l = dynamic_cast<ui::Label*>(c))
            if (Entry* le = Find(l); le && le->widget) {
                const Qt::TextInteractionFlags flags =
                    f.InModal() && !l->OnClick ? Qt::TextSelectableByMouse : Qt::NoTextInteraction;
                auto* q = static_cast<QLabel*>(le->widget.data());
                if (q->textInteractionFlags() != flags) q->setTextInteractionFlags(flags);
            }
}

void QtView::QueueFlush() {
    if (flushQueued_) return;
    flushQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { Flush(); }, Qt::QueuedConnection);
}

void QtView::FormHidden(ui::Form& f) {
    if (FormState* s = StateOf(&f)) s->showPending = false;
    if (Entry* e = Find(&f); e && e->widget) {
        e->widget->hide();
        // The shell stays while the next page is on its way: it goes only when the input is
        // over and no form has taken it.
        if (shell_ && shell_->Hosted() == e->widget.data()) QueueSettle();
    }
    if (front_ == &f) front_ = nullptr;
    UpdateFront();
}

bool QtView::ShellIsFree(const ui::Form& f) const {
    if (!shell_ || !shell_->Hosted()) return true;
    FormWindow* hosted = shell_->Hosted();
    if (hosted == WindowOf(f)) return true;
    auto* other = dynamic_cast<ui::Form*>(ComponentOf(hosted));
    return !other || !other->IsShown() || hosted->isHidden();
}

FormWindow* QtView::WindowOf(const ui::Form& f) const {
    auto it = forms_.find(&f);
    return it == forms_.end() ? nullptr : it->second.window.data();
}

void QtView::QueueSettle() {
    if (depth_ == 0) {
        SettleShell();
        return;
    }
    settleQueued_ = true;
    QueueFlush();
}

void QtView::SettleShell() {
    settleQueued_ = false;
    if (!shell_ || !shell_->isVisible()) return;
    FormWindow* hosted = shell_->Hosted();
    if (!hosted || hosted->isHidden()) shell_->hide();
}

void QtView::ApplyShellLook(ui::Form& f, FormWindow* w) {
    if (!shell_ || shell_->Hosted() != w) return;
    const Qt::WindowFlags flags = FlagsFor(f);
    if (shell_->windowFlags() != flags) {
        // On a window already on the screen the flags change in place: setWindowFlags would
        // take the window down and put up a new one, a new task bar entry.
        if (shell_->isVisible() && shell_->windowHandle()) {
            shell_->overrideWindowFlags(flags);
            shell_->windowHandle()->setFlags(flags);
        } else {
            shell_->setWindowFlags(flags);
        }
    }
    if (shell_->windowTitle() != w->windowTitle()) shell_->setWindowTitle(w->windowTitle());
    if (!w->windowIcon().isNull() && shell_->windowIcon().cacheKey() != w->windowIcon().cacheKey())
        shell_->setWindowIcon(w->windowIcon());
    if (shell_->isEnabled() != w->isEnabled()) shell_->setEnabled(w->isEnabled());
}

void QtView::UpdateFront() {
    std::vector<ui::Form*> shown = app_.VisibleForms();
    if (shown.empty()) return;
    ui::Form* top = shown.back();
    if (top == front_) return;
    Entry* e = Find(top);
    if (!e || !e->widget || !e->widget->isVisible()) return;
    Raise(e->widget->window());
    front_ = top;
}

void QtView::CursorChanged(ui::Cursor c) {
    if (c == ui::Cursor::HourGlass && !cursorOverridden_) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorOverridden_ = true;
    } else if (c == ui::Cursor::Default && cursorOverridden_) {
        QApplication::restoreOverrideCursor();
        cursorOverridden_ = false;
    }
}

void QtView::Flush() {
    flushQueued_ = false;
    const bool settle = settleQueued_;
    std::vector<ui::Form*> pending;
    for (auto& [key, s] : forms_) {
        if (!s.window) continue;
        auto& f = const_cast<ui::Form&>(*key);
        if (s.window->isVisible() || s.showPending) Reconcile(f, s);
        SyncMenu(f, s);
        if (s.dirty) {
            Restack(f);
            SetTabOrder(f);
            s.dirty = false;
            s.namesDirty = true;
        }
        if (s.namesDirty) {
            s.namesDirty = false;
            NameByLabels(f);
        }
        if (s.newAnswers && s.window->isVisible()) {
            // A new set of answers (the next stage of a page) starts at its first control,
            // unless the focus stands on an answer the respondent is at.
            s.newAnswers = false;
            QWidget* focus = QApplication::focusWidget();
            auto* at = focus && focus->window() == s.window->window()
                           ? dynamic_cast<ui::Control*>(ComponentOf(focus))
                           : nullptr;
            if (!at || !ui::IsAnswerControl(*at)) StartFocus(f);
        }
        if (s.showPending) pending.push_back(&f);
    }
    // In the order the forms were shown, so the last one shown is in front.
    for (ui::Form* f : app_.VisibleForms())
        if (std::find(pending.begin(), pending.end(), f) != pending.end())
            if (FormState* s = StateOf(f)) ShowPending(*f, *s);
    if (settle && depth_ == 0) SettleShell();
}

// ---- Building ----

FormWindow* QtView::WindowFor(const ui::Form& cf) {
    if (Entry* e = Find(&cf); e && e->widget) return static_cast<FormWindow*>(e->widget.data());
    return BuildWindow(const_cast<ui::Form&>(cf));
}

FormWindow* QtView::BuildWindow(ui::Form& f) {
    auto* w = new FormWindow(*this);
    w->setWindowFlags(FlagsFor(f));
    windows_.erase(std::remove_if(windows_.begin(), windows_.end(), [](auto& p) { return !p; }),
                   windows_.end());
    windows_.push_back(w);
    Entry& e = entries_[&f];
    e = Entry{};
    e.comp = &f;
    e.form = &f;
    e.kind = Kind::Form;
    e.widget = w;
    e.container = w->Client();
    Register(w, &f);
    Register(w->Client(), &f);
    SetAccessibleRole(w->Client(), AccessibleRole::Pane);
    FormState& s = forms_[&f];
    s = FormState{};
    s.window = w;
    Sync(e);
    Reconcile(f, s);
    BuildMenu(f, s);
    Restack(f);
    SetTabOrder(f);
    NameByLabels(f);
    s.dirty = false;
    return w;
}

void QtView::Reconcile(ui::Form& f, FormState& s) {
    for (ui::Component* c : f.Components()) {
        if (entries_.count(c)) continue;
        if (auto* ctl = dynamic_cast<ui::Control*>(c)) EnsureWidget(*ctl);
    }
    s.known = f.Components().size();
}

QtView::Entry* QtView::EnsureWidget(ui::Control& c) {
    if (Entry* e = Find(&c)) {
        if (e->widget) return e;
        entries_.erase(&c);
    }
    ui::Form* f = c.Owner();
    FormState* s = f ? StateOf(f) : nullptr;
    ui::Control* p = c.Parent();
    if (!s || !s->window || !p) return nullptr;
    QWidget* parent = nullptr;
    if (auto* pf = dynamic_cast<ui::Form*>(p)) {
        FormState* ps = StateOf(pf);
        parent = ps && ps->window ? ps->window->Client() : nullptr;
    } else if (Entry* pe = EnsureWidget(*p)) {
        parent = pe->container;
    }
    if (!parent) return nullptr;
    Kind kind = Kind::Container;
    QWidget* container = nullptr;
    QWidget* w = CreateWidget(c, parent, kind, container);
    Entry& e = entries_[&c];
    e = Entry{};
    e.comp = &c;
    e.form = f;
    e.kind = kind;
    e.widget = w;
    e.container = container ? container : w;
    Register(w, &c);
    if (container && container != w) Register(container, &c);
    Sync(e);
    s->dirty = true;
    if (s->focusStarted && ui::IsAnswerControl(c)) s->newAnswers = true;
    QueueFlush();
    return &e;
}

QWidget* QtView::CreateWidget(ui::Control& c, QWidget* parent, Kind& kind, QWidget*& container) {
    if (dynamic_cast<ui::Label*>(&c)) {
        kind = Kind::Label;
        auto* l = new CaptionLabel(parent);
        l->setTextFormat(Qt::PlainText);
        return l;
    }
    if (dynamic_cast<ui::Panel*>(&c)) {
        kind = Kind::Panel;
        auto* p = new PanelWidget(parent);
        SetAccessibleRole(p, AccessibleRole::Pane);
        return p;
    }
    if (dynamic_cast<ui::GroupBox*>(&c)) {
        kind = Kind::GroupBox;
        auto* g = new QGroupBox(parent);
        SetAccessibleRole(g, AccessibleRole::Grouping);
        return g;
    }
    if (dynamic_cast<ui::Button*>(&c)) {
        kind = Kind::Button;
        auto* b = new QPushButton(parent);
        b->setAutoDefault(false);
        if (dynamic_cast<ui::BitBtn*>(&c))
            b->setIcon(b->style()->standardIcon(QStyle::SP_DialogOkButton));
        connect(b, &QAbstractButton::clicked, this, [this, b] { ButtonClicked(b); });
        return b;
    }
    if (dynamic_cast<ui::CheckBox*>(&c)) {
        kind = Kind::CheckBox;
        auto* b = new ModelCheckBox(parent);
        connect(b, &QAbstractButton::clicked, this, [this, b] { ButtonClicked(b); });
        return b;
    }
    if (dynamic_cast<ui::RadioButton*>(&c)) {
        kind = Kind::Radio;
        // Exclusive among its siblings, as the model's radio buttons are (the same parent), so
        // that it acts and is announced as a radio button; only the model changes the state.
        auto* b = new ModelRadioButton(parent);
        b->setAutoExclusive(true);
        connect(b, &QAbstractButton::clicked, this, [this, b] { ButtonClicked(b); });
        return b;
    }
    if (dynamic_cast<ui::Edit*>(&c)) {
        kind = Kind::Edit;
        auto* e = new QLineEdit(parent);
        // Typed and pasted text goes through the model's key filter (EditKey), the edit menu's
        // Paste too; no drop or middle-button paste behind its back.
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(e, &QWidget::customContextMenuRequested, this,
                [this, e](const QPoint& at) { EditMenu(e, at); });
        connect(e, &QLineEdit::textChanged, this, [this, e] { EditChanged(e); });
        e->setAcceptDrops(false);
        e->setDragEnabled(false);
        return e;
    }
    if (dynamic_cast<ui::ScrollBox*>(&c)) {
        kind = Kind::ScrollBox;
        auto* s = new ScrollBoxWidget(parent);
        SetAccessibleRole(s, AccessibleRole::ScrollArea);
        container = s->Viewport();
        connect(s->Bar(), &QScrollBar::valueChanged, this, [this, s](int v) {
            if (!syncing_) ScrollMoved(s, v);
        });
        return s;
    }
    if (dynamic_cast<ui::Bevel*>(&c)) {
        kind = Kind::Bevel;
        return new BevelWidget(parent);
    }
    if (dynamic_cast<ui::Image*>(&c)) {
        kind = Kind::Image;
        return new QLabel(parent);
    }
    kind = Kind::Container;
    auto* w = new QWidget(parent);
    SetAccessibleRole(w, AccessibleRole::Pane);
    return w;
}

// ---- Syncing ----

void QtView::Sync(Entry& e) {
    if (!e.widget) return;
    const bool was = syncing_;
    syncing_ = true;
    if (e.kind == Kind::Form)
        SyncForm(e);
    else
        SyncControl(e);
    syncing_ = was;
}

void QtView::SyncForm(Entry& e) {
    auto& f = *static_cast<ui::Form*>(e.comp);
    auto* w = static_cast<FormWindow*>(e.widget.data());
    QString title = ToQString(f.Caption());
    if (w->windowTitle() != title) w->setWindowTitle(title);
    if (w->Client()->width() != f.ClientW() || w->Client()->height() != f.ClientH())
        w->SetClientSize(f.ClientW(), f.ClientH());
    if (!e.pictureSet || e.picture != f.Icon()) {
        const QPixmap& icon = Picture(f.Icon());
        if (!icon.isNull()) w->setWindowIcon(QIcon(icon));
        e.picture = f.Icon();
        e.pictureSet = true;
    }
    ApplyFontAndColors(e, f);
    if (w->testAttribute(Qt::WA_Disabled) == f.Enabled()) w->setEnabled(f.Enabled());
    // The shell's frame hints first: changing them may move a window not yet shown.
    ApplyShellLook(f, w);
    if (FormState* s = StateOf(&f); s && s->window == w) PlaceWindow(f, w, *s);
}

void QtView::PlaceWindow(ui::Form& f, FormWindow* w, FormState& s) {
    // The form's Left and Top are the client area's place on the screen (the window's
    // geometry, menu bar included): the window manager puts its frame around it, and what it
    // reports back is the same client place, so no frame size ever adds up from page to page.
    // A hosted form waiting for its turn in the shell has no place on the screen.
    if (w->Hosted() && (!shell_ || shell_->Hosted() != w)) return;
    QWidget* top = w->window();
    const QPoint target(f.Left(), f.Top());
    if (s.placed && s.at == target && top->geometry().topLeft() == target) return;
    s.placed = true;
    s.at = target;
    const bool was = placing_;
    placing_ = true;
    top->setGeometry(QRect(target, top->size()));
    placing_ = was;
}

void QtView::ApplyFontAndColors(Entry& e, const ui::Control& c) {
    QWidget* w = e.widget;
    const ui::Font& font = c.GetFont();
    ui::Font shape = font;
    shape.color = e.font.color;
    if (!e.fontSet || !(shape == e.font)) {
        w->setFont(ToQFont(font));
        e.fontSet = true;
    }
    e.font = font;

    const auto* label = dynamic_cast<const ui::Label*>(&c);
    const bool back = !c.ParentColor() && !(label && label->Transparent());
    const unsigned text = font.color;
    const bool same =
        e.paletteSet ? text == e.textColor && back == e.back && (!back || c.Color() == e.backColor)
                     : text == 0 && !back;
    if (same) return;
    QWidget* target = e.kind == Kind::Form ? static_cast<FormWindow*>(w)->Client() : w;
    // Colours the widget would inherit anyway set no palette of its own: every palette set
    // is resolved again for each widget below it, and the style caches what it draws by
    // palette, so a window of such widgets on every page would fill the cache page by page.
    const QPalette base = QApplication::palette(target);
    const QPalette p = SharedPalette(base, text, back, c.Color(), e.kind == Kind::Edit);
    if (p == base)
        target->setPalette(QPalette());
    else
        target->setPalette(p);
    target->setAutoFillBackground(back && e.kind != Kind::Edit && e.kind != Kind::Button);
    e.paletteSet = true;
    e.textColor = text;
    e.back = back;
    e.backColor = c.Color();
}

void QtView::SyncControl(Entry& e) {
    auto& c = *static_cast<ui::Control*>(e.comp);
    QWidget* w = e.widget;

    // The parent, which run-time code may change.
    QWidget* parent = nullptr;
    if (ui::Control* p = c.Parent()) {
        if (auto* pf = dynamic_cast<ui::Form*>(p)) {
            FormState* ps = StateOf(pf);
            parent = ps && ps->window ? ps->window->Client() : nullptr;
        } else if (Entry* pe = Find(p); pe && pe->widget) {
            parent = pe->container;
        }
    }
    if (!parent) {
        w->hide();
        return;
    }
    if (w->parentWidget() != parent) {
        w->setParent(parent);
        if (FormState* s = StateOf(e.form)) s->dirty = true;
    }

    const QRect bounds(c.Left(), c.Top(), c.Width(), c.Height());
    if (w->geometry() != bounds) w->setGeometry(bounds);
    const ui::Font before = e.font;
    const bool fontWasSet = e.fontSet;
    ApplyFontAndColors(e, c);
    const bool fontChanged = !fontWasSet || !(before == e.font);
    const QString caption = ToQString(c.Caption());

    switch (e.kind) {
        case Kind::Label: {
            auto& l = static_cast<ui::Label&>(c);
            auto* q = static_cast<QLabel*>(w);
            if (!e.labelSet || fontChanged || e.labelCaption != l.Caption() ||
                e.labelWidth != l.Width() || e.labelWrap != l.WordWrap()) {
                // The model's own line breaks, so the text fills exactly the height the model
                // gave the label.
                QStringList lines;
                for (const ui::String& s : l.Lines()) lines << ToQString(s);
                q->setText(lines.join(QLatin1Char('\n')));
                e.labelSet = true;
                e.labelCaption = l.Caption();
                e.labelWidth = l.Width();
                e.labelWrap = l.WordWrap();
            }
            const Qt::Alignment a = Qt::AlignTop | HorizontalAlignment(c.GetAlignment());
            if (q->alignment() != a) q->setAlignment(a);
            break;
        }
        case Kind::Panel: {
            auto& p = static_cast<ui::Panel&>(c);
            auto* q = static_cast<PanelWidget*>(w);
            q->outer = p.BevelOuter();
            q->inner = p.BevelInner();
            q->bevelWidth = p.BevelWidth();
            q->border = p.Border();
            q->caption = caption;
            q->alignment = HorizontalAlignment(c.GetAlignment());
            q->update();
            break;
        }
        case Kind::GroupBox: {
            auto* q = static_cast<QGroupBox*>(w);
            if (q->title() != caption) q->setTitle(caption);
            break;
        }
        case Kind::Button: {
            auto& b = static_cast<ui::Button&>(c);
            auto* q = static_cast<QPushButton*>(w);
            if (q->text() != caption) q->setText(caption);
            if (q->isDefault() != b.Default()) q->setDefault(b.Default());
            break;
        }
        case Kind::CheckBox: {
            auto* q = static_cast<QAbstractButton*>(w);
            if (q->text() != caption) q->setText(caption);
            q->setChecked(static_cast<ui::CheckBox&>(c).Checked());
            break;
        }
        case Kind::Radio: {
            auto* q = static_cast<QAbstractButton*>(w);
            if (q->text() != caption) q->setText(caption);
            const bool checked = static_cast<ui::RadioButton&>(c).Checked();
            if (q->isChecked() != checked) {
                if (checked) {
                    q->setChecked(true);  // Qt clears the siblings, as the model did
                } else {
                    // The model may leave a group with none checked, which an exclusive
                    // button refuses on its own.
                    q->setAutoExclusive(false);
                    q->setChecked(false);
                    q->setAutoExclusive(true);
                }
            }
            break;
        }
        case Kind::Edit: {
            auto& ed = static_cast<ui::Edit&>(c);
            auto* q = static_cast<QLineEdit*>(w);
            const int max = ed.MaxLength() > 0 ? ed.MaxLength() : static_cast<int>(ui::kMaxString);
            if (q->maxLength() != max) q->setMaxLength(max);
            if (q->text() != caption) q->setText(caption);
            if (q->isReadOnly() != ed.ReadOnly()) q->setReadOnly(ed.ReadOnly());
            const Qt::Alignment a = Qt::AlignVCenter | HorizontalAlignment(c.GetAlignment());
            if (q->alignment() != a) q->setAlignment(a);
            break;
        }
        case Kind::ScrollBox: {
            auto& sb = static_cast<ui::ScrollBox&>(c);
            auto* q = static_cast<ScrollBoxWidget*>(w);
            QScrollBar* bar = q->Bar();
            QSignalBlocker block(bar);
            bar->setRange(0, sb.MaxPosition());
            bar->setPageStep(std::max(1, sb.Height()));
            bar->setSingleStep(std::max(1, sb.VertScrollBar().Increment));
            bar->setValue(sb.VertScrollBar().Position);
            q->SetBorder(sb.BorderSingle());
            q->SetBarVisible(sb.VertScrollBar().Visible);
            break;
        }
        case Kind::Bevel: {
            auto& b = static_cast<ui::Bevel&>(c);
            auto* q = static_cast<BevelWidget*>(w);
            q->shape = b.GetShape();
            q->raised = b.Raised();
            q->update();
            break;
        }
        case Kind::Image: {
            auto& im = static_cast<ui::Image&>(c);
            auto* q = static_cast<QLabel*>(w);
            if (!e.pictureSet || e.picture != im.Picture()) {
                q->setPixmap(Picture(im.Picture()));
                e.picture = im.Picture();
                e.pictureSet = true;
            }
            q->setScaledContents(im.Stretch());
            q->setAlignment(im.Center() ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
            break;
        }
        case Kind::Form:
        case Kind::Container:
            break;
    }
    SyncAccessible(e, c, caption);

    if (w->testAttribute(Qt::WA_Disabled) == c.Enabled()) w->setEnabled(c.Enabled());
    if (w->isHidden() == c.Visible()) w->setVisible(c.Visible());
}

void QtView::HintChanged(const ui::String&) {
    // The status line takes the new hint while it is being set: the panel whose text changes
    // now is the status line.
    hintArmed_ = true;
}

void QtView::SyncAccessible(Entry& e, const ui::Control& c, const QString& caption) {
    QWidget* w = e.widget;
    const QString description = ToQString(c.Hint());
    if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
    QString name;
    switch (e.kind) {
        case Kind::Label:
        case Kind::Panel:
            // The caption without its accelerator mark.
            name = PlainCaption(caption);
            // The controls named by their labels follow, once the input is over.
            if (e.kind == Kind::Label && w->accessibleName() != name)
                if (FormState* s = StateOf(e.form)) {
                    s->namesDirty = true;
                    QueueFlush();
                }
            break;
        case Kind::Image: {
            // A picture is named by its hint, else by its picture's name.
            name = description;
            if (name.isEmpty()) name = ToQString(static_cast<const ui::Image&>(c).Picture());
            break;
        }
        case Kind::Edit:
            NameByLabel(c, w);
            return;
        case Kind::CheckBox:
        case Kind::Radio:
            NameAnswerBox(c, w);
            return;
        default:
            return;
    }
    const bool changed = w->accessibleName() != name;
    if (changed) w->setAccessibleName(name);
    if (e.kind != Kind::Panel || !changed) return;
    // The panel that takes the new hint is the status line, and only a new hint is announced:
    // the clock and the date beside it change every second without a word.
    const bool takesHint = hintArmed_ && name == PlainCaption(ToQString(app_.CurrentHint()));
    if (!takesHint) return;
    hintArmed_ = false;
    SetAccessibleRole(w, AccessibleRole::StatusBar);
    AnnounceNameChange(w);
}

void QtView::Restack(ui::Form& f) {
    // Per parent: the graphic controls (labels, bevels, images) at the bottom in component
    // order, the windowed controls above them in component order.
    std::map<QWidget*, std::pair<std::vector<QWidget*>, std::vector<QWidget*>>> layers;
    for (ui::Component* c : f.Components()) {
        Entry* e = Find(c);
        if (!e || !e->widget || e->kind == Kind::Form) continue;
        const bool graphic =
            e->kind == Kind::Label || e->kind == Kind::Bevel || e->kind == Kind::Image;
        auto& layer = layers[e->widget->parentWidget()];
        (graphic ? layer.first : layer.second).push_back(e->widget);
    }
    for (auto& [parent, layer] : layers) {
        (void)parent;
        for (QWidget* w : layer.first) w->raise();
        for (QWidget* w : layer.second) w->raise();
    }
}

void QtView::NameByLabels(ui::Form& f) {
    for (ui::Component* c : f.Components()) {
        Entry* e = Find(c);
        if (!e || !e->widget) continue;
        if (e->kind == Kind::Edit) NameByLabel(*static_cast<ui::Control*>(c), e->widget);
        if (e->kind == Kind::CheckBox || e->kind == Kind::Radio)
            NameAnswerBox(*static_cast<ui::Control*>(c), e->widget);
    }
}

void QtView::SetTabOrder(ui::Form& f) {
    // Reading order, the same on every view.
    QWidget* previous = nullptr;
    for (ui::Control* c : ui::ReadingOrder(f)) {
        Entry* e = Find(c);
        if (!e || !e->widget || e->kind == Kind::Form) continue;
        QWidget* w = e->widget;
        if (!(w->focusPolicy() & Qt::TabFocus)) continue;
        if (previous) QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void QtView::NameByLabel(const ui::Control& c, QWidget* w) {
    const QString name = ToQString(ui::LabelledName(c));
    if (w->accessibleName() != name) w->setAccessibleName(name);
}

void QtView::NameAnswerBox(const ui::Control& c, QWidget* w) {
    // A box with a caption names itself; one whose text is a label beside it, and a grid's
    // cell, take the name every view gives them.
    const QString name = ToQString(ui::AnswerBoxName(c));
    if (w->accessibleName() != name) w->setAccessibleName(name);
}

// ---- Menus ----

void QtView::BuildMenu(ui::Form& f, FormState& s) {
    for (auto i = actions_.begin(); i != actions_.end();) {
        if (i->second.form == &f) {
            byAction_.erase(i->second.action.data());
            i = actions_.erase(i);
        } else {
            ++i;
        }
    }
    s.menuShape = MenuShape(f);
    if (!f.Menu()) {
        s.window->SetMenuBar(nullptr);
        return;
    }
    auto* bar = new QMenuBar(s.window);
    for (ui::MenuItem* item : f.Menu()->Items()) AddMenuItem(bar, item, &f);
    s.window->SetMenuBar(bar);
    bar->show();
}

void QtView::AddMenuItem(QWidget* parent, ui::MenuItem* item, const ui::Form* form) {
    QAction* a;
    if (item->IsSeparator()) {
        a = new QAction(parent);
        a->setSeparator(true);
    } else if (!item->Items().empty()) {
        auto* menu = new QMenu(parent);
        a = menu->menuAction();
        for (ui::MenuItem* k : item->Items()) AddMenuItem(menu, k, form);
        connect(menu, &QMenu::aboutToShow, this, [this, a] { MenuOpened(a); });
    } else {
        a = new QAction(parent);
        connect(a, &QAction::triggered, this, [this, a] { MenuTriggered(a); });
    }
    parent->addAction(a);
    if (!a->isSeparator()) a->setText(ToQString(item->Caption()));
    a->setEnabled(item->Enabled());
    a->setVisible(item->Visible());
    actions_[item] = ActionEntry{a, form};
    byAction_[a] = item;
}

void QtView::SyncMenu(ui::Form& f, FormState& s) {
    if (MenuShape(f) != s.menuShape) {
        BuildMenu(f, s);
        return;
    }
    for (const ui::MenuItem* item : s.menuShape) {
        auto it = actions_.find(item);
        if (it == actions_.end() || !it->second.action) continue;
        QAction* a = it->second.action;
        if (!a->isSeparator()) {
            QString text = ToQString(item->Caption());
            if (a->text() != text) a->setText(text);
        }
        if (a->isEnabled() != item->Enabled()) a->setEnabled(item->Enabled());
        if (a->isVisible() != item->Visible()) a->setVisible(item->Visible());
    }
}

QAction* QtView::ActionFor(const ui::MenuItem& item) {
    if (ui::Form* f = item.Owner()) WindowFor(*f);
    auto it = actions_.find(&item);
    return it == actions_.end() ? nullptr : it->second.action.data();
}

}  // namespace ui::qt
