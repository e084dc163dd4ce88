#pragma once
// answers.sav (SPSS) and answers.dta (Stata), written with ReadStat: the same columns as
// answers.csv with their variable and value labels.

#include <string>

#include "decode/columns.h"
#include "decode/dataset.h"

namespace decode {

enum class StatFormat { Sav, Dta };

// Writes the kept rows to an open file. False with a message when ReadStat refuses.
bool WriteStatFile(int fd, StatFormat format, const Dataset& data, const Columns& columns,
                   std::string& error);

}  // namespace decode
