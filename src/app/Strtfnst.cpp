/*
 * Builds the program's first window and hands over from it to the question pages. The constructor
 * connects the handlers and then fires the creation, which makes the run-wide objects; the first
 * show fills in the texts and makes the page sequence. New and Load pass control to that sequence
 * and hide the window, which goes on owning the run and the sequence.
 */
#include "app/Strtfnst.h"

#include "pages/Madeby.h"
#include "pages/pages.h"
#include "texts/edition.h"
#include "ui/layout.h"

namespace app {

TForm1::TForm1(ui::Application& app, int edition, ProgramHooks hooks)
    : ui::Form(app), edition_(edition), hooks_(std::move(hooks)) {
    ui::LoadFormLayout(*this, "TForm1");
    // The client size counts without the menu bar, which the layout adds after the size.
    SetClientSize(ClientW(), ClientH());
    OnCreate = [this](ui::Component*) { FormCreate(); };
    OnShow = [this](ui::Component*) { FormShow(); };
    Get<ui::MenuItem>("Noi1").OnClick = [this](ui::Component*) { Noi1Click(); };
    Get<ui::MenuItem>("Ladn1").OnClick = [this](ui::Component*) { Ladn1Click(); };
    Get<ui::MenuItem>("Finis1").OnClick = [this](ui::Component*) { Finis1Click(); };
    Get<ui::MenuItem>("Info1").OnClick = [this](ui::Component*) { Info1Click(); };
    // Comes last because it runs FormCreate through OnCreate; a handler set after it would miss
    // the event, and run_ would stay null.
    Created();
}

// The hint handler holds this window, so the application must let go of it here. The members then
// go in reverse order of declaration: sequence_ before factory_ and run_, which it was built on.
TForm1::~TForm1() {
    // The pages go first; they point into the sequence and the catalogue.
    App().OnHint = nullptr;
}

void TForm1::FormCreate() {
    run_ = nav::MakeRun(App(), edition_, *this, &Get<ui::SaveDialog>("SpeichernUnter"));

    if (const auto edition = texts::EditionOf(edition_)) {
        Get<ui::Bevel>("Bilderrahmen").Hide();
        Get<ui::Image>(*edition == texts::Edition::Bitora ? "Image1" : "Image2").Show();
    }
}

void TForm1::FormShow() {
    texts::Texts& t = Texts();
    Get<ui::MenuItem>("Datey1").SetCaption(t.Raw(7000));
    Get<ui::MenuItem>("Noi1").SetCaption(t.Raw(7001));
    Get<ui::MenuItem>("Ladn1").SetCaption(t.Raw(7002));
    Get<ui::MenuItem>("Finis1").SetCaption(t.Raw(7003));
    Get<ui::MenuItem>("Info1").SetCaption(t.Raw(7004));
    SetCaption(t.Raw(100));
    Get<ui::Label>("Label1").SetCaption(t.Raw(7005));
    Get<ui::Label>("Label2").SetCaption(t.Raw(7006));
    Get<ui::GroupBox>("GroupBox1").SetCaption(t.Raw(200));
    const char* lines[] = {"Label3", "Label4", "Label5", "Label6", "Label7"};
    // Text 7108 + i belongs to the label at index i: i = 2 puts text 7110 on Label5.
    for (int i = 0; i < 5; ++i) Get<ui::Label>(lines[i]).SetCaption(t.Raw(7108 + i));

    // The window is shown once; the sequence lives from then to the end of the run.
    if (!sequence_) {
        pages::RegisterPages(factory_);
        sequence_ = std::make_unique<nav::TFragefensterliste>(*run_, factory_);
        sequence_->OnPageShown = hooks_.PageShown;
    }
    App().OnHint = [this](ui::Component*) { OnHint(); };
}

void TForm1::OnHint() {
    if (sequence_ && sequence_->StatusPanel)
        sequence_->StatusPanel->SetCaption(ui::Cut(App().CurrentHint()));
}

void TForm1::Noi1Click() {
    if (!sequence_) return;
    sequence_->Start();
    // Hidden, not released: releasing the form would destroy run_ and sequence_ with it.
    HideForm();
}

void TForm1::Ladn1Click() {
    if (!sequence_) return;
    auto& dialog = Get<ui::OpenDialog>("Aufmach");
    dialog.Title = Texts().LoadMessage(80);
    // A cancelled dialog loads nothing, even when an earlier Load left a name behind.
    if (!dialog.Execute() || dialog.FileName.empty()) return;
    const questions::SaveContext context{App(), Texts().Boxes(), *run_->Base64, *run_->Save};
    // The reader calls back with a page number, and that page opens at this window's place and
    // size. On failure the window stays up, so the respondent can choose again.
    const bool ok = questions::ReadSaveFile(
        dialog.FileName, Catalogue(), context, sequence_->Last,
        [this](std::int16_t n) { sequence_->ShowPage(n, Left(), Top(), Width(), Height()); });
    if (ok)
        HideForm();
    else
        Texts().Boxes().Warn(Texts().LoadMessage(13));
}

void TForm1::Finis1Click() {
    App().Terminate();
}

void TForm1::Info1Click() {
    auto box = std::make_unique<pages::TAboutBox>(App(), Texts(), edition_);
    // Taken before the move, which leaves box empty.
    ui::Form* raw = box.get();
    App().Adopt(std::move(box));
    raw->ShowForm();
}

}  // namespace app
