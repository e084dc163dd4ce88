// Where the program file lies, and how its folder is taken from its path on this system.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "support/test_support.h"
#include "ui/application.h"

namespace {

// Going through u8string marks the bytes as UTF-8. A path built from a plain narrow string would
// be read in the system's code page on Windows.
std::filesystem::path Native(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

TEST(ProgramFolder, TheRunningProgramFileIsThisTestProgram) {
    const std::string self = ui::RunningProgramFile();
    ASSERT_FALSE(self.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(Native(self))) << self;
    // The stem leaves out an extension, so the same check holds with and without ".exe".
    EXPECT_EQ(Native(self).stem(), "test_ui") << self;
#ifdef _WIN32
    EXPECT_EQ(Native(self).extension(), ".exe");
    EXPECT_NE(self.find('\\'), std::string::npos) << self;
#endif
    testing_support::HeadlessApp h;
    h.app.ExeName = self;
    EXPECT_EQ(Native(h.app.ExeDir()), Native(self).parent_path());
}

TEST(ProgramFolder, TheFolderEndsWithoutASeparatorUnlessItIsARoot) {
    // Pairs of program path and expected folder. A root keeps its separator, because "/" without
    // it would be empty and "C:" means the current folder of that drive, not its root. A bare file
    // name or an empty path gives ".".
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/quovena/quovena", "/opt/quovena"},
        {"/quovena", "/"},
        {"quovena", "."},
        {"", "."},
#ifdef _WIN32
        {"C:\\Programme\\Quovena\\quovena.exe", "C:\\Programme\\Quovena"},
        {"C:\\quovena.exe", "C:\\"},
        {"C:quovena.exe", "C:"},
        {"D:/Umfrage/quovena.exe", "D:/Umfrage"},
        {"\\\\server\\umfrage\\quovena.exe", "\\\\server\\umfrage"},
#else
        {"/opt/a\\b/quovena", "/opt/a\\b"},  // a backslash is part of a name here
        {"/mnt/c:quovena", "/mnt"},
#endif
    };
    testing_support::HeadlessApp h;
    for (auto [exe, folder] : cases) {
        // One application serves all rows, so ExeDir has to follow each new ExeName instead of
        // remembering an earlier folder.
        h.app.ExeName = exe;
        EXPECT_EQ(h.app.ExeDir(), folder) << exe;
    }
#ifdef _WIN32
    EXPECT_EQ(ui::kFolderSeparator, '\\');
#else
    EXPECT_EQ(ui::kFolderSeparator, '/');
#endif
}

}  // namespace
