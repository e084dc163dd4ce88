#pragma once
// The columns of the data set's files: the respondent key, the day the answers came, the
// file's own values and the answers' variables (without name, address and e-mail unless they
// are asked for). Where an answer file came from is personal data and stays in report.csv.
// Every output file takes its columns, labels and values from here.

#include <cstdint>
#include <string>
#include <vector>

#include "decode/dataset.h"

namespace decode {

struct Column {
    enum Meta { Answer, Key, Day, Edition, Elapsed, Page, Resume, Level, EndFile, Quality };
    std::string Name;
    std::string Label;  // whole; FitLabels cuts it to a format's limit
    std::vector<std::string> Parts;
    std::string Number;
    std::string Text;  // the full question text, or the label
    Kind Type = Kind::Number;
    int LabelSet = -1;
    Meta What = Answer;
    const Variable* Var = nullptr;  // for answers
    std::string Question;           // the catalogue question, or "" for the file's values
    bool IsText() const { return Type == Kind::Text; }
    // 0 is "keine Angabe", declared missing in the statistics files.
    bool ZeroMissing() const { return Var && Var->ZeroMissing(); }
};

enum class Level { Nominal, Ordinal, Scale };
// Scales are ordinal, typed numbers and the file's counts scale, everything else nominal.
Level LevelOf(const Column& c);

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

// Every column's label within a format's limit (characters and UTF-8 bytes), no two alike:
// the parts are cut before the number, the longest first, and labels that are still alike
// get the variable's name.
std::vector<std::string> FitLabels(const std::vector<Column>& columns, std::size_t maxChars,
                                   std::size_t maxBytes);

// Cuts UTF-8 text at a character boundary to at most bytes bytes and chars characters.
std::string CutUtf8(const std::string& s, std::size_t bytes, std::size_t chars);

// The names of the variables whose values were out of range, separated by blanks.
std::string QualityText(const std::vector<std::string>& names);

// The day of a time, "2026-12-22" (UTC); "" for none.
std::string DayOf(std::int64_t seconds);

// A text that a spreadsheet would run as a formula gets a leading apostrophe, so it shows as
// the text it is.
std::string DefuseFormula(std::string s);

// One field of RFC 4180: quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& s);

}  // namespace decode
