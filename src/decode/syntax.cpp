/*
 * Generates two scripts that load answers.csv, one in SPSS syntax and one in R, from the same
 * column list that gives the CSV its columns. Each script first reads the file and then adds
 * labels, missing values and levels, since those commands name variables that must exist by then.
 * Strings from the catalogue pass through a quoting function for the language in question. Only
 * the SPSS script needs the data set itself, to find the widths of its text columns.
 */
#include "decode/syntax.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace decode {

namespace {

// A string of SPSS syntax in single quotes; a line break would end the command.
std::string Sps(const std::string& s) {
    // A quote inside the string is doubled, so it's becomes 'it''s'. A CR LF pair turns into two
    // blanks.
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "''";
        else if (c == '\r' || c == '\n')
            out += ' ';
        else
            out += c;
    }
    return out + "'";
}

// A string of R in double quotes.
std::string R(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        // The backslash goes out before the character it protects: a"b becomes "a\"b". A backslash
        // in the text is doubled, as R would otherwise read it as the start of an escape.
        if (c == '"' || c == '\\') out += '\\';
        if (c == '\r' || c == '\n') c = ' ';
        out += c;
    }
    return out + "\"";
}

struct ResponseSet {
    std::string Name, Text;
    std::vector<std::string> Variables;
};

// Gathers the columns that name the same response set. Sets keep the order in which their first
// column appears, and the text of a set is taken from that first column.
std::vector<ResponseSet> ResponseSets(const Columns& columns) {
    std::vector<ResponseSet> sets;
    std::map<std::string, std::size_t> index;
    for (const Column& c : columns.All()) {
        if (!c.Var || c.Var->ResponseSet.empty()) continue;
        // The map gives the position of a set in the vector. emplace adds the name only when it is
        // new, with the size before the push as its index, so the first set gets 0 and the second
        // 1.
        auto [it, fresh] = index.emplace(c.Var->ResponseSet, sets.size());
        if (fresh) sets.push_back({c.Var->ResponseSet, c.Var->ResponseSetText, {}});
        sets[it->second].Variables.push_back(c.Name);
    }
    return sets;
}

}  // namespace

void WriteSpssSyntax(std::ostream& out, const Dataset& data, const Columns& columns) {
    const auto& cols = columns.All();
    const auto& sets = columns.Sets();
    const std::vector<std::string> labels = FitLabels(cols, 255, 255);
    out << "* Reads answers.csv (run in its folder, or set the path of FILE) with every variable "
           "and value label,\n"
           "* the missing values, the measurement levels, the multiple-response sets and the "
           "full question texts.\n"
           "* Made by quovena-decode.\n\n";
    out << "GET DATA /TYPE=TXT /FILE='answers.csv' /ENCODING='UTF8' /ARRANGEMENT=DELIMITED\n"
           "  /DELCASE=LINE /FIRSTCASE=2 /DELIMITERS=',' /QUALIFIER='\"'\n  /VARIABLES=\n";
    // The variables must stand in the order of the CSV columns, because the file is read by
    // position and FIRSTCASE=2 skips the line with the names.
    for (const Column& c : cols) {
        std::string format;
        if (c.IsText()) {
            std::size_t width = 1;
            for (std::size_t k : data.Kept())
                width = std::max(width, columns.Text(c, data.Entries()[k]).size());
            // Widths are counted in bytes and run from 1, as there is no A0 format, to 32767, the
            // longest string SPSS can hold.
            format = "A" + std::to_string(std::min<std::size_t>(width, 32767));
        } else {
            format = c.Type == Kind::Number ? "F11.0" : "F4.0";
        }
        out << "    " << c.Name << ' ' << format << "\n";
    }
    out << ".\n\nVARIABLE LABELS\n";
    for (std::size_t i = 0; i < cols.size(); ++i)
        out << (i ? "  /" : "  ") << cols[i].Name << ' ' << Sps(labels[i]) << "\n";
    out << ".\n\n";
    for (const Column& c : cols) {
        if (c.LabelSet < 0) continue;
        out << "VALUE LABELS " << c.Name;
        for (const auto& [v, l] : sets[static_cast<std::size_t>(c.LabelSet)].Labels)
            out << "\n  " << v << ' ' << Sps(CutUtf8(l, 120, 120));
        out << ".\n";
    }
    std::vector<std::string> missing, level[3];
    for (const Column& c : cols) {
        if (c.ZeroMissing()) missing.push_back(c.Name);
        // Text columns get no level. The enumerator's value is the index, so the names in kLevel
        // below must stand in the order of Level.
        if (!c.IsText()) level[static_cast<int>(LevelOf(c))].push_back(c.Name);
    }
    // Starts a new line before the first name and after every eighth, so that a long list does not
    // become one overlong line of syntax.
    auto list = [&out](const std::vector<std::string>& names) {
        for (std::size_t i = 0; i < names.size(); ++i) out << (i % 8 ? " " : "\n  ") << names[i];
    };
    // The command is left out when no column has a missing 0, since it would then stand without
    // variables.
    if (!missing.empty()) {
        out << "\nMISSING VALUES";
        list(missing);
        out << " (0).\n";
    }
    static const char* kLevel[] = {"NOMINAL", "ORDINAL", "SCALE"};
    for (int l = 0; l < 3; ++l) {
        if (level[l].empty()) continue;
        out << "VARIABLE LEVEL";
        list(level[l]);
        out << " (" << kLevel[l] << ").\n";
    }
    const std::vector<ResponseSet> mr = ResponseSets(columns);
    if (!mr.empty()) {
        out << "\nMRSETS";
        for (const ResponseSet& s : mr) {
            // SPSS wants a dollar sign before the name of a response set. VALUE=1 makes the ticked
            // flag the counted answer.
            out << "\n  /MDGROUP NAME=$" << s.Name << " LABEL=" << Sps(CutUtf8(s.Text, 255, 255))
                << "\n    VARIABLES=";
            list(s.Variables);
            out << "\n    VALUE=1";
        }
        out << ".\n";
    }
    out << "\n";
    // The attribute carries the question text uncut, whereas the variable labels above are fitted
    // to 255 bytes.
    for (const Column& c : cols)
        if (!c.Text.empty())
            out << "VARIABLE ATTRIBUTE VARIABLES=" << c.Name << " ATTRIBUTE=Fragetext("
                << Sps(c.Text) << ").\n";
}

