// Acting as the respondent on the real widgets: clicks, keys, scrolling, mouse moves and
// closing delivered as real input events through Qt Test, and scripted answers to message
// boxes. Only the scenario driver and the tests link this; the program itself does not.
#include <QAbstractButton>
#include <QApplication>
#include <QEnterEvent>
#include <QMessageBox>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <string>
#include <unordered_map>

#include "ui/qt/platform.h"
#include "ui/qt/text.h"
#include "ui/qt/view.h"
#include "ui/qt/widgets.h"

namespace ui::qt {

namespace {

// A spot of w that the mouse reaches: not covered by a sibling or by a child that is another
// control. Falls back to the centre.
QPoint ReachableSpot(QWidget* w, const std::unordered_map<const QObject*, ui::Component*>& known) {
    QWidget* win = w->window();
    const ui::Component* self = nullptr;
    if (auto it = known.find(w); it != known.end()) self = it->second;
    auto reaches = [&](QPoint p) {
        QWidget* hit = win->childAt(w->mapTo(win, p));
        if (!hit) return w == win;
        for (QWidget* x = hit; x; x = x->parentWidget()) {
            if (x == w) return true;
            auto it = known.find(x);
            if (it != known.end() && it->second != self) return false;
        }
        return false;
    };
    const QPoint centre = w->rect().center();
    if (reaches(centre)) return centre;
    for (int y = 1; y < 8; ++y)
        for (int x = 1; x < 8; ++x) {
            QPoint p(w->width() * x / 8, w->height() * y / 8);
            if (reaches(p)) return p;
        }
    return centre;
}

}  // namespace

// ---- Scripted message boxes ----

void QtPlatform::SetScripted(bool on) {
    scripted_ = on;
    if (view_) view_->ScriptedHover = on;
    // The queued answer's button is clicked, or Enter pressed for the default one.
    clickScripted_ = [](QMessageBox& box, QAbstractButton* target) {
        if (target)
            QTest::mouseClick(target, Qt::LeftButton);
        else
            QTest::keyClick(&box, Qt::Key_Return);
    };
}

// ---- Acting as the respondent ----

bool QtView::ClickComponent(ui::Component& c) {
    if (auto* item = dynamic_cast<ui::MenuItem*>(&c)) {
        QAction* a = ActionFor(*item);
        ui::Form* f = item->Owner();
        if (!a || !f || !f->IsShown()) return false;
        for (const ui::MenuItem* i = item; i; i = i->ParentItem())
            if (!i->Enabled() || !i->Visible()) return false;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != WindowFor(*f)) return false;
        if (!item->Items().empty())
            MenuOpened(a);
        else
            a->trigger();
        return true;
    }
    auto* ctl = dynamic_cast<ui::Control*>(&c);
    if (!ctl || dynamic_cast<ui::Form*>(ctl)) return false;
    QWidget* w = WidgetFor(*ctl);
    if (!w || !CanReach(*ctl)) return false;
    QPoint spot = w->rect().center();
    Kind kind = Find(ctl)->kind;
    if (kind == Kind::CheckBox || kind == Kind::Radio) {
        // On the indicator: the rest of a wide check box does not take clicks in every style.
        QStyleOptionButton option;
        option.initFrom(w);
        option.text = static_cast<QAbstractButton*>(w)->text();
        spot = w->style()
                   ->subElementRect(kind == Kind::CheckBox ? QStyle::SE_CheckBoxIndicator
                                                           : QStyle::SE_RadioButtonIndicator,
                                    &option, w)
                   .center();
    }
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, spot);
    return true;
}

bool QtView::TypeInto(ui::Edit& edit, std::string_view keys) {
    QWidget* w = WidgetFor(edit);
    if (!w || !CanReach(edit)) return false;
    w->setFocus(Qt::OtherFocusReason);
    // A script types at the end of the text, as the headless edit does.
    QTest::keyClick(w, Qt::Key_End);
    for (char k : keys) {
        Entry* e = Find(&edit);
        if (!e || !e->widget) break;
        if (k == 8) {
            QTest::keyClick(e->widget.data(), Qt::Key_Backspace);
        } else {
            const QString text = ToQString(std::string_view(&k, 1));
            const auto code =
                static_cast<unsigned char>(k) < 0x80 ? QTest::asciiToKey(k) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, e->widget.data(), code, text, Qt::NoModifier);
        }
    }
    return true;
}

bool QtView::ClearEdit(ui::Edit& edit) {
    return TypeInto(edit, std::string(edit.Text().size(), '\b'));
}

bool QtView::ScrollTo(ui::ScrollBox& box, int position) {
    QWidget* w = WidgetFor(box);
    if (!w || !CanReach(box)) return false;
    static_cast<ScrollBoxWidget*>(w)->Bar()->setSliderPosition(position);
    return true;
}

bool QtView::HoverOver(ui::Control& control) {
    QWidget* w = WidgetFor(control);
    if (!w || !control.Owner() || !control.Owner()->IsShown() || !control.Showing() ||
        !w->isVisible())
        return false;
    // The Enter and Leave events of the move are gathered and settled once; when the move did
    // not land on the control (another window over it), the control is told directly.
    hoverAllowed_ = true;
    hoverCapture_ = true;
    hoverAccepted_ = false;
    QTest::mouseMove(w, ReachableSpot(w, byWidget_));
    bool landed = false;
    if (hoverAccepted_) {
        for (QWidget* x = hoverWidget_; x; x = x->parentWidget()) {
            if (ui::Component* c = ComponentOf(x)) {
                landed = c == &control;
                break;
            }
        }
    }
    if (!landed) {
        const QPoint centre = w->rect().center();
        QEnterEvent enter(centre, w->mapTo(w->window(), centre), w->mapToGlobal(centre));
        QCoreApplication::sendEvent(w, &enter);
        hoverWidget_ = w;
        hoverAccepted_ = true;
    }
    hoverCapture_ = false;
    ApplyHover();
    hoverAllowed_ = false;
    return true;
}

bool QtView::CloseWindow(ui::Form& form) {
    Entry* e = Find(&form);
    if (!e || !e->widget || !e->widget->isVisible() || !form.IsShown()) return false;
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal != e->widget.data()) return false;
    // As the title bar's close button: on the window the form appears in (the shell's).
    e->widget->window()->close();
    return true;
}

bool QtView::PressKey(ui::Form& form, int key, Qt::KeyboardModifiers modifiers) {
    FormWindow* window = WindowOf(form);
    if (!window || !window->isVisible()) return false;
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != window->window()) target = window;
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
    return true;
}

ui::Component* QtView::FocusedComponent() const {
    QWidget* w = QApplication::focusWidget();
    // A window that is not active yet (a message box has just gone) keeps its focus widget
    // for when it is.
    if (!w)
        if (const FormWindow* front = front_ ? WindowOf(*front_) : nullptr)
            w = front->window()->focusWidget();
    return w ? ComponentOf(w) : nullptr;
}

bool QtView::Screenshot(ui::Form& form, const std::string& path) {
    FormWindow* w = WindowFor(form);
    if (!w) return false;
    Flush();
    QPixmap shot = w->grab();
    return !shot.isNull() &&
           shot.save(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())), "PNG");
}

}  // namespace ui::qt
