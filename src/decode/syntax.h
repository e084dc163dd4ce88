#pragma once
// The files that let a statistics program read answers.csv by itself: answers.sps (SPSS and
// PSPP syntax with every label, missing value, level, the multiple-response sets of the
// tick-all questions and the full question texts as attributes) and answers.R (base R: the
// labelled columns as factors, "keine Angabe" as NA, labels and texts as attributes).

#include <ostream>

#include "decode/columns.h"
#include "decode/dataset.h"

namespace decode {

void WriteSpssSyntax(std::ostream& out, const Dataset& data, const Columns& columns);
void WriteRScript(std::ostream& out, const Columns& columns);

}  // namespace decode
