/*
 * Sets up four hidden template controls and answers the clicks of the controls that borrow their
 * handlers. A click handler knows its question only by the sender's name: Split cuts it at the
 * underscore, ReadIndex turns the rest into a number, the catalogue yields the question, and a
 * cast to the expected class guards the call into the transfer or grid code. A step that fails
 * ends the click before an answer control is touched. Builders and handlers must therefore agree
 * on the form of the names.
 */
#include "panels/templates.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "panels/grid.h"
#include "panels/transfer.h"

namespace panels {

using questions::TFrage;

namespace {

// The control of that name on the main window's layout, or a new one when the layout has none.
template <class T>
T* TakeOrCreate(ui::Form& form, const char* name) {
    if (form.FindComponent(name)) return &form.Get<T>(name);
    T* c = form.Create<T>(&form);
    c->SetName(name);
    return c;
}

// A built control's name: the question before the first underscore, the index after it.
struct SenderName {
    ui::String question;
    ui::String index;
};

SenderName Split(const ui::String& name) {
    const auto p = name.find('_');
    // p140_3 becomes p140 and 3, branche__7 becomes branche and _7. A name without an underscore
    // gets an empty index, which ReadIndex turns down.
    if (p == ui::String::npos) return {name, ""};
    return {name.substr(0, p), name.substr(p + 1)};
}

// "p" and a digit: a product-group question (p140). Other names starting with p (pmarke)
// are ordinary list questions.
bool IsProductGroupName(const ui::String& name) {
    return name.size() >= 2 && name[0] == 'p' && name[1] >= '0' && name[1] <= '9';
}

}  // namespace

bool ReadIndex(const ui::String& text, int32_t& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    // Empty text and a lone sign both stop here. The output is written only at the very end, so a
    // failure leaves the caller's number as it was.
    if (i == text.size()) return false;
    long long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
        // One more than the largest positive number may pass, because -2147483648 needs that
        // magnitude; without a minus the later test rejects it. Checking after each digit also
        // keeps v from overflowing on long digit strings.
        if (v > static_cast<long long>(std::numeric_limits<int32_t>::max()) + 1) return false;
    }
    if (negative) v = -v;
    if (v > std::numeric_limits<int32_t>::max()) return false;
    value = static_cast<int32_t>(v);
    return true;
}

Templates::Templates(ui::Form& mainWindow, texts::Texts& texts, questions::TFrageliste& catalogue)
    : texts_(texts), catalogue_(catalogue) {
    vizeRadioButton_ = TakeOrCreate<ui::RadioButton>(mainWindow, "VizeRadioButton");
    vizeCheckBox_ = TakeOrCreate<ui::CheckBox>(mainWindow, "VizeCheckBox");
    qmussVizeCheckbox_ = TakeOrCreate<ui::CheckBox>(mainWindow, "QmussVizeCheckbox");
    zahlbox_ = TakeOrCreate<ui::Edit>(mainWindow, "Zahlbox");
    // The templates only carry handlers; the respondent never sees them.
    for (ui::Control* c :
         {static_cast<ui::Control*>(vizeRadioButton_), static_cast<ui::Control*>(vizeCheckBox_),
          static_cast<ui::Control*>(qmussVizeCheckbox_), static_cast<ui::Control*>(zahlbox_)})
        c->SetVisible(false);
    vizeRadioButton_->OnClick = [this](ui::Component* s) { VizeRadioButtonClick(s); };
    vizeCheckBox_->OnClick = [this](ui::Component* s) { VizeCheckBoxClick(s); };
    qmussVizeCheckbox_->OnClick = [this](ui::Component* s) { QmussVizeCheckboxClick(s); };
    zahlbox_->OnKeyPress = [this](ui::Component* s, char& key) { ZahlboxKeyPress(s, key); };
}

void Templates::WrongClass(const ui::String& name) {
    // The escape is one byte, the u umlaut in Latin-1. It ends at the l, which is no hex digit; a
    // letter from a to f there would be drawn into it.
    texts_.Boxes().Warn(ui::Cut("Programmfehler: ung\xFCltige Typumwandlung bei " + name));
}

