#pragma once
// The program's start-up, shared by the respondent's program and the scenario driver.

#include <functional>

#include "ui/application.h"

namespace app {

// Ways for a driver to follow the run. Both are optional.
struct ProgramHooks {
    // Called each time the page sequence has shown an entry: the entry index and the page
    // form, after its caption and bounds are set. Page forms derive from nav::TBr; every other
    // form that becomes visible (main window, about box, dispatch dialog) is not a page.
    std::function<void(int entry, ui::Form& page)> PageShown;
};

// Does what the program does when it starts: sets the application title
// "Quovena - Fragebogen" and creates the main window TForm1 as the application's main form;
// its FormCreate builds the run-wide objects (message boxes, code table, catalogue, the two
// "#90" words, edition picture). The caller sets app.ExeName and app.OnFatal as it needs,
// installs the platform services first, and then calls app.Run(), which shows the main
// window (its FormShow creates the page sequence).
//
// The returned form is the main window (an app::TForm1, see Strtfnst.h); it lives as long
// as the application.
ui::Form* StartProgram(ui::Application& app, int edition, ProgramHooks hooks = {});

}  // namespace app
