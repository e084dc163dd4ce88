// The program as a Unix tool: options, help, version, the default output folder and the exit
// status for inputs read, damaged inputs, usage errors and output errors.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>

#include "answer_maker.h"
#include "decode_support.h"

namespace decode_test {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

struct RunResult {
    // Stays -1 if the shell could not be started or did not exit normally, a value that no test
    // here expects.
    int Status = -1;
    std::string Out;
};

// Runs a shell command in folder, with its standard error in Out too.
RunResult RunShell(const std::string& folder, const std::string& command) {
    // The folder stands in single quotes and so must not contain one, while command is passed as
    // shell syntax. In a chain joined by && the redirection belongs to the last command only,
    // which is where the program has to stand.
    const std::string cmd = "cd '" + folder + "' && " + command + " 2>&1";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    // The pipe is read to its end before pclose, so a program with much output is neither blocked
    // on a full pipe nor cut off while writing.
    for (std::size_t n; (n = std::fread(buf.data(), 1, buf.size(), p)) > 0;)
        r.Out.append(buf.data(), n);
    const int s = ::pclose(p);
    r.Status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return r;
}

// Runs the program in folder with the arguments (already quoted for the shell).
RunResult RunProgram(const std::string& folder, const std::string& args) {
    return RunShell(folder, "'" QUOVENA_DECODE_PROGRAM "' " + args);
}

// Each test gets a folder of its own with one whole and one truncated answer file, and runs the
// program inside it, so relative names and the default output folder stay within that folder.
class Cli : public ::testing::Test {
  protected:
    void SetUp() override {
        Answers a;
        WriteFile(dir_.file("good.dat"), maker_.Make(3, a));
        // The first 900 bytes stop short of the end of the answer file; the run reports this as
        // "the data end early".
        WriteFile(dir_.file("cut.dat"), maker_.Make(4, a).substr(0, 900));
    }
    TempDir dir_;
    AnswerMaker maker_;
};

TEST_F(Cli, ExitStatusTellsWhatHappened) {
    const std::string folder = dir_.path().string();
    // A path below a regular file cannot be created by any user, the superuser included, so this
    // output error does not depend on who runs the tests.
    WriteFile(dir_.file("blocker"), "a file where a folder should be");
    WriteFile(dir_.file("question.eml"),
              Message("q@x", "Tue, 22 Dec 2026 10:00:00 +0000", "Wie lange dauert das?\r\n"));
    // Status 0 means that all went well, 1 that some input was damaged or unreadable, 2 that the
    // usage or the output folder was wrong. Says has to occur somewhere in the joined standard
    // output and error. The cases run in order in the same folder, so outputs of earlier ones are
    // still there.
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
        {"-j 0 good.dat", 2, "from 1 to 999"},
        {"-j 1000 good.dat", 2, "from 1 to 999"},
        {"--key-file decoded/k good.dat", 2, "outside the output folder"},
        {"good.dat /dev/null", 1, "not a regular file"},
        // A message without an answer file is listed, and is no damage.
        {"-o out4 good.dat question.eml", 0,
         "no answer file: question.eml, message <q@x>, from Leser <leser@example.org>, subject "
         "\"Fragebogen\""},
    };
    for (const auto& c : cases) {
        const RunResult r = RunProgram(folder, c.Args);
        EXPECT_EQ(r.Status, c.Status) << c.Args << "\n" << r.Out;
        EXPECT_NE(r.Out.find(c.Says), std::string::npos) << c.Args << "\n" << r.Out;
    }
}

TEST_F(Cli, HelpListsEveryOptionTheProgramTakes) {
    const RunResult r = RunProgram(dir_.path().string(), "--help");
    // The list is kept by hand: a new option is checked only once it is added here.
    for (const char* option : {"-o, --output", "--key-file", "--with-addresses", "-j, --jobs",
                               "-q, --quiet", "-h, --help", "-V, --version", "Exit status",
                               "answers.sps", "answers.R", "variables.csv", "4 GiB"})
        EXPECT_NE(r.Out.find(option), std::string::npos) << option;
}

// The program as a user without the superuser's rights, for whom permissions count.
std::string AsUser() {
    // The superuser may read folders whatever their permission bits say, so the locked ones below
    // would be read after all. Run as root, the tests therefore need setpriv; the trailing blank
    // separates it from the program's name.
    return ::geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
}

