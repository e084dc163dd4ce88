// The outputs opened by independent readers: PSPP reads answers.sav with its labels, pandas
// reads answers.dta and answers.csv, and every reader sees the values the decoder wrote.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>

#include "answer_maker.h"
#include "decode_support.h"

namespace decode_test {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// Runs a command and gives its standard output; the exit status in status.
std::string Capture(const std::string& command, int& status) {
    std::string out;
    // popen hands the command to a shell, so callers may join commands with && and redirect. Only
    // standard output is caught here, which is why they append 2>&1 to get error messages into the
    // result.
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) {
        // Without a process there is no exit status; -1 makes the callers' check for status 0
        // fail.
        status = -1;
        return out;
    }
    std::array<char, 4096> buf;
    // fread gives the number of bytes it delivered, and 0 at the end of the output. The buffer has
    // no closing zero, so exactly n bytes are appended.
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
        out.append(buf.data(), n);
    // pclose waits for the command and returns its wait status, not the bare exit code. 0 still
    // means a normal end with exit code 0, the one value the tests compare with.
    status = ::pclose(p);
    return out;
}

// Tries the command in a shell with its output discarded. If the program is not installed, the
// shell ends with a non-zero status, so the answer is false and the calling test skips itself
// instead of failing.
bool Have(const std::string& command) {
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The Python of the system, which is where Debian's pandas lives.
std::string PythonWithPandas() {
    // The import itself is tried, as an interpreter may be there without pandas. When neither has
    // it the result is empty, which the caller takes as the sign to skip.
    for (const char* py : {"/usr/bin/python3", "python3"})
        if (Have(std::string(py) + " -c 'import pandas'")) return py;
    return {};
}

// Decodes twelve generated answer files once for the whole suite. The tests hold what other
// programs or the codebook show against csv_, so they may add scripts of their own to the shared
// folder but must leave out/ and csv_ as they are.
class Readers : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        AnswerMaker maker;
        Answers a;
        // The index gives each file its own name, respondent and first argument to Make (77 to
        // 88). The answers in a are not looked at afterwards: in this suite the decoded CSV is the
        // yardstick.
        for (int i = 0; i < 12; ++i) {
            Identity who{"N" + std::to_string(i), "V", "1234" + std::to_string(i), ""};
            WriteFile(dir_->file("f" + std::to_string(i) + ".dat"), maker.Make(77 + i, a, &who));
        }
        RunDecode({dir_->path().string()}, dir_->file("out"));
        // Can only be read once RunDecode has written the outputs.
        csv_ = new Table(ReadTable(dir_->file("out/answers.csv")));
    }
    static void TearDownTestSuite() {
        delete csv_;
        delete dir_;
    }

  public:
    // Public because PsppTable is a free function and cannot reach the protected dir_.
    static TempDir& Dir() { return *dir_; }

  protected:
    // Static because googletest builds a new fixture object for each test, while the folder and
    // the table must last from the first test to the last.
    static TempDir* dir_;
    static Table* csv_;
};
TempDir* Readers::dir_ = nullptr;
Table* Readers::csv_ = nullptr;

// The CSV tables of PSPP's output (-O format=csv): the rows of the table whose title is given.
std::vector<std::vector<std::string>> PsppTable(const std::string& out, const std::string& title) {
    // The line break belongs to the search text, so a longer title that merely begins with the
    // given one is not taken.
    const std::size_t at = out.find("Table: " + title + "\n");
    // A missing table gives no rows, which the callers notice through their checks of the row
    // count or of a variable's presence.
    if (at == std::string::npos) return {};
    // A blank line closes a table; the last one may run to the end of the output instead.
    std::size_t end = out.find("\n\n", at);
    if (end == std::string::npos) end = out.size();
    const std::string path = Readers::Dir().file("table.csv");
    // Cuts out the lines between the title and the blank line. For "Table: X\na,b\n1,2\n\n" the
    // title's line break is at 8 and end is 16, so 16 - 8 - 1 = 7 characters from 9 on are kept:
    // "a,b\n1,2". The last line gets its line break back, and all of them become CR LF before
    // ReadCsv reads the file.
    WriteFile(path, Replace(out.substr(out.find('\n', at) + 1, end - out.find('\n', at) - 1) + "\n",
                            "\n", "\r\n"));
    return ReadCsv(path);
}

