// The answer file on the disk of this system: names with umlauts, the CR LF line ends byte for
// byte, and a replace that leaves the earlier file intact when it cannot be done.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "test_answerfile_support.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace answerfile_test {
namespace {

using questions::AnswerFile;
namespace fs = std::filesystem;

std::string Utf8(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

class FileOnDisk : public ::testing::Test {
  protected:
    // Writes the fields and the closing of a file; false when it could not be made or closed.
    bool Save(const std::string& name, const std::vector<std::string>& fields) {
        AnswerFile f(p.texts.Boxes(), p.tables);
        if (!f.OpenForWriting(name)) return false;
        for (const auto& field : fields) f.WriteField(field);
        f.absatzIfPending();
        f.WriteEndMarker();
        f.WriteUncoded(std::string("\r\n") + std::string(questions::kUncodedNote));
        return f.CloseFile();
    }
    std::vector<std::string> Load(const std::string& name, std::size_t count) {
        AnswerFile f(p.texts.Boxes(), p.tables);
        std::vector<std::string> out;
        if (!f.OpenForReading(name)) return out;
        for (std::size_t i = 0; i < count; ++i) out.push_back(f.ReadField());
        f.CloseFile();
        return out;
    }
    std::string Old() const { return "old\r\nfile\n"; }

    Program p;
    testing_support::TempDir dir;
};

TEST_F(FileOnDisk, ANameWithUmlautsIsTheSameNameOnTheDisk) {
    // "Übersicht für Müller.bto" in UTF-8, the program's native form of a path.
    const std::string leaf =
        "\xC3\x9C"
        "bersicht f\xC3\xBCr M\xC3\xBCller.bto";
    const std::string name = Utf8(dir.path()) + ui::kFolderSeparator + leaf;
    ASSERT_TRUE(Save(name, {"Schl\xFC"
                            "ssel",
                            "42"}));
    std::vector<std::string> leaves;
    for (const auto& e : fs::directory_iterator(dir.path()))
        leaves.push_back(Utf8(e.path().filename()));
    EXPECT_EQ(leaves, std::vector<std::string>{leaf});
    // Inside the file the texts stay Windows-1252 bytes.
    EXPECT_EQ(Load(name, 2), (std::vector<std::string>{"Schl\xFC"
                                                       "ssel",
                                                       "42"}));
}

TEST_F(FileOnDisk, EveryLineEndIsCrLfAndTheNoteHasNone) {
    const std::string name = dir.file("zeilen.bto");
    const std::string field(100, 'x');  // two coded lines, the first a full one
    ASSERT_TRUE(Save(name, {field, "a\nb"}));
    const std::string bytes = testing_support::ReadFile(name);
    std::size_t lf = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\n') continue;
        ++lf;
        ASSERT_GT(i, 0u);
        EXPECT_EQ(bytes[i - 1], '\r') << "at " << i;
        if (i > 1) {
            EXPECT_NE(bytes[i - 2], '\r') << "at " << i;
        }
    }
    // Two body lines, the end mark, the empty line and the line before the note.
    EXPECT_EQ(lf, 5u);
    EXPECT_EQ(bytes.substr(0, 74), testing_support::Base64Encode(field.substr(0, 54)) + "\r\n");
    EXPECT_TRUE(bytes.ends_with("\r\n\r\n" + std::string(questions::kUncodedNote))) << bytes;
    EXPECT_EQ(Load(name, 2), (std::vector<std::string>{field, "a\nb"}));
}

TEST_F(FileOnDisk, AnExistingFileIsReplacedAndNothingIsLeftBeside) {
    const std::string name = dir.file("fragebogen.bto");
    testing_support::WriteFile(name, Old());
    ASSERT_TRUE(Save(name, {"neu"}));
    EXPECT_EQ(Load(name, 1), std::vector<std::string>{"neu"});
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"fragebogen.bto"});
}

