// Where a copy of the program leaves its answer file: beside itself in a folder of the
// respondent's own, in the documents folder when it is installed or runs from the temporary
// folder. The folders are given as Windows names them, on every system.
#include <gtest/gtest.h>

#include <string>

#include "ui/answerfolder.h"

namespace {

const ui::SystemFolders kWindows{{"C:\\Users\\Jürgen\\AppData\\Local\\Programs",
                                  "C:\\Program Files", "C:\\Program Files (x86)", ""},
                                 "C:\\Users\\Jürgen\\AppData\\Local\\Temp\\"};

TEST(AnswerFolder, InstalledAndPassingCopiesWriteIntoTheDocumentsFolder) {
    struct Case {
        const char* programDir;
        bool documents;
    };
    const Case cases[] = {
        // Installed for the respondent alone, or for everyone, in either program folder.
        {"C:\\Users\\Jürgen\\AppData\\Local\\Programs\\Quovena", true},
        {"C:\\Program Files\\Quovena", true},
        {"C:\\Program Files (x86)\\Quovena", true},
        {"C:\\Program Files", true},
        // Opened inside a ZIP from the file manager, which unpacks it into the temporary folder.
        {"C:\\Users\\Jürgen\\AppData\\Local\\Temp\\Temp1_quovena.zip", true},
        {"C:\\Users\\Jürgen\\AppData\\Local\\Temp\\7zO4A1\\Quovena", true},
        // Folders of the respondent's own.
        {"C:\\Users\\Jürgen\\Downloads\\Quovena", false},
        {"C:\\Users\\Jürgen\\Desktop", false},
        {"D:\\", false},
        {"E:\\Umfrage", false},
        {"\\\\server\\umfrage", false},
        // Names that only begin like a program folder are folders of their own.
        {"C:\\Program Files Umfrage\\Quovena", false},
        {"C:\\Users\\Jürgen\\AppData\\Local\\Programs2\\Quovena", false},
        {"C:\\Users\\Jürgen\\AppData\\Local\\Tempo", false},
        // An unknown folder stays beside the program.
        {".", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::AnswerFileGoesToDocuments(c.programDir, kWindows), c.documents)
            << c.programDir;
}

TEST(AnswerFolder, FoldersCompareAsWindowsComparesThem) {
    struct Case {
        const char* folder;
        const char* path;
        bool holds;
    };
    const Case cases[] = {
        {"C:\\Program Files", "c:\\PROGRAM FILES\\Quovena", true},
        {"C:\\Program Files", "C:/Program Files/Quovena", true},
        {"C:\\Program Files\\", "C:\\Program Files\\\\Quovena\\", true},
        {"C:\\Users\\JÜRGEN\\Temp", "C:\\Users\\jürgen\\Temp\\x", true},
        {"C:\\Users\\Ärger", "C:\\Users\\ärger", true},
        {"C:\\Program Files", "\\\\?\\C:\\Program Files\\Quovena", true},
        {"\\\\server\\share", "\\\\?\\UNC\\server\\share\\Quovena", true},
        {"C:\\Program Files", "C:\\Program Files (x86)\\Quovena", false},
        {"C:\\Program Files\\Quovena", "C:\\Program Files", false},
        {"C:\\Program Files", "D:\\Program Files\\Quovena", false},
        // A network path is not the folder of the same name on the current drive.
        {"\\\\server\\share", "\\server\\share", false},
        // Other letters are told apart by their bytes: no folding beyond Latin-1.
        {"C:\\Users\\Σ", "C:\\Users\\σ", false},
        // No folder at all holds nothing, not even the root.
        {"", "C:\\Quovena", false},
        {"\\", "C:\\Quovena", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::FolderHolds(c.folder, c.path), c.holds) << c.folder << " | " << c.path;
}

TEST(AnswerFolder, WithoutTheSystemsFoldersTheFileStaysBesideTheProgram) {
    // Where the entry names no folders (the Linux program, the tests), nothing changes.
    EXPECT_FALSE(ui::AnswerFileGoesToDocuments("C:\\Program Files\\Quovena", {}));
    EXPECT_FALSE(ui::AnswerFileGoesToDocuments("/tmp/quovena", ui::SystemFolders{}));
}

}  // namespace
