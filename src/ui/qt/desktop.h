#pragma once
// What makes the program a desktop program of its own on any desktop: Qt's own texts in German,
// one fixed light look whatever the desktop's theme, and the documents folder.

#include <QPixmap>
#include <QString>
#include <string_view>

class QCoreApplication;

namespace ui::qt {

// Loads Qt's German texts (file dialogs, the overwrite question, standard buttons, the edit
// menu) from Qt's translations folder, else from share/quovena/translations beside the program's
// folder. Returns whether they were found. Call once, after the QApplication is made.
bool InstallGermanQtTexts();

// The classic form look the layouts were drawn in: the Fusion style with a fixed light grey
// palette, so no dark desktop theme puts light text on the program's light panels.
void UseClassicLook();

// A picture from PNG bytes, read by the built-in PNG reader alone: no image format plugin is
// opened to guess the format (a null pixmap when the bytes are no PNG).
QPixmap PngPixmap(std::string_view bytes);

// The respondent's documents folder (XDG), else the home folder.
QString DocumentsFolder();

}  // namespace ui::qt
