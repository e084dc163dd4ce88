#pragma once
// The arithmetic of the option panels: the rounding helpers and the search for the number of
// columns. Layout assumes 13 pixels a text line and 6 pixels a character.

#include <functional>

namespace panels {

inline constexpr int kLineHeight = 13;
// A button is 17 wide; its label starts 18 to the right of it, and 34 pixels of every column
// go to the button and the gaps.
inline constexpr int kButtonWidth = 17;
inline constexpr int kButtonHeight = 16;
inline constexpr int kLabelOffset = 18;
inline constexpr int kColumnGap = 34;
inline constexpr int kMaxColumns = 5;

// The value a guarded division by zero yields after its warning.
inline constexpr int kDivisionByZeroResult = 30000;

// (a - 1) div b + 1 with division truncating toward zero; b must not be 0.
int CeilDiv(int a, int b);
// a div 2 for a negative a, else (a + 1) div 2.
int HalfUp(int x);

// A division for the column search. The builders pass one that reports a zero divisor.
using Divider = std::function<int(int a, int b)>;

struct ColumnLayout {
    int cols = 1;
    int rows = 0;
    int rowH = 0;   // row pitch
    int colW = 0;   // column pitch
    int textW = 0;  // label width
    // The line height of the widest option at the closing trial, that is for one column more
    // than the layout uses (for one column when the first trial closed the search).
    int L1 = 0;
};

// Chooses the columns for n options (n > 0) in a W x H panel, the widest and second-widest
// option texts being w1 and w2 pixels wide. Columns grow from one while every test passes;
// the last passing candidate is used, never more than five and never fewer than one.
ColumnLayout SearchColumns(int n, int W, int H, int w1, int w2, const Divider& ceilDiv);

}  // namespace panels
