/*
 * Moves a product-group question through its stages inside one page panel, where the stage number
 * decides builder and filter. NextStage and PreviousStage read the current controls into the
 * question, free them, change Stage and build the neighbour, whose filter comes from the ticks
 * just stored. ReadBack and ReleaseStage find their target through Stage, so the number may change
 * only after both have run.
 */
#include "panels/prod_cycle.h"

#include "panels/builders.h"
#include "panels/transfer.h"

namespace panels {

using questions::OptionFilter;
using questions::TFFprod;

namespace {

constexpr int kLastStage = TFFprod::kStages - 1;

bool InRange(int s) {
    return s >= 0 && s <= kLastStage;
}

OptionFilter Ticked(const TFFprod& q, int s) {
    OptionFilter f;
    questions::FromTicks(f, q.MultipleStage(s));
    return f;
}

}  // namespace

bool ShowsNothing(const questions::TOptionList& q) {
    return q.Filtered && q.Filter.Count == 0;
}

bool StageIsEmpty(const TFFprod& q) {
    if (!InRange(q.Stage)) return false;
    return ShowsNothing(*q.Stages[q.Stage]);
}

void BuildStage(TFFprod& q, int s, Templates& t) {
    if (!q.Panel || !InRange(s)) return;
    ui::Control& panel = *q.Panel;
    if (s == 0) {
        BuildPanel(q.MultipleStage(0), panel, t);
    } else if (s == 2) {
        OptionFilter f;
        // Products 0, 2 and 5 ticked at stage 0 and 2 at stage 1 leave 0 and 5.
        questions::Difference(f, Ticked(q, 0), Ticked(q, 1));
        BuildFilteredPanel(q.MultipleStage(2), panel, f, t);
    } else if (s == TFFprod::kChoiceStage) {
        BuildFilteredPanel(q.ChoiceStage(), panel, Ticked(q, 3), t);
    } else {
        BuildFilteredPanel(q.MultipleStage(s), panel, Ticked(q, 0), t);
    }
}

void ShowStage(TFFprod& q, ui::Panel& panel, Templates& t) {
    q.Panel = &panel;
    BuildStage(q, q.Stage, t);
}

void ReleaseStage(TFFprod& q) {
    const int s = q.Stage;
    if (!InRange(s)) return;
    if (s == TFFprod::kChoiceStage)
        ReleasePanel(q.ChoiceStage());
    else
        ReleasePanel(q.MultipleStage(s));
}

void NextStage(TFFprod& q, Templates& t) {
    if (q.Stage >= kLastStage) {
        t.Texts().Boxes().Warn("Programmfehler! Der letzte darf nicht mit vorwerts weg!");
        return;
    }
    if (!ReadBack(t.Texts(), q)) return;
    ReleaseStage(q);
    // A stage below 0 (never set by the page) starts the cycle afresh.
    q.Stage = static_cast<int16_t>(q.Stage < 0 ? 0 : q.Stage + 1);
    BuildStage(q, q.Stage, t);
}

void PreviousStage(TFFprod& q, Templates& t) {
    if (q.Stage <= 0) {
        t.Texts().Boxes().Warn("Programmfehler! Der erste darf nicht mit ryckwerts weg!");
        return;
    }
    texts::RunFlags& flags = t.Texts().Flags();
    const bool validation = flags.ValidationOn;
    // Checks are off for this one read, so a missing answer does not hold up the way back; the old
    // setting returns before the result is looked at.
    flags.ValidationOn = false;
    const bool ok = ReadBack(t.Texts(), q);
    flags.ValidationOn = validation;
    if (!ok) return;
    ReleaseStage(q);
    // A stage past the end lands on the last one: 15 becomes 12, while 12 becomes 11.
    q.Stage = static_cast<int16_t>(q.Stage > kLastStage ? kLastStage : q.Stage - 1);
    BuildStage(q, q.Stage, t);
}

}  // namespace panels
