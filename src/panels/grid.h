#pragma once
// The grid builders: one caption label per row on the left and a matrix of 17 x 12 check
// boxes, one per row and column, spread over the rest of the panel.

#include "panels/templates.h"
#include "questions/question.h"
#include "ui/components.h"

namespace panels {

// Builds the row labels (left 10, labelWidth - 16 wide, row 5 a fifth wider) and the boxes,
// and ticks the boxes of the stored ticks. A grid without rows or columns gets no controls.
// Call it once per showing of the page, from zeigen.
void BuildGrid(questions::TFFqrecht& q, ui::Control& panel, int16_t labelWidth);
// As above; then the last-row boxes ("none of these") are named question_column
// (entschphas_1 ...), get the OnClick of QmussVizeCheckbox and lock their column when ticked.
void BuildGrid(questions::TFFqrechtmuss& q, ui::Control& panel, int16_t labelWidth, Templates& t);
// Column 1..ColumnCount: a ticked last-row box unticks and disables the column's other
// boxes; an unticked one enables them again (their ticks stay cleared).
void ApplyNoneRow(questions::TFFqrechtmuss& q, int column);

// The flag of a scrolling grid page: the respondent has scrolled the grid to its end.
bool ReadToEnd(const questions::TFFqrecht& q);
void SetReadToEnd(questions::TFFqrecht& q, bool flag);

}  // namespace panels
