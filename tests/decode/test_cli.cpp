// The program as a Unix tool: options, help, version, the default output folder and the exit
// status for inputs read, damaged inputs, usage errors and output errors.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>

#include "answer_maker.h"
#include "decode_support.h"

namespace decode_test {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

struct RunResult {
    int Status = -1;
    std::string Out;
};

// Runs the program in folder with the arguments (already quoted for the shell).
RunResult RunProgram(const std::string& folder, const std::string& args) {
    const std::string cmd = "cd '" + folder + "' && '" QUOVENA_DECODE_PROGRAM "' " + args + " 2>&1";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
        r.Out.append(buf.data(), n);
    const int s = ::pclose(p);
    r.Status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return r;
}

class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        Answers a;
        WriteFile(dir_.file("good.dat"), maker_.Make(3, a));
        WriteFile(dir_.file("cut.dat"), maker_.Make(4, a).substr(0, 900));
    }
    TempDir dir_;
    AnswerMaker maker_;
};

TEST_F(Cli, ExitStatusTellsWhatHappened) {
    const std::string folder = dir_.path().string();
    WriteFile(dir_.file("blocker"), "a file where a folder should be");
    const struct {
        const char* Args;
        int Status;
        const char* Says;
    } cases[] = {
        {"--help", 0, "Usage: quovena-decode [-o FOLDER]"},
        {"--version", 0, "quovena-decode "},
        {"good.dat", 0, "1 decoded, 0 damaged"},
        {"-o out2 good.dat cut.dat", 1, "damaged: cut.dat"},
        {"--output=out3 cut.dat", 1, "the data end early"},
        {"missing.dat", 1, "cannot be read"},
        {"", 2, "no input given"},
        {"--frobnicate good.dat", 2, "unknown option '--frobnicate'"},
        {"good.dat -o", 2, "needs a folder"},
        {"-o blocker/sub good.dat", 2, "cannot make the output folder"},
    };
    for (const auto& c : cases) {
        const RunResult r = RunProgram(folder, c.Args);
        EXPECT_EQ(r.Status, c.Status) << c.Args << "\n" << r.Out;
        EXPECT_NE(r.Out.find(c.Says), std::string::npos) << c.Args << "\n" << r.Out;
    }
}

TEST_F(Cli, WritesAllOutputsIntoDecodedByDefault) {
    const RunResult r = RunProgram(dir_.path().string(), "-q good.dat");
    EXPECT_EQ(r.Status, 0) << r.Out;
    EXPECT_EQ(r.Out, "");
    for (const char* f : {"answers.csv", "answers.sav", "answers.dta", "answers.sps", "answers.R",
                          "codebook.md", "variables.csv", "report.csv", "addresses.csv"})
        EXPECT_TRUE(std::filesystem::exists(dir_.path() / "decoded" / f)) << f;
    const std::string codebook = ReadFile(dir_.file("decoded/codebook.md"));
    EXPECT_NE(codebook.find("| `pcwo_1` |"), std::string::npos);
    EXPECT_NE(codebook.find("`fagroesse`"), std::string::npos);
    EXPECT_NE(codebook.find("0 = keine Angabe"), std::string::npos);
    EXPECT_EQ(codebook.find("| `nachname` |"), std::string::npos);
    // A second run replaces the outputs whole and leaves nothing else behind.
    EXPECT_EQ(RunProgram(dir_.path().string(), "-q good.dat good.dat").Status, 0);
    EXPECT_EQ(ReadTable(dir_.file("decoded/answers.csv")).Rows.size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path() / "decoded"), {}), 9);
    // The outputs of a run in the folder it reads are not read as inputs by the next.
    EXPECT_EQ(RunProgram(dir_.path().string(), "-q good.dat").Status, 0);
    const RunResult again = RunProgram(dir_.path().string(), "--output decoded good.dat .");
    EXPECT_NE(again.Out.find("3 inputs: 1 decoded, 1 damaged, 1 duplicates"), std::string::npos)
        << again.Out;
    EXPECT_EQ(ReadFile(dir_.file("decoded/report.csv")).find("decoded/"), std::string::npos);
}

}  // namespace
}  // namespace decode_test
