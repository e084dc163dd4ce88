#include "pages/Ende.h"

#include <cstdio>
#include <memory>

#include "pages/Mailinfo.h"
#include "texts/edition.h"

namespace pages {

std::string AnswerFilePath(const std::string& exeName, const std::string& fileName) {
    const auto sep = exeName.find_last_of('/');
    std::string dir = sep == std::string::npos ? std::string() : exeName.substr(0, sep + 1);
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + fileName;
}

namespace {

// Whether a file can be made in the folder of path: tried with a file of its own, which goes
// again at once.
bool FolderWritable(const std::string& path) {
    const auto sep = path.find_last_of('/');
    const std::string probe =
        (sep == std::string::npos ? std::string() : path.substr(0, sep + 1)) + ".quovena-probe";
    std::FILE* f = std::fopen(probe.c_str(), "wx");
    if (!f) return false;
    std::fclose(f);
    std::remove(probe.c_str());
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
    // An installed program's folder is not the respondent's to write: the file goes into the
    // documents folder, and the dispatch message names that place.
    if (!App().DocumentsDir.empty() && !FolderWritable(path))
        path = AnswerFilePath(App().DocumentsDir + "/", ui::ToUtf8(name));
    // WriteFile has shown "Datei wurde nicht erstellt !" when it fails; the respondent stays
    // here with every answer in memory and may press Ende again.
    if (!Seq.WriteFile(path)) return;

    auto info = std::make_unique<TVerschickInfo>(App(), Texts);
    TVerschickInfo* dialog = info.get();
    App().Adopt(std::move(info));
    dialog->SetCaption(Texts.Boxes().InfoTitle());
    dialog->Label1->SetCaption(DispatchMessage(Texts, ui::FromUtf8Lossy(path)));
    dialog->ShowModal();
    dialog->Release();
    App().Terminate();
}

}  // namespace pages
