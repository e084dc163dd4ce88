#pragma once
// Answer transfer: the click actions behind the template handlers, the read-backs that copy
// the controls' state into the questions, and releasing a built panel.
//
// A read-back returns whether the page may be left. Checks run only while ValidationOn is
// set; then a missing answer shows the question's message (text 9000 + m) in the information
// box and the read-back refuses. An empty message makes the question optional. With
// ValidationOn off every read-back stores the controls and agrees without a message, except
// the places question, which refuses (silently) when no box is ticked.
//
// A read-back of a question whose controls are not there (never bound or built on this page,
// or released) keeps the stored answer and agrees: there was nothing the respondent could
// change.

#include "questions/question.h"
#include "texts/texts.h"

namespace panels {

// Click actions; an index without a built control does nothing.
void SelectOption(questions::TFFrfeld& q, int index);
void ToggleOption(questions::TFFqfeld& q, int index);
void SelectOption(questions::TFFkrsonst& q, int index);
// Stage 4 selects, stages 0..3 and 5..12 toggle; any other stage does nothing.
void ClickOption(questions::TFFprod& q, int index);

// Choice 0, and no shown radio button stays checked.
void ClearChoice(questions::TFFrfeld& q);
// Frees the buttons and labels of the last build; the question keeps its option texts.
void ReleasePanel(questions::TFFrfeld& q);
void ReleasePanel(questions::TFFqfeld& q);

bool ReadBack(texts::Texts& t, questions::TFFq& q);
bool ReadBack(texts::Texts& t, questions::TFFjn& q);
bool ReadBack(texts::Texts& t, questions::TFFrmulti& q);
// The checked shown option; a filtered panel showing nothing is never checked.
bool ReadBack(texts::Texts& t, questions::TFFrfeld& q);
// The shown boxes; ticks of hidden options are cleared. With ConfirmOnly an empty answer is
// asked (Yes agrees) instead of refused.
bool ReadBack(texts::Texts& t, questions::TFFqfeld& q);
// The other box and its text; the single choice only when the other box is clear.
bool ReadBack(texts::Texts& t, questions::TFFkrsonst& q);
// The box; the number only when the box is clear.
bool ReadBack(texts::Texts& t, questions::TFFqt& q);
// The six boxes; at least one is required, and the fifth needs its place typed.
bool ReadBack(texts::Texts& t, questions::TFFSOrt& q);
// The read-back of the current stage; a stage outside 0..12 reads nothing and agrees.
bool ReadBack(texts::Texts& t, questions::TFFprod& q);
// The current item of a scale; an item of 0 or less reads nothing.
bool ReadBackRow(texts::Texts& t, questions::TFFspruch& q);
bool ReadBack(texts::Texts& t, questions::TFFqrecht& q);
// Every column needs a tick (the none-of-these row counts).
bool ReadBack(texts::Texts& t, questions::TFFqrechtmuss& q);

}  // namespace panels