void Templates::VizeRadioButtonClick(ui::Component* sender) {
    auto* label = dynamic_cast<ui::Label*>(sender);
    // A null sender fails the cast as well, so its name is asked for only after a test.
    if (!label) return WrongClass(sender ? sender->Name() : "");
    SenderName n = Split(label->Name());
    // question__index: the single choice of a single choice with an other answer.
    const bool otherAnswer = !n.index.empty() && n.index[0] == '_';
    // For branche__7 the index is _7 at this point; ReadIndex would refuse the underscore.
    if (otherAnswer) n.index.erase(0, 1);
    const bool productGroup = !otherAnswer && IsProductGroupName(label->Name());
    int32_t index = 0;
    if (!ReadIndex(n.index, index)) {
        // No option stands for an unreadable index, so the click selects nothing.
        texts_.Boxes().Warn(
            ui::Cut("Interner Fehler bei Umwandlung (B) von \"" + n.index + "\" in Zahl"));
        return;
    }
    TFrage* q = catalogue_.Frage(n.question);
    if (!q) return;
    if (otherAnswer) {
        auto* k = dynamic_cast<questions::TFFkrsonst*>(q);
        if (!k) return WrongClass(label->Name());
        SelectOption(*k, index);
    } else if (productGroup) {
        auto* p = dynamic_cast<questions::TFFprod*>(q);
        if (!p) return WrongClass(label->Name());
        // The name p140_3 holds no stage, so ClickOption takes it from the question's current one.
        ClickOption(*p, index);
    } else {
        auto* r = dynamic_cast<questions::TFFrfeld*>(q);
        if (!r) return WrongClass(label->Name());
        SelectOption(*r, index);
    }
}

void Templates::VizeCheckBoxClick(ui::Component* sender) {
    auto* label = dynamic_cast<ui::Label*>(sender);
    if (!label) return WrongClass(sender ? sender->Name() : "");
    const SenderName n = Split(label->Name());
    const bool productGroup = IsProductGroupName(label->Name());
    int32_t index = 0;
    if (!ReadIndex(n.index, index)) {
        texts_.Boxes().Warn(
            ui::Cut("Interner Fehler bei Umwandlung (C) von \"" + n.index + "\" in Zahl"));
        return;
    }
    TFrage* q = catalogue_.Frage(n.question);
    if (!q) return;
    if (productGroup) {
        auto* p = dynamic_cast<questions::TFFprod*>(q);
        if (!p) return WrongClass(label->Name());
        ClickOption(*p, index);
    } else {
        auto* f = dynamic_cast<questions::TFFqfeld*>(q);
        if (!f) return WrongClass(label->Name());
        ToggleOption(*f, index);
    }
}

void Templates::QmussVizeCheckboxClick(ui::Component* sender) {
    // Here the sender is the box itself, not a label, so nothing is toggled; only the column is
    // passed on, and ApplyNoneRow goes by the box's state.
    auto* box = dynamic_cast<ui::CheckBox*>(sender);
    if (!box) return WrongClass(sender ? sender->Name() : "");
    const SenderName n = Split(box->Name());
    int32_t column = 0;
    if (!ReadIndex(n.index, column)) {
        texts_.Boxes().Warn(
            ui::Cut("Interner Fehler bei Umwandlung (A) von \"" + n.index + "\" in Zahl"));
        return;
    }
    TFrage* q = catalogue_.Frage(n.question);
    if (!q) return;
    auto* grid = dynamic_cast<questions::TFFqrechtmuss*>(q);
    if (!grid) return WrongClass(box->Name());
    ApplyNoneRow(*grid, column);
}

void Templates::ZahlboxKeyPress(ui::Component* sender, char& key) {
    // The namespace must be written out: a plain ZahlboxKeyPress would find this method and call
    // itself without end.
    questions::ZahlboxKeyPress(sender, key);
}

}  // namespace panels
