/*
 * Builds and paints the widgets that the view puts on screen, and passes window closes, keys and
 * moves on to QtView, which answers them from the model. A FormWindow stacks an optional menu bar
 * over a client area and puts that area in a scroll area when the screen is too small. A
 * ShellWindow can carry a FormWindow as its child: it takes the form's size and reports its own
 * events as that form's. The scroll box keeps a viewport beside a vertical bar and lays both out
 * again after a change of border, bar or size. The label, panel and bevel widgets only paint from
 * their current state.
 */
#include "ui/qt/widgets.h"

#include <qdrawutil.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QWheelEvent>
#include <algorithm>

#include "ui/focus.h"
#include "ui/qt/view.h"

namespace ui::qt {

// ---- FormWindow ----

FormWindow::FormWindow(QtView& view) : QWidget(nullptr), view_(view), client_(new QWidget(this)) {
    client_->setObjectName(QStringLiteral("client"));
}

// Takes over the bar and deletes the one before it; the early return keeps the same bar, set
// twice, from being deleted while in use. The client keeps its size, so the window grows or
// shrinks by the bar's height.
void FormWindow::SetMenuBar(QMenuBar* bar) {
    if (menuBar_ == bar) return;
    delete menuBar_;
    menuBar_ = bar;
    SetClientSize(client_->width(), client_->height());
}

void FormWindow::SetClientSize(int width, int height) {
    int menu = menuBar_ ? menuBar_->sizeHint().height() : 0;
    // The room the screen leaves for the window, its frame taken off.
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The menu counts towards the height: a 400 by 300 client under a 22-pixel bar asks for 400 by
    // 322.
    const ui::ScreenFit fit = ui::FitOnScreen(width, height + menu, area.width(), area.height());
    if (fit.scrolls && !scroll_) {
        // setWidget makes the client a child of the scroll area, and a child added to a window
        // already on screen stays hidden until shown.
        scroll_ = new QScrollArea(this);
        scroll_->setFrameShape(QFrame::NoFrame);
        scroll_->setWidget(client_);
        scroll_->show();
    } else if (!fit.scrolls && scroll_) {
        // The client must leave the scroll area first, or deleting the area would delete the
        // client with it. setParent hides a widget, hence the show after it.
        scroll_->takeWidget();
        client_->setParent(this);
        client_->show();
        delete scroll_;
        scroll_ = nullptr;
    }
    if (menuBar_) menuBar_->setGeometry(0, 0, fit.width, menu);
    if (scroll_) {
        // The client keeps its full size here; only the scroll area around it is cut to what fits.
        client_->setFixedSize(width, height);
        scroll_->setGeometry(0, menu, fit.width, fit.height - menu);
    } else {
        // Lifts the fixed size left from scrolling, which would otherwise hold the client to its
        // old size in setGeometry.
        client_->setMinimumSize(0, 0);
        client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        client_->setGeometry(0, menu, width, height);
    }
    setFixedSize(fit.width, fit.height);
    // The shell copies this window's size, so it can follow only after setFixedSize above.
    if (auto* shell = dynamic_cast<ShellWindow*>(parentWidget()); shell && shell->Hosted() == this)
        shell->FitHosted();
}

void FormWindow::closeEvent(QCloseEvent* e) {
    // The model decides: it hides or releases the form, and the view follows.
    e->ignore();
    view_.WindowCloseRequested(this);
}

// The view gets the key first, for Enter and Escape; what it does not use takes Qt's normal way to
// the parent.
void FormWindow::keyPressEvent(QKeyEvent* e) {
    if (view_.WindowKey(this, e)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void FormWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // Hosted, its place on the screen is the shell's.
    if (isWindow()) view_.WindowMoved(this);
}

// ---- ShellWindow ----

ShellWindow::ShellWindow(QtView& view) : QWidget(nullptr), view_(view) {
    setObjectName(QStringLiteral("shell"));
}

// Checks the parent each time, since a form may have been moved out or made a window of its own
// while hosted_ still points to it. Callers must expect null.
FormWindow* ShellWindow::Hosted() const {
    return hosted_ && hosted_->parentWidget() == this && !hosted_->isWindow() ? hosted_.data()
                                                                              : nullptr;
}

void ShellWindow::Host(FormWindow* w) {
    // setParent hides the widget, so a form already hosted here is not parented again. Host does
    // not show the form; that is left to the caller.
    if (w->parentWidget() != this || !w->Hosted()) w->setParent(this, Qt::Widget);
    w->move(0, 0);
    // Must be set before FitHosted, which finds the form through Hosted().
    hosted_ = w;
    FitHosted();
}

void ShellWindow::FitHosted() {
    if (FormWindow* w = Hosted(); w && size() != w->size()) setFixedSize(w->size());
}

void ShellWindow::closeEvent(QCloseEvent* e) {
    e->ignore();
    if (FormWindow* w = Hosted()) view_.WindowCloseRequested(w);
}

void ShellWindow::keyPressEvent(QKeyEvent* e) {
    if (FormWindow* w = Hosted(); w && view_.WindowKey(w, e)) {
        e->accept();
        return;
    }
    QWidget::keyPressEvent(e);
}

void ShellWindow::moveEvent(QMoveEvent* e) {
    QWidget::moveEvent(e);
    // WindowMoved reads the geometry of the top-level window, so the shell's position is recorded
    // as the form's.
    if (FormWindow* w = Hosted()) view_.WindowMoved(w);
}

// ---- CaptionLabel ----

void CaptionLabel::paintEvent(QPaintEvent* e) {
    // Selectable text is QLabel's own, which draws the selection.
    if (textInteractionFlags() & Qt::TextSelectableByMouse) {
        QLabel::paintEvent(e);
        return;
    }
    // What QLabel draws for plain text, with the accelerator marks read rather than shown, one
    // line at a time at the font's line height: the model gave the label exactly that many
    // lines of that height, and the font's leading would push the last one out of it.
    QPainter p(this);
    QStyleOption option;
    option.initFrom(this);
    int flags = static_cast<int>(alignment()) | Qt::TextShowMnemonic |
                (layoutDirection() == Qt::LeftToRight ? Qt::TextForceLeftToRight
                                                      : Qt::TextForceRightToLeft);
    // Some styles underline accelerators only at times or not at all; the mark is then left out
    // but still not drawn as a character.
    if (!style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this))
        flags |= Qt::TextHideMnemonic;
    const QRect area = contentsRect();
    const int pitch = std::max(1, fontMetrics().height());
    const QStringList lines = text().split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // With a pitch of 13, three lines start 0, 13 and 26 pixels below the top and need 39 in
        // all. An empty line still takes its row.
        const QRect line(area.left(), area.top() + static_cast<int>(i) * pitch, area.width(),
                         pitch);
        style()->drawItemText(&p, line, flags, palette(), isEnabled(), lines[i], foregroundRole());
    }
    // Two conditions: the view has marked this label for the focused box, and the keyboard has
    // been used in this window. With the mouse alone no frame appears.
    if (focusFrame_ && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = rect();
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &p, this);
    }
}

