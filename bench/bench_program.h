#pragma once
// The program started for a benchmark as it starts for a respondent: the main window shown,
// headless or on the Qt view offscreen (the QApplication is qt_main's). The platform goes after
// the application, whose forms tell it when they go.

#include "app/Strtfnst.h"
#include "app/startup.h"
#include "ui/application.h"
#include "ui/headless.h"
#ifdef QUOVENA_BENCH_QT
#include "ui/qt/platform.h"
#endif

namespace bench {

struct HeadlessProgram {
    HeadlessProgram() {
        platform.Install(app);
        main = dynamic_cast<app::TForm1*>(app::StartProgram(app, 0));
        app.Run();
    }
    ui::HeadlessPlatform platform;
    ui::Application app;
    app::TForm1* main = nullptr;
};

#ifdef QUOVENA_BENCH_QT
struct QtProgram {
    QtProgram() {
        platform.Install(app);
        platform.SetScripted(true);
        main = dynamic_cast<app::TForm1*>(app::StartProgram(app, 0));
        platform.MainPump = [](ui::Application&) {};
        app.Run();
        platform.ProcessEvents();
    }
    ui::qt::QtPlatform platform;
    ui::Application app;
    app::TForm1* main = nullptr;
};
#endif

}  // namespace bench
