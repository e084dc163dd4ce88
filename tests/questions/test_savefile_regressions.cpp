// Inputs that the fuzz target found or that stand for damage it looks for: each loads (or fails
// to load) soundly. The fuzz corpus's seeds are whole save files and must load.
#include <gtest/gtest.h>

#include <filesystem>

#include "fuzz/savefile_checks.h"
#include "test_savefile_support.h"

using namespace savefile_test;

namespace {

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.is_regular_file()) out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SaveFileRegressions, EveryFoundInputLoadsSoundly) {
    const auto files =
        FilesIn(std::filesystem::path(QUOVENA_TEST_DATA) / "questions" / "fuzz-regressions");
    ASSERT_FALSE(files.empty());
    SaveProgram p;
    p.Answer(3);
    for (const auto& f : files) {
        p.host.platform.Boxes.clear();
        auto o = savefile_checks::LoadAndCheck(testing_support::ReadFile(f.string()), p.catalogue,
                                               p.context);
        EXPECT_TRUE(o.sound) << f.filename() << ": " << o.fault;
        // A refused file shows no box of its own; a loaded one at most one warning.
        EXPECT_LE(p.Warnings().size(), o.loaded ? 1u : 0u) << f.filename();
    }
}

TEST(SaveFileRegressions, TheSeedsOfTheFuzzCorpusAreSaveFiles) {
    const auto files =
        FilesIn(std::filesystem::path(QUOVENA_TEST_DATA) / ".." / "fuzz" / "corpus" / "savefile");
    ASSERT_FALSE(files.empty());
    for (const auto& f : files) {
        SaveProgram p;
        auto o = savefile_checks::LoadAndCheck(testing_support::ReadFile(f.string()), p.catalogue,
                                               p.context);
        EXPECT_TRUE(o.sound) << f.filename() << ": " << o.fault;
        EXPECT_EQ(o.loaded, f.filename() != "header-only") << f.filename();
        EXPECT_TRUE(p.Warnings().empty()) << f.filename();
    }
}

}  // namespace
