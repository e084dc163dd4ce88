/*
 * Writes the decoded data as text to streams the caller opened: three CSV tables with CRLF line
 * ends and a Markdown codebook with plain line feeds. The answer and address tables walk the kept
 * entries, the report walks every entry, and the respondent key links report and addresses. Free
 * text passes through one helper for cells, while keys, column names and outcome codes are written
 * as they are. No writer checks its stream, so a failed write shows only in the stream's state.
 */
#include "decode/textfiles.h"

#include <string>
#include <vector>

#include "ui/str.h"

namespace decode {

namespace {

constexpr const char* kEnd = "\r\n";

// The order matters: quoting comes last, so that it covers whatever DefuseFormula has changed in
// the text.
std::string Cell(const std::string& s) {
    return CsvField(DefuseFormula(s));
}

// The switch has no default, so a compiler can warn when a new Kind lacks a name here.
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

// Markdown table cells hold no bar and no line break.
std::string Md(std::string s) {
    // "a|b" becomes "a\|b", which Markdown shows as a bar inside the cell. Carriage return and
    // line feed are replaced one by one, so a CRLF leaves two blanks.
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

void WriteAnswersCsv(std::ostream& out, const Dataset& data, const Columns& columns) {
    const auto& cols = columns.All();
    // Names go out unquoted and must hold no comma or quote; AsciiName leaves only letters, digits
    // and underscores in a question's name.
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
                const std::int32_t v = columns.Number(c, e);
                // A missing number leaves its cell empty, but the comma is already written, so
                // later cells keep their columns: 1, missing and 3 give "1,,3". A 0 is an answer
                // code and is printed.
                if (v != kMissing) line += std::to_string(v);
            }
        }
        line += kEnd;
        out << line;
    }
}

void WriteCodebook(std::ostream& out, const Columns& columns, bool withAddresses) {
    // This text restates by hand the name suffixes and codes that variables.cpp builds, so a
    // change there needs the same change here.
    out << "# Codebook of the decoded answers\n\n"
           "Made by quovena-decode from the same question catalogue and text table as the "
           "questionnaire. The files answers.csv, answers.sav and answers.dta hold one row per "
           "respondent and the columns below in this order.\n\n"
           "Names: a question's own name (umlauts written out: `fagroesse`); `_1`, `_2`, ... "
           "number the options of a list, `_other` is a typed text, `_box` the box beside a "
           "number; grids are `name_column_row`; product groups are `pGROUP_STAGE_PRODUCT` "
           "(stage 0 awareness, 1 availability, 2 former use, 3 shortlist, 4 number one as one "
           "choice `pGROUP_4`, 5 to 12 the properties); scales are `name_item`.\n\n"
           "Codes: flags 1 = ticked, 0 = not ticked; yes/no 1 = yes, 2 = no, 0 = no answer; "
           "choices and scales count from 1, 0 = no answer (\"keine Angabe\"); an empty number "
           "box is missing.\n\n";
    if (!withAddresses)
        out << "Name, address and e-mail are not in these files: they are in addresses.csv, "
               "linked by `respondent`.\n\n";
    out << "| # | name | label | type | values | question |\n|---|---|---|---|---|---|\n";
    const auto& sets = columns.Sets();
    int n = 0;
    for (const Column& c : columns.All()) {
        std::string values;
        // A negative index means a column without value labels. Otherwise the cell lists the pairs
        // in the order of the set, such as "0 = keine Angabe; 1 = ja; 2 = nein".
        if (c.LabelSet >= 0) {
            for (const auto& [v, l] : sets[static_cast<std::size_t>(c.LabelSet)].Labels) {
                if (!values.empty()) values += "; ";
                values += std::to_string(v) + " = " + l;
            }
        }
        out << "| " << ++n << " | `" << c.Name << "` | " << Md(c.Label) << " | " << TypeName(c.Type)
            << " | " << Md(values) << " | "
            << (c.Question.empty() ? "" : "`" + Md(c.Question) + "`") << " |\n";
    }
}

void WriteReport(std::ostream& out, const Dataset& data) {
    out << "input,message_id,date,part,outcome,reason,explanation,detail,respondent,refers_to"
        << kEnd;
    const auto& entries = data.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        std::string respondent = e.Key, refers;
        // A negative Refers means that the entry points to no other, and its own key stands.
        // Otherwise the row takes the key of the entry referred to, going one step further if that
        // one was replaced: if entry 5 refers to 3, and 3 is a resend referring to 7, the row
        // describes entry 3 but carries the key of 7.
        if (e.Refers >= 0) {
            const Entry& other = entries[static_cast<std::size_t>(e.Refers)];
            refers = data.Describe(static_cast<std::size_t>(e.Refers));
            respondent = other.Key;
            // A duplicate of a file that was itself replaced belongs to the replacement's row.
            if (other.What == Outcome::Resend && other.Refers >= 0)
                respondent = entries[static_cast<std::size_t>(other.Refers)].Key;
        }
        // The explanation is a sentence for people and may hold commas, so it passes through Cell;
        // the outcome and damage codes beside it are short fixed words and do not.
        out << Cell(e.From.File) << ',' << Cell(e.From.MessageId) << ',' << Cell(e.From.Date) << ','
            << Cell(e.From.Part) << ',' << OutcomeCode(e.What) << ',' << DamageCode(e.Result.Why)
            << ',' << Cell(DamageText(e.Result.Why)) << ',' << Cell(e.Result.Detail) << ','
            << respondent << ',' << Cell(refers) << kEnd;
    }
}

void WriteAddresses(std::ostream& out, const Dataset& data) {
    // The one list gives both the header and the order of lookup, which keeps headings and cells
    // in step.
    static const char* kFields[] = {"nachname", "vorname", "haus", "plz", "ort", "email"};
    out << "respondent";
    for (const char* f : kFields) out << ',' << f;
    out << kEnd;
    std::vector<const Variable*> vars;
    for (const char* f : kFields) vars.push_back(data.Vars().Find(f));
    for (std::size_t k : data.Kept()) {
        const Entry& e = data.Entries()[k];
        std::string line = e.Key;
        bool any = false;
        for (const Variable* v : vars) {
            std::string t;
            // A field the catalogue lacks gives a null pointer and so an empty cell. The test for
            // text must come before the lookup, because Slot counts texts and numbers separately
            // and would otherwise index the wrong array.
            if (v && v->IsText())
                t = ui::ToUtf8(e.Result.Answers.Strings[static_cast<std::size_t>(v->Slot)]);
            any = any || !t.empty();
            line += ',' + Cell(t);
        }
        // The line is built in full before it is known whether any field was filled, and is
        // dropped if all were empty.
        if (any) out << line << kEnd;
    }
}

}  // namespace decode
