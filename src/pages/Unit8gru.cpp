/*
 * Serves nine sub-indices with one form. zeigen chooses the caption, decides whether the inserted
 * word is bold and hands over to one arrangement, which moves, fills or hides controls and binds
 * the questions. gezf_aus later reads back the same variant through subIndex_. The arrangements
 * shift controls relative to where they stand, so they count on a freshly created form.
 */
#include "pages/Unit8gru.h"

#include "panels/builders.h"
#include "panels/transfer.h"

namespace pages {

namespace {

constexpr std::string_view kWordMarker = "#90";

// The caption offset n of the group box and the question text n of each variant.
struct Variant {
    int16_t SubIndex;
    int Caption;
};
// The offset is added to the group box's Tag: with a Tag of 200, sub-index 53 loads text 204.
// Variants that differ only in the inserted word share an offset.
constexpr Variant kVariants[] = {{11, 0}, {12, 0}, {33, 2}, {41, 3}, {42, 3},
                                 {53, 4}, {61, 5}, {62, 5}, {0, 6}};

int CaptionOffset(int16_t subIndex) {
    for (const Variant& v : kVariants)
        if (v.SubIndex == subIndex) return v.Caption;
    // No offset can be negative, so -1 tells zeigen to leave the caption alone.
    return -1;
}

// The number rows of the two-number variants: header text a, upper flag private, upper label
// c; a lower header (private) or a separator line; lower label e; the two questions.
struct NumberLayout {
    int16_t SubIndex;
    int A;
    bool UpperPrivate;
    int C;
    bool LowerHeader;
    int E;
    const char* Upper;
    const char* Lower;
};
// Sub-index 42, for example, asks "pmhz" above "pram" under one header with the private word,
// while 53 asks "bram" and "pram" under a header each.
constexpr NumberLayout kNumberLayouts[] = {
    {33, 144, false, 150, true, 150, "bmhz", "pmhz"},
    {41, 144, false, 150, false, 160, "bmhz", "bram"},
    {42, 144, true, 150, false, 160, "pmhz", "pram"},
    {53, 144, false, 160, true, 160, "bram", "pram"},
};

}  // namespace

// Replaces the first marker only: "a #90 b" with the word "X" becomes "a X b" and then goes
// through ui::Cut. A text without the marker comes back unchanged and uncut.
ui::String ReplaceWordMarker(const ui::String& text, const ui::String& word) {
    const std::size_t at = text.find(kWordMarker);
    if (at == ui::String::npos) return text;
    return ui::Cut(text.substr(0, at) + word + text.substr(at + kWordMarker.size()));
}

// Spreads one sentence over three labels, so that the word in the middle can have its own font.
// Without a marker the whole text goes into l1 and the other two are emptied.
void SetHeaderRow(ui::Label& l1, ui::Label& l2, ui::Label& l3, const ui::String& text,
                  const ui::String& word, bool bold) {
    l2.SetAutoSize(true);
    const std::size_t at = text.find(kWordMarker);
    if (at != ui::String::npos) {
        l1.SetCaption(text.substr(0, at));
        ui::Font f = l2.GetFont();
        f.bold = bold;
        l2.SetFont(f);
        l2.SetCaption(word);
        l3.SetCaption(text.substr(at + kWordMarker.size()));
    } else {
        l1.SetCaption(text);
        l2.SetCaption("");
        l3.SetCaption("");
    }
    // Placed last, because the positions depend on the widths that captions and font produce. With
    // l1 at 8 and 60 wide, l2 starts at 68; if that is 40 wide, l3 starts at 108.
    l2.SetLeft(l1.Left() + l1.Width());
    l3.SetLeft(l2.Left() + l2.Width());
}

TBr7::TBr7(nav::TFragefensterliste& seq) : TBr(seq, "TBr7") {
    group_ = &Get<ui::GroupBox>("GroupBox1");
    l1o_ = &Get<ui::Label>("L1o");
    l2o_ = &Get<ui::Label>("L2o");
    l3o_ = &Get<ui::Label>("L3o");
    lzo_ = &Get<ui::Label>("LZo");
    tbo_ = &Get<ui::Label>("TBo");
    l1u_ = &Get<ui::Label>("L1u");
    l2u_ = &Get<ui::Label>("L2u");
    l3u_ = &Get<ui::Label>("L3u");
    lzu_ = &Get<ui::Label>("LZu");
    tbu_ = &Get<ui::Label>("TBu");
    fpo_ = &Get<ui::Panel>("FPo");
    tro_ = &Get<ui::Panel>("TRo");
    spalt_ = &Get<ui::Panel>("Spalt");
    gru_ = &Get<ui::Panel>("GRu");
    fpu_ = &Get<ui::Panel>("FPu");
    tru_ = &Get<ui::Panel>("TRu");
    tfo_ = &Get<ui::Edit>("TFo");
    tfu_ = &Get<ui::Edit>("TFu");
}

void TBr7::FormCreate() {
    zeigen(Seq.CurrentSubIndex());
    // The page places its own texts; there is no Tag pass here.
    SetButtonTexts();
}

const ui::String& TBr7::Word(bool isPrivate) const {
    return isPrivate ? Seq.Run().PrivateWord : Seq.Run().WorkWord;
}

void TBr7::zeigen(int16_t subIndex) {
    subIndex_ = subIndex;
    const int n = CaptionOffset(subIndex);
    if (n >= 0) group_->SetCaption(Texts.LoadText(group_->Tag() + n));

    // The word stands out only for a respondent with a computer at work and one at home.
    auto* pcwo = Question<questions::TFFSOrt>("pcwo");
    // Has to be settled before the switch, since the arrangements pass bold_ on to SetHeaderRow.
    // Without the question the word stays plain.
    bold_ = pcwo && pcwo->Flags[1] && pcwo->Flags[2];

    // Keep these cases in step with gezf_aus, which answers false for a sub-index it does not
    // list.
    switch (subIndex) {
        case 11:
        case 12:
            ArrangeBrand(subIndex == 12);
            break;
        case 61:
        case 62:
            ArrangePeripherals(subIndex == 62);
            break;
        case 33:
        case 41:
        case 42:
        case 53:
            ArrangeNumbers(subIndex);
            break;
        case 0:
            ArrangeBrowser();
            break;
        default:
            break;
    }
    ShowForm();
    BringToFront();
}

// Extends the upper answer panel down to the lower one's bottom edge: tops of 60 and 200 and a
// lower height of 120 give 200 + 120 - 60 = 260.
void TBr7::StretchAnswerPanel() {
    fpo_->SetHeight(fpu_->Top() + fpu_->Height() - fpo_->Top());
}

void TBr7::ArrangeBrand(bool isPrivate) {
    SetHeaderRow(*l1o_, *l2o_, *l3o_, Texts.Raw(9130), Word(isPrivate), bold_);
    // The options take the place of the question label.
    lzo_->Hide();
    fpo_->SetBounds(fpo_->Left(), fpo_->Top() - lzo_->Height(), fpo_->Width(),
                    fpo_->Height() + lzo_->Height());
    // Runs after the move, because the height is worked out from the panel's new top.
    StretchAnswerPanel();
    fpo_->SetHint(Texts.LoadHint(130));
    single_ = Question<questions::TFFrfeld>(isPrivate ? "pmarke" : "bmarke");
    if (auto* t = Seq.Run().Templates.get(); single_ && t) panels::BuildPanel(*single_, *fpo_, *t);
}

void TBr7::ArrangePeripherals(bool isPrivate) {
    SetHeaderRow(*l1o_, *l2o_, *l3o_, Texts.Raw(9144), Word(isPrivate), bold_);
    lzo_->SetCaption(ReplaceWordMarker(Texts.Raw(9170), Word(isPrivate)));
    // The question label stays visible in this variant, so the panel keeps its top and only its
    // height is reset.
    StretchAnswerPanel();
    fpo_->SetHint(Texts.LoadHint(170));
    multiple_ = Question<questions::TFFqfeld>(isPrivate ? "pperiph" : "bperiph");
    if (auto* t = Seq.Run().Templates.get(); multiple_ && t)
        panels::BuildPanel(*multiple_, *fpo_, *t);
}

// This variant has no word to insert, so the header is a single plain label and the other two are
// hidden.
void TBr7::ArrangeBrowser() {
    StretchAnswerPanel();
    l2o_->Hide();
    l3o_->Hide();
    l1o_->SetCaption(Texts.LoadText(9210));
    lzo_->Hide();
    fpo_->SetHint(Texts.LoadHint(210));
    single_ = Question<questions::TFFrfeld>("browser");
    if (auto* t = Seq.Run().Templates.get(); single_ && t) panels::BuildPanel(*single_, *fpo_, *t);
}

// Sets a number field's row midway between the label's top and the answer panel's bottom. With
// label top 100, panel top 120, panel height 80 and row height 30, the row's top is (100 + 120 +
// 80 - 30) / 2 = 135. The unit's caption comes first because the row's width reaches to the unit's
// right edge.
void TBr7::PlaceNumberRow(ui::Label& label, ui::Panel& answerPanel, ui::Panel& row, ui::Label& unit,
                          int n) {
    unit.SetCaption(Texts.LoadText(11200 + n));
    label.SetFont(unit.GetFont());
    row.SetBounds(label.Left() + label.Width(),
                  (label.Top() + answerPanel.Top() + answerPanel.Height() - row.Height()) / 2,
                  unit.Left() + unit.Width(), row.Height());
    // The unit's top counts from the row, so adding both puts the label level with the unit.
    label.SetTop(row.Top() + unit.Top());
    row.Show();
    row.SetHint(Texts.LoadHint(n));
}

void TBr7::ArrangeNumbers(int16_t subIndex) {
    const NumberLayout* p = nullptr;
    for (const NumberLayout& l : kNumberLayouts)
        if (l.SubIndex == subIndex) p = &l;
    if (!p) return;

    SetHeaderRow(*l1o_, *l2o_, *l3o_, Texts.Raw(9000 + p->A), Word(p->UpperPrivate), bold_);
    // The caption must be in place before PlaceNumberRow, which starts the row at the label's
    // right edge.
    lzo_->SetCaption(ReplaceWordMarker(Texts.Raw(9000 + p->C), Word(p->UpperPrivate)));

    if (p->LowerHeader) {
        gru_->Show();
        SetHeaderRow(*l1u_, *l2u_, *l3u_, Texts.Raw(9000 + p->A), Word(true), bold_);
    } else {
        // Both numbers concern the same computer: a line parts them instead of a header.
        spalt_->SetTop(spalt_->Top() + gru_->Height() / 2);
        spalt_->Show();
    }

    // Hidden, but its position and height still serve to place the upper row.
    fpo_->Hide();
    PlaceNumberRow(*lzo_, *fpo_, *tro_, *tbo_, p->C);
    lzu_->Show();
    lzu_->SetCaption(ReplaceWordMarker(Texts.Raw(9000 + p->E), Word(p->UpperPrivate)));
    PlaceNumberRow(*lzu_, *fpu_, *tru_, *tbu_, p->E);

    upperNumber_ = Question<questions::TFFzbox>(p->Upper);
    lowerNumber_ = Question<questions::TFFzbox>(p->Lower);
    if (upperNumber_) upperNumber_->BindNumberBox(*tfo_);
    if (lowerNumber_) lowerNumber_->BindNumberBox(*tfu_);
}

// Reads back the controls that zeigen arranged for this sub-index. A refused upper number ends the
// check before the lower one is taken, and a question that was not found counts as passed.
bool TBr7::gezf_aus() {
    switch (subIndex_) {
        case 0:
        case 11:
        case 12:
            return single_ ? panels::ReadBack(Texts, *single_) : true;
        case 33:
        case 41:
        case 42:
        case 53:
            if (upperNumber_ && !upperNumber_->TakeNumber()) return false;
            return lowerNumber_ ? lowerNumber_->TakeNumber() : true;
        case 61:
        case 62:
            // The result is dropped, so this variant never holds the respondent back.
            if (multiple_) panels::ReadBack(Texts, *multiple_);
            return true;
        default:
            return false;
    }
}

bool TBr7::Transfer(bool) {
    return gezf_aus();
}

}  // namespace pages
