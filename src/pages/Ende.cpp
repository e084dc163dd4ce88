#include "pages/Ende.h"

#include <memory>

#include "pages/Mailinfo.h"
#include "questions/answerfile.h"
#include "texts/edition.h"
#include "ui/answerfolder.h"
#include "ui/application.h"

namespace pages {

std::string AnswerFilePath(const std::string& exeName, const std::string& fileName) {
    // The folder is the path up to and including its last separator; a drive alone ("C:")
    // gets the separator it lacks.
    const auto sep = exeName.find_last_of(ui::kFolderEnds);
    std::string dir = sep == std::string::npos ? std::string() : exeName.substr(0, sep + 1);
    if (!dir.empty() && dir.back() != '/' && dir.back() != ui::kFolderSeparator)
        dir += ui::kFolderSeparator;
    return dir + fileName;
}

namespace {

// Whether a file can be made in the folder of path: tried with a new file of the system's file
// access (which takes the name in the system's own form), dropped again at once.
bool FolderWritable(const std::string& path) {
    const auto sep = path.find_last_of(ui::kFolderEnds);
    const std::string probe =
        (sep == std::string::npos ? std::string() : path.substr(0, sep + 1)) + ".quovena-probe";
    std::unique_ptr<questions::ByteFile> file = questions::CreateFileForWriting(probe);
    if (!file) return false;
    file->Finish(true);
    return true;
}

}  // namespace

TBr18::TBr18(nav::TFragefensterliste& seq) : TBr(seq, "TBr18") {}

void TBr18::FormCreate() {
    zeigen(Seq.CurrentSubIndex());
    // The Ende button takes its caption from its Tag; there is no button step here.
    RunTagPass(nav::TagPassKind::LabelsButtonsGroups);
}

void TBr18::zeigen(int16_t) {
    if (const auto edition = texts::EditionOf(Seq.Run().Edition)) {
        Get<ui::Bevel>("Bilderrahmen").Hide();
        Get<ui::Image>(*edition == texts::Edition::Bitora ? "Image1" : "Image2").Show();
    }
    KWeiter->SetHint(Texts.Raw(Seq.Flags().EndReached ? 7995 : 7994));
    ShowForm();
}

void TBr18::KWeiterClick() {
    if (!Seq.Flags().EndReached) {
        App().Terminate();
        return;
    }
    const ui::String name = texts::EditionOf(Seq.Run().Edition) ? Texts.LoadText(89) : ui::String();
    std::string path = AnswerFilePath(App().ExeName, ui::ToUtf8(name));
    // A copy in a folder of the respondent's own writes beside itself. An installed copy, one
    // opened inside an archive (run from the temporary folder, emptied later) and one whose folder
    // cannot be written leave the file in the documents folder, where the respondent finds it
    // and keeps it; the dispatch message names that place.
    if (!App().DocumentsDir.empty() &&
        (ui::AnswerFileGoesToDocuments(App().ExeDir(), ui::RunSystemFolders()) ||
         !FolderWritable(path)))
        path = AnswerFilePath(App().DocumentsDir + ui::kFolderSeparator, ui::ToUtf8(name));
    // WriteFile has shown "Datei wurde nicht erstellt !" when it fails; the respondent stays
    // here with every answer in memory and may press Ende again.
    if (!Seq.WriteFile(path)) return;

    auto info = std::make_unique<TVerschickInfo>(App(), Texts);
    TVerschickInfo* dialog = info.get();
    App().Adopt(std::move(info));
    dialog->SetCaption(Texts.Boxes().InfoTitle());
    dialog->Label1->SetCaption(DispatchMessage(Texts, ui::FromUtf8Lossy(path)));
    dialog->OfferSending(path);
    dialog->ShowModal();
    dialog->Release();
    App().Terminate();
}

}  // namespace pages
