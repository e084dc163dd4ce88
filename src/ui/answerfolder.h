#pragma once
// Whether the answer file may lie beside the program, or belongs in the documents folder because
// the respondent would not find it (an installed copy) or keep it (a copy opened inside an
// archive runs from the temporary folder, which is emptied later) where the program lies.

#include <string>
#include <string_view>
#include <vector>

namespace ui {

// The system's folders that tell such copies from one the respondent keeps in a folder of their
// own (native, UTF-8). An entry is empty where the system names none.
struct SystemFolders {
    std::vector<std::string> Programs;  // the respondent's and the machine's program folders
    std::string Temp;                   // the temporary folder
};

// The folders of this run, filled by the program's entry where the system has them; empty
// elsewhere, which keeps the answer file beside the program.
SystemFolders& RunSystemFolders();

// Whether path is folder or lies inside it. Paths compare as Windows compares them: letters in
// either case (ASCII and Latin-1), "\" and "/" alike, runs of separators and a trailing one
// ignored, the long-path prefix "\\?\" dropped, and only whole names: "C:\Program Files" does not
// hold "C:\Program Files (x86)". An empty folder holds nothing.
bool FolderHolds(std::string_view folder, std::string_view path);

// Whether a program run from programDir writes its answer file into the documents folder: its
// folder lies in one of the program folders or in the temporary folder.
bool AnswerFileGoesToDocuments(std::string_view programDir, const SystemFolders& folders);

}  // namespace ui