// ---- PanelWidget ----

void PanelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // What is left to draw in; each layer shrinks it for the next. A 100 by 40 panel with a
    // border, both bevels and a bevel width of 2 goes to 98 by 38, 94 by 34 and 90 by 30, where
    // the caption is drawn.
    QRect r = rect();
    if (border) {
        p.setPen(palette().color(QPalette::WindowText));
        // One less each way, because drawRect with a one-pixel pen covers one pixel more than the
        // rectangle's width and height.
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    const int w = std::max(1, bevelWidth);
    if (outer != ui::BevelCut::None) {
        qDrawShadePanel(&p, r, palette(), outer == ui::BevelCut::Lowered, w);
        r.adjust(w, w, -w, -w);
    }
    if (inner != ui::BevelCut::None) {
        qDrawShadePanel(&p, r, palette(), inner == ui::BevelCut::Lowered, w);
        r.adjust(w, w, -w, -w);
    }
    if (!caption.isEmpty()) {
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::WindowText));
        p.drawText(r, static_cast<int>(alignment | Qt::AlignVCenter) | Qt::TextSingleLine, caption);
    }
}

// ---- BevelWidget ----

BevelWidget::BevelWidget(QWidget* parent) : QWidget(parent) {
    // Clicks and mouse moves go to whatever lies beneath, so a bevel laid over other controls does
    // not block them.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void BevelWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    const bool sunken = !raised;
    const QPalette& pal = palette();
    // Box is a single shaded edge; Frame and the four lines pair a dark line with a light one.
    // Sunken or raised decides which side is dark.
    switch (shape) {
        case ui::Bevel::Shape::Box:
            qDrawShadePanel(&p, r, pal, sunken, 1);
            break;
        case ui::Bevel::Shape::Frame:
            qDrawShadeRect(&p, r, pal, sunken, 1, 0);
            break;
        case ui::Bevel::Shape::TopLine:
            qDrawShadeLine(&p, r.left(), r.top(), r.right(), r.top(), pal, sunken, 1, 0);
            break;
        case ui::Bevel::Shape::BottomLine:
            qDrawShadeLine(&p, r.left(), r.bottom() - 1, r.right(), r.bottom() - 1, pal, sunken, 1,
                           0);
            break;
        case ui::Bevel::Shape::LeftLine:
            qDrawShadeLine(&p, r.left(), r.top(), r.left(), r.bottom(), pal, sunken, 1, 0);
            break;
        case ui::Bevel::Shape::RightLine:
            qDrawShadeLine(&p, r.right() - 1, r.top(), r.right() - 1, r.bottom(), pal, sunken, 1,
                           0);
            break;
    }
}

