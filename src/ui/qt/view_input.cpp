// The view's input side: the respondent's clicks, keys, scrolling, closing and mouse moves fed
// into the model, and the driver's functions that make them on the real widgets.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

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
    const QPoint p = window->pos();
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
    return false;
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
            auto* ed = dynamic_cast<ui::Edit*>(ComponentOf(watched));
            if (!ed) return false;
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
        TypeCharacters(w, QGuiApplication::clipboard()->text().section(QLatin1Char('\n'), 0, 0));
        return true;
    }
    if (k->key() == Qt::Key_Backspace) {
        Input([&] {
            ed.TypeKey(8);
            if (Entry* e = Find(&ed)) Sync(*e);
        });
        return true;
    }
    if (k->matches(QKeySequence::Copy) || k->matches(QKeySequence::SelectAll)) return false;
    const QString text = k->text();
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), Printable))
        TypeCharacters(w, text);
    // Everything else that would edit the text behind the model's back (Delete, cursor keys,
    // cut, undo) is dropped: the model adds and removes characters at the end.
    return true;
}

void QtView::TypeCharacters(QWidget* w, const QString& text) {
    ui::Component* c = ComponentOf(w);
    auto* ed = dynamic_cast<ui::Edit*>(c);
    if (!ed) return;
    Input([&] {
        for (QChar ch : text) {
            if (!Find(c)) break;  // the key's handler destroyed the edit
            const char b = Printable(ch) ? Cp1252Byte(ch) : 0;
            if (b != 0) ed->TypeKey(b);
        }
        if (Entry* e = Find(c)) Sync(*e);
    });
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
