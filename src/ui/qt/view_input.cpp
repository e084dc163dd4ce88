// The view's input side: the respondent's clicks, keys, scrolling, closing and mouse moves fed
// into the model, and the driver's functions that make them on the real widgets.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "ui/focus.h"
#include "ui/qt/text.h"
#include "ui/qt/view.h"

namespace ui::qt {

namespace {

bool Printable(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x20 && u != 0x7F && !(u >= 0x80 && u < 0xA0);
}

}  // namespace

// ---- Input ----

void QtView::ButtonClicked(QAbstractButton* b) {
    ui::Component* c = ComponentOf(b);
    auto* ctl = dynamic_cast<ui::Control*>(c);
    if (!ctl) return;
    Input([&] {
        ctl->Click();
        // Show the model's state even when the click changed nothing.
        if (Entry* e = Find(c)) Sync(*e);
    });
}

void QtView::MenuTriggered(QAction* a) {
    auto it = byAction_.find(a);
    if (it == byAction_.end()) return;
    ui::MenuItem* item = it->second;
    Input([&] { item->Click(); });
}

void QtView::MenuOpened(QAction* a) {
    auto it = byAction_.find(a);
    if (it == byAction_.end()) return;
    ui::MenuItem* item = it->second;
    Input([&] {
        item->Click();
        // The handler may have changed the items about to drop down.
        if (ui::Form* f = item->Owner())
            if (FormState* s = StateOf(f)) SyncMenu(*f, *s);
    });
}

void QtView::ScrollMoved(QWidget* box, int value) {
    ui::Component* c = ComponentOf(box);
    auto* sb = dynamic_cast<ui::ScrollBox*>(c);
    if (!sb) return;
    Input([&] {
        sb->SetScrollPosition(value);
        if (Entry* e = Find(c)) Sync(*e);
    });
}

void QtView::WindowCloseRequested(FormWindow* window) {
    auto* f = dynamic_cast<ui::Form*>(ComponentOf(window));
    if (!f) return;
    Input([&] { f->CloseByTitleBar(); });
}

void QtView::WindowMoved(FormWindow* window) {
    if (placing_) return;
    auto* f = dynamic_cast<ui::Form*>(ComponentOf(window));
    FormState* s = f ? StateOf(f) : nullptr;
    if (!s || s->window != window) return;
    if (s->showPending) return;
    const QPoint p = window->window()->geometry().topLeft();
    if (s->placed && p == s->at) return;  // where the view put it
    s->placed = true;
    s->at = p;
    // A hidden window moves only by the view; the form keeps its place for the next show.
    if (!window->isVisible() || !f->IsShown()) return;
    if (p == QPoint(f->Left(), f->Top())) return;
    // The form's change finds the window where it already stands, so nothing moves back.
    Input([&] { f->SetBounds(p.x(), p.y(), f->Width(), f->Height()); });
}

bool QtView::WindowKey(FormWindow* window, QKeyEvent* e) {
    auto* f = dynamic_cast<ui::Form*>(ComponentOf(window));
    if (!f || (e->modifiers() & ~Qt::KeypadModifier)) return false;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool escape = e->key() == Qt::Key_Escape;
    if (!enter && !escape) return false;
    if (enter) {
        // Enter on a focused button presses that button, as the classic dialogs do.
        auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
        if (focused && focused->window() == window && ComponentOf(focused)) {
            focused->click();
            return true;
        }
    }
    for (ui::Component* c : f->Components()) {
        auto* b = dynamic_cast<ui::Button*>(c);
        if (!b || !(enter ? b->Default() : b->Cancel()) || !b->Showing() ||
            !b->EffectivelyEnabled())
            continue;
        if (Entry* be = Find(b); be && be->widget) {
            static_cast<QPushButton*>(be->widget.data())->click();
            return true;
        }
    }
    // Escape without a cancel button closes the window as its title bar does; the main window
    // stays, closing it ends the program.
    if (escape && f != app_.MainForm() && f->IsShown()) {
        Input([&] { f->CloseByTitleBar(); });
        return true;
    }
    return false;
}

void QtView::StartFocus(ui::Form& f) {
    if (ui::Control* c = ui::FirstFocus(f))
        if (Entry* e = Find(c); e && e->widget) e->widget->setFocus(Qt::OtherFocusReason);
}

void QtView::FocusRequested(ui::Control& c) {
    Entry* e = Find(&c);
    if (!e || !e->widget) return;
    // Set now, the window's focus widget comes back with the window once the box has gone.
    e->widget->setFocus(Qt::OtherFocusReason);
    if (FormState* s = StateOf(e->form)) s->newAnswers = false;
}

bool QtView::ArrowKey(QWidget* w, QKeyEvent* k) {
    auto* ctl = dynamic_cast<ui::Control*>(ComponentOf(w));
    if (!ctl || (k->modifiers() & ~Qt::KeypadModifier)) return false;
    ui::Arrow a;
    switch (k->key()) {
        case Qt::Key_Left:
            a = ui::Arrow::Left;
            break;
        case Qt::Key_Right:
            a = ui::Arrow::Right;
            break;
        case Qt::Key_Up:
            a = ui::Arrow::Up;
            break;
        case Qt::Key_Down:
            a = ui::Arrow::Down;
            break;
        default:
            return false;
    }
    ui::Control* target = ui::ArrowTarget(*ctl, a);
    Entry* e = target ? Find(target) : nullptr;
    if (e && e->widget) {
        e->widget->setFocus(Qt::TabFocusReason);
        // In a radio group the arrows choose, as the classic dialogs do.
        if (e->kind == Kind::Radio) {
            ui::Control* r = target;
            Input([r] { r->Click(); });
        }
    }
    // At a grid's edge the focus stays; the arrow does nothing else.
    return true;
}

bool QtView::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
            if (auto* w = qobject_cast<QWidget*>(watched)) ScheduleHover(w);
            return false;
        case QEvent::Leave:
            if (auto* w = qobject_cast<QWidget*>(watched))
                ScheduleHover(w->isWindow() ? nullptr : w->parentWidget());
            return false;
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            if (event->type() == QEvent::KeyPress) mouseInput_ = false;
            if (event->type() == QEvent::KeyPress)
                if (auto* w = qobject_cast<QWidget*>(watched);
                    w && w->window() && !w->window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
                    // The focus frame shows once the keyboard is used, not only after Tab.
                    w->window()->setAttribute(Qt::WA_KeyboardFocusChange);
                    if (QWidget* focus = QApplication::focusWidget()) focus->update();
                }
            auto* ed = dynamic_cast<ui::Edit*>(ComponentOf(watched));
            if (!ed) {
                Entry* e = Find(ComponentOf(watched));
                if (event->type() == QEvent::KeyPress && e && e->widget.data() == watched &&
                    (e->kind == Kind::CheckBox || e->kind == Kind::Radio))
                    return ArrowKey(e->widget, static_cast<QKeyEvent*>(event));
                return false;
            }
            auto* k = static_cast<QKeyEvent*>(event);
            switch (k->key()) {
                case Qt::Key_Tab:
                case Qt::Key_Backtab:
                case Qt::Key_Return:
                case Qt::Key_Enter:
                case Qt::Key_Escape:
                    return false;  // focus moves, the default and cancel buttons
                default:
                    break;
            }
            if (event->type() == QEvent::KeyRelease) return true;
            return EditKey(static_cast<QWidget*>(watched), *ed, k);
        }
        case QEvent::InputMethod: {
            if (!dynamic_cast<ui::Edit*>(ComponentOf(watched))) return false;
            auto* im = static_cast<QInputMethodEvent*>(event);
            if (!im->commitString().isEmpty())
                TypeCharacters(static_cast<QWidget*>(watched), im->commitString());
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            if (event->type() == QEvent::MouseButtonPress) mouseInput_ = true;
            ui::Component* c = ComponentOf(watched);
            Entry* e = Find(c);
            if (!e || e->widget.data() != watched) return false;
            auto* m = static_cast<QMouseEvent*>(event);
            if (e->kind == Kind::Edit)
                return m->button() == Qt::MiddleButton;  // no selection paste
            if (e->kind != Kind::Label && e->kind != Kind::Image && e->kind != Kind::Panel &&
                e->kind != Kind::GroupBox)
                return false;
            if (m->button() != Qt::LeftButton) return false;
            if (event->type() == QEvent::MouseButtonRelease &&
                e->widget->rect().contains(m->position().toPoint())) {
                auto* ctl = static_cast<ui::Control*>(c);
                Input([&] { ctl->Click(); });
            }
            return true;
        }
        default:
            return false;
    }
}

