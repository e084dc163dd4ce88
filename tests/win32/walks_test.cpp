// The whole walks on the real Win32 controls: the same transcript as the headless run, and the
// same answer file to the byte (the clock is the walks' fixed one).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/script/main_win32.h"
#include "support/test_support.h"
#include "support/walk_support.h"

namespace {

const std::string kWalks = std::string(QUOVENA_SCENARIOS) + "/walks";

struct Result {
    walk_support::Outcome outcome;
    std::string answerFile;  // empty when the walk wrote none
};

Result RunWalk(script::Actor& actor, const std::string& name) {
    testing_support::TempDir work;
    const auto lines =
        walk_support::ScriptLines(kWalks + "/" + name + ".script", work.path().string(), kWalks);
    Result r;
    r.outcome = walk_support::Run(actor, lines, work.path().string());
    std::string transcript = r.outcome.transcript;
    const std::string dir = work.path().string();
    for (std::size_t p = transcript.find(dir); p != std::string::npos; p = transcript.find(dir))
        transcript.replace(p, dir.size(), "@WORK@");
    r.outcome.transcript = transcript;
    const std::string dat = work.file("quovena.dat");
    if (std::filesystem::exists(dat)) r.answerFile = testing_support::ReadFile(dat);
    return r;
}

class Win32WalkTest : public ::testing::TestWithParam<const char*> {};

TEST_P(Win32WalkTest, GivesTheHeadlessTranscriptAndAnswerFile) {
    script::HeadlessActor headless;
    const Result expected = RunWalk(headless, GetParam());
    ASSERT_EQ(expected.outcome.status, 0) << expected.outcome.errors;

    script::Win32Actor win32;
    const Result got = RunWalk(win32, GetParam());
    ASSERT_EQ(got.outcome.status, 0) << got.outcome.errors;
    EXPECT_EQ(got.outcome.errors, "");
    EXPECT_EQ(got.outcome.transcript, expected.outcome.transcript);
    EXPECT_EQ(got.answerFile, expected.answerFile);
}

INSTANTIATE_TEST_SUITE_P(Walks, Win32WalkTest,
                         ::testing::Values("work_home", "work_only", "no_pc"));

}  // namespace
