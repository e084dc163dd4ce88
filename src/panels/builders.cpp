#include "panels/builders.h"

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "panels/caption_label.h"
#include "panels/columns.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/textfit.h"

namespace panels {

using questions::OptionFilter;
using questions::TOptionList;

namespace {

ui::Form* OwnerForm(ui::Control& c) {
    if (auto* f = dynamic_cast<ui::Form*>(&c)) return f;
    return c.Owner();
}

// How one build looks: which options, which button class, where the rows start.
struct Build {
    const OptionFilter* filter = nullptr;  // null: every option
    bool centreRows = false;               // rows centred vertically (unfiltered radio panel)
    const bool* ticks = nullptr;           // check panels: the stored ticks to show
};

// The column search counts characters; the labels measure their text with the fonts the
// view draws. Where a label came out taller than its row (or a word wider than its column text
// width), the pairs below it move down and a column that then leaves the panel moves up, so
// that no text overlaps another or leaves the panel. With the character measure nothing moves.
void SettleColumn(std::vector<std::pair<ui::Label*, ui::Control*>>& column, int colW, int H) {
    if (column.empty() || !ui::MendsLayout(*column.front().first)) return;
    auto move = [](std::pair<ui::Label*, ui::Control*>& pair, int dy) {
        pair.first->SetTop(pair.first->Top() + dy);
        pair.second->SetTop(pair.second->Top() + dy);
    };
    for (auto& [label, button] : column) {
        // A word wider than the text width may take the room up to the next column.
        int widest = 0;
        const ui::TextMetrics& m = ui::MetricsFor(*label);
        for (const ui::String& line : label->Lines())
            widest = std::max(widest, m.TextWidth(label->GetFont(), line));
        const int room = colW - kLabelOffset - 2;
        if (widest > label->Width() && widest <= room) {
            const int centre = label->Top() + label->Height() / 2;
            label->SetWidth(widest);
            label->SetTop(centre - label->Height() / 2);
        }
        (void)button;
    }
    for (std::size_t i = 1; i < column.size(); ++i) {
        const ui::Label* above = column[i - 1].first;
        const int overlap = above->Top() + above->Height() - column[i].first->Top();
        if (overlap > 0)
            for (std::size_t j = i; j < column.size(); ++j) move(column[j], overlap);
    }
    int top = column.front().first->Top(), bottom = 0;
    for (auto& [label, button] : column) {
        top = std::min({top, label->Top(), button->Top()});
        bottom =
            std::max({bottom, label->Top() + label->Height(), button->Top() + button->Height()});
    }
    int dy = 0;
    if (bottom > H) dy = -std::min(bottom - H, std::max(0, top));
    if (top < 0) dy = std::min(-top, std::max(0, H - bottom));
    if (dy != 0)
        for (auto& pair : column) move(pair, dy);
}

template <class Button>
void LayOut(TOptionList& q, ui::Control& panel, const Build& b, const ui::NotifyEvent& onClick,
            Templates& t) {
    // The former controls are not freed here (that is ReleasePanel's job); the question only
    // forgets them, so no stale button stands for an option this build hides.
    q.Labels.clear();
    for (auto& o : q.Options) o.Button = nullptr;

    ui::Form* form = OwnerForm(panel);
    // The answer arrays end at 55 options; options past them get no controls.
    const int count = std::min({static_cast<int>(q.OptionCount), static_cast<int>(q.Options.size()),
                                questions::kMaxOptions});
    const int n = b.filter ? b.filter->Count : count;
    if (!form || n <= 0) return;

    // The pages' panels are wide enough that no column text width is ever 0; should one be,
    // the division reports it and goes on with a large value, which ends the search.
    auto guardedCeilDiv = [&t](int a, int d) {
        if (d == 0) {
            t.Texts().Boxes().Warn("Programmfehler: Division durch Null");
            return kDivisionByZeroResult;
        }
        return CeilDiv(a, d);
    };
    const int W = panel.ClientWidth(), H = panel.ClientHeight();
    const int w1 = q.WidestWidth, w2 = q.SecondWidth;
    const ColumnLayout L = SearchColumns(n, W, H, w1, w2, guardedCeilDiv);

    int x0 = 0;
    if (L.cols == 1 && L.L1 == kLineHeight) x0 = (W - (w1 + kColumnGap)) / 2;
    const int y0 = b.centreRows ? HalfUp(H - (L.rows - 1) * L.rowH) : (L.rowH - 8) / 2;

    // The pairs of each column in order, so that the real text heights can be settled below.
    std::vector<std::vector<std::pair<ui::Label*, ui::Control*>>> columns(1);
    int x = x0, y = y0, k = 0;
    for (int i = 0; i < count; ++i) {
        if (b.filter && (i >= OptionFilter::kSize || !b.filter->Show[i])) continue;

        auto* label = form->Create<ui::Label>(&panel);
        label->SetName(q.Name + "_" + ui::IntToStr(i));
        label->OnClick = onClick;
        PlaceCaptionLabel(*label, x + kLabelOffset, L.textW, y, q.Options[i].Text);
        q.Labels.push_back({ui::String(1, static_cast<char>(32 + i)), label});

        auto* button = form->Create<Button>(&panel);
        button->SetBounds(x, y - 8, kButtonWidth, kButtonHeight);
        q.Options[i].Button = button;
        if constexpr (std::is_same_v<Button, ui::CheckBox>) {
            if (b.ticks && b.ticks[i]) button->SetChecked(true);
        }

        columns.back().emplace_back(label, button);
        ++k;
        if (k % L.rows != 0) {
            y += L.rowH;
        } else {
            x += L.colW;
            y = y0;
            columns.emplace_back();
        }
    }
    for (auto& column : columns) SettleColumn(column, L.colW, H);
}

// Checks the button of the stored choice when it was built.
void ShowChoice(questions::TFFrfeld& q) {
    const int c = q.Choice;
    if (c <= 0 || c > static_cast<int>(q.Options.size())) return;
    if (auto* r = dynamic_cast<ui::RadioButton*>(q.Options[c - 1].Button)) r->SetChecked(true);
}

}  // namespace

void BuildPanel(questions::TFFrfeld& q, ui::Control& panel, Templates& t) {
    q.Filtered = false;
    Build b;
    b.centreRows = true;
    LayOut<ui::RadioButton>(q, panel, b, t.VizeRadioButton().OnClick, t);
    ShowChoice(q);
}

void BuildFilteredPanel(questions::TFFrfeld& q, ui::Control& panel, OptionFilter filter,
                        Templates& t) {
    q.Filter = filter;
    q.Filtered = true;
    Build b;
    b.filter = &q.Filter;
    LayOut<ui::RadioButton>(q, panel, b, t.VizeRadioButton().OnClick, t);
    // A hidden option has no button, so a hidden choice checks nothing.
    ShowChoice(q);
}

void BuildPanel(questions::TFFqfeld& q, ui::Control& panel, Templates& t) {
    q.Filtered = false;
    Build b;
    b.ticks = q.Ticks.data();
    LayOut<ui::CheckBox>(q, panel, b, t.VizeCheckBox().OnClick, t);
}

void BuildFilteredPanel(questions::TFFqfeld& q, ui::Control& panel, OptionFilter filter,
                        Templates& t) {
    q.Filter = filter;
    q.Filtered = true;
    Build b;
    b.filter = &q.Filter;
    b.ticks = q.Ticks.data();
    LayOut<ui::CheckBox>(q, panel, b, t.VizeCheckBox().OnClick, t);
}

void BuildPanel(questions::TFFkrsonst& q, ui::Control& panel, ui::CheckBox& otherCheckBox,
                ui::Edit& otherEdit, Templates& t) {
    BuildPanel(*q.Single, panel, t);
    BindCheckBox(*q.OtherBox, otherCheckBox);
    q.OtherText->BindEdit(otherEdit);
}

void BindCheckBox(questions::TFFq& q, ui::CheckBox& box) {
    q.CheckBox = &box;
    box.SetChecked(q.Ticked);
}

void BindRadioButtons(questions::TFFjn& q, ui::RadioButton& yes, ui::RadioButton& no) {
    q.YesButton = &yes;
    q.NoButton = &no;
    if (q.Answer == questions::TFFjn::kYes)
        yes.SetChecked(true);
    else if (q.Answer == questions::TFFjn::kNo)
        no.SetChecked(true);
}

void BindRadioButtons(questions::TFFrmulti& q, std::span<ui::RadioButton* const> buttons) {
    q.Buttons.fill(nullptr);
    const std::size_t n = std::min<std::size_t>(buttons.size(), questions::TFFrmulti::kMaxButtons);
    for (std::size_t k = 0; k < n; ++k) q.Buttons[k] = buttons[k];
    q.ButtonCount = static_cast<uint8_t>(n);
    for (std::size_t k = 0; k < n; ++k)
        if (q.Buttons[k]) q.Buttons[k]->SetChecked(static_cast<int>(k) + 1 == q.Choice);
}

void BindControls(questions::TFFSOrt& q, ui::CheckBox& box1, ui::CheckBox& box2, ui::CheckBox& box3,
                  ui::CheckBox& box4, ui::CheckBox& box5, ui::CheckBox& box6, ui::Edit& edit) {
    q.OtherPlace->BindEdit(edit);
    q.Boxes = {nullptr, &box1, &box2, &box3, &box4, &box5, &box6};
    for (int k = 1; k <= 6; ++k) q.Boxes[k]->SetChecked(q.Flags[k]);
}

void BindControls(questions::TFFqt& q, ui::CheckBox& box, ui::Edit& numberBox) {
    q.NumberBox->BindNumberBox(numberBox);
    q.CheckBox = &box;
    box.SetChecked(q.BoxTicked);
}

void BindRow(questions::TFFspruch& q, std::span<ui::RadioButton* const, 7> buttons, int16_t item,
             bool optional) {
    for (int b = 1; b <= questions::TFFspruch::kPoints; ++b) q.ItemButtons[b] = buttons[b - 1];
    q.CurrentItem = item;
    q.ItemOptional = optional;
    if (item < 1 || item > questions::TFFspruch::kMaxItems) return;
    const int v = q.Items[item];
    // Items of plain-number questions may hold more than seven; no button stands for those.
    if (v >= 1 && v <= questions::TFFspruch::kPoints && q.ItemButtons[v])
        q.ItemButtons[v]->SetChecked(true);
}

}  // namespace panels
