// needs: quovena_app
// main: qt
// The usage and purchase-decision pages: each page created from its layout, bound to its
// answers and shown, headless; and Weiter from each of them to the next page, headless and
// (when the build has the Qt view) on the Qt view offscreen, the 96-box property grid
// included.
#include <benchmark/benchmark.h>

#ifdef QUOVENA_BENCH_QT
#include "ui/qt/platform.h"
#endif

#include "app/Strtfnst.h"
#include "app/startup.h"
#include "bench_program.h"
#include "navigation/frame.h"
#include "questions/question.h"
#include "ui/headless.h"

namespace {

// Answers that let Weiter pass on every one of these pages and keep the sequence on the
// entries 2 to 10 (no skip).
void AnswerAll(questions::TFrageliste& c) {
    dynamic_cast<questions::TFFSOrt&>(*c.Frage("pcwo")).Flags[1] = true;
    dynamic_cast<questions::TFFqt&>(*c.Frage("pcjahre")).BoxTicked = true;
    auto& hours = dynamic_cast<questions::TFFzbox&>(*c.Frage("wochstd"));
    hours.Text = "10";
    hours.Value = 10;
    for (const char* n : {"compinter", "beschft", "stellg"})
        dynamic_cast<questions::TFFrfeld&>(*c.Frage(n)).Choice = 1;
    dynamic_cast<questions::TFFqfeld&>(*c.Frage("abt")).Ticks[0] = true;
    dynamic_cast<questions::TFFkrsonst&>(*c.Frage("branche")).Single->Choice = 1;
    auto& staff =
        dynamic_cast<questions::TFFzbox&>(*c.Frage("fagr\xF6\xDF"
                                                   "e"));
    staff.Text = "50";
    staff.Value = 50;
    dynamic_cast<questions::TFFrmulti&>(*c.Frage("entscheb")).Choice = 1;
    auto& phases = dynamic_cast<questions::TFFqrechtmuss&>(*c.Frage("entschphas"));
    for (int col = 1; col <= phases.ColumnCount; ++col) phases.Cells[phases.RowCount][col] = true;
    for (const char* n : {"prodqal1", "prodqal3", "prodqal4"})
        dynamic_cast<questions::TFFqrecht&>(*c.Frage(n)).ReadToEnd = true;
}

struct HeadlessRun {
    HeadlessRun() {
        platform.Install(app);
        main = dynamic_cast<app::TForm1*>(app::StartProgram(app, 0));
        app.Run();
        AnswerAll(main->Catalogue());
    }
    // The platform outlives the application, whose timers tell it when they go.
    ui::HeadlessPlatform platform;
    ui::Application app;
    app::TForm1* main = nullptr;
};

void BM_PageCreatedBoundShown(benchmark::State& state) {
    HeadlessRun run;
    nav::TFragefensterliste& seq = *run.main->Sequence();
    const auto entry = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        seq.ShowPage(entry, 0, 0, 646, 480);
        benchmark::DoNotOptimize(seq.Page);
        seq.Page->Release();
        run.app.ProcessDeferred();
    }
}
BENCHMARK(BM_PageCreatedBoundShown)
    ->DenseRange(2, 9)
    ->Arg(33)
    ->Arg(46)
    ->Unit(benchmark::kMicrosecond);

// Weiter from the entry to the next and Zurück again; the figure per move is half an
// iteration.
void BM_NextFromPage(benchmark::State& state) {
    HeadlessRun run;
    nav::TFragefensterliste& seq = *run.main->Sequence();
    seq.ShowPage(static_cast<int16_t>(state.range(0)), 0, 0, 646, 480);
    for (auto _ : state) {
        seq.Next();
        run.app.ProcessDeferred();
        if (seq.Current == state.range(0)) {
            state.SkipWithError("Weiter was refused");
            break;
        }
        seq.Back();
        run.app.ProcessDeferred();
    }
    state.counters["per_move"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NextFromPage)->DenseRange(2, 9)->Unit(benchmark::kMicrosecond);

#ifdef QUOVENA_BENCH_QT
// The same moves on the real widgets, offscreen: the old page's window goes, the new one is
// built and shown. The QApplication is qt_main's.
void BM_NextFromPageQt(benchmark::State& state) {
    bench::QtProgram program;
    auto& [platform, app, main] = program;
    AnswerAll(main->Catalogue());
    nav::TFragefensterliste& seq = *main->Sequence();
    seq.ShowPage(static_cast<int16_t>(state.range(0)), 0, 0, 646, 480);
    platform.ProcessEvents();
    for (auto _ : state) {
        seq.Next();
        platform.AfterModelEvent();
        platform.ProcessEvents();
        if (seq.Current == state.range(0)) {
            state.SkipWithError("Weiter was refused");
            break;
        }
        seq.Back();
        platform.AfterModelEvent();
        platform.ProcessEvents();
    }
    state.counters["per_move"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_NextFromPageQt)->DenseRange(2, 9)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