// ---- ScrollBoxWidget ----

ScrollBoxWidget::ScrollBoxWidget(QWidget* parent)
    : QFrame(parent), viewport_(new QWidget(this)), bar_(new QScrollBar(Qt::Vertical, this)) {
    viewport_->setObjectName(QStringLiteral("viewport"));
    // Focus stays with the box, whose keyPressEvent drives the bar.
    bar_->setFocusPolicy(Qt::NoFocus);
    bar_->hide();
    // A click on the box's free space gives it the focus, for the keys; Tab passes it by.
    setFocusPolicy(Qt::ClickFocus);
    // Comes last because it runs Arrange, which needs both children and the bar's hidden state.
    SetBorder(true);
}

void ScrollBoxWidget::SetBorder(bool single) {
    // The classic scroll box border: a two-pixel sunken frame around the client area.
    setFrameStyle(single ? (QFrame::WinPanel | QFrame::Sunken) : QFrame::NoFrame);
    Arrange();
}

void ScrollBoxWidget::SetBarVisible(bool visible) {
    // isHidden tells whether the bar itself was hidden, even while the window is not yet on
    // screen; isVisible would be false then.
    if (bar_->isHidden() == !visible) return;
    bar_->setVisible(visible);
    Arrange();
}

void ScrollBoxWidget::Arrange() {
    QRect inside = contentsRect();
    int barWidth =
        bar_->isHidden() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar_);
    // QRect::right() is the last pixel inside, hence the + 1. With contents 200 wide from x = 2
    // and a 16-pixel bar, the bar starts at 186 and the viewport covers 2 to 185. A hidden bar has
    // width 0 and leaves the viewport everything.
    bar_->setGeometry(inside.right() + 1 - barWidth, inside.top(), barWidth, inside.height());
    viewport_->setGeometry(inside.left(), inside.top(), std::max(0, inside.width() - barWidth),
                           inside.height());
}

void ScrollBoxWidget::resizeEvent(QResizeEvent* e) {
    QFrame::resizeEvent(e);
    Arrange();
}

void ScrollBoxWidget::wheelEvent(QWheelEvent* e) {
    // The wheel anywhere over the box moves its scroll bar.
    if (!bar_->isHidden())
        QCoreApplication::sendEvent(bar_, e);
    else
        QFrame::wheelEvent(e);
}

void ScrollBoxWidget::keyPressEvent(QKeyEvent* e) {
    QAbstractSlider::SliderAction action = QAbstractSlider::SliderNoAction;
    // Ctrl+Home and Ctrl+End as Home and End, as the classic scroll boxes take them.
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if ((e->key() == Qt::Key_Home || e->key() == Qt::Key_End) && mods == Qt::ControlModifier)
        action = e->key() == Qt::Key_Home ? QAbstractSlider::SliderToMinimum
                                          : QAbstractSlider::SliderToMaximum;
    // Any modifier other than the keypad's leaves the action unset, so Shift+Down, for one, goes
    // on to the base class.
    if (!mods) switch (e->key()) {
            case Qt::Key_Up:
                action = QAbstractSlider::SliderSingleStepSub;
                break;
            case Qt::Key_Down:
                action = QAbstractSlider::SliderSingleStepAdd;
                break;
            case Qt::Key_PageUp:
                action = QAbstractSlider::SliderPageStepSub;
                break;
            case Qt::Key_PageDown:
                action = QAbstractSlider::SliderPageStepAdd;
                break;
            case Qt::Key_Home:
                action = QAbstractSlider::SliderToMinimum;
                break;
            case Qt::Key_End:
                action = QAbstractSlider::SliderToMaximum;
                break;
            default:
                break;
        }
    // Without a bar there is nothing to scroll, and the key is left for the parent widgets.
    if (action == QAbstractSlider::SliderNoAction || bar_->isHidden()) {
        QFrame::keyPressEvent(e);
        return;
    }
    bar_->triggerAction(action);
    e->accept();
}

// Moves the bar just far enough to show the child, counting one bar unit as one pixel. The
// ancestor check comes first because mapTo needs the viewport to be a parent of the child.
void ScrollBoxWidget::ScrollIntoView(QWidget* child) {
    if (bar_->isHidden() || !viewport_->isAncestorOf(child)) return;
    const QRect r(child->mapTo(viewport_, QPoint(0, 0)), child->size());
    const int height = viewport_->height();
    // In a viewport 100 high, a child at 90 with height 30 gives min(90, 20), so 20 down. One at
    // 10 with height 150 gives min(10, 60), so 10: a child too tall to fit shows its top. A child
    // at -15 scrolls back by 15.
    int by = 0;
    if (r.top() < 0)
        by = r.top();
    else if (r.bottom() >= height)
        by = std::min(r.top(), r.bottom() + 1 - height);
    if (by != 0) bar_->setValue(bar_->value() + by);
}

}  // namespace ui::qt