TEST_F(Readers, PsppShowsTheLabelsTheMissingValuesAndTheValuesOfTheSavFile) {
    if (!Have("pspp --version")) GTEST_SKIP() << "pspp is not installed";
    // The fixed count of 13 list rows further down rests on these twelve.
    ASSERT_EQ(csv_->Rows.size(), 12u);
    const std::string syntax = dir_->file("show.sps");
    WriteFile(syntax,
              "GET FILE='" + dir_->file("out/answers.sav") +
                  "'.\n"
                  "DISPLAY DICTIONARY.\n"
                  "LIST /VARIABLES=respondent compinter wochstd p140_0_1 /FORMAT=NUMBERED.\n");
    int status = 0;
    const std::string out = Capture("pspp -O format=csv " + syntax + " 2>&1", status);
    // The message is cut, as a dictionary of thousands of variables would flood the log.
    ASSERT_EQ(status, 0) << out.substr(0, 2000);
    const auto vars = PsppTable(out, "Variables");
    // One of these rows is the header, so more than 2900 rows mean at least 2900 variables.
    ASSERT_GT(vars.size(), 2900u);
    // Name, Position, Label, Measurement Level, Role, Width, Alignment, Print Format, Write
    // Format, Missing Values.
    std::map<std::string, std::vector<std::string>> byName;
    std::map<std::string, std::string> labelOwner;
    // Starts at 1 to pass over the header row.
    for (std::size_t i = 1; i < vars.size(); ++i) {
        const auto& v = vars[i];
        ASSERT_GE(v.size(), 10u);
        byName[v[0]] = v;
        // size() counts bytes, so in UTF-8 an umlaut takes two of the 255.
        EXPECT_LE(v[2].size(), 255u) << v[0];
        // emplace keeps the earlier entry when the label is already there. Then fresh is false and
        // it points to the first variable with that label, so the message can name both.
        const auto [it, fresh] = labelOwner.emplace(v[2], v[0]);
        EXPECT_TRUE(fresh) << v[0] << " and " << it->second << " share the label " << v[2];
    }
    const std::map<std::string, std::pair<std::string, std::string>> expect = {
        // name: measurement level, missing values
        {"compinter", {"Nominal", "0"}}, {"ztschrNormal_3", {"Ordinal", "0"}},
        {"wochstd", {"Scale", ""}},      {"pcwo_1", {"Nominal", ""}},
        {"berat", {"Nominal", "0"}},     {"p140_4", {"Nominal", "0"}},
        {"p140_0_1", {"Nominal", ""}},   {"edition", {"Nominal", ""}},
    };
    for (const auto& [name, want] : expect) {
        // Must come before the lookups: operator[] would add an empty row for an unknown name, and
        // reading its cell 3 or 9 would run past the end.
        ASSERT_TRUE(byName.count(name)) << name;
        EXPECT_EQ(byName[name][3], want.first) << name;
        EXPECT_EQ(byName[name][9], want.second) << name;
    }
    EXPECT_EQ(byName["p140_0_1"][2], "Fenstra 3.1 (Nordlicht Software), bekannt (F14a)");
    EXPECT_EQ(byName["bperiph_1"][2], "Drucker, beruflich (F13d)");
    // Every respondent's key and answers as the CSV holds them.
    auto list = PsppTable(out, "Data List");
    // NUMBERED puts the case number before the four variables, so a data row has five cells. Rows
    // of any other width are dropped.
    std::erase_if(list, [](const std::vector<std::string>& row) { return row.size() != 5; });
    ASSERT_EQ(list.size(), 13u) << out.substr(out.find("Data List"), 500);
    // Rows are paired by position, so the SAV file has to keep the order of the CSV; r + 1 skips
    // the header of the list.
    for (std::size_t r = 0; r < csv_->Rows.size(); ++r) {
        const auto& row = list[r + 1];  // Case Number, respondent, compinter, wochstd, p140_0_1
        ASSERT_EQ(row.size(), 5u);
        EXPECT_EQ(row[1], csv_->At(r, "respondent"));
        EXPECT_EQ(row[2], csv_->At(r, "compinter"));
        // An empty number in the CSV is system-missing in the SAV file, which PSPP prints as a
        // single dot.
        EXPECT_EQ(row[3], csv_->At(r, "wochstd").empty() ? "." : csv_->At(r, "wochstd"));
        EXPECT_EQ(row[4], csv_->At(r, "p140_0_1"));
    }
}