TEST_F(Cli, InputsThatCannotBeReadAreReportedWithoutStoppingTheRun) {
    namespace fs = std::filesystem;
    // A folder apart from the fixture's files, so that cut.dat does not add to the counts.
    const fs::path in = dir_.path() / "in";
    fs::create_directories(in / "locked");
    fs::create_directories(in / "box" / "cur");
    fs::create_directories(in / "box" / "new");
    WriteFile((in / "good.dat").string(), ReadFile(dir_.file("good.dat")));
    WriteFile((in / "locked" / "hidden.dat").string(), ReadFile(dir_.file("good.dat")));
    // Nothing ever writes to this pipe. A plain open for reading would wait forever, so the
    // program has to look at the kind of file first.
    ASSERT_EQ(::mkfifo((in / "pipe").c_str(), 0644), 0);
    // Five GiB without a byte on the disk: beyond the size limit.
    WriteFile((in / "huge.mbox").string(), "From x\n");
    // 5 << 30 is 5,368,709,120 bytes, above the limit of 4,294,967,296. The shift needs the wide
    // type, as the result does not fit a 32-bit int.
    fs::resize_file(in / "huge.mbox", std::uintmax_t{5} << 30);
    // After the change of user the program is neither owner nor group, so it needs rights for
    // others to enter these folders and to create out.
    for (const fs::path& p : {dir_.path(), in, in / "box", in / "box" / "new"})
        fs::permissions(p, fs::perms::all, fs::perm_options::replace);
    for (const char* f : {"good.dat", "huge.mbox"})
        fs::permissions(in / f, fs::perms::owner_all | fs::perms::others_read);
    // Locked only now, because hidden.dat could not have been written into the folder afterwards.
    fs::permissions(in / "locked", fs::perms::none);
    fs::permissions(in / "box" / "cur", fs::perms::none);
    const std::string cmd =
        AsUser() + "'" QUOVENA_DECODE_PROGRAM "' -o '" + dir_.file("out") + "' in /dev/zero";
    const RunResult r = RunShell(dir_.path().string(), cmd);
    // Opened again before the checks, so that the folders can be listed and removed whatever the
    // checks find.
    fs::permissions(in / "locked", fs::perms::owner_all);
    fs::permissions(in / "box" / "cur", fs::perms::owner_all);
    EXPECT_EQ(r.Status, 1) << r.Out;
    // The one decoded file is in/good.dat. The five damaged ones are the two locked folders, the
    // pipe, the oversized mailbox and /dev/zero; hidden.dat is never reached and not counted.
    EXPECT_NE(r.Out.find("1 decoded, 5 damaged"), std::string::npos) << r.Out;
    for (const char* unreadable :
         {"in/locked: the input cannot be read (the folder cannot be read",
          "in/box/cur: the input cannot be read (the folder cannot be read",
          "in/pipe: the input cannot be read (not a regular file",
          "in/huge.mbox: the input cannot be read (larger than 4 GiB)",
          "/dev/zero: the input cannot be read (not a regular file"})
        EXPECT_NE(r.Out.find(unreadable), std::string::npos) << unreadable << "\n" << r.Out;
}

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer by a macro, Clang through __has_feature. The latter is asked
// in a nested #if, since a preprocessor without it could not parse the call.
#define QUOVENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUOVENA_ASAN 1
#endif
#endif

TEST_F(Cli, RunningOutOfMemoryEndsWithStatusTwoAndLeavesTheOutputsAsTheyWere) {
#ifdef QUOVENA_ASAN
    GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
#else
    // A normal run first, so that there are outputs which the failing runs could spoil.
    ASSERT_EQ(RunProgram(dir_.path().string(), "-q good.dat").Status, 0);
    const std::string before = ReadFile(dir_.file("decoded/answers.csv"));
    bool failed = false;
    // Limits low enough that the run cannot finish; what runs out first differs by build.
    for (const char* limit : {"30000", "40000", "50000"}) {
        const RunResult r = RunShell(dir_.path().string(), std::string("ulimit -v ") + limit +
                                                               " && '" QUOVENA_DECODE_PROGRAM
                                                               "' -q good.dat cut.dat");
        EXPECT_TRUE(r.Status == 2 || r.Status == 1) << limit << " " << r.Status << "\n" << r.Out;
        // Status 1 means that the limit was high enough and only cut.dat was damaged. Such a run
        // proves nothing here, but at least one limit must lead to status 2.
        if (r.Status != 2) continue;
        failed = true;
        EXPECT_NE(r.Out.find("no output was written"), std::string::npos) << r.Out;
        EXPECT_EQ(ReadFile(dir_.file("decoded/answers.csv")), before);
        // Nine is the number of output files of a normal run; a temporary file left behind would
        // make it ten.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path() / "decoded"), {}),
                  9);
    }
    EXPECT_TRUE(failed);
#endif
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
    // The saved page is named, from the first page entry to the end page.
    EXPECT_NE(codebook.find("0 = Das können Sie gewinnen; 1 = Support;"), std::string::npos);
    EXPECT_NE(codebook.find("; 83 = Vielen Dank (Endseite) |"), std::string::npos);
    EXPECT_EQ(codebook.find("| `nachname` |"), std::string::npos);
    // A second run replaces the outputs whole and leaves nothing else behind.
    EXPECT_EQ(RunProgram(dir_.path().string(), "-q good.dat good.dat").Status, 0);
    // The same file given twice makes one row, not two.
    EXPECT_EQ(ReadTable(dir_.file("decoded/answers.csv")).Rows.size(), 1u);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path() / "decoded"), {}), 9);
    // The outputs of a run in the folder it reads are not read as inputs by the next.
    EXPECT_EQ(RunProgram(dir_.path().string(), "-q good.dat").Status, 0);
    // good.dat is named and then found again under ".", which gives one decoded and one duplicate;
    // cut.dat is the damaged one. With the files in decoded counted as well, there would be more
    // than three inputs.
    const RunResult again = RunProgram(dir_.path().string(), "--output decoded good.dat .");
    EXPECT_NE(again.Out.find("3 inputs: 1 decoded, 1 damaged, 1 duplicates"), std::string::npos)
        << again.Out;
    EXPECT_EQ(ReadFile(dir_.file("decoded/report.csv")).find("decoded/"), std::string::npos);
}

}  // namespace
}  // namespace decode_test
