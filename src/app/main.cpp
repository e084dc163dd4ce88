// quovena: the respondent's program. Of its own it knows only --help and --version, which
// print a short text and end; every other argument is left to Qt (-platform and the like) and
// changes nothing the program does.
#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QIcon>
#include <QPixmap>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/startup.h"
#include "ui/application.h"
#include "ui/layout.h"
#include "ui/qt/desktop.h"
#include "ui/qt/platform.h"

#ifndef QUOVENA_EDITION
#define QUOVENA_EDITION 0
#endif
#ifndef QUOVENA_VERSION
#define QUOVENA_VERSION "0"
#endif

namespace {

// The full path of the program file: the answer file goes next to it.
std::string ProgramPath(const char* argv0) {
    std::string self = ui::RunningProgramFile();
    if (!self.empty()) return self;
    std::error_code ec;
    const std::filesystem::path p = std::filesystem::absolute(argv0 ? argv0 : "quovena", ec);
    const std::u8string utf8 = p.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// --help and --version: the text to print, or nullptr to start the program.
const char* InfoText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0)
            return "Aufruf: quovena\n"
                   "Quovena - Elektronischer Fragebogen. Das Programm wird ohne Argumente "
                   "gestartet;\n"
                   "die Antwortdatei quovena.dat entsteht neben dem Programm oder, wo dort nicht\n"
                   "geschrieben werden kann, im Dokumente-Ordner.\n"
                   "  --help     diesen Text zeigen\n"
                   "  --version  die Version zeigen\n";
        if (std::strcmp(argv[i], "--version") == 0) return "quovena " QUOVENA_VERSION "\n";
    }
    return nullptr;
}

// Whether Qt will find a display: a platform named on the command line or in the environment,
// or an X or Wayland display. Without one, Qt would abort with its own long message.
bool HasDisplay(int argc, char** argv) {
#ifdef _WIN32
    // Windows always has its desktop.
    (void)argc;
    (void)argv;
    return true;
#else
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "-platform") == 0 || std::strncmp(argv[i], "-platform=", 10) == 0)
            return true;
    for (const char* v : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* s = std::getenv(v); s && *s) return true;
    return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* info = InfoText(argc, argv)) {
        std::fputs(info, stdout);
        return 0;
    }
    if (!HasDisplay(argc, argv)) {
        std::fputs(
            "quovena: Kein Bildschirm gefunden (DISPLAY ist nicht gesetzt) / "
            "no display found (DISPLAY is not set).\n",
            stderr);
        return 1;
    }
    QApplication::setApplicationName("quovena");
    QApplication::setApplicationVersion(QUOVENA_VERSION);
    // The task bar finds the desktop entry, its name and icon, by this.
    QGuiApplication::setDesktopFileName("quovena");
    QApplication qapp(argc, argv);
    ui::qt::InstallGermanQtTexts();
    const QPixmap pixmap = ui::qt::PngPixmap(ui::FindPicture("quovena"));
    if (!pixmap.isNull()) QApplication::setWindowIcon(QIcon(pixmap));

    // The platform outlives the application: the application's forms tell it when they go.
    ui::qt::QtPlatform platform;
    platform.FileTypeNames[QStringLiteral("*.bto")] = QStringLiteral("Fragebogen");
    ui::Application app;
    platform.Install(app);
    app.ExeName = ProgramPath(argc > 0 ? argv[0] : nullptr);
    // In the system's own form: the end page shows the path to the respondent.
    app.DocumentsDir = QDir::toNativeSeparators(ui::qt::DocumentsFolder()).toStdString();
    // A tripped placeholder guard has shown its warning; the program stops with an error.
    app.OnFatal = [](int code) { std::exit(code > 0 && code < 256 ? code : 1); };

    // A fault of the program at start-up is reported like one in an event handler.
    app.Dispatch([&] { app::StartProgram(app, QUOVENA_EDITION); });
    if (!app.Terminated()) app.Run();
    const int status = app.FatalStopped() ? app.FatalCode() : 0;
    // Everything the program writes is written and closed by now: the windows go at once
    // rather than waiting for the desktop's services to say goodbye.
    std::fflush(nullptr);
    std::_Exit(status);
}
