/*
 * Fills one RunObjects in dependency order: the texts need the flags, the catalogue needs the
 * texts, and the templates need both texts and catalogue. The application, main window and save
 * dialog are plain pointers that the caller must keep alive.
 */
#include "navigation/run.h"

namespace nav {

std::unique_ptr<RunObjects> MakeRun(ui::Application& app, int edition, ui::Form& mainWindow,
                                    ui::SaveDialog* saveDialog) {
    auto run = std::make_unique<RunObjects>();
    run->App = &app;
    run->Edition = edition;
    run->Flags = std::make_unique<texts::RunFlags>();
    // From here on expanded loads and message boxes work.
    run->Texts = std::make_unique<texts::Texts>(app, *run->Flags, edition);
    texts::Texts* texts = run->Texts.get();
    // The handler holds a plain pointer to the Texts, valid as long as the returned run lives;
    // handing over the unique_ptr does not move the object.
    app.OnFault = [texts](const String& text) { texts->Boxes().Warn(text); };
    auto save = std::make_unique<questions::SaveValues>();
    save->ProdqalLevel = 0;
    save->ResumePoint = -1;
    run->Save = std::move(save);
    run->Catalogue =
        std::make_unique<questions::TFrageliste>(*run->Texts, static_cast<uint8_t>(edition));
    run->Templates = std::make_unique<panels::Templates>(mainWindow, *run->Texts, *run->Catalogue);
    auto base64 = std::make_unique<questions::Base64Tables>();
    // Filled before the move, because RunObjects holds the tables as const.
    base64->Fill();
    run->Base64 = std::move(base64);
    run->MainForm = &mainWindow;
    run->SaveDialog = saveDialog;
    run->WorkWord = run->Texts->LoadText(70);
    run->PrivateWord = run->Texts->LoadText(71);
    return run;
}

}  // namespace nav
