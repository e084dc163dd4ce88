/*
 * Writes the text outputs of a decoded data set: the answers, a Markdown codebook, a variable list
 * for programs, a report on the inputs and a separate address list. Answers, codebook and variable
 * list walk the same columns in the same order, so a row in either description matches a column of
 * the answers. Answers, frequencies and addresses cover the kept entries, while the report covers
 * every entry. Free text in the CSV files goes through Cell and in the codebook table through Md.
 */
#include "decode/textfiles.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "ui/str.h"

namespace decode {

namespace {

// Ends the lines of the CSV files; the codebook uses a plain line feed.
constexpr const char* kEnd = "\r\n";

// The CSV quoting comes last, so that it encloses the text as DefuseFormula leaves it.
std::string Cell(const std::string& s) {
    return CsvField(DefuseFormula(s));
}

// The German wording for readers of the codebook; KindCode gives the fixed words for programs.
// Neither switch has a default, so a compiler can point out a kind that was added but not handled.
const char* TypeName(Kind k) {
    switch (k) {
        case Kind::Flag:
            return "Kennzeichen (numerisch)";
        case Kind::YesNo:
            return "Ja/Nein (numerisch)";
        case Kind::Choice:
            return "Auswahl (numerisch)";
        case Kind::Scale:
            return "Skala (numerisch)";
        case Kind::Number:
            return "Zahl";
        case Kind::Text:
            return "Text";
    }
    return "";
}

const char* KindCode(Kind k) {
    switch (k) {
        case Kind::Flag:
            return "flag";
        case Kind::YesNo:
            return "yesno";
        case Kind::Choice:
            return "choice";
        case Kind::Scale:
            return "scale";
        case Kind::Number:
            return "number";
        case Kind::Text:
            return "text";
    }
    return "";
}

// Markdown table cells hold no bar and no line break.
std::string Md(std::string s) {
    // A bare bar would start a new cell and shift the rest of the row, so a|b is written as a\|b.
    // A line break would end the row and becomes a blank.
    std::string out;
    for (char c : s) {
        if (c == '|')
            out += "\\|";
        else if (c == '\r' || c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out;
}

}  // namespace

// Column names are written as they are, without Cell, so they must not hold commas, quotes or line
// breaks.
void WriteAnswersCsv(std::ostream& out, const Dataset& data, const Columns& columns) {
    const auto& cols = columns.All();
    for (std::size_t i = 0; i < cols.size(); ++i) out << (i ? "," : "") << cols[i].Name;
    out << kEnd;
    std::string line;
    for (std::size_t k : data.Kept()) {
        const Entry& e = data.Entries()[k];
        line.clear();
        for (std::size_t i = 0; i < cols.size(); ++i) {
            if (i) line += ',';
            const Column& c = cols[i];
            if (c.IsText()) {
                line += Cell(columns.Text(c, e));
            } else {
                // A missing number leaves its cell empty, but the comma before it is already
                // written, so later cells stay in place. A 0 that counts as missing is still
                // written as 0, and the reading scripts declare it missing.
                const std::int32_t v = columns.Number(c, e);
                if (v != kMissing) {
                    // The longest 32-bit number, -2147483648, takes 11 characters, so 16 are
                    // enough and the conversion cannot run out of room.
                    char digits[16];
                    const auto r = std::to_chars(digits, digits + sizeof digits, v);
                    line.append(digits, r.ptr);
                }
            }
        }
        line += kEnd;
        out << line;
    }
}

namespace {

const char* LevelName(Level l) {
    switch (l) {
        case Level::Nominal:
            return "nominal";
        case Level::Ordinal:
            return "ordinal";
        case Level::Scale:
            return "scale";
    }
    return "";
}

// Joins the labels as "1 = yes; 2 = no". A column without a label set, marked by a negative index,
// gives an empty text.
std::string ValuesText(const Column& c, const Columns& columns) {
    std::string values;
    if (c.LabelSet < 0) return values;
    for (const auto& [v, l] : columns.Sets()[static_cast<std::size_t>(c.LabelSet)].Labels) {
        if (!values.empty()) values += "; ";
        values += std::to_string(v) + " = " + l;
    }
    return values;
}

// The missing 0 is asked for first, so a number column with that property would show it rather
// than the empty box.
std::string MissingText(const Column& c) {
    if (c.ZeroMissing()) return "0 (keine Angabe; Stata .a)";
    if (c.Type == Kind::Number) return "leer (system missing)";
    return "";
}

// How often each value occurs among the kept rows, counted for every column in one pass over
// the rows (row by row, as they lie in memory): codes are small and counted in place, other
// values in a map; a text counts as filled in or not.
class Counts {
  public:
    Counts(const Dataset& data, const Columns& columns) : columns_(columns.All().size()) {
        const auto& cols = columns.All();
        // One flat block holds 64 counters for each column, text columns included. The counter of
        // value 5 in column 2 is at 2 * 64 + 5 = 133.
        small_.assign(cols.size() * kSmall, 0);
        for (std::size_t k : data.Kept()) {
            const Entry& e = data.Entries()[k];
            for (std::size_t i = 0; i < cols.size(); ++i) {
                const Column& c = cols[i];
                Column_& f = columns_[i];
                if (c.IsText()) {
                    // The comparison adds 1 for a filled text and 0 for an empty one. The number
                    // of empty texts is not stored but follows from the row count.
                    f.Filled += !columns.Text(c, e).empty();
                    continue;
                }
                const std::int32_t v = columns.Number(c, e);
                // The missing mark must be caught before the range test, or it would be counted as
                // a value. Values below 0 or from 64 up go to the map, so no value is counted in
                // both places.
                if (v == kMissing)
                    ++f.Missing;
                else if (v >= 0 && v < kSmall)
                    ++small_[i * kSmall + static_cast<std::size_t>(v)];
                else
                    ++f.Other[v];
            }
        }
        rows_ = static_cast<long>(data.Kept().size());
    }

    // Every value of a labelled column; the count, smallest and largest value of a number;
    // the filled-in count of a text.
    std::string Text(std::size_t i, const Column& c) const {
        // The index picks the counters and the column tells how to read them, so both must belong
        // to the same column.
        const Column_& f = columns_[i];
        if (c.IsText())
            return std::to_string(f.Filled) + " ausgefüllt, " + std::to_string(rows_ - f.Filled) +
                   " leer";
        // Works on a copy, which leaves the stored counts as they are. The small values are merged
        // into it, and since a map is sorted, the listing runs from the smallest value to the
        // largest.
        std::map<std::int32_t, long> counts = f.Other;
        for (std::int32_t v = 0; v < kSmall; ++v)
            if (const long n = small_[i * kSmall + static_cast<std::size_t>(v)]; n > 0)
                counts[v] = n;
        std::string out;
        // Up to 12 different values are listed one by one, as in "1: 40; 2: 17". From the 13th on,
        // a column without labels shrinks to its count, minimum and maximum; a labelled column is
        // listed in full however many values it has.
        if (c.LabelSet < 0 && counts.size() > 12) {
            long n = 0;
            for (const auto& [v, count] : counts) n += count;
            out = "n = " + std::to_string(n) + ", min " + std::to_string(counts.begin()->first) +
                  ", max " + std::to_string(counts.rbegin()->first);
        } else {
            for (const auto& [v, count] : counts) {
                if (!out.empty()) out += "; ";
                out += std::to_string(v) + ": " + std::to_string(count);
            }
        }
        // The missing rows are not part of n above and are added at the end. When every row is
        // missing, this is the whole text and needs no separator.
        if (f.Missing > 0)
            out += (out.empty() ? "" : "; ") + std::string("leer: ") + std::to_string(f.Missing);
        return out;
    }

  private:
    // A higher bound moves more values from the maps into the flat block, at the cost of that many
    // counters for each column.
    static constexpr std::int32_t kSmall = 64;
    // Filled is used for text columns only, Missing and Other for numeric ones only.
    struct Column_ {
        long Filled = 0, Missing = 0;
        std::map<std::int32_t, long> Other;
    };
    std::vector<Column_> columns_;
    std::vector<long> small_;
    long rows_ = 0;
};

}  // namespace

void WriteCodebook(std::ostream& out, const Dataset& data, const Columns& columns,
                   bool withAddresses) {
    out << "# Codebook of the decoded answers\n\n"
           "Made by quovena-decode from the same question catalogue and text table as the "
           "questionnaire. The files answers.csv, answers.sav and answers.dta hold one row per "
           "respondent and the columns below in this order; variables.csv lists the same "
           "columns for programs.\n\n"
           "Names: a question's own name (umlauts written out: `fagroesse`); `_1`, `_2`, ... "
           "number the options of a list, `_other` is a typed text, `_box` the box beside a "
           "number; grids are `name_column_row`; product groups are `pGROUP_STAGE_PRODUCT` "
           "(stage 0 awareness, 1 availability, 2 former use, 3 shortlist, 4 number one as one "
           "choice `pGROUP_4`, 5 to 12 the properties); scales are `name_item`.\n\n"
           "Labels: what tells the variable apart first, then the question's number as the "
           "page shows it (F14a: question 14, stage a). The full question text is in the column "
           "text.\n\n"
           "Codes: flags 1 = ticked, 0 = not ticked; yes/no 1 = yes, 2 = no, 0 = no answer; "
           "choices and scales count from 1, 0 = no answer (\"keine Angabe\"), declared missing "
           "in answers.sav and written as .a in answers.dta; an empty number box is missing.\n\n"
           "Frequencies: of the "
        << data.Kept().size() << " respondents of this data set.\n\n";
    // The flag decides on this paragraph alone. Whether address columns appear in the table
    // depends on the columns passed in.
    if (!withAddresses)
        out << "Name, address and e-mail are not in these files: they are in addresses.csv, "
               "linked by `respondent`.\n\n";
    out << "| # | name | number | label | type | level | values | missing | frequencies | text "
           "| question |\n|---|---|---|---|---|---|---|---|---|---|---|\n";
    // Built once before the loop, because it goes through all kept rows.
    const Counts counts(data, columns);
    for (std::size_t i = 0; i < columns.All().size(); ++i) {
        const Column& c = columns.All()[i];
        // Each row must give the 11 cells of the heading in the same order. The name stands
        // between backticks without Md, so it must hold no bar.
        out << "| " << i + 1 << " | `" << c.Name << "` | " << Md(c.Number) << " | " << Md(c.Label)
            << " | " << TypeName(c.Type) << " | " << LevelName(LevelOf(c)) << " | "
            << Md(ValuesText(c, columns)) << " | " << Md(MissingText(c)) << " | "
            << Md(counts.Text(i, c)) << " | " << Md(c.Text) << " | "
            << (c.Question.empty() ? "" : "`" + Md(c.Question) + "`") << " |\n";
    }
}

void WriteVariables(std::ostream& out, const Columns& columns) {
    out << "name,number,label,text,field,kind,level,values,missing" << kEnd;
    for (const Column& c : columns.All()) {
        std::string field;
        // The questionnaire fields behind a column, as one number or a range with both ends
        // included: first field 12 and a count of 3 give "12-14", a count of 1 gives "12". A
        // column without a variable or without fields leaves the cell empty.
        if (c.Var && c.Var->FieldCount > 0) {
            field = std::to_string(c.Var->FieldFirst);
            if (c.Var->FieldCount > 1)
                field += "-" + std::to_string(c.Var->FieldFirst + c.Var->FieldCount - 1);
        }
        // The last cell names only a declared missing 0. An empty number box, which the codebook
        // mentions, is not marked here.
        out << Cell(c.Name) << ',' << Cell(c.Number) << ',' << Cell(c.Label) << ',' << Cell(c.Text)
            << ',' << field << ',' << KindCode(c.Type) << ',' << LevelName(LevelOf(c)) << ','
            << Cell(ValuesText(c, columns)) << ',' << (c.ZeroMissing() ? "0" : "") << kEnd;
    }
}

void WriteReport(std::ostream& out, const Dataset& data) {
    out << "input,message_id,date,sender,subject,part,outcome,reason,explanation,detail,"
           "respondent,refers_to,quality"
        << kEnd;
    const auto& entries = data.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        // An entry that refers to no other is listed under its own key. Otherwise the key comes
        // from the entry it points to, which is where its answers are to be found.
        std::string respondent = e.Key, refers;
        if (e.Refers >= 0) {
            const Entry& other = entries[static_cast<std::size_t>(e.Refers)];
            // Names the entry referred to directly, even when the key is then taken one step
            // further: if entry 5 duplicates entry 3 and entry 3 was replaced by entry 8, this
            // describes 3 while the respondent is the key of 8.
            refers = data.Describe(static_cast<std::size_t>(e.Refers));
            respondent = other.Key;
            // A duplicate of a file that was itself replaced belongs to the replacement's row.
            if (other.What == Outcome::Resend && other.Refers >= 0)
                respondent = entries[static_cast<std::size_t>(other.Refers)].Key;
        }
        // The 13 cells follow the order of the heading above, so a new one has to be added in both
        // places.
        out << Cell(e.From.File) << ',' << Cell(e.From.MessageId) << ',' << Cell(e.From.Date) << ','
            << Cell(e.From.Sender) << ',' << Cell(e.From.Subject) << ',' << Cell(e.From.Part) << ','
            << OutcomeCode(e.What) << ',' << DamageCode(e.Result.Why) << ','
            << Cell(DamageText(e.Result.Why)) << ',' << Cell(e.Result.Detail) << ',' << respondent
            << ',' << Cell(refers) << ',' << Cell(QualityText(e.Result.Quality)) << kEnd;
    }
}

void WriteAddresses(std::ostream& out, const Dataset& data) {
    // The same list gives the heading and the lookups, which keeps names and cells in step. The
    // names must be those of the catalogue, as Find is asked for them.
    static const char* kFields[] = {"nachname", "vorname", "haus", "plz", "ort", "email"};
    out << "respondent";
    for (const char* f : kFields) out << ',' << f;
    out << kEnd;
    std::vector<const Variable*> vars;
    for (const char* f : kFields) vars.push_back(data.Vars().Find(f));
    // In the order of the keys, so that no row number links a person to a row of answers.
    std::vector<std::size_t> order = data.Kept();
    // Sorts a copy of the kept indices, so the order of the answers is untouched. Keys are
    // compared as text, not as numbers.
    std::sort(order.begin(), order.end(), [&data](std::size_t a, std::size_t b) {
        return data.Entries()[a].Key < data.Entries()[b].Key;
    });
    for (std::size_t k : order) {
        const Entry& e = data.Entries()[k];
        std::string line = e.Key;
        bool any = false;
        for (const Variable* v : vars) {
            std::string t;
            // Slot is used as an index into the strings only after the variable is known to be a
            // text. A field that was not found, or is no text, gives an empty cell, so the later
            // ones keep their columns.
            if (v && v->IsText())
                t = ui::ToUtf8(e.Result.Answers.Strings[static_cast<std::size_t>(v->Slot)]);
            any = any || !t.empty();
            line += ',' + Cell(t);
        }
        // A respondent who filled in none of the six fields gets no line, so this list can be
        // shorter than the answers.
        if (any) out << line << kEnd;
    }
}

}  // namespace decode
