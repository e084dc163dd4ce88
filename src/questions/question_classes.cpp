// The questions that hold one value or a small fixed set of values.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>

#include "questions/answerfile.h"
#include "questions/fieldtext.h"
#include "questions/question.h"
#include "texts/texts.h"
#include "ui/components.h"
#include "ui/str.h"

namespace questions {

// Key filter for number boxes: setting key to '\0' discards the character, while codes below 32
// pass so that control keys such as backspace still work.
void ZahlboxKeyPress(ui::Component*, char& key) {
    // Where char is signed, a character such as '\xE4' would be -28 and pass the test below as a
    // control key; as unsigned it is 228 and is dropped.
    const auto k = static_cast<unsigned char>(key);
    if (k >= 32 && !(key >= '0' && key <= '9')) key = '\0';
}

void TFFknickdummy::ReadAnswer(AnswerFile&) {}

// Contributes only a line break to the file and no field, so ReadAnswer has nothing to consume.
void TFFknickdummy::WriteAnswer(AnswerFile& file) {
    file.absatz();
}

void TFFtext::ReadAnswer(AnswerFile& file) {
    Text = ui::Cut(file.ReadField());
}

void TFFtext::WriteAnswer(AnswerFile& file) {
    file.WriteField(AsFieldText(Text));
}

// Without a bound box Text keeps its last value. The result is true either way, so only the checks
// in TakeNumber can refuse an answer.
bool TFFtext::TakeText() {
    // A paste can bring line breaks and tabs that the keyboard cannot; they are kept as blanks.
    if (Edit) Text = ui::Cut(AsFieldText(Edit->Text()));
    return true;
}

void TFFtext::BindEdit(ui::Edit& edit) {
    Edit = &edit;
    edit.SetText(Text);
    // A limit the box already has is kept; 0 means it has none.
    if (edit.MaxLength() == 0) edit.SetMaxLength(static_cast<int>(ui::kMaxString));
}

TFFzbox::TFFzbox(texts::Texts& texts, std::string_view name, int m)
    : TFFtext(texts, name), MissingMessage(texts.LoadQuestionText(m)) {}

void TFFzbox::ReadAnswer(AnswerFile& file) {
    TFFtext::ReadAnswer(file);
    // Text keeps what the file held even when it is not a number; only Value falls back to 0.
    if (!ParseNumber(Text, Value)) Value = 0;
}

// Value is refreshed even with validation off. A message number of 0 loads an empty text, which
// makes the number optional: no box appears and the answer is accepted.
bool TFFzbox::TakeNumber() {
    bool r = TakeText();
    const bool ok = ParseNumber(Text, Value);
    if (!ok) Value = 0;
    if (texts_.Flags().ValidationOn && !ok && !MissingMessage.empty()) {
        texts_.Boxes().Inform(MissingMessage);
        r = false;
    }
    return r;
}

void TFFzbox::BindNumberBox(ui::Edit& edit) {
    Edit = &edit;
    // The box shows the number as the program reads it, so "007" comes back as "7".
    if (!Text.empty()) Text = ui::IntToStr(Value);
    edit.SetText(Text);
    edit.OnKeyPress = ZahlboxKeyPress;
}

// The typed text goes out as it is; only a tab or a line break, which a digits-only box
// cannot receive from the keyboard but could from code or a paste, is made a blank to keep
// the field layout.
void TFFzbox::WriteRawText(AnswerFile& file) {
    file.WriteField(AsFieldText(Text));
}

TFFzboxmax::TFFzboxmax(texts::Texts& texts, std::string_view name, int m, int32_t maximum, int t)
    : TFFzbox(texts, name, m), Maximum(maximum), TooLargeMessage(texts.LoadQuestionText(t)) {}

// The base call must come first because it sets Value. The maximum itself is allowed: with Maximum
// 100, 100 passes and 101 warns.
bool TFFzboxmax::TakeNumber() {
    bool r = TFFzbox::TakeNumber();
    if (texts_.Flags().ValidationOn && Value > Maximum) {
        texts_.Boxes().Warn(TooLargeMessage);
        r = false;
    }
    return r;
}

void TFFq::ReadAnswer(AnswerFile& file) {
    Ticked = file.ReadFlag();
}

void TFFq::WriteAnswer(AnswerFile& file) {
    file.WriteFlag(Ticked);
}

TFFjn::TFFjn(texts::Texts& texts, std::string_view name, int m)
    : TFrage(texts, name), Message(texts.LoadQuestionText(m)) {}

void TFFjn::ReadAnswer(AnswerFile& file) {
    const auto v = static_cast<int16_t>(file.ReadNumber());
    switch (v) {
        case 0:
        case 1:
            Answer = static_cast<uint8_t>(v);
            break;
        // The file holds 2 for kNo, and WriteAnswer maps it back.
        case 2:
            Answer = kNo;
            break;
        // The field is already consumed, so after the warning the next question still reads its
        // own field.
        default:
            Answer = kNone;
            texts_.Boxes().Warn("Programmfehler beim Lesen eines Ja-/Nein-Wertes, Zahl lautet >>" +
                                ui::IntToStr(v) + "<<.");
            break;
    }
}

void TFFjn::WriteAnswer(AnswerFile& file) {
    file.WriteNumber(Answer == kNo ? 2 : Answer);
}

TFFrmulti::TFFrmulti(texts::Texts& texts, std::string_view name, int m)
    : TFrage(texts, name), Message(texts.LoadQuestionText(m)) {}

void TFFrmulti::ReadAnswer(AnswerFile& file) {
    Choice = static_cast<int16_t>(file.ReadNumber());
}

void TFFrmulti::WriteAnswer(AnswerFile& file) {
    file.WriteNumber(Choice);
}

void TFFrmulti::ForgetControls() {
    Buttons.fill(nullptr);
    ButtonCount = 0;
}

TFFqt::TFFqt(texts::Texts& texts, std::string_view name, int m)
    : TFrage(texts, name),
      NumberBox(std::make_unique<TFFzbox>(texts, "", m)),
      Message(texts.LoadQuestionText(m)) {}

// Tick first, then number, in the order WriteAnswer puts them out.
void TFFqt::ReadAnswer(AnswerFile& file) {
    BoxTicked = file.ReadFlag();
    NumberBox->ReadAnswer(file);
}

void TFFqt::WriteAnswer(AnswerFile& file) {
    file.WriteFlag(BoxTicked);
    NumberBox->WriteRawText(file);
}

void TFFqt::ForgetControls() {
    CheckBox = nullptr;
    NumberBox->ForgetControls();
}

TFFSOrt::TFFSOrt(texts::Texts& texts, std::string_view name, int m1, int m2)
    : TFrage(texts, name),
      AtLeastOneMessage(texts.LoadQuestionText(m1)),
      OtherPlaceMessage(texts.LoadQuestionText(m2)),
      OtherPlace(std::make_unique<TFFtext>(texts, "")) {}

void TFFSOrt::ReadAnswer(AnswerFile& file) {
    // Places count from 1 to 5; the kNoPcBox flag is stored apart, behind the free text.
    for (int i = 1; i <= 5; ++i) Flags[i] = file.ReadFlag();
    OtherPlace->ReadAnswer(file);
    Flags[kNoPcBox] = file.ReadFlag();
}

// The field order must match ReadAnswer; the line breaks have no counterpart there.
void TFFSOrt::WriteAnswer(AnswerFile& file) {
    for (int i = 1; i <= 5; ++i) file.WriteFlag(Flags[i]);
    file.absatz();
    OtherPlace->WriteAnswer(file);
    file.absatz();
    file.WriteFlag(Flags[kNoPcBox]);
    file.absatz();
}

// Drops the control pointers here and in the nested text question; the answers stay.
void TFFSOrt::ForgetControls() {
    Boxes.fill(nullptr);
    OtherPlace->ForgetControls();
}

}  // namespace questions
