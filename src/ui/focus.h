#pragma once
// Where the keyboard goes, as every view does it: the reading order of a form's controls (top
// to bottom, left to right, a container's controls together, the page buttons last), the
// control that takes the focus first (the first answer control, else the default button), and
// the moves of the arrow keys in a grid of check boxes and in a group of radio buttons.

#include <vector>

#include "ui/components.h"

namespace ui {

// Whether the control is an answer control: a check box, radio button or edit.
bool IsAnswerControl(const Control& c);
// Whether the keyboard can reach the control (an answer control or a push button).
bool TakesFocus(const Control& c);

// The controls the keyboard can reach, in reading order: the children of each container by
// rows (controls whose vertical middles lie within a row's first control stand on one row),
// each row from left to right, a container's controls in its place; the form's own push
// buttons after everything else. Hidden and disabled controls keep their places.
std::vector<Control*> ReadingOrder(const Form& form);

// The control that has the focus when the form appears: the first answer control in reading
// order that is showing and enabled (in a group of radio buttons with one checked, that one),
// else the default button. Null when there is neither.
Control* FirstFocus(const Form& form);

// The first answer control of a set, in reading order among them (showing and enabled ones),
// or null: where the focus goes after a check message about the question they belong to.
Control* FirstInReadingOrder(const std::vector<Control*>& controls);

enum class Arrow { Left, Right, Up, Down };
// Where an arrow key moves the focus from c: within the check boxes of c's grid (the boxes of
// c's parent, by rows and columns of their places) to the next box in that direction; among
// the radio buttons of c's parent to the next option in the order of the list (down each
// column, then the next column; Down forward, Up back, round the end), Left and Right to the
// option beside it in the next column where there is one. Null when it stays (the edge of a
// grid, or c alone).
// Disabled or hidden controls are passed over.
Control* ArrowTarget(const Control& c, Arrow a);

// The scroll position that shows c, a control inside box, wholly: the box moves as little as it
// can; for a control on the last row of controls the keyboard reaches in the box, the box
// scrolls to its end, so that moving the focus through the last row reads the box to its end.
int ScrollPositionFor(const ScrollBox& box, const Control& c);

// The label that carries the text of a check box or radio button without a caption of its own:
// a label of the same parent that starts just right of the box (within a few pixels) on its
// line. The focus frame of such a box goes around that label. Null when there is none.
const Label* TextLabelOf(const Control& box);

// A window on a screen whose available area is smaller than the window: the size it takes
// (as much of the window as the area holds, its frame allowed for) and whether its client then
// scrolls, so that every control stays reachable.
struct ScreenFit {
    int width = 0, height = 0;
    bool scrolls = false;
};
// The frame the window manager puts around a window, at most: sides, caption and bottom.
inline constexpr int kFrameAllowanceX = 16, kFrameAllowanceY = 40;
// A scroll bar's width, which a scrolling client needs beside and below itself.
inline constexpr int kScrollBarAllowance = 18;
ScreenFit FitOnScreen(int width, int height, int areaWidth, int areaHeight);

}  // namespace ui