// Temporary files that a killed program left beside the target go with the next save, but only
// those of a process that has ended and that were not written within the hour: a folder that
// two computers share may hold a live one of the other computer, whose process is not seen here.
TEST_F(FileOnDisk, ASaveRemovesTheStaleTemporaryFilesOfEndedProcessesOnly) {
    const std::string ended = "999999996";  // no process has this number
#ifdef _WIN32
    const std::string running = std::to_string(::GetCurrentProcessId());
#else
    const std::string running = std::to_string(::getpid());
#endif
    const struct {
        std::string name;
        bool old;
        bool stays;
    } files[] = {
        {".quovena-" + ended + "-1.tmp", true, false},
        {".quovena-" + ended + "-2.tmp", false, true},
        {".quovena-" + running + "-1.tmp", true, true},
        {".quovena-" + ended + ".tmp", true, true},
        {".quovena-" + ended + "-3.bto", true, true},
        {"quovena-" + ended + "-4.tmp", true, true},
    };
    const auto twoHoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    for (const auto& f : files) {
        testing_support::WriteFile(dir.file(f.name), "Teil der Antworten");
        if (f.old) fs::last_write_time(dir.path() / f.name, twoHoursAgo);
    }
    ASSERT_TRUE(Save(dir.file("fragebogen.bto"), {"neu"}));
    for (const auto& f : files) EXPECT_EQ(fs::exists(dir.path() / f.name), f.stays) << f.name;
    EXPECT_TRUE(fs::exists(dir.path() / "fragebogen.bto"));
}

#ifdef _WIN32

// Another program's handle on a file, as an editor that keeps it open for reading holds it.
class OtherProgram {
  public:
    explicit OtherProgram(const fs::path& p)
        : h_(::CreateFileW(p.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~OtherProgram() {
        if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    }
    bool Holds() const { return h_ != INVALID_HANDLE_VALUE; }

  private:
    HANDLE h_;
};

TEST_F(FileOnDisk, AFileOpenInAnotherProgramIsRefusedAndLeftIntact) {
    const std::string name = dir.file("fragebogen.bto");
    testing_support::WriteFile(name, Old());
    {
        OtherProgram editor(fs::path(dir.path()) / "fragebogen.bto");
        ASSERT_TRUE(editor.Holds());
        EXPECT_FALSE(Save(name, {"neu"}));
        EXPECT_EQ(testing_support::ReadFile(name), Old());
    }
    // Opened by the other program while the new file was being written: the replace fails
    // at the end, and the new file is dropped.
    {
        AnswerFile f(p.texts.Boxes(), p.tables);
        ASSERT_TRUE(f.OpenForWriting(name));
        f.WriteField("neu");
        OtherProgram editor(fs::path(dir.path()) / "fragebogen.bto");
        ASSERT_TRUE(editor.Holds());
        EXPECT_FALSE(f.CloseFile());
    }
    EXPECT_EQ(testing_support::ReadFile(name), Old());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"fragebogen.bto"});
    EXPECT_TRUE(p.host.platform.Boxes.empty());
}

TEST_F(FileOnDisk, AReadOnlyFileIsRefusedAndLeftIntact) {
    const std::string name = dir.file("fragebogen.bto");
    const fs::path wide = fs::path(dir.path()) / "fragebogen.bto";
    testing_support::WriteFile(name, Old());
    ASSERT_TRUE(::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(Save(name, {"neu"}));
    EXPECT_EQ(testing_support::ReadFile(name), Old());
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"fragebogen.bto"});
    ::SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_NORMAL);
}

#else

TEST_F(FileOnDisk, AFileOpenInAnotherProgramIsReplacedWhileItKeepsReadingTheOldOne) {
    const std::string name = dir.file("fragebogen.bto");
    testing_support::WriteFile(name, Old());
    std::ifstream reader(name, std::ios::binary);
    ASSERT_TRUE(Save(name, {"neu"}));
    EXPECT_EQ(Load(name, 1), std::vector<std::string>{"neu"});
    std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
    EXPECT_EQ(seen, Old());
}

#endif

}  // namespace
}  // namespace answerfile_test