void WriteRScript(std::ostream& out, const Columns& columns) {
    const auto& cols = columns.All();
    const auto& sets = columns.Sets();
    // With na.strings empty, a respondent's typed "NA" stays text, while an empty cell of an
    // integer column is still read as NA.
    out << "# Reads answers.csv into the data frame `answers`: labelled columns become factors\n"
           "# (scales ordered), \"keine Angabe\" becomes NA, and every column carries its label\n"
           "# and full question text as the attributes \"label\" and \"text\". Made by\n"
           "# quovena-decode; run with source(\"answers.R\", encoding = \"UTF-8\") in the folder\n"
           "# of answers.csv, or set quovena_dir to that folder first.\n\n"
           "if (!exists(\"quovena_dir\")) quovena_dir <- \".\"\n"
           "answers <- read.csv(file.path(quovena_dir, \"answers.csv\"), check.names = FALSE,\n"
           "                    encoding = \"UTF-8\", fileEncoding = \"UTF-8\", na.strings = "
           "character(0),\n"
           "                    stringsAsFactors = FALSE, colClasses = c(\n";
    // colClasses is keyed by column name. The last entry closes both c( and read.csv(, so the call
    // is complete only if there is at least one column.
    for (std::size_t i = 0; i < cols.size(); ++i)
        out << "  " << R(cols[i].Name) << " = "
            << (cols[i].IsText() ? "\"character\"" : "\"integer\"")
            << (i + 1 < cols.size() ? ",\n" : "))\n");
    // Missing codes leave both the data and the levels: with values 0, 1, 2 and missing 0, the
    // data 0, 2 become NA and the label of 2, and no level for 0 remains. An empty missing vector
    // drops nothing.
    out << "\nquovena_factor <- function(x, values, labels, missing, ordered) {\n"
           "  x[x %in% missing] <- NA\n"
           "  keep <- !(values %in% missing)\n"
           "  factor(x, levels = values[keep], labels = labels[keep], ordered = ordered)\n"
           "}\n\n";
    for (const Column& c : cols) {
        const std::string col = "answers[[" + R(c.Name) + "]]";
        if (c.LabelSet >= 0) {
            std::string values, labels;
            for (const auto& [v, l] : sets[static_cast<std::size_t>(c.LabelSet)].Labels) {
                // The L suffix makes R integers, matching the integer class the column was read
                // with: codes 1 and 2 give "1L, 2L".
                values += (values.empty() ? "" : ", ") + std::to_string(v) + "L";
                labels += (labels.empty() ? "" : ", ") + R(l);
            }
            out << col << " <- quovena_factor(" << col << ", c(" << values << "), c(" << labels
                << "), " << (c.ZeroMissing() ? "0L" : "integer(0)") << ", "
                << (LevelOf(c) == Level::Ordinal ? "TRUE" : "FALSE") << ")\n";
        }
        // The attributes have to follow the factor call, because factor() builds a new vector that
        // would not carry them over.
        out << "attr(" << col << ", \"label\") <- " << R(c.Label) << "\n";
        if (!c.Text.empty()) out << "attr(" << col << ", \"text\") <- " << R(c.Text) << "\n";
    }
}

}  // namespace decode
