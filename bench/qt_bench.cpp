// needs: quovena_uiqt
// main: qt
// The Qt view building a form of 100 controls offscreen (the QApplication is qt_main's).
#include <benchmark/benchmark.h>

#include <string>

#include "ui/application.h"
#include "ui/layout.h"
#include "ui/qt/platform.h"

namespace {

// Ten group boxes of nine controls each: 100 controls of every common kind.
std::string Layout100() {
    std::string s = "form Big client=640,480 caption=\"Hundert\"\n";
    for (int g = 0; g < 10; ++g) {
        const std::string n = std::to_string(g);
        const int x = 4 + (g % 2) * 318, y = 4 + (g / 2) * 94;
        s += "  groupbox G" + n + " at=" + std::to_string(x) + "," + std::to_string(y) +
             ",314,90 caption=\"Gruppe " + n + "\"\n";
        s += "    label L" + n +
             " at=8,16,290,13 wordwrap=1 caption=\"Wie oft benutzen Sie das Programm?\"\n";
        for (int r = 0; r < 3; ++r)
            s += "    radiobutton R" + n + "_" + std::to_string(r) +
                 " at=" + std::to_string(8 + r * 70) + ",32,66,17 caption=\"Antwort " +
                 std::to_string(r) + "\"\n";
        s += "    checkbox C" + n + "_0 at=8,50,100,17 caption=\"Ja\"\n";
        s += "    checkbox C" + n + "_1 at=110,50,100,17 caption=\"Nein\"\n";
        s += "    edit E" + n + " at=220,50,80,21 maxlength=4\n";
        s += "    button B" + n + " at=220,24,80,23 caption=\"&Weiter\"\n";
        s += "    bevel V" + n + " at=8,74,290,2 shape=topline\n";
    }
    return s;
}

const std::string& Layout() {
    static const std::string layout = Layout100();
    return layout;
}

void Discard(ui::Application& app, ui::qt::QtPlatform& qt, ui::Form* f) {
    f->HideForm();
    f->Release();
    app.ProcessDeferred();
    qt.ProcessEvents();
}

// Building the widgets of a loaded form, showing the window and painting it.
void BM_QtShowForm100(benchmark::State& state) {
    ui::Application app;
    ui::qt::QtPlatform qt;
    qt.Install(app);
    for (auto _ : state) {
        state.PauseTiming();
        auto* f = app.CreateForm<ui::Form>();
        ui::LoadLayout(*f, Layout(), "big");
        state.ResumeTiming();
        f->ShowForm();
        qt.ProcessEvents();
        state.PauseTiming();
        Discard(app, qt, f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QtShowForm100)->Unit(benchmark::kMillisecond);

// The whole way from the layout text to the painted window.
void BM_QtLoadAndShowForm100(benchmark::State& state) {
    ui::Application app;
    ui::qt::QtPlatform qt;
    qt.Install(app);
    for (auto _ : state) {
        auto* f = app.CreateForm<ui::Form>();
        ui::LoadLayout(*f, Layout(), "big");
        f->ShowForm();
        qt.ProcessEvents();
        state.PauseTiming();
        Discard(app, qt, f);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QtLoadAndShowForm100)->Unit(benchmark::kMillisecond);

}  // namespace
