// The answer file goes into the program's folder with the system's separator, whatever the
// folder's name holds.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "pages/Ende.h"
#include "pages/Mailinfo.h"
#include "pages_fixture.h"
#include "questions/answerfile.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace pagetest {
namespace {

TEST(AnswerFilePathOnThisSystem, OneSeparatorAfterTheFolderAndNoneDoubled) {
    const std::pair<const char*, const char*> cases[] = {
#ifdef _WIN32
        {"C:\\Programme\\Quovena\\quovena.exe", "C:\\Programme\\Quovena\\quovena.dat"},
        // Started from the root folder of a drive: no doubled backslash.
        {"C:\\quovena.exe", "C:\\quovena.dat"},
        // A drive alone gets the separator it lacks.
        {"A:quovena.exe", "A:\\quovena.dat"},
        {"D:/Umfrage/quovena.exe", "D:/Umfrage/quovena.dat"},
        {"\\\\server\\umfrage\\quovena.exe", "\\\\server\\umfrage\\quovena.dat"},
#else
        {"/opt/quovena/quovena", "/opt/quovena/quovena.dat"},
        {"/quovena", "/quovena.dat"},
        {"/opt/a\\b/quovena", "/opt/a\\b/quovena.dat"},
#endif
    };
    for (auto [exe, path] : cases)
        EXPECT_EQ(pages::AnswerFilePath(exe, "quovena.dat"), path) << exe;
}

struct EndInFolderTest : PagesTest {
    void SetUp() override {
        PagesTest::SetUp();
        h->platform.ModalPump = [this](ui::Application&, ui::Form& f) {
            dialogText = dynamic_cast<pages::TVerschickInfo&>(f).Label1->Caption();
            dynamic_cast<pages::TVerschickInfo&>(f).OK->Click();
        };
    }
    testing_support::TempDir dir;
    ui::String dialogText;
};

TEST_F(EndInFolderTest, AFolderWithUmlautsGetsTheAnswerFileAndTheDialogNamesIt) {
    // "Fragebögen für Jürgen", in UTF-8 as the program keeps native paths.
    const std::string name = "Frageb\xC3\xB6gen f\xC3\xBCr J\xC3\xBCrgen";
    const std::filesystem::path folder = dir.path() / std::u8string(name.begin(), name.end());
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    const std::u8string folder8 = folder.u8string();
    const std::string native(folder8.begin(), folder8.end());
    h->app.ExeName = native + ui::kFolderSeparator + "quovena.exe";
    flags.EndReached = true;
    Show(83).KWeiter->Click();
    EXPECT_TRUE(h->platform.Boxes.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "quovena.dat"));
    const std::string path = native + ui::kFolderSeparator + "quovena.dat";
    // The dialog shows the path in the program's own characters (Windows-1252).
    EXPECT_NE(dialogText.find(ui::FromUtf8Lossy(path)), std::string::npos) << dialogText;
    EXPECT_NE(dialogText.find("Frageb\xF6gen f\xFCr J\xFCrgen"), std::string::npos);
    EXPECT_TRUE(h->app.Terminated());
}

#ifdef _WIN32
// An answer file that cannot be replaced, because it is read-only or another program holds it
// open, is refused with the usual warning and stays as it was; the respondent stays on the end
// page and may press Ende again once the file is free.
TEST_F(EndInFolderTest, AnAnswerFileThatCannotBeReplacedIsRefusedAndKept) {
    h->app.ExeName = dir.file("quovena.exe");
    const std::filesystem::path file = dir.path() / "quovena.dat";
    testing_support::WriteFile(dir.file("quovena.dat"), "earlier");
    flags.EndReached = true;
    auto& page = Show(83);

    ASSERT_TRUE(::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
    page.KWeiter->Click();
    ::SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE other = ::CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(other, INVALID_HANDLE_VALUE);
    page.KWeiter->Click();
    ::CloseHandle(other);

    ASSERT_EQ(h->platform.Boxes.size(), 2u);
    for (const auto& box : h->platform.Boxes) {
        EXPECT_EQ(box.request.text, "Datei wurde nicht erstellt !");
        EXPECT_EQ(box.request.icon, ui::BoxIcon::Warning);
    }
    EXPECT_EQ(testing_support::ReadFile(dir.file("quovena.dat")), "earlier");
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"quovena.dat"});
    EXPECT_FALSE(h->app.Terminated());

    page.KWeiter->Click();
    EXPECT_TRUE(testing_support::ReadFile(dir.file("quovena.dat"))
                    .ends_with(std::string(questions::kUncodedNote)));
    EXPECT_TRUE(h->app.Terminated());
}
#endif

}  // namespace
}  // namespace pagetest
