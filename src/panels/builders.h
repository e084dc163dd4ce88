#pragma once
// The option panel builders and the binders of design-time controls.
//
// A builder lays out one option button (radio button or check box, 17 x 16, empty caption)
// and one word-wrapped caption label per option in a page panel, chooses the columns from
// the panel's size and the option widths, names the labels after their question and option
// (compinter_2; the single choice of a single choice with an other answer: branche__7; a
// product-group stage: p140_3), gives them the OnClick of the matching template control and
// shows the stored answer. The controls belong to the panel's form; the question keeps the
// button of option i in Options[i].Button and its labels in Labels (key: the character
// 32 + i). Built controls carry no Tag.
//
// Call the builders and binders from a page's zeigen, before the Tag pass. A panel is built
// again on the same form only after ReleasePanel (transfer.h): two components of one form
// cannot share a name, and the component layer refuses the second label with an exception.
// A parent that belongs to no form gets no controls.

#include <span>

#include "panels/templates.h"
#include "questions/question.h"
#include "ui/components.h"

namespace panels {

// Radio layout of all options, the rows centred vertically; checks the stored choice.
void BuildPanel(questions::TFFrfeld& q, ui::Control& panel, Templates& t);
// Radio layout of the options the filter shows; the stored choice is checked only when its
// option is shown. Keeps the filter in the question.
void BuildFilteredPanel(questions::TFFrfeld& q, ui::Control& panel, questions::OptionFilter filter,
                        Templates& t);
// Check-box layout of all options; ticks the stored ticks.
void BuildPanel(questions::TFFqfeld& q, ui::Control& panel, Templates& t);
// Check-box layout of the options the filter shows. A tick of a hidden option shows nowhere
// and stays stored until the read-back clears it.
void BuildFilteredPanel(questions::TFFqfeld& q, ui::Control& panel, questions::OptionFilter filter,
                        Templates& t);
// The single choice in panel, the other box and its text.
void BuildPanel(questions::TFFkrsonst& q, ui::Control& panel, ui::CheckBox& otherCheckBox,
                ui::Edit& otherEdit, Templates& t);

// Binders: store the page's controls in the question and show the stored answer. Setting a
// box or button from code raises its click event, so page handlers run as on a click.
void BindCheckBox(questions::TFFq& q, ui::CheckBox& box);
// Answer 1 checks yes, 255 checks no, anything else checks neither.
void BindRadioButtons(questions::TFFjn& q, ui::RadioButton& yes, ui::RadioButton& no);
// One to ten buttons; button k is checked when k + 1 is the choice and unchecked otherwise.
// Buttons after the tenth are not bound.
void BindRadioButtons(questions::TFFrmulti& q, std::span<ui::RadioButton* const> buttons);
// The six place boxes in their order and the edit of the other place.
void BindControls(questions::TFFSOrt& q, ui::CheckBox& box1, ui::CheckBox& box2, ui::CheckBox& box3,
                  ui::CheckBox& box4, ui::CheckBox& box5, ui::CheckBox& box6, ui::Edit& edit);
// The box that stands instead of the number, and the digits-only number box.
void BindControls(questions::TFFqt& q, ui::CheckBox& box, ui::Edit& numberBox);
// The seven buttons of one scale item; checks the stored point of that item.
void BindRow(questions::TFFspruch& q, std::span<ui::RadioButton* const, 7> buttons, int16_t item,
             bool optional);

}  // namespace panels
