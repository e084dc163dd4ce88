#pragma once
// The run-wide objects that the main window creates at start-up and that the page sequence
// and the pages reach for the whole run.

#include "questions/answerfile.h"
#include "questions/catalogue.h"
#include "questions/savefile.h"
#include "texts/texts.h"
#include "ui/application.h"

namespace nav {

using ui::String;

struct RunObjects {
    ui::Application* App = nullptr;
    texts::Texts* Texts = nullptr;
    questions::TFrageliste* Catalogue = nullptr;
    const questions::Base64Tables* Base64 = nullptr;
    questions::SaveValues* Save = nullptr;  // resume point and grid level
    // The main window: its save dialog serves Save, its hidden controls are the templates
    // whose handlers the built controls share.
    ui::Form* MainForm = nullptr;
    ui::SaveDialog* SaveDialog = nullptr;
    // The two words of the "#90" marker, for the business and the private computer.
    String WorkWord, PrivateWord;
};

}  // namespace nav
