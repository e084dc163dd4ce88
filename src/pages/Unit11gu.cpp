/*
 * Runs the page that asks six catalogue questions about one product group, looked up by a prefix
 * and the group number. Showing the page binds the answers to its controls and then loads the
 * group's phrases into captions and hints. While it is open, click rules keep dependent boxes and
 * number fields in step with the ticks. Transfer takes the answers back into the questions, and
 * both saving and closing go through it. Saving also sets a resume point, which showing the same
 * group clears again.
 */
#include "pages/Unit11gu.h"

#include <charconv>

#include "navigation/runflags.h"
#include "panels/builders.h"
#include "panels/transfer.h"
#include "ui/textfit.h"

namespace pages {

TBr10::TBr10(nav::TFragefensterliste& seq)
    : TBr(seq, "TBr10"),
      checkBox1_(Get<ui::CheckBox>("CheckBox1")),
      checkBox2_(Get<ui::CheckBox>("CheckBox2")),
      checkBox3_(Get<ui::CheckBox>("CheckBox3")),
      label2_(Get<ui::Label>("Label2")),
      label3_(Get<ui::Label>("Label3")),
      label5_(Get<ui::Label>("Label5")),
      label6_(Get<ui::Label>("Label6")),
      label7_(Get<ui::Label>("Label7")),
      label8_(Get<ui::Label>("Label8")),
      edit1_(Get<ui::Edit>("Edit1")),
      edit2_(Get<ui::Edit>("Edit2")) {
    // The click rules must be in place before zeigen binds the stored ticks, which relies on them
    // to enable the dependent controls.
    checkBox1_.OnClick = [this](ui::Component*) { CheckBox1Click(); };
    checkBox2_.OnClick = [this](ui::Component*) { CheckBox2Click(); };
    checkBox3_.OnClick = [this](ui::Component*) { CheckBox3Click(); };
    Get<ui::Label>("Label1").OnClick = [this](ui::Component*) { Toggle(checkBox1_); };
    Get<ui::Label>("Label4").OnClick = [this](ui::Component*) { Toggle(checkBox3_); };
    label8_.OnClick = [this](ui::Component*) { Toggle(checkBox2_); };
}

// Null when the name is unknown or the question has another class, so callers test every result.
// group_ must be set first: with group 104, "pg" looks up "pg104".
template <class Q>
Q* TBr10::Question(const char* prefix) {
    // The catalogue reports a name it does not know; a question of another class is one too.
    questions::TFrage* f = Seq.Run().Catalogue->Frage(prefix + ui::IntToStr(group_));
    auto* q = dynamic_cast<Q*>(f);
    if (f && !q) Texts.Boxes().Warn("Programmfehler: falsche Frageart zu " + f->Name);
    return q;
}

void TBr10::zeigen(int16_t g) {
    questions::SaveValues* save = Seq.Run().Save.get();
    // A point of 10500 belongs to this page for group 104. Used up here, it can't be taken later
    // by TBr9, which would read it as group 105, stage 0.
    if (save && save->ResumePoint == 100 * (g + 1)) save->ResumePoint = -1;
    group_ = g;

    pg_ = Question<questions::TFFq>("pg");
    ph_ = Question<questions::TFFq>("ph");
    pi_ = Question<questions::TFFzbox>("pi");
    pj_ = Question<questions::TFFq>("pj");
    pk_ = Question<questions::TFFzbox>("pk");
    pl_ = Question<questions::TFFjn>("pl");
    // Setting a box from its stored tick runs its click rule, so the dependent controls come
    // out enabled exactly as the ticks demand.
    if (pg_) panels::BindCheckBox(*pg_, checkBox1_);
    if (ph_) panels::BindCheckBox(*ph_, checkBox2_);
    // Bound after its check box, because the click rule of an unticked box empties this field.
    if (pi_) pi_->BindNumberBox(edit1_);
    if (pj_) panels::BindCheckBox(*pj_, checkBox3_);
    if (pk_) pk_->BindNumberBox(edit2_);
    if (pl_)
        panels::BindRadioButtons(*pl_, Get<ui::RadioButton>("RadioButton1"),
                                 Get<ui::RadioButton>("RadioButton2"));
    ShowForm();

    // Item numbers follow a pattern: captions are 14 to 21, and a hint is its caption's number
    // plus 200, as 15 and 215.
    Get<ui::GroupBox>("GroupBox1").SetCaption(Texts.LoadGroupText(g, 114));
    Get<ui::Panel>("Panel1").SetCaption(Texts.LoadGroupText(g, 14));
    auto& label1 = Get<ui::Label>("Label1");
    label1.SetCaption(Texts.LoadGroupText(g, 15));
    label1.SetHint(Texts.LoadGroupText(g, 215));
    checkBox2_.SetCaption(Texts.LoadGroupText(g, 16));
    checkBox2_.SetHint(Texts.LoadGroupText(g, 216));
    label2_.SetCaption(Texts.LoadGroupText(g, 17));
    // PhraseRest belongs to the phrase loaded just before, so no other load may come between the
    // two.
    label7_.SetCaption(Texts.PhraseRest());
    auto& label4 = Get<ui::Label>("Label4");
    label4.SetCaption(Texts.LoadGroupText(g, 18));
    label4.SetHint(Texts.LoadGroupText(g, 218));
    label5_.SetCaption(Texts.LoadGroupText(g, 19));
    Get<ui::Panel>("Panel2").SetCaption(Texts.LoadGroupText(g, 20));
    auto& radio1 = Get<ui::RadioButton>("RadioButton1");
    radio1.SetCaption(Texts.LoadGroupText(g, 21));
    const ui::String hint = Texts.LoadGroupText(g, 220);
    radio1.SetHint(hint);
    Get<ui::RadioButton>("RadioButton2").SetHint(hint);
    // A text that needs more lines than the design gives it pushes what is below it down.
    ui::GrowLabelsToText(*this);
    ui::WrapPanelCaption(Get<ui::Panel>("Panel2"));
}

void TBr10::CheckBox1Click() {
    const bool ticked = checkBox1_.Checked();
    checkBox2_.SetEnabled(ticked);
    label8_.SetEnabled(ticked);
    // An enabled label2_ shows that the second box's number field is open; only then is there a
    // tick and a number to clear.
    if (!ticked && label2_.Enabled()) {
        checkBox2_.SetChecked(false);
        label2_.SetEnabled(false);
        label7_.SetEnabled(false);
        edit1_.SetEnabled(false);
        label3_.SetEnabled(false);
        edit1_.SetText("");
    }
}

void TBr10::CheckBox2Click() {
    const bool ticked = checkBox2_.Checked();
    label2_.SetEnabled(ticked);
    label7_.SetEnabled(ticked);
    edit1_.SetEnabled(ticked);
    label3_.SetEnabled(ticked);
    if (!ticked) edit1_.SetText("");
}

void TBr10::CheckBox3Click() {
    const bool ticked = checkBox3_.Checked();
    label5_.SetEnabled(ticked);
    edit2_.SetEnabled(ticked);
    label6_.SetEnabled(ticked);
    if (!ticked) edit2_.SetText("");
}

void TBr10::Toggle(ui::CheckBox& box) {
    // SetChecked runs the box's click rule, so a click on the label has the same effect as one on
    // the box.
    box.SetChecked(!box.Checked());
}

bool TBr10::Transfer(bool) {
    // None of the six carries a message, so nothing here can refuse.
    if (pg_) panels::ReadBack(Texts, *pg_);
    if (ph_) panels::ReadBack(Texts, *ph_);
    if (pi_) pi_->TakeNumber();
    if (pj_) panels::ReadBack(Texts, *pj_);
    if (pk_) pk_->TakeNumber();
    if (pl_) panels::ReadBack(Texts, *pl_);
    return true;
}

void TBr10::KSpeichernClick() {
    questions::SaveValues* save = Seq.Run().Save.get();
    // The group comes from the question's name, as the three digits after "pg".
    int group = group_;
    // Five characters guarantee three to read after "pg". The number counts only if parsing uses
    // up all three: "pg104" gives 104, while "pg1x4" stops early and group_ stands.
    if (pg_ && pg_->Name.size() >= 5) {
        const char* first = pg_->Name.data() + 2;
        int n = 0;
        if (std::from_chars(first, first + 3, n).ptr == first + 3) group = n;
    }
    if (save) save->ResumePoint = 100 * (group + 1);
    {
        // The inner block restores the checks before Seq.Save runs.
        nav::RunFlagsSwitch storing(Seq.Flags());
        storing.Validation(false);
        Transfer(false);
    }
    Seq.Save();
    // A save that was not written must not leave its resume point for a later save elsewhere.
    if (save) save->ResumePoint = -1;
}

void TBr10::FormCloseQuery(bool& canClose) {
    // Answers are taken over before the close question, so they're kept in the questions even if
    // closing is then refused.
    Transfer(true);
    canClose = true;
    Seq.ConfirmQuit(canClose);
}

}  // namespace pages