bool QtView::EditKey(QWidget* w, ui::Edit& ed, QKeyEvent* k) {
    if (k->matches(QKeySequence::Paste)) {
        PasteInto(w);
        return true;
    }
    if (k->key() == Qt::Key_Backspace && !(k->modifiers() & ~Qt::KeypadModifier)) {
        // Backspace is a typed key: the key filter may drop it; kept, the widget does it.
        ui::String kept;
        Input([&] { kept = ed.FilterTyped("\b", 0); });
        return kept.empty();
    }
    // Control with a letter is a shortcut (undo, cut, select all), not a typed key; Control
    // with Alt is AltGr on some keyboards and types.
    const Qt::KeyboardModifiers mods = k->modifiers();
    const bool shortcut =
        (mods & (Qt::ControlModifier | Qt::MetaModifier)) && !(mods & Qt::AltModifier);
    const QString text = k->text();
    if (!shortcut && !text.isEmpty() && std::any_of(text.begin(), text.end(), Printable)) {
        TypeCharacters(w, text);
        return true;
    }
    // Cursor movement, selection, Delete, cut, undo and redo are the widget's own; every text
    // they leave goes to the model (EditChanged).
    return false;
}

void QtView::PasteInto(QWidget* w) {
    // One line of text as typed keys: a tab or a line break (CR, LF or both) becomes a blank,
    // other control characters are left out.
    const QString clip = QGuiApplication::clipboard()->text();
    QString keys;
    for (qsizetype i = 0; i < clip.size(); ++i) {
        const QChar ch = clip[i];
        if (ch == QLatin1Char('\r') && i + 1 < clip.size() && clip[i + 1] == QLatin1Char('\n'))
            continue;
        if (ch == QLatin1Char('\t') || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            keys += QLatin1Char(' ');
        else if (Printable(ch))
            keys += ch;
    }
    TypeCharacters(w, keys);
}

void QtView::TypeCharacters(QWidget* w, const QString& text) {
    ui::Component* c = ComponentOf(w);
    auto* ed = dynamic_cast<ui::Edit*>(c);
    auto* line = qobject_cast<QLineEdit*>(w);
    if (!ed || !line) return;
    // A character without a Windows-1252 byte is typed as "?".
    ui::String keys;
    for (QChar ch : text) {
        if (!Printable(ch)) continue;
        const char b = Cp1252Byte(ch);
        keys += b != 0 ? b : '?';
    }
    if (keys.empty()) return;
    ui::String kept;
    const std::size_t selected = static_cast<std::size_t>(line->selectedText().size());
    Input([&] { kept = ed->FilterTyped(keys, selected); });
    // The key's handler may have destroyed the edit.
    if (kept.empty() || !Find(c) || !line) return;
    // In place of the selection, as one step that undo takes back; the text it leaves goes to
    // the model.
    line->insert(ToQString(kept));
}

void QtView::EditChanged(QLineEdit* line) {
    if (syncing_) return;
    ui::Component* c = ComponentOf(line);
    auto* ed = dynamic_cast<ui::Edit*>(c);
    if (!ed) return;
    Input([&] {
        ed->SetText(FromQString(line->text()));
        // Shows what the model made of it (the maximum length, a handler's change).
        if (Entry* e = Find(c)) Sync(*e);
    });
}

void QtView::EditMenu(QLineEdit* line, const QPoint& at) {
    // Qt's own edit menu, whose Paste goes through the key filter like a typed paste.
    QPointer<QLineEdit> guard(line);
    QMenu* menu = line->createStandardContextMenu();
    if (QAction* paste = menu->findChild<QAction*>(QStringLiteral("edit-paste"))) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this, guard] {
            if (guard) PasteInto(guard);
        });
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(line->mapToGlobal(at));
}

