// The list, grid, scale and product-group questions and the option filter.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "questions/answerfile.h"
#include "questions/question.h"
#include "texts/texts.h"
#include "ui/str.h"

namespace questions {

void Clear(OptionFilter& f) {
    f.Show.fill(false);
    f.Count = 0;
}

void FromTicks(OptionFilter& f, const TFFqfeld& q) {
    Clear(f);
    // Show has one entry more than Ticks; index 55 stays false from Clear.
    const int n = std::min<int>(q.OptionCount, kMaxOptions);
    for (int i = 0; i < n; ++i) {
        f.Show[i] = q.Ticks[i];
        if (f.Show[i]) ++f.Count;
    }
}

void Difference(OptionFilter& r, const OptionFilter& a, const OptionFilter& b) {
    // r may be a or b itself, so every flag is read before it is written.
    int16_t count = 0;
    // Index 55 of r is neither written nor counted here.
    for (int i = 0; i < kMaxOptions; ++i) {
        r.Show[i] = a.Show[i] && !b.Show[i];
        if (r.Show[i]) ++count;
    }
    r.Count = count;
}

TOptionList::TOptionList(texts::Texts& texts, std::string_view name) : TFrage(texts, name) {
    Clear(Filter);
}

// A text "-" takes a place in Positions but is no option: the texts "A", "-", "B" give Positions
// 0, -1, 1 and an OptionCount of 2. Options, Ticks and Filter use the option index; only the
// answer file follows Positions.
void TOptionList::LoadOptions(int f) {
    Options.clear();
    Positions.clear();
    OptionCount = 0;
    WidestWidth = 0;
    SecondWidth = 0;
    for (int k = f + 10000;; ++k) {
        String t = texts_.LoadText(k);
        if (t.empty()) break;
        if (t == "-") {
            Positions.push_back(-1);
            continue;
        }
        // The answer arrays end at 55 options; a longer list would be cut here.
        if (OptionCount >= kMaxOptions) break;
        // Pushed before the count goes up, so the entry is the 0-based index of this option.
        Positions.push_back(OptionCount);
        ++OptionCount;
        // Six units per character. Texts of 5, 8 and 6 characters give 30, 48 and 36, which leaves
        // WidestWidth at 48 and SecondWidth at 36. Two texts that share the greatest length make
        // both widths equal.
        const auto w = static_cast<int16_t>(6 * t.size());
        if (w >= SecondWidth) {
            if (w > WidestWidth) {
                SecondWidth = WidestWidth;
                WidestWidth = w;
            } else {
                SecondWidth = w;
            }
        }
        // The text is moved away here, so its length has to be taken before this step.
        Options.push_back({std::move(t), nullptr});
    }
}

// Only the links to the page go; option texts, positions and the answer stay for the next time the
// page is built.
void TOptionList::ForgetControls() {
    for (auto& o : Options) o.Button = nullptr;
    Labels.clear();
}

TFFqfeld::TFFqfeld(texts::Texts& texts, std::string_view name, int m, int f)
    : TOptionList(texts, name) {
    if (m == 999) {
        Message = texts.LoadQuestionText(77);
        ConfirmOnly = true;
    } else {
        Message = texts.LoadQuestionText(m);
    }
    LoadOptions(f);
}

// Writes one field per loaded text, separators included, so the number of fields depends on the
// text table and not on the ticks.
void TFFqfeld::WriteAnswer(AnswerFile& file) {
    for (int16_t p : Positions) {
        if (p < 0)
            file.WriteField("0");
        else
            file.WriteFlag(Ticks[p]);
    }
    file.absatz();
}

// The field of a separator is read and thrown away; without that every later answer would move by
// one field.
void TFFqfeld::ReadAnswer(AnswerFile& file) {
    for (int16_t p : Positions) {
        if (p < 0)
            file.ReadField();
        else
            Ticks[p] = file.ReadFlag();
    }
}

TFFrfeld::TFFrfeld(texts::Texts& texts, std::string_view name, int m, int f)
    : TOptionList(texts, name) {
    // A single choice has no ConfirmOnly flag, so 999 brings a warning and merely selects text 77
    // as the message.
    if (m == 999) {
        texts.Boxes().Warn("999 f\xFCr Frage doch n\xF6tig");
        Message = texts.LoadQuestionText(77);
    } else {
        Message = texts.LoadQuestionText(m);
    }
    LoadOptions(f);
}

// One number whatever the length of the list, and no paragraph mark: TFFkrsonst and TFFprod set
// the mark themselves after the fields that belong together.
void TFFrfeld::WriteAnswer(AnswerFile& file) {
    file.WriteNumber(Choice);
}

void TFFrfeld::ReadAnswer(AnswerFile& file) {
    Choice = static_cast<int16_t>(file.ReadNumber());
}

// The message m goes to the inner list, while o becomes the message of this question. The inner
// list is named after the question with "_" added, so the two names differ.
TFFkrsonst::TFFkrsonst(texts::Texts& texts, std::string_view name, int m, int o, int f)
    : TFrage(texts, name),
      Single(std::make_unique<TFFrfeld>(texts, String(name) + "_", m, f)),
      OtherBox(std::make_unique<TFFq>(texts, "")),
      OtherText(std::make_unique<TFFtext>(texts, "")) {
    Message = texts.LoadQuestionText(o);
}

void TFFkrsonst::WriteAnswer(AnswerFile& file) {
    Single->WriteAnswer(file);
    OtherBox->WriteAnswer(file);
    file.absatz();
    OtherText->WriteAnswer(file);
    file.absatz();
}

// Same order as in WriteAnswer; the paragraph marks have no counterpart when reading.
void TFFkrsonst::ReadAnswer(AnswerFile& file) {
    Single->ReadAnswer(file);
    OtherBox->ReadAnswer(file);
    OtherText->ReadAnswer(file);
}

void TFFkrsonst::ForgetControls() {
    Single->ForgetControls();
    OtherBox->ForgetControls();
    OtherText->ForgetControls();
}

TFFqrecht::TFFqrecht(texts::Texts& texts, std::string_view name, int c, int r)
    : TFrage(texts, name) {
    // The cell arrays end at 21 rows and 6 columns; a larger grid is cut to them.
    ColumnCount = static_cast<int16_t>(std::clamp(c, 0, kMaxColumns));
    // Here r is the text number itself, without the 10000 that LoadOptions adds, and a "-" would
    // become an ordinary row.
    for (int k = r; static_cast<int>(RowTexts.size()) < kMaxRows; ++k) {
        String t = texts.LoadText(k);
        if (t.empty()) break;
        RowTexts.push_back({std::move(t), nullptr});
    }
    RowCount = static_cast<int16_t>(RowTexts.size());
}

// Goes column by column although Cells is indexed by row first: with 2 columns and 3 rows the
// order is [1][1], [2][1], [3][1], mark, [1][2], [2][2], [3][2], mark. ReadAnswer must keep the
// same nesting.
void TFFqrecht::WriteAnswer(AnswerFile& file) {
    for (int i = 1; i <= ColumnCount; ++i) {
        for (int j = 1; j <= RowCount; ++j) file.WriteFlag(Cells[j][i]);
        file.absatz();
    }
}

void TFFqrecht::ReadAnswer(AnswerFile& file) {
    for (int i = 1; i <= ColumnCount; ++i)
        for (int j = 1; j <= RowCount; ++j) Cells[j][i] = file.ReadFlag();
}

void TFFqrecht::ForgetControls() {
    for (auto& row : CellBoxes) row.fill(nullptr);
    for (auto& r : RowTexts) r.Label = nullptr;
}

TFFqrechtmuss::TFFqrechtmuss(texts::Texts& texts, std::string_view name, int c, int r, int m)
    : TFFqrecht(texts, name, c, r), Message(texts.LoadQuestionText(m)) {}

TFFspruch::TFFspruch(texts::Texts& texts, std::string_view name, int m)
    : TFrage(texts, name), Message(texts.LoadQuestionText(m)) {}

// Compares with regard to case; a name shorter than six characters is simply unequal.
bool TFFspruch::IsScale() const {
    return Name.compare(0, 6, "ztschr") == 0;
}

bool TFFspruch::IsLegacyName() const {
    return Name == "ztschr";
}

int TFFspruch::ScaleItems() const {
    if (!IsScale()) return 0;
    if (IsLegacyName()) return 21;
    // Index 6 exists because the bare six-letter name has already returned: "ztschrv1" gives 30
    // items, "ztschr2" gives 21.
    const char seventh = Name[6];
    return (seventh == 'v' || seventh == 'V') ? 30 : 21;
}

void TFFspruch::WriteAnswer(AnswerFile& file) {
    const int n = ScaleItems();
    if (n == 0) {
        // All 35 entries are written, used or not, so that reading needs no count.
        for (int i = 1; i <= kMaxItems; ++i) file.WriteNumber(Items[i]);
        return;
    }
    if (IsLegacyName())
        texts_.Boxes().Warn("Alter Fragename \"ztschr\" beim Schreiben aufgetaucht\"!");
    else if (n == 30)
        file.absatzIfPending();
    else
        file.absatz();
    for (int i = 1; i <= n; ++i) {
        // One flag per scale point: an item rated 3 sets only the third of its seven flags, and an
        // unanswered item (0) sets none.
        for (int j = 1; j <= kPoints; ++j) file.WriteFlag(Items[i] == j);
        file.absatz();
    }
}

void TFFspruch::ReadAnswer(AnswerFile& file) {
    const int n = ScaleItems();
    if (n == 0) {
        for (int i = 1; i <= kMaxItems; ++i) Items[i] = static_cast<uint8_t>(file.ReadNumber());
        return;
    }
    if (IsLegacyName()) texts_.Boxes().Warn("Alter Fragename \"ztschr\" beim Lesen aufgetaucht\"!");
    for (int i = 1; i <= n; ++i) {
        // Reset first, so that an item without a ticked point does not keep its earlier rating.
        Items[i] = 0;
        // The last ticked point wins.
        for (int j = 1; j <= kPoints; ++j)
            if (file.ReadFlag()) Items[i] = static_cast<uint8_t>(j);
    }
}

void TFFspruch::ForgetControls() {
    ItemButtons.fill(nullptr);
    CurrentItem = 0;
}

namespace {

// The question text of a property item as the product-group page tests it for the marker:
// the first part of the phrase only. A stage is then in the answer file exactly when the page
// asks it, so no answer the respondent gives is left out of the file.
String PropertyQuestion(texts::Texts& texts, int group, int item) {
    return texts.LoadGroupText(group, item);
}

}  // namespace

// The text items are one ahead of the stages: item 12 decides on stage 11, item 13 on stage 12.
TFFprod::TFFprod(texts::Texts& texts, std::string_view name, int16_t group)
    : TFFprod(texts, name, group, PropertyQuestion(texts, group, 12),
              PropertyQuestion(texts, group, 13)) {}

TFFprod::TFFprod(texts::Texts& texts, std::string_view name, int16_t group,
                 const String& property11, const String& property12)
    : TFrage(texts, name), Group(group) {
    // The same texts that LoadOptions reaches from 10 * group: group 3 starts at 10030. Products
    // leaves out the separators, so its indices match the option indices of the stages.
    const int first = 10000 + 10 * group;
    for (int k = first;; ++k) {
        String t = texts.LoadText(k);
        if (t.empty()) break;
        if (t != "-") Products.push_back(std::move(t));
    }
    ProductCount = static_cast<int16_t>(Products.size());
    const int f = 10 * group;
    // Every stage is built, even one that is not asked, so no entry of Stages is null. The plain
    // pointers in choice_ and multiple_ stay valid because moving a unique_ptr does not move its
    // object; multiple_ stays null at the choice stage.
    for (int s = 0; s < kStages; ++s) {
        if (s == kChoiceStage) {
            auto choice = std::make_unique<TFFrfeld>(texts, name, 79, f);
            choice_ = choice.get();
            Stages[s] = std::move(choice);
        } else {
            auto multiple = std::make_unique<TFFqfeld>(texts, name, s == 3 ? 78 : 0, f);
            multiple_[static_cast<std::size_t>(s)] = multiple.get();
            Stages[s] = std::move(multiple);
        }
    }
    stage11_ = PropertyAsked(property11);
    stage12_ = PropertyAsked(property12);
}

TFFqfeld* TFFprod::Multiple(int s) const {
    if (s >= 0 && s < kStages && multiple_[static_cast<std::size_t>(s)])
        return multiple_[static_cast<std::size_t>(s)];
    texts_.Boxes().Warn("Programmfehler: Stufe " + ui::IntToStr(s) + " von " + Name +
                        " ist keine Mehrfachauswahl");
    // The constructor loads the options of the group, so they are removed again to leave an empty
    // list.
    if (!noStage_) {
        noStage_ = std::make_unique<TFFqfeld>(texts_, Name, 0, 10 * Group);
        noStage_->Options.clear();
        noStage_->Positions.clear();
        noStage_->OptionCount = 0;
    }
    noStage_->Ticks.fill(false);
    return noStage_.get();
}

TFFqfeld& TFFprod::MultipleStage(int s) {
    return *Multiple(s);
}

const TFFqfeld& TFFprod::MultipleStage(int s) const {
    return *Multiple(s);
}

bool TFFprod::PropertyAsked(std::string_view questionText) {
    return questionText.find("!!isnich!!") == std::string_view::npos;
}

bool TFFprod::StageExists(int s) const {
    if (s < 0 || s >= kStages) return false;
    if (s == 11) return stage11_;
    if (s == 12) return stage12_;
    return true;
}

// Needs no lower bound, as stage 10 always exists. With stage 11 dropped and 12 kept the result is
// 12; with both dropped it is 10.
int TFFprod::LastStage() const {
    for (int s = kStages - 1;; --s)
        if (StageExists(s)) return s;
}

// The mark in the middle closes the choice stage, which writes none. A stage that does not exist
// leaves no fields at all, so reading needs the same property texts as writing.
void TFFprod::WriteAnswer(AnswerFile& file) {
    file.absatzIfPending();
    for (int s = 0; s <= kChoiceStage; ++s) Stages[s]->WriteAnswer(file);
    file.absatz();
    for (int s = kChoiceStage + 1; s < kStages; ++s)
        if (StageExists(s)) Stages[s]->WriteAnswer(file);
}

void TFFprod::ReadAnswer(AnswerFile& file) {
    for (int s = 0; s <= kChoiceStage; ++s) Stages[s]->ReadAnswer(file);
    for (int s = kChoiceStage + 1; s < kStages; ++s)
        if (StageExists(s)) Stages[s]->ReadAnswer(file);
    // A group before the one the respondent was working on counts as finished: it reopens at
    // its last stage when its first stage has a tick.
    Stage = 0;
    // The division drops the last two digits: a ResumePoint of 512 gives 5, so groups below 5
    // count as finished, while group 5 and later ones stay at stage 0. The ticks of stage 0 must
    // have been read by now.
    if (Group < file.ResumePoint / 100) {
        OptionFilter known;
        FromTicks(known, MultipleStage(0));
        if (known.Count > 0) Stage = static_cast<int16_t>(LastStage());
    }
}

void TFFprod::ForgetControls() {
    for (auto& s : Stages) s->ForgetControls();
    Panel = nullptr;
}

}  // namespace questions
