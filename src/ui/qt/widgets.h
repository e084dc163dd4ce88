#pragma once
// The widgets the view draws ui controls with, where a stock Qt widget does not fit as it is.
// They hold no model pointers: they ask the view, which knows which component they stand for.

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QRadioButton>
#include <QWidget>

#include "ui/components.h"

class QMenuBar;
class QScrollArea;
class QScrollBar;

namespace ui::qt {

class QtView;

// A form's window: an optional menu bar over the client area, which holds the
// form's controls at their client coordinates.
//
// The form's place and the window: the window's geometry (QWidget::geometry, without the
// window manager's frame) stands at the form's Left and Top, and the client widget has the
// form's client size. The form's outer size (client plus its own frame, caption and menu
// allowance) stays the model's figure; the real frame is the window manager's.
class FormWindow : public QWidget {
  public:
    explicit FormWindow(QtView& view);
    QWidget* Client() const { return client_; }
    // Hosted: a child of the shell window rather than a window of its own.
    bool Hosted() const { return !isWindow(); }
    QMenuBar* MenuBar() const { return menuBar_; }
    void SetMenuBar(QMenuBar* bar);
    // Fixed size: the client size plus the menu bar; where that is larger than the screen's
    // available area, as much as the area holds, the client in a scroll area.
    void SetClientSize(int width, int height);
    // The scroll area around a client larger than the screen, or null.
    QScrollArea* ScrollArea() const { return scroll_; }

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

  private:
    QtView& view_;
    QWidget* client_;
    QMenuBar* menuBar_ = nullptr;
    QScrollArea* scroll_ = nullptr;
};

// The one window the main window and the pages appear in, one after the other, so the task
// bar keeps one entry for the whole run and the window manager sees one window stay where the
// respondent put it. It takes the look of the form it hosts (title, icon, frame hints, size)
// and passes closing, moving and keys on to it. Forms shown beside the hosted one (the about
// box, modal forms) get windows of their own, kept above the shell.
class ShellWindow : public QWidget {
  public:
    explicit ShellWindow(QtView& view);
    FormWindow* Hosted() const;
    // Puts the form window into the shell, at its top left corner, the shell sized to it.
    void Host(FormWindow* w);
    // The hosted window's size changed.
    void FitHosted();

  protected:
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void moveEvent(QMoveEvent* e) override;

  private:
    QtView& view_;
    QPointer<FormWindow> hosted_;
};

// A label's caption as the classic library draws it: an "&" marks the next letter as its
// accelerator, which is drawn underlined (when the style underlines accelerators at all); "&&"
// stands for one "&". The label takes no shortcut: without a control to focus, the classic
// label's accelerator does nothing, and it must not take Alt and the letter from a button.
// text() keeps the caption as it was set.
class CaptionLabel : public QLabel {
  public:
    using QLabel::QLabel;
    // The label carries the text of the box that has the keyboard focus: it shows the focus
    // frame the box would draw around its own text.
    void SetFocusFrame(bool on) {
        if (on == focusFrame_) return;
        focusFrame_ = on;
        update();
    }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    bool focusFrame_ = false;
};

// Check boxes and radio buttons whose state only the model changes: a click reports itself and
// the view sets the state the model then has.
class ModelCheckBox : public QCheckBox {
  public:
    using QCheckBox::QCheckBox;

  protected:
    void nextCheckState() override {}
};

class ModelRadioButton : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    void nextCheckState() override {}
};

// A panel: background, single border line, outer and inner bevels and a caption.
class PanelWidget : public QWidget {
  public:
    using QWidget::QWidget;
    ui::BevelCut outer = ui::BevelCut::Raised;
    ui::BevelCut inner = ui::BevelCut::None;
    int bevelWidth = 1;
    bool border = false;
    QString caption;
    Qt::Alignment alignment = Qt::AlignLeft;

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// A bevel: a sunken or raised box, an etched frame or one etched line along an edge.
// It takes no mouse input, so the controls under it stay reachable.
class BevelWidget : public QWidget {
  public:
    explicit BevelWidget(QWidget* parent);
    ui::Bevel::Shape shape = ui::Bevel::Shape::Box;
    bool raised = false;

  protected:
    void paintEvent(QPaintEvent* e) override;
};

// A scroll box: a sunken frame whose viewport holds the children and a vertical scroll bar on
// the right. The model moves the children when it scrolls, so the viewport never scrolls itself.
// The wheel anywhere over the box, and the arrow keys, Page Up/Down, Home and End while the box
// or one of its children has the focus (and the child leaves the key alone), move the bar; the
// view passes every move of the bar on to the model.
class ScrollBoxWidget : public QFrame {
  public:
    explicit ScrollBoxWidget(QWidget* parent);
    QWidget* Viewport() const { return viewport_; }
    QScrollBar* Bar() const { return bar_; }
    void SetBarVisible(bool visible);
    void SetBorder(bool single);
    // Moves the bar so that the child (a widget inside the viewport) stands within view, as far
    // as it fits, its top first.
    void ScrollIntoView(QWidget* child);

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void Arrange();
    QWidget* viewport_;
    QScrollBar* bar_;
};

}  // namespace ui::qt
