#pragma once
// The columns of the data set's files: the respondent key, where the file came from, the
// file's own values and the answers' variables (without name, address and e-mail unless they
// are asked for). Every output file takes its columns, labels and values from here.

#include <cstdint>
#include <string>
#include <vector>

#include "decode/dataset.h"

namespace decode {

struct Column {
    enum Meta {
        Answer,
        Key,
        File,
        Message,
        Date,
        Part,
        Edition,
        Elapsed,
        Page,
        Resume,
        Level,
        EndFile
    };
    std::string Name;
    std::string Label;
    Kind Type = Kind::Number;
    int LabelSet = -1;
    Meta What = Answer;
    const Variable* Var = nullptr;  // for answers
    std::string Question;           // the catalogue question, or "" for the file's values
    bool IsText() const { return Type == Kind::Text; }
};

class Columns {
  public:
    Columns(const Variables& vars, bool withAddresses);

    const std::vector<Column>& All() const { return columns_; }
    const std::vector<ValueLabels>& Sets() const { return sets_; }

    // The value of a numeric column, kMissing when there is none.
    std::int32_t Number(const Column& c, const Entry& e) const;
    // The value of a text column in UTF-8.
    std::string Text(const Column& c, const Entry& e) const;

  private:
    std::vector<Column> columns_;
    std::vector<ValueLabels> sets_;
};

// A text that a spreadsheet would run as a formula gets a leading apostrophe, so it shows as
// the text it is.
std::string DefuseFormula(std::string s);

// One field of RFC 4180: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& s);

}  // namespace decode
