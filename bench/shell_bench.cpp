// needs: quovena_app
// main: qt
// The program's shell inside one process: the headless start-up to the main window shown, and
// a step from one page to the next, headless and (when the build has the Qt view) on the Qt
// view offscreen. The start-up of the whole process on the Qt view is process_bench's.
#include <benchmark/benchmark.h>

#ifdef QUOVENA_BENCH_QT
#include "ui/qt/platform.h"
#endif

#include "app/Strtfnst.h"
#include "app/startup.h"
#include "bench_program.h"
#include "navigation/frame.h"
#include "ui/headless.h"

namespace {

// From nothing to the main window shown on the headless platform: the run-wide objects, the
// main window's form and its first events, without Qt and without starting a process.
void BM_HeadlessStartupToMainWindowShown(benchmark::State& state) {
    for (auto _ : state) {
        // The platform outlives the application, whose timers tell it when they go.
        ui::HeadlessPlatform platform;
        ui::Application app;
        platform.Install(app);
        ui::Form* main = app::StartProgram(app, 0);
        app.Run();
        benchmark::DoNotOptimize(main->IsShown());
    }
}
BENCHMARK(BM_HeadlessStartupToMainWindowShown)->Unit(benchmark::kMillisecond);

// Next and Back between two magazine pages; the figure per move is half an iteration.
void BM_NextOnePage(benchmark::State& state) {
    bench::HeadlessProgram program;
    auto& [platform, app, main] = program;
    nav::TFragefensterliste& seq = *main->Sequence();
    seq.ShowPage(62, 0, 0, 646, 480);
    for (auto _ : state) {
        seq.Next();
        app.ProcessDeferred();
        seq.Back();
        app.ProcessDeferred();
    }
    state.counters["per_move"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NextOnePage)->Unit(benchmark::kMicrosecond);

#ifdef QUOVENA_BENCH_QT
// The same step on the real widgets, offscreen: the old page's window goes, the new one is
// built and shown. The QApplication is qt_main's.
void BM_NextOnePageQt(benchmark::State& state) {
    bench::QtProgram program;
    auto& [platform, app, main] = program;
    nav::TFragefensterliste& seq = *main->Sequence();
    seq.ShowPage(62, 0, 0, 646, 480);
    platform.ProcessEvents();
    for (auto _ : state) {
        seq.Next();
        platform.AfterModelEvent();
        platform.ProcessEvents();
        seq.Back();
        platform.AfterModelEvent();
        platform.ProcessEvents();
    }
    state.counters["per_move"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NextOnePageQt)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
