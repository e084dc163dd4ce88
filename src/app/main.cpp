// quovena: the respondent's program. It takes no command-line arguments of its own; Qt's own
// options (-platform and the like) still work.
#include <QApplication>
#include <QByteArray>
#include <QIcon>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "app/startup.h"
#include "ui/application.h"
#include "ui/layout.h"
#include "ui/qt/platform.h"

#ifndef QUOVENA_EDITION
#define QUOVENA_EDITION 0
#endif

namespace {

// The full path of the program file: the answer file goes next to it.
std::string ProgramPath(const char* argv0) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || p.empty()) p = std::filesystem::absolute(argv0 ? argv0 : "quovena", ec);
    return p.string();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qapp(argc, argv);
    QApplication::setApplicationName("quovena");
    const std::string_view icon = ui::FindPicture("quovena");
    QPixmap pixmap;
    if (!icon.empty() && pixmap.loadFromData(reinterpret_cast<const uchar*>(icon.data()),
                                             static_cast<uint>(icon.size())))
        QApplication::setWindowIcon(QIcon(pixmap));

    // The platform outlives the application: the application's forms tell it when they go.
    ui::qt::QtPlatform platform;
    ui::Application app;
    platform.Install(app);
    app.ExeName = ProgramPath(argc > 0 ? argv[0] : nullptr);
    // A tripped placeholder guard has shown its warning; the program stops with an error.
    app.OnFatal = [](int code) { std::exit(code > 0 && code < 256 ? code : 1); };

    // A fault of the program at start-up is reported like one in an event handler.
    app.Dispatch([&] { app::StartProgram(app, QUOVENA_EDITION); });
    if (!app.Terminated()) app.Run();
    return app.FatalStopped() ? app.FatalCode() : 0;
}
