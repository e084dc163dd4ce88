#pragma once
// The run-wide objects: created once at start-up, in the program's order, and kept to the end
// of the run. One factory, MakeRun, builds them for the program and for every test alike; the
// page sequence and the pages reach them through TFragefensterliste::Run().

#include <memory>

#include "panels/templates.h"
#include "questions/answerfile.h"
#include "questions/catalogue.h"
#include "questions/savefile.h"
#include "texts/texts.h"
#include "ui/application.h"

namespace nav {

using ui::String;

struct RunObjects {
    RunObjects() = default;
    RunObjects(const RunObjects&) = delete;
    RunObjects& operator=(const RunObjects&) = delete;

    ui::Application* App = nullptr;
    // The edition code of the build (0 Bitora, 1 Ludora; others have no catalogue).
    int Edition = 0;
    // ValidationOn, ClosingByProgram, EndReached.
    std::unique_ptr<texts::RunFlags> Flags;
    // The message-box object and the placeholder code table come with the texts.
    std::unique_ptr<texts::Texts> Texts;
    std::unique_ptr<questions::TFrageliste> Catalogue;
    std::unique_ptr<const questions::Base64Tables> Base64;
    // The resume point and the grid level.
    std::unique_ptr<questions::SaveValues> Save;
    // The handlers of the main window's hidden template controls, which every control built at
    // run time shares.
    std::unique_ptr<panels::Templates> Templates;
    // The main window: its save dialog serves Save, its hidden controls are the templates.
    ui::Form* MainForm = nullptr;
    ui::SaveDialog* SaveDialog = nullptr;
    // The two words of the "#90" marker, for the business and the private computer.
    String WorkWord, PrivateWord;
};

// Builds the run-wide objects for the main window: message boxes and code table, the
// catalogue with all its questions, the BASE64 tables, the save values (no resume point, grid
// level 0), the templates on the main window, and the two "#90" words. saveDialog may be null
// where nothing is saved. Program faults reported through the application show as the
// program's own warnings from here on.
std::unique_ptr<RunObjects> MakeRun(ui::Application& app, int edition, ui::Form& mainWindow,
                                    ui::SaveDialog* saveDialog);

}  // namespace nav
