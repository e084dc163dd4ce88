#pragma once
// The text outputs: answers.csv, codebook.md, variables.csv, report.csv and addresses.csv.

#include <ostream>

#include "decode/columns.h"
#include "decode/dataset.h"

namespace decode {

// One header row of the column names, then one row per kept respondent (UTF-8, RFC 4180).
void WriteAnswersCsv(std::ostream& out, const Dataset& data, const Columns& columns);
// Every column with its name, number, label, type, level, value labels, missing values,
// frequencies among the kept rows and full question text, for people.
void WriteCodebook(std::ostream& out, const Dataset& data, const Columns& columns,
                   bool withAddresses);
// The same for programs: name, question number, label, full text, the field of the answer
// file, kind, level, value labels and the missing value.
void WriteVariables(std::ostream& out, const Columns& columns);
// Every input with its outcome and the reason.
void WriteReport(std::ostream& out, const Dataset& data);
// The respondent key with name, address and e-mail of every kept respondent who gave any.
void WriteAddresses(std::ostream& out, const Dataset& data);

}  // namespace decode
