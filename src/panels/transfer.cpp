/*
 * Copies the state of a page's controls into the question objects and decides whether the page may
 * be left. The click actions only set a control; the stored answer follows when a ReadBack
 * overload runs. A typical read-back makes sure that its controls exist, stores their state, then
 * checks it and ends in Refuse when an answer is missing. Compound questions pass the work to the
 * overloads of their parts. Release frees the controls and clears the pointers by which a later
 * read-back tells that a panel is gone.
 */
#include "panels/transfer.h"

#include <algorithm>
#include <vector>

#include "ui/application.h"
#include "ui/focus.h"
#include "ui/form.h"

namespace panels {

using questions::OptionFilter;
using questions::TOptionList;

namespace {

// The options a panel can have built: at most 55, the size of the answer arrays.
int BuiltCount(const TOptionList& q) {
    // The smallest of the three bounds wins, so an index below it is valid in Options even when
    // OptionCount claims more.
    return std::min({static_cast<int>(q.OptionCount), static_cast<int>(q.Options.size()),
                     questions::kMaxOptions});
}

// Null stands for an index out of range, an option without a button and a button of another class
// alike, so callers need a single test.
template <class B>
B* ButtonOf(const TOptionList& q, int i) {
    if (i < 0 || i >= BuiltCount(q)) return nullptr;
    return dynamic_cast<B*>(q.Options[i].Button);
}

// Without a filter every option counts as shown; with one, an index beyond the filter's array
// counts as hidden.
bool Shown(const TOptionList& q, int i) {
    return !q.Filtered || (i < OptionFilter::kSize && q.Filter.Show[i]);
}

// The panel of the last build is there: every option it shows has its button.
template <class B>
bool PanelBuilt(const TOptionList& q) {
    // The read-backs dereference ButtonOf for shown options without a test and rely on this check
    // having passed. A panel that shows no option passes too, so its read-back goes on and stores
    // an empty answer.
    for (int i = 0; i < BuiltCount(q); ++i)
        if (Shown(q, i) && !ButtonOf<B>(q, i)) return false;
    return true;
}

// A filtered panel that shows nothing has nothing to check.
bool Checked(texts::Texts& t, const TOptionList& q) {
    return t.Flags().ValidationOn && (!q.Filtered || q.Filter.Count > 0);
}

// Destruction goes through the owning form; a null pointer or a component without an owner is left
// alone.
void Free(ui::Component* c) {
    if (c && c->Owner()) c->Owner()->DestroyComponent(c);
}

void Release(TOptionList& q) {
    // Runs over the whole of Options, not just BuiltCount, so a button beyond that limit would not
    // be left behind. The signed index lets an empty list start at -1 and skip the loop.
    for (int i = static_cast<int>(q.Options.size()) - 1; i >= 0; --i) {
        Free(q.Options[i].Button);
        // Without this the question would keep a dangling pointer, and PanelBuilt would take the
        // released panel for a live one.
        q.Options[i].Button = nullptr;
    }
    for (auto it = q.Labels.rbegin(); it != q.Labels.rend(); ++it) Free(it->Label);
    q.Labels.clear();
}

// Shows the question's check message; the keyboard focus then goes to the first of its
// controls, so the respondent answers where the message points.
bool Refuse(texts::Texts& t, const ui::String& message, std::vector<ui::Control*> controls = {}) {
    t.Boxes().Inform(message);
    // Callers may pass null entries, for instance from OptionControls, whose cast can fail.
    std::erase(controls, nullptr);
    if (ui::Control* first = ui::FirstInReadingOrder(controls))
        if (ui::Form* f = first->Owner()) f->App().RequestFocus(first);
    return false;
}

std::vector<ui::Control*> OptionControls(const TOptionList& q) {
    std::vector<ui::Control*> v;
    for (int i = 0; i < BuiltCount(q); ++i)
        if (Shown(q, i)) v.push_back(dynamic_cast<ui::Control*>(q.Options[i].Button));
    return v;
}

}  // namespace

// Leaves Choice alone; the read-back picks up the button later.
void SelectOption(questions::TFFrfeld& q, int index) {
    if (auto* r = ButtonOf<ui::RadioButton>(q, index)) r->SetChecked(true);
}

void ToggleOption(questions::TFFqfeld& q, int index) {
    if (auto* c = ButtonOf<ui::CheckBox>(q, index)) c->SetChecked(!c->Checked());
}

void SelectOption(questions::TFFkrsonst& q, int index) {
    SelectOption(*q.Single, index);
}

void ClickOption(questions::TFFprod& q, int index) {
    const int s = q.Stage;
    // The range test comes first because any stage other than the choice stage is used as an index
    // for MultipleStage.
    if (s < 0 || s >= questions::TFFprod::kStages) return;
    if (s == questions::TFFprod::kChoiceStage)
        SelectOption(q.ChoiceStage(), index);
    else
        ToggleOption(q.MultipleStage(s), index);
}

void ClearChoice(questions::TFFrfeld& q) {
    q.Choice = 0;
    for (int i = 0; i < BuiltCount(q); ++i) {
        if (!Shown(q, i)) continue;
        auto* r = ButtonOf<ui::RadioButton>(q, i);
        // Touches a button only when it is checked, since setting one from code raises its click
        // event.
        if (r && r->Checked()) r->SetChecked(false);
    }
}

void ReleasePanel(questions::TFFrfeld& q) {
    Release(q);
}

void ReleasePanel(questions::TFFqfeld& q) {
    Release(q);
}

bool ReadBack(texts::Texts&, questions::TFFq& q) {
    if (q.CheckBox) q.Ticked = q.CheckBox->Checked();
    return true;
}

bool ReadBack(texts::Texts& t, questions::TFFjn& q) {
    // Both buttons must be bound; otherwise the stored answer stays.
    if (!q.YesButton || !q.NoButton) return true;
    if (q.YesButton->Checked()) {
        q.Answer = questions::TFFjn::kYes;
    } else if (q.NoButton->Checked()) {
        q.Answer = questions::TFFjn::kNo;
    } else {
        // A refused answer stays as it was.
        if (t.Flags().ValidationOn && !q.Message.empty())
            return Refuse(t, q.Message, {q.YesButton, q.NoButton});
        q.Answer = questions::TFFjn::kNone;
    }
    return true;
}

bool ReadBack(texts::Texts& t, questions::TFFrmulti& q) {
    const int n = std::min<int>(q.ButtonCount, questions::TFFrmulti::kMaxButtons);
    if (n == 0) return true;
    for (int k = 0; k < n; ++k)
        if (!q.Buttons[k]) return true;
    // Reset only after all buttons were found, so an unbound question keeps its choice. Unlike the
    // yes/no question, a refusal here leaves 0 stored.
    q.Choice = 0;
    // Choices count from 1: the button at index 2 gives 3. Were several checked, the last would
    // win.
    for (int k = 0; k < n; ++k)
        if (q.Buttons[k]->Checked()) q.Choice = static_cast<int16_t>(k + 1);
    if (t.Flags().ValidationOn && q.Choice == 0 && !q.Message.empty())
        return Refuse(t, q.Message, {q.Buttons.begin(), q.Buttons.begin() + n});
    return true;
}

bool ReadBack(texts::Texts& t, questions::TFFrfeld& q) {
    if (!PanelBuilt<ui::RadioButton>(q)) return true;
    // Hidden options are not read below, so a stored choice whose option the filter now hides ends
    // as 0.
    q.Choice = 0;
    for (int i = 0; i < BuiltCount(q); ++i)
        if (Shown(q, i) && ButtonOf<ui::RadioButton>(q, i)->Checked())
            q.Choice = static_cast<int16_t>(i + 1);
    if (Checked(t, q) && q.Choice == 0 && !q.Message.empty())
        return Refuse(t, q.Message, OptionControls(q));
    return true;
}

bool ReadBack(texts::Texts& t, questions::TFFqfeld& q) {
    if (!PanelBuilt<ui::CheckBox>(q)) return true;
    bool any = false;
    for (int i = 0; i < BuiltCount(q); ++i) {
        if (!Shown(q, i)) {
            // An option the panel did not offer loses its tick.
            q.Ticks[i] = false;
            continue;
        }
        q.Ticks[i] = ButtonOf<ui::CheckBox>(q, i)->Checked();
        if (q.Ticks[i]) any = true;
    }
    if (Checked(t, q) && !any && !q.Message.empty()) {
        // The ticks are already stored as empty at this point; the reply decides only whether the
        // page may be left.
        if (q.ConfirmOnly) return t.Boxes().Ask(q.Message);
        return Refuse(t, q.Message, OptionControls(q));
    }
    return true;
}

bool ReadBack(texts::Texts& t, questions::TFFkrsonst& q) {
    // The box is read first because its new tick decides which part is checked. Its result can be
    // ignored: that overload always agrees.
    ReadBack(t, *q.OtherBox);
    // Taken whether or not the box is ticked.
    q.OtherText->TakeText();
    if (q.OtherBox->Ticked) {
        if (t.Flags().ValidationOn && q.OtherText->Text.empty() && !q.Message.empty())
            return Refuse(t, q.Message, {q.OtherText->Edit});
        // The single choice is not read here and keeps its stored value.
        return true;
    }
    return ReadBack(t, *q.Single);
}

bool ReadBack(texts::Texts&, questions::TFFqt& q) {
    if (!q.CheckBox) return true;
    q.BoxTicked = q.CheckBox->Checked();
    // A ticked box leaves the stored number untouched; otherwise TakeNumber decides whether the
    // page may be left.
    if (q.BoxTicked) return true;
    return q.NumberBox->TakeNumber();
}

bool ReadBack(texts::Texts& t, questions::TFFSOrt& q) {
    // Boxes and Flags are used from index 1, hence the begin() + 1 when the controls are handed to
    // Refuse.
    for (int k = 1; k <= 6; ++k)
        if (!q.Boxes[k]) return true;
    bool any = false;
    for (int k = 1; k <= 6; ++k) {
        q.Flags[k] = q.Boxes[k]->Checked();
        if (q.Flags[k]) any = true;
    }
    if (!any) {
        // The one read-back that refuses also without checks: no place is no answer.
        if (t.Flags().ValidationOn && !q.AtLeastOneMessage.empty())
            return Refuse(t, q.AtLeastOneMessage, {q.Boxes.begin() + 1, q.Boxes.end()});
        return false;
    }
    if (q.Flags[questions::TFFSOrt::kOtherPlaceBox]) {
        q.OtherPlace->TakeText();
        if (t.Flags().ValidationOn && q.OtherPlace->Text.empty() && !q.OtherPlaceMessage.empty())
            return Refuse(t, q.OtherPlaceMessage, {q.OtherPlace->Edit});
        return true;
    }
    // With its box clear, a place stored earlier must not survive as part of the answer.
    q.OtherPlace->Text.clear();
    return true;
}

bool ReadBack(texts::Texts& t, questions::TFFprod& q) {
    const int s = q.Stage;
    // A stage out of range has no panel: nothing to read, and nothing may hold the page.
    if (s < 0 || s >= questions::TFFprod::kStages) return true;
    if (s == questions::TFFprod::kChoiceStage) return ReadBack(t, q.ChoiceStage());
    return ReadBack(t, q.MultipleStage(s));
}

bool ReadBackRow(texts::Texts& t, questions::TFFspruch& q) {
    const int item = q.CurrentItem;
    if (item <= 0 || item > questions::TFFspruch::kMaxItems) return true;
    for (int b = 1; b <= questions::TFFspruch::kPoints; ++b)
        if (!q.ItemButtons[b]) return true;
    // 0 means no point chosen; the loop then stores the button's number, 1 to kPoints.
    q.Items[item] = 0;
    for (int b = 1; b <= questions::TFFspruch::kPoints; ++b)
        if (q.ItemButtons[b]->Checked()) q.Items[item] = static_cast<uint8_t>(b);
    if (t.Flags().ValidationOn && q.Items[item] == 0 && !q.ItemOptional && !q.Message.empty())
        return Refuse(t, q.Message, {q.ItemButtons.begin() + 1, q.ItemButtons.end()});
    return true;
}

namespace {

// Copies the boxes into the ticks; false when the grid's boxes are not there.
bool ReadCells(questions::TFFqrecht& q) {
    const int R = std::min<int>(q.RowCount, questions::TFFqrecht::kMaxRows);
    const int C = std::min<int>(q.ColumnCount, questions::TFFqrecht::kMaxColumns);
    for (int c = 1; c <= C; ++c)
        for (int r = 1; r <= R; ++r)
            if (!q.CellBoxes[r][c]) return false;
    for (int c = 1; c <= C; ++c)
        for (int r = 1; r <= R; ++r) q.Cells[r][c] = q.CellBoxes[r][c]->Checked();
    return true;
}

}  // namespace

bool ReadBack(texts::Texts&, questions::TFFqrecht& q) {
    // The result is dropped because this grid has no check: it agrees with or without boxes.
    ReadCells(q);
    return true;
}

bool ReadBack(texts::Texts& t, questions::TFFqrechtmuss& q) {
    if (!ReadCells(q)) return true;
    const int R = std::min<int>(q.RowCount, questions::TFFqrecht::kMaxRows);
    const int C = std::min<int>(q.ColumnCount, questions::TFFqrecht::kMaxColumns);
    bool everyColumn = true;
    int empty = 0;
    // Stops at the first column without a tick. With three columns and ticks in 1 and 3 only, the
    // loop ends after column 2 with empty = 2, and the focus target is CellBoxes[1][2].
    for (int c = 1; c <= C && everyColumn; ++c) {
        bool ticked = false;
        for (int r = 1; r <= R; ++r)
            if (q.Cells[r][c]) ticked = true;
        everyColumn = ticked;
        if (!ticked) empty = c;
    }
    // The focus goes to the top of the first column without a tick.
    if (!everyColumn && t.Flags().ValidationOn && !q.Message.empty())
        return Refuse(t, q.Message, {q.CellBoxes[1][empty]});
    return true;
}

}  // namespace panels
