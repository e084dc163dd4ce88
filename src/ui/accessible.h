#pragma once
// The names a screen reader reads for controls that carry no text of their own, decided here
// for every view: an edit is named by its label, and a check box or radio button whose text
// stands in a label beside it (the answer lists and grids built at run time) by that label,
// in a grid by its column's heading as well, so a screen reader never falls back to the
// title of the group around it. A view only sets the name it is given.

#include "ui/components.h"

namespace ui {

// A caption as it is read: without its accelerator mark ("&&" is one "&"), line breaks and
// runs of blanks as one blank, none at either end.
String SpokenCaption(const String& caption);

// An edit's name: the label before it (the free text under an answer "other"), else the
// label after it on its line (a number box with its unit), and for an edit alone in a panel
// of its own the label before that panel. Empty when there is none.
String LabelledName(const Control& edit);

// A check box's or radio button's name when its text is a label beside it: that label's
// text, followed in a grid by ", " and its column's heading. Empty for a box with a caption of
// its own (it names itself) or without a label.
String AnswerBoxName(const Control& box);

}  // namespace ui
