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
    // The command goes through the shell, and the pipe carries its standard output alone. Callers
    // that want error messages in their failure text append 2>&1 themselves.
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) {
        // A command that could not be started gives -1, so a caller's check for status 0 fails
        // here too.
        status = -1;
        return out;
    }
    std::array<char, 4096> buf;
    // Reading to the end before pclose keeps the child from blocking on a full pipe. The explicit
    // length n keeps zero bytes in the output.
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
        out.append(buf.data(), n);
    // pclose waits for the child and gives a wait status, not the bare exit code: an exit with 1
    // usually arrives as 256. Compare it with 0.
    status = ::pclose(p);
    return out;
}

bool Have(const std::string& command) {
    // A program that does not exist makes the shell itself exit with a non-zero status, so it
    // counts as absent without a special case.
    return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
}

// The Python of the system, which is where Debian's pandas lives.
std::string PythonWithPandas() {
    for (const char* py : {"/usr/bin/python3", "python3"})
        if (Have(std::string(py) + " -c 'import pandas'")) return py;
    // An empty string tells the caller that neither interpreter can import pandas, and the test is
    // then skipped.
    return {};
}

class Readers : public ::testing::Test {
  protected:
    // The twelve files are made and decoded once for the suite, and the tests then only read the
    // results.
    static void SetUpTestSuite() {
        dir_ = new TempDir;
        AnswerMaker maker;
        Answers a;
        for (int i = 0; i < 12; ++i) {
            Identity who{"N" + std::to_string(i), "V", "1234" + std::to_string(i), ""};
            WriteFile(dir_->file("f" + std::to_string(i) + ".dat"), maker.Make(77 + i, a, &who));
        }
        RunDecode({dir_->path().string()}, dir_->file("out"));
        // This table is the reference for both tests, so it can be read only after RunDecode has
        // written the file.
        csv_ = new Table(ReadTable(dir_->file("out/answers.csv")));
    }
    static void TearDownTestSuite() {
        delete csv_;
        delete dir_;
    }
    // Both pointers are static because googletest builds a new fixture object for each test, while
    // these must outlive them all.
    static TempDir* dir_;
    static Table* csv_;
};
TempDir* Readers::dir_ = nullptr;
Table* Readers::csv_ = nullptr;

TEST_F(Readers, PsppShowsTheLabelsAndTheValuesOfTheSavFile) {
    if (!Have("pspp --version")) GTEST_SKIP() << "pspp is not installed";
    // This also keeps the loop over the rows below from passing on an empty table.
    ASSERT_EQ(csv_->Rows.size(), 12u);
    const std::string syntax = dir_->file("show.sps");
    WriteFile(
        syntax,
        "GET FILE='" + dir_->file("out/answers.sav") +
            "'.\n"
            "DISPLAY DICTIONARY /VARIABLES=compinter pcwo_1 ztschrNormal_3 p140_4 wochstd.\n"
            "LIST /VARIABLES=respondent compinter wochstd p140_0_1 pcwo_other /FORMAT=NUMBERED.\n");
    int status = 0;
    // The ASCII boxes matter: the parsing below splits each row at the '|' that they draw between
    // columns.
    const std::string out = Capture("pspp -O format=txt -O box=ascii " + syntax + " 2>&1", status);
    ASSERT_EQ(status, 0) << out;
    // Variable labels from the question texts, value labels from the option texts (UTF-8).
    EXPECT_NE(out.find("Wie sehr interessieren Sie sich"), std::string::npos) << out;
    EXPECT_NE(out.find("keine Angabe"), std::string::npos) << out;
    EXPECT_NE(out.find("angekreuzt"), std::string::npos) << out;
    // A label with an umlaut shows that characters beyond ASCII survive the way into the file and
    // out again.
    EXPECT_NE(out.find("Verfügung"), std::string::npos) << out;
    // Every respondent's key and answers as the CSV holds them.
    for (std::size_t r = 0; r < csv_->Rows.size(); ++r) {
        const std::string key = csv_->At(r, "respondent");
        // The row is cut from the key onwards, so whatever is printed before it, such as a case
        // number, does not shift the cell indexes.
        const std::size_t at = out.find(key);
        ASSERT_NE(at, std::string::npos) << key;
        // key|compinter|wochstd|p140_0_1|pcwo_other
        std::vector<std::string> cells;
        std::istringstream line(out.substr(at, out.find('\n', at) - at));
        for (std::string cell; std::getline(line, cell, '|');) {
            // A cell of blanks alone comes out empty: find_first_not_of gives npos, which erases
            // everything, and in the next line npos + 1 wraps to 0.
            cell.erase(0, cell.find_first_not_of(' '));
            cell.erase(cell.find_last_not_of(' ') + 1);
            cells.push_back(cell);
        }
        ASSERT_GE(cells.size(), 4u);
        EXPECT_EQ(cells[1], csv_->At(r, "compinter"));
        // PSPP prints a missing number as a single dot where the CSV has an empty cell.
        EXPECT_EQ(cells[2], csv_->At(r, "wochstd").empty() ? "." : csv_->At(r, "wochstd"));
        EXPECT_EQ(cells[3], csv_->At(r, "p140_0_1"));
    }
}

TEST_F(Readers, PandasReadsTheDtaAndTheCsvWithTheSameValuesAndLabels) {
    const std::string py = PythonWithPandas();
    if (py.empty()) GTEST_SKIP() << "pandas is not installed";
    const std::string script = dir_->file("check.py");
    // The script compares cell by cell as text. The CSV is read as plain strings with empty cells
    // kept as '', a missing number must match '', and other numbers go through int first, so 3.0
    // matches "3". Differing cells are counted, with at most four printed, while wrong columns or
    // row counts end the script with an error.
    WriteFile(script, R"(import sys, pandas as pd
d = sys.argv[1]
r = pd.io.stata.StataReader(d + '/answers.dta')
dta = r.read(convert_categoricals=False)
labels = r.variable_labels()
values = r.value_labels()
csv = pd.read_csv(d + '/answers.csv', dtype=str, keep_default_na=False)
assert list(dta.columns) == list(csv.columns), 'columns differ'
assert len(dta) == len(csv), 'rows differ'
bad = 0
for c in csv.columns:
    for a, b in zip(dta[c], csv[c]):
        if isinstance(a, str):
            same = a == b
        elif pd.isna(a):
            same = b == ''
        else:
            same = str(int(a)) == b
        if not same:
            bad += 1
            if bad < 5: print('differs', c, repr(a), repr(b))
print('cells', len(csv) * len(csv.columns), 'differ', bad)
print('label compinter', labels['compinter'])
print('values of compinter', sorted(values[[k for k in values if k.startswith('compinter')][0]].items())[:2])
)");
    int status = 0;
    const std::string out = Capture(py + " " + script + " " + dir_->file("out") + " 2>&1", status);
    ASSERT_EQ(status, 0) << out;
    // The count stands last on its line, so "differ 0" cannot match a count such as 10.
    EXPECT_NE(out.find("differ 0"), std::string::npos) << out;
    EXPECT_NE(out.find("label compinter Wie sehr interessieren Sie sich"), std::string::npos)
        << out;
    EXPECT_NE(out.find("(0, 'keine Angabe')"), std::string::npos) << out;
}

}  // namespace
}  // namespace decode_test