TEST_F(Readers, PandasReadsTheDtaWithUniqueLabelsAndNoAnswerAsStataMissing) {
    const std::string py = PythonWithPandas();
    if (py.empty()) GTEST_SKIP() << "pandas is not installed";
    const std::string script = dir_->file("check.py");
    // The script compares cell by cell and prints totals for the checks below.
    // convert_missing=True keeps .a and . apart, and keep_default_na=False leaves empty CSV cells
    // as empty strings. A "0" of a variable whose missing value is 0 must arrive as .a and an
    // empty number as a plain dot; a 0 left as a number in such a variable counts as a difference.
    WriteFile(script, R"(import sys, pandas as pd
d = sys.argv[1]
r = pd.io.stata.StataReader(d + '/answers.dta')
dta = r.read(convert_categoricals=False, convert_missing=True)
labels = r.variable_labels()
values = r.value_labels()
csv = pd.read_csv(d + '/answers.csv', dtype=str, keep_default_na=False)
var = pd.read_csv(d + '/variables.csv', dtype=str, keep_default_na=False)
missing0 = set(var[var['missing'] == '0']['name'])
assert list(dta.columns) == list(csv.columns), 'columns differ'
assert len(dta) == len(csv), 'rows differ'
bad = tagged = 0
for c in csv.columns:
    for a, b in zip(dta[c], csv[c]):
        if isinstance(a, pd.io.stata.StataMissingValue):
            same = (a.string == '.a' and b == '0' and c in missing0) or (a.string == '.' and b == '')
            tagged += a.string == '.a' 
        elif isinstance(a, str):
            same = a == b
        elif pd.isna(a):
            same = b == ''
        else:
            same = str(int(a)) == b and not (b == '0' and c in missing0)
        if not same:
            bad += 1
            if bad < 5: print('differs', c, repr(a), repr(b))
print('cells', len(csv) * len(csv.columns), 'differ', bad, 'tagged', tagged > 0)
long = [k for k, v in labels.items() if len(v) > 80]
print('longer than 80:', long[:3])
print('labels', len(labels), 'distinct', len(set(labels.values())))
print('label p140_0_2', labels['p140_0_2'])
print('values of compinter', sorted(values[[k for k in values if k.startswith('compinter')][0]].items()))
)");
    int status = 0;
    const std::string out = Capture(py + " " + script + " " + dir_->file("out") + " 2>&1", status);
    // A failed assert in the script ends Python with a non-zero status, and its traceback is in
    // out.
    ASSERT_EQ(status, 0) << out;
    // "tagged True" demands at least one .a cell, so the comparison cannot pass without having met
    // that case.
    EXPECT_NE(out.find("differ 0 tagged True"), std::string::npos) << out;
    // Stata allows 80 characters for a variable label. Python's len counts characters here, not
    // bytes.
    EXPECT_NE(out.find("longer than 80: []"), std::string::npos) << out;
    const std::size_t at = out.find("labels ");
    ASSERT_NE(at, std::string::npos) << out;
    // Takes apart a line such as "labels 2950 distinct 2950": word, number, word, number. If a
    // number cannot be read, the check against 2900 or the one for equality fails.
    std::istringstream counts(out.substr(at));
    std::string word;
    long labels = 0, distinct = 0;
    counts >> word >> labels >> word >> distinct;
    EXPECT_GT(labels, 2900);
    EXPECT_EQ(labels, distinct) << out;
    EXPECT_NE(out.find("label p140_0_2 Fenstra Netz 3.2 (Nordlicht Software), bekannt (F14a)"),
              std::string::npos)
        << out;
    // .a carries the label of "keine Angabe" (pandas keys it by its own code for .a), no 0 is
    // left; the options keep their own.
    EXPECT_NE(out.find("'keine Angabe')"), std::string::npos) << out;
    EXPECT_EQ(out.find("(0, 'keine Angabe')"), std::string::npos) << out;
    // The quote is left open because the label goes on after these words.
    EXPECT_NE(out.find("(1, 'sehr stark"), std::string::npos) << out;
}

