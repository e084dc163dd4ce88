#pragma once
// The variables of the data set: one per answer field of the catalogue, in catalogue order,
// named after the questions, labelled from the text table, and the plan that takes their
// values out of the catalogue's questions after a file was read into them.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "questions/catalogue.h"
#include "texts/texts.h"

namespace decode {

// The value of a numeric variable that has none (an empty number box).
inline constexpr std::int32_t kMissing = std::numeric_limits<std::int32_t>::min();

enum class Kind {
    Flag,    // 1 ticked, 0 not ticked
    YesNo,   // 1 yes, 2 no, 0 no answer
    Choice,  // the option number from 1, 0 no answer
    Scale,   // the point of a rating scale from 1, 0 no answer
    Number,  // a typed whole number; missing when the box is empty
    Text,    // a free text
};

struct ValueLabels {
    std::string Name;                                          // ASCII, unique
    std::vector<std::pair<std::int32_t, std::string>> Labels;  // UTF-8
};

struct Variable {
    std::string Name;  // ASCII letters, digits and "_", starting with a letter
    // The label tells the variable apart: what distinguishes it (option, product, row and
    // column, stage) first, most specific first, then the question's number ("F14a"). Parts
    // and Number are kept, so that a file format with a shorter limit can cut the parts.
    std::string Label;  // UTF-8
    std::vector<std::string> Parts;
    std::string Number;
    std::string Text;  // the question's full text with the option, row or stage (UTF-8)
    // The tick boxes of one tick-all list form a multiple-response set: its name and text.
    std::string ResponseSet, ResponseSetText;
    Kind Type = Kind::Flag;
    int LabelSet = -1;      // index into the value label sets, -1 for none
    std::string Question;   // the catalogue question it belongs to (UTF-8)
    bool Personal = false;  // name, address or e-mail: kept apart from the answers
    int Slot = 0;           // index into the row's numbers or strings
    // The fields of the answer file it is read from, counted from 1 (the saved page); a scale
    // item's answer spans one field for each point.
    int FieldFirst = 0, FieldCount = 0;
    // The largest valid code of a choice, scale or yes/no, the maximum of a number box (0:
    // none); the string slot of a number box's companion "_raw", which keeps a text that is no
    // valid number (-1: none).
    std::int32_t MaxValue = 0;
    int RawSlot = -1;
    bool IsText() const { return Type == Kind::Text; }
    // 0 means "keine Angabe" for a choice, a scale and a yes/no; a tick box's 0 is an answer.
    bool ZeroMissing() const {
        return Type == Kind::YesNo || Type == Kind::Choice || Type == Kind::Scale;
    }
};

// "Part, part (F14a)": the parts joined, the number in brackets after them.
std::string ComposeLabel(const std::vector<std::string>& parts, const std::string& number);

// The answers of one file.
struct Row {
    std::vector<std::int32_t> Numbers;
    std::vector<std::string> Strings;  // Windows-1252, as the file holds them
    bool operator==(const Row&) const = default;
};

class Variables {
  public:
    // Walks the catalogue once; texts give the labels (expanded as the program shows them).
    // Without labels only names, types and the plan are made, which is all a decoder needs.
    Variables(questions::TFrageliste& catalogue, texts::Texts& texts, bool labels = true);

    const std::vector<Variable>& All() const { return vars_; }
    const std::vector<ValueLabels>& Sets() const { return sets_; }
    // The value labels of the saved page: every page entry of the questionnaire by its name.
    int PageSet() const { return pageSet_; }
    int NumberCount() const { return numbers_; }
    int StringCount() const { return strings_; }
    // The variable of that name, or null.
    const Variable* Find(const std::string& name) const;

    // Places every variable on the fields of the answer file, given where each question's
    // fields start (counted from 1) and how many it has.
    void PlaceFields(const std::vector<std::pair<const questions::TFrage*, std::pair<int, int>>>&
                         questionFields);

    // The values the catalogue holds now.
    void Extract(Row& row) const;
    // Checks every value against the fields of the file it came from (all of its fields, the
    // saved page first): a value outside its range goes missing, a number box's text that is
    // no valid number goes into its "_raw" companion, and the names of those variables are
    // added to bad.
    void Validate(const std::vector<std::string_view>& fields, Row& row,
                  std::vector<std::string>& bad) const;

    // How one value is taken out of a question.
    struct Step {
        int Op = 0;
        const questions::TFrage* Question = nullptr;
        int A = 0, B = 0;  // option, row, column, item or stage, as the operation needs
        int Slot = 0;
    };

  private:
    class Builder;
    friend class Builder;

    std::vector<Variable> vars_;
    std::vector<ValueLabels> sets_;
    std::vector<Step> steps_;
    int numbers_ = 0;
    int strings_ = 0;
    int pageSet_ = -1;
};

// "fagröße" becomes "fagroesse": variable names keep to ASCII for every statistics program.
std::string AsciiName(const std::string& cp1252);

}  // namespace decode
