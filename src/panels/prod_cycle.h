#pragma once
// The stages of a product-group question on its page: which builder and filter each stage
// uses, and the moves from one stage to the next.
//
// All thirteen stages are built one after the other into the same page panel, so a stage's
// controls are released before the next stage is built (its labels carry the same names).
// Each filter is formed from the answers stored at the moment the stage is built:
//
//   stage 0        every product
//   stage 1        ticked at stage 0
//   stage 2        ticked at stage 0 and not at stage 1
//   stage 3        ticked at stage 0
//   stage 4        ticked at stage 3 (single choice)
//   stages 5..12   ticked at stage 0

#include "panels/templates.h"
#include "questions/question.h"
#include "ui/components.h"

namespace panels {

// The last build was filtered and its filter shows no option.
bool ShowsNothing(const questions::TOptionList& q);
// The current stage shows no product; false for a stage outside 0..12.
bool StageIsEmpty(const questions::TFFprod& q);

// Builds stage s into the question's panel with its builder and filter; nothing without a
// panel or for a stage outside 0..12.
void BuildStage(questions::TFFprod& q, int s, Templates& t);
// Keeps panel as the question's panel and builds the current stage into it.
void ShowStage(questions::TFFprod& q, ui::Panel& panel, Templates& t);
// Frees the controls of the current stage.
void ReleaseStage(questions::TFFprod& q);

// Reads the current stage back with the checks as they are set now; when it agrees, frees
// its controls and builds the next stage. Refused: nothing changes. At the last stage a
// program error is reported and the stage stays.
void NextStage(questions::TFFprod& q, Templates& t);
// Reads the current stage back without checks, frees its controls and builds the stage
// before it. At stage 0 a program error is reported and the stage stays.
void PreviousStage(questions::TFFprod& q, Templates& t);

}  // namespace panels