// The codebook's frequencies are those of answers.csv, for a choice, a number and a text.
TEST_F(Readers, TheCodebookCountsTheValuesOfTheDataSet) {
    const std::string codebook = ReadFile(dir_->file("out/codebook.md"));
    // Gives the whole line of one variable in the codebook. The backticks and bars around the name
    // keep a longer name from matching; an unknown name gives an empty string, in which no
    // expected text is found.
    auto row = [&](const std::string& name) {
        const std::size_t at = codebook.find("| `" + name + "` |");
        return at == std::string::npos ? std::string()
                                       : codebook.substr(at, codebook.find('\n', at) - at);
    };
    std::map<int, int> choice;
    int filled = 0, empty = 0;
    for (std::size_t r = 0; r < csv_->Rows.size(); ++r) {
        // stoi throws on an empty cell, so compinter needs a number in every row, 0 included.
        ++choice[std::stoi(csv_->At(r, "compinter"))];
        filled += !csv_->At(r, "pcwo_other").empty();
        empty += csv_->At(r, "fagroesse").empty();
    }
    std::string want;
    // The map is sorted by value, which fixes the order of the text: the answers 3, 1, 0, 1 give
    // "0: 1; 1: 2; 3: 1".
    for (const auto& [v, n] : choice)
        want += (want.empty() ? "" : "; ") + std::to_string(v) + ": " + std::to_string(n);
    // The bars on both sides demand that the counts fill the cell, so an extra value in the
    // codebook fails too.
    EXPECT_NE(row("compinter").find("| " + want + " |"), std::string::npos) << want << "\n"
                                                                            << row("compinter");
    // The 12 is the number of files made in SetUpTestSuite and must change with it. With 5 texts
    // the cell reads "5 ausgefüllt, 7 leer".
    EXPECT_NE(row("pcwo_other")
                  .find("| " + std::to_string(filled) + " ausgefüllt, " +
                        std::to_string(12 - filled) + " leer |"),
              std::string::npos)
        << row("pcwo_other");
    // The empty number boxes.
    const std::string f = row("fagroesse");
    // The count of empty boxes is looked for only if the data has some.
    if (empty > 0) {
        EXPECT_NE(f.find("leer: " + std::to_string(empty) + " |"), std::string::npos) << f;
    }
}

TEST_F(Readers, PsppRunsTheSyntaxFileWithItsSetsAttributesAndMissingValues) {
    if (!Have("pspp --version")) GTEST_SKIP() << "pspp is not installed";
    const std::string syntax = dir_->file("run.sps");
    WriteFile(syntax,
              "INCLUDE FILE='answers.sps'.\n"
              "DISPLAY DICTIONARY /VARIABLES=compinter ztschrNormal_3 wochstd p140_0_1.\n"
              "MRSETS /DISPLAY NAME=ALL.\n"
              "DISPLAY ATTRIBUTES /VARIABLES=compinter.\n"
              "LIST /VARIABLES=respondent compinter wochstd pcwo_other.\n");
    int status = 0;
    // The syntax includes answers.sps by its bare name, so PSPP has to be started in the output
    // folder.
    const std::string out =
        Capture("cd " + dir_->file("out") + " && pspp -O format=csv " + syntax + " 2>&1", status);
    ASSERT_EQ(status, 0) << out.substr(0, 3000);
    // Looks at the text as well as the status, so a reported error fails the test even if PSPP
    // ends with 0.
    EXPECT_EQ(out.find("error"), std::string::npos) << out.substr(0, 3000);
    std::map<std::string, std::vector<std::string>> vars;
    for (const auto& v : PsppTable(out, "Variables"))
        if (v.size() >= 10) vars[v[0]] = v;
    // Asserted first because the next line reads cell 9 of this entry.
    ASSERT_EQ(vars.count("compinter"), 1u) << out.substr(0, 3000);
    EXPECT_EQ(vars["compinter"][9], "0");
    EXPECT_EQ(vars["ztschrNormal_3"][3], "Ordinal");
    EXPECT_EQ(vars["wochstd"][3], "Scale");
    EXPECT_EQ(vars["p140_0_1"][2], "Fenstra 3.1 (Nordlicht Software), bekannt (F14a)");
    // The tick-all questions and every tick-all stage of the product groups as sets.
    for (const char* set :
         {"$pcwo", "$abt", "$bperiph", "$pperiph", "$p140_0", "$p140_3", "$p140_5", "$p320_12"})
        EXPECT_NE(out.find(set), std::string::npos) << set;
    // The comma ends the name in the CSV output, so a longer set name with the same beginning
    // would not count.
    EXPECT_EQ(out.find("$p140_4,"), std::string::npos) << "the single choice is no set";
    EXPECT_NE(out.find("Fragetext"), std::string::npos);
    EXPECT_NE(out.find("Wie sehr interessieren Sie sich für Computer und deren Anwendung?"),
              std::string::npos);
    auto list = PsppTable(out, "Data List");
    // This LIST has no NUMBERED, so there is no case number: four cells to a row, and the indexes
    // below start at the respondent.
    std::erase_if(list, [](const std::vector<std::string>& row) { return row.size() != 4; });
    ASSERT_EQ(list.size(), csv_->Rows.size() + 1);
    for (std::size_t r = 0; r < csv_->Rows.size(); ++r) {
        EXPECT_EQ(list[r + 1][0], csv_->At(r, "respondent"));
        EXPECT_EQ(list[r + 1][1], csv_->At(r, "compinter"));
        EXPECT_EQ(list[r + 1][2], csv_->At(r, "wochstd").empty() ? "." : csv_->At(r, "wochstd"));
        // PSPP shows a text without its trailing blanks.
        std::string other = csv_->At(r, "pcwo_other");
        // "ab  " has its last non-blank at 1, so everything from 2 on goes. For an empty or
        // all-blank text the search gives npos, and npos + 1 wraps to 0, which clears the string.
        other.erase(other.find_last_not_of(' ') + 1);
        EXPECT_EQ(list[r + 1][3], other);
    }
}