void QtView::ScheduleHover(QWidget* w) {
    if (ScriptedHover && !hoverAllowed_) return;
    hoverWidget_ = w;
    hoverAccepted_ = true;
    if (hoverCapture_ || hoverQueued_) return;
    hoverQueued_ = true;
    // Qt sends every Leave, then every Enter (outermost first) of one mouse move: the hint is
    // settled once they are all in.
    QMetaObject::invokeMethod(
        this,
        [this] {
            hoverQueued_ = false;
            ApplyHover();
        },
        Qt::QueuedConnection);
}

void QtView::FocusMoved(QWidget* now) {
    if (!now || syncing_) return;
    ui::Component* c = ComponentOf(now);
    if (!c) return;
    // A box whose text is a label of its own shows its focus frame around that label.
    CaptionLabel* frame = nullptr;
    if (auto* box = dynamic_cast<ui::Control*>(c))
        if (const ui::Label* l = ui::TextLabelOf(*box))
            if (Entry* le = Find(l); le && le->widget)
                frame = dynamic_cast<CaptionLabel*>(le->widget.data());
    if (focusLabel_ && focusLabel_ != frame) focusLabel_->SetFocusFrame(false);
    focusLabel_ = frame;
    if (frame) frame->SetFocusFrame(true);
    for (QWidget* w = now->parentWidget(); w && !w->isWindow(); w = w->parentWidget())
        if (auto* box = dynamic_cast<ScrollBoxWidget*>(w)) {
            auto* model = dynamic_cast<ui::ScrollBox*>(ComponentOf(box));
            auto* ctl = dynamic_cast<ui::Control*>(c);
            // The keyboard brings the control wholly into view (the last row: the end of the
            // box); a click leaves the box where the respondent has it.
            if (model && ctl && !box->Bar()->isHidden() && !mouseInput_)
                box->Bar()->setValue(ui::ScrollPositionFor(*model, *ctl));
            else
                box->ScrollIntoView(now);
            break;
        }
    // A window larger than the screen scrolls its client to the focused control.
    for (QWidget* w = now->parentWidget(); w; w = w->parentWidget())
        if (auto* window = dynamic_cast<FormWindow*>(w)) {
            if (QScrollArea* area = window->ScrollArea()) area->ensureWidgetVisible(now);
            break;
        }
    if (ScriptedHover) return;
    // The view may have moved the focus while the model changed (the first show of a page):
    // the hint follows once that input is over.
    const auto* ctl = dynamic_cast<const ui::Control*>(c);
    if (!ctl) return;
    if (depth_ > 0) {
        QPointer<QWidget> w(now);
        QMetaObject::invokeMethod(
            this,
            [this, w] {
                if (w && w->hasFocus())
                    if (auto* k = dynamic_cast<const ui::Control*>(ComponentOf(w)))
                        Input([&] { app_.FocusControl(k); });
            },
            Qt::QueuedConnection);
        return;
    }
    Input([&] { app_.FocusControl(ctl); });
}

