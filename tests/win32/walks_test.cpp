// The whole walks on the real Win32 controls: the same transcript as the headless run, and the
// same answer file to the byte (the clock is the walks' fixed one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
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

// With the fonts really drawn, checked before every command: no text cut, clipped, outside its
// parent or under a sibling, no line under the legible minimum.
// The walk with a fit check before every command (and, when a path is given, a screenshot of
// its first question page), on the real controls with the real fonts. Returns the view's DPI.
int CheckFitThroughWalk(const std::string& walkName, const std::string& shot = {}) {
    testing_support::TempDir work;
    const auto walk = walk_support::ScriptLines(kWalks + "/" + walkName + ".script",
                                                work.path().string(), kWalks);
    std::vector<std::string> lines{"fit", "click Info1", "fit", "click OKButton"};
    int commands = 0;
    for (const std::string& l : walk) {
        const std::size_t first = l.find_first_not_of(" \t");
        const bool command = first != std::string::npos && l[first] != '#';
        if (command) {
            // Two Weiter from the start: the first page whose answers are check boxes.
            if (++commands == 4 && !shot.empty()) lines.push_back("screenshot " + shot);
            lines.push_back("fit");
        }
        lines.push_back(l);
    }
    script::Options options = walk_support::WalkOptions(work.path().string());
    options.realMetrics = true;
    std::ostringstream out, err;
    int status = 0, dpi = 0;
    {
        script::Win32Actor actor(/*realMetrics=*/true);
        ui::Application app;
        status = script::RunScenario(options, lines, actor, app, out, err);
        dpi = actor.platform.View().Dpi();
    }
    EXPECT_EQ(status, 0) << err.str();
    std::istringstream transcript(out.str());
    std::string line, where = "the main window", unfit;
    int checks = 0;
    while (std::getline(transcript, line)) {
        if (line.rfind("page ", 0) == 0 || line.rfind("window ", 0) == 0) where = line;
        if (line.rfind("unfit ", 0) == 0) unfit += where + ": " + line + "\n";
        if (line.rfind("fit ", 0) == 0) ++checks;
    }
    EXPECT_EQ(unfit, "");
    EXPECT_GT(checks, 4);
    return dpi;
}

TEST_P(Win32WalkTest, EveryTextFitsWithTheRealFonts) {
    CheckFitThroughWalk(GetParam());
}

// Run in a prefix whose screen's DPI is set (Wine's LogPixels): the view draws at that DPI,
// with fonts and sizes scaled from the model's 96-DPI pixels, and still every text fits.
TEST(Win32DpiTest, EveryTextFitsAtTheScreensDpi) {
    const char* expected = std::getenv("QUOVENA_EXPECT_DPI");
    if (!expected) GTEST_SKIP() << "needs a screen whose DPI is set";
    const char* shots = std::getenv("QUOVENA_SHOT_DIR");
    const std::string shot =
        shots ? std::string(shots) + "/question-page-" + expected + "dpi.png" : std::string();
    EXPECT_EQ(CheckFitThroughWalk("work_home", shot), std::atoi(expected));
    if (!shot.empty()) {
        EXPECT_TRUE(std::filesystem::exists(shot)) << shot;
    }
}

INSTANTIATE_TEST_SUITE_P(Walks, Win32WalkTest,
                         ::testing::Values("work_home", "work_only", "no_pc"));

}  // namespace