TEST_F(Readers, RReadsTheCsvIntoLabelledFactorsWithNoAnswerAsNA) {
    if (!Have("Rscript --version")) GTEST_SKIP() << "R is not installed";
    const std::string script = dir_->file("check.R");
    // raw holds every cell as plain text with nothing turned into NA, so it can serve as the
    // reference for the factors in answers. as.integer of a factor gives the position of the
    // level, so "same codes" holds only if the levels stand in the order of their codes from 1 on.
    // na.rm leaves out the unanswered rows, which the line before has checked.
    WriteFile(script,
              "quovena_dir <- commandArgs(trailingOnly = TRUE)[1]\n"
              "source(file.path(quovena_dir, 'answers.R'), encoding = 'UTF-8')\n"
              "raw <- read.csv(file.path(quovena_dir, 'answers.csv'), colClasses = "
              "'character', check.names = FALSE, na.strings = character(0))\n"
              "cat('rows', nrow(answers), 'columns', ncol(answers), '\\n')\n"
              "cat('levels', levels(answers$compinter)[1], '\\n')\n"
              "cat('na where 0', all(is.na(answers$compinter) == (raw$compinter == "
              "'0')), '\\n')\n"
              "cat('same codes', all(as.integer(answers$compinter) == "
              "as.integer(raw$compinter), na.rm = TRUE), '\\n')\n"
              "cat('ordered', is.ordered(answers$ztschrNormal_3), "
              "is.ordered(answers$compinter), '\\n')\n"
              "cat('flag', levels(answers$pcwo_1), '\\n')\n"
              "cat('label', attr(answers$p140_0_1, 'label'), '\\n')\n"
              "cat('text', attr(answers$compinter, 'text'), '\\n')\n"
              "cat('number', class(answers$wochstd), '\\n')\n"
              "cat('other', all(answers$pcwo_other == raw$pcwo_other), '\\n')\n");
    int status = 0;
    const std::string out =
        Capture("Rscript " + script + " " + dir_->file("out") + " 2>&1", status);
    ASSERT_EQ(status, 0) << out;
    // cat puts one blank between its arguments, hence the spacing of the expected texts.
    EXPECT_NE(out.find("rows 12 columns " + std::to_string(csv_->Header.size())), std::string::npos)
        << out;
    EXPECT_NE(out.find("levels sehr stark, das ist mein Hobby"), std::string::npos) << out;
    EXPECT_NE(out.find("na where 0 TRUE"), std::string::npos) << out;
    EXPECT_NE(out.find("same codes TRUE"), std::string::npos) << out;
    // The first value belongs to ztschrNormal_3, the second to compinter: one scale is ordered,
    // the other is not.
    EXPECT_NE(out.find("ordered TRUE FALSE"), std::string::npos) << out;
    EXPECT_NE(out.find("flag nicht angekreuzt angekreuzt"), std::string::npos) << out;
    EXPECT_NE(out.find("label Fenstra 3.1 (Nordlicht Software), bekannt (F14a)"), std::string::npos)
        << out;
    EXPECT_NE(out.find("text Wie sehr interessieren Sie sich"), std::string::npos) << out;
    EXPECT_NE(out.find("number integer"), std::string::npos) << out;
    EXPECT_NE(out.find("other TRUE"), std::string::npos) << out;
}

}  // namespace
}  // namespace decode_test
