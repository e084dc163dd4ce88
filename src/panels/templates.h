#pragma once
// The template controls of the main window and the click handlers that every control built
// at run time shares.
//
// The main window TForm1 carries four hidden controls that exist only to hold event handlers:
//
//   VizeRadioButton    (radio button)  OnClick    = VizeRadioButtonClick
//   VizeCheckBox       (check box)     OnClick    = VizeCheckBoxClick
//   QmussVizeCheckbox  (check box)     OnClick    = QmussVizeCheckboxClick
//   Zahlbox            (edit)          OnKeyPress = ZahlboxKeyPress
//
// The builders copy these handlers into what they make: the option labels of radio panels
// get the OnClick of VizeRadioButton, those of check panels the OnClick of VizeCheckBox, the
// last-row boxes of a must-answer grid the OnClick of QmussVizeCheckbox. A copied handler
// runs with the clicked control as its sender and finds its question through the sender's
// name: question name, underscore, index (compinter_2, branche__7, p140_3, entschphas_3).
//
// The run-wide objects (nav::MakeRun) hold one Templates object for the whole run, made for
// the main window right after the catalogue.
//
// The four controls are taken from the main window's layout when it has them (by name; a
// component of that name but of another class is a layout error and throws like
// ui::Form::Get), and created otherwise. Either way they are hidden and get their handlers.
// The object must live as long as the main window and no longer: the handlers it installs
// point to it.
//
// The pages find them as Seq.Run().Templates and hand them to the builders.

#include <cstdint>

#include "questions/catalogue.h"
#include "texts/texts.h"
#include "ui/form.h"

namespace panels {

class Templates {
  public:
    Templates(ui::Form& mainWindow, texts::Texts& texts, questions::TFrageliste& catalogue);
    Templates(const Templates&) = delete;
    Templates& operator=(const Templates&) = delete;

    ui::RadioButton& VizeRadioButton() const { return *vizeRadioButton_; }
    ui::CheckBox& VizeCheckBox() const { return *vizeCheckBox_; }
    ui::CheckBox& QmussVizeCheckbox() const { return *qmussVizeCheckbox_; }
    ui::Edit& Zahlbox() const { return *zahlbox_; }

    texts::Texts& Texts() const { return texts_; }
    questions::TFrageliste& Catalogue() const { return catalogue_; }

    // An option label of a radio panel: selects the option's radio button. The label's name
    // says which question: name__index is the single choice of a single choice with an other
    // answer, "p" and a digit start a product-group question (routed by its stage), anything
    // else is a single choice.
    void VizeRadioButtonClick(ui::Component* sender);
    // An option label of a check panel: toggles the option's check box; "p" and a digit start
    // a product-group question, anything else is a multiple choice.
    void VizeCheckBoxClick(ui::Component* sender);
    // A last-row box of a must-answer grid (name_column): locks or unlocks its column.
    void QmussVizeCheckboxClick(ui::Component* sender);
    // A number box: drops every key that is neither a digit nor a control character.
    void ZahlboxKeyPress(ui::Component* sender, char& key);

  private:
    // A sender or question of the wrong class: a program error, reported and ignored.
    void WrongClass(const ui::String& name);

    texts::Texts& texts_;
    questions::TFrageliste& catalogue_;
    ui::RadioButton* vizeRadioButton_ = nullptr;
    ui::CheckBox* vizeCheckBox_ = nullptr;
    ui::CheckBox* qmussVizeCheckbox_ = nullptr;
    ui::Edit* zahlbox_ = nullptr;
};

// The index text of a built control's name read as a whole decimal number: an optional sign
// and at least one digit, nothing else, within 32 bits.
bool ReadIndex(const ui::String& text, int32_t& value);

}  // namespace panels