void QtView::ApplyHover() {
    if (!hoverAccepted_) return;
    hoverAccepted_ = false;
    const ui::Control* target = nullptr;
    for (QWidget* w = hoverWidget_; w; w = w->parentWidget()) {
        if (ui::Component* c = ComponentOf(w)) {
            target = dynamic_cast<const ui::Control*>(c);
            break;
        }
    }
    Input([&] { app_.HoverControl(target); });
}

// ---- Finding the widgets ----

QWidget* QtView::WidgetFor(const ui::Component& cc) {
    auto& c = const_cast<ui::Component&>(cc);
    if (auto* f = dynamic_cast<ui::Form*>(&c)) return WindowFor(*f);
    auto* ctl = dynamic_cast<ui::Control*>(&c);
    if (!ctl || !ctl->Owner()) return nullptr;
    if (!WindowFor(*ctl->Owner())) return nullptr;
    Entry* e = EnsureWidget(*ctl);
    return e ? e->widget.data() : nullptr;
}

bool QtView::CanReach(const ui::Control& c) {
    Entry* e = Find(&c);
    if (!e || !e->widget || !c.Owner() || !c.Owner()->IsShown()) return false;
    if (!c.Showing() || !c.EffectivelyEnabled() || !e->widget->isVisible()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    return !modal || modal == e->widget->window();
}

}  // namespace ui::qt
