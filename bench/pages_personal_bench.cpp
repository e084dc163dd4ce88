// needs: quovena_app
// main: qt
// The equipment page in each of its variants and the personal pages: one page built and
// shown headless, and Weiter from one page to the next on the Qt view offscreen.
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

// The entries of the equipment page (sub-indices 11 ... 62, then the browser) and of the
// personal pages (advice ... address).
void EquipmentEntries(benchmark::internal::Benchmark* b) {
    for (int n = 10; n <= 20; ++n) b->Arg(n);
    b->Arg(57);
}
void PersonalEntries(benchmark::internal::Benchmark* b) {
    for (int n = 58; n <= 82; ++n) b->Arg(n);
}

// Answers that let Weiter pass every page of the run: a PC at work and at home, both brands,
// advice, the sponsoring magazine, subscriber and again next year.
void AnswerWhatIsRequired(questions::TFrageliste& c) {
    auto& pcwo = dynamic_cast<questions::TFFSOrt&>(*c.Frage("pcwo"));
    pcwo.Flags[1] = pcwo.Flags[2] = true;
    dynamic_cast<questions::TFFrfeld&>(*c.Frage("bmarke")).Choice = 1;
    dynamic_cast<questions::TFFrfeld&>(*c.Frage("pmarke")).Choice = 2;
    for (const char* n : {"berat", "btoabo", "wieder"})
        dynamic_cast<questions::TFFjn&>(*c.Frage(n)).Answer = questions::TFFjn::kYes;
    dynamic_cast<questions::TFFspruch&>(*c.Frage("ztschrNormal")).Items[17] = 3;
}

void BM_ShowPageHeadless(benchmark::State& state) {
    bench::HeadlessProgram program;
    auto& [platform, app, main] = program;
    AnswerWhatIsRequired(main->Catalogue());
    nav::TFragefensterliste& seq = *main->Sequence();
    const auto n = static_cast<int16_t>(state.range(0));
    seq.ShowPage(n, 0, 0, 646, 480);
    for (auto _ : state) {
        // The page before goes as the navigation lets it go: released, destroyed after the event.
        seq.Page->Release();
        seq.ShowPage(n, 0, 0, 646, 480);
        app.ProcessDeferred();
        benchmark::DoNotOptimize(seq.Page);
    }
}
BENCHMARK(BM_ShowPageHeadless)->Apply(EquipmentEntries)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShowPageHeadless)->Apply(PersonalEntries)->Unit(benchmark::kMicrosecond);

#ifdef QUOVENA_BENCH_QT
// Weiter from the entry to the next one shown and Zurück again, on the real widgets; the
// figure per move is half an iteration. The QApplication is qt_main's.
void BM_NextQt(benchmark::State& state) {
    bench::QtProgram program;
    auto& [platform, app, main] = program;
    AnswerWhatIsRequired(main->Catalogue());
    nav::TFragefensterliste& seq = *main->Sequence();
    const auto n = static_cast<int16_t>(state.range(0));
    seq.ShowPage(n, 0, 0, 646, 480);
    platform.ProcessEvents();
    for (auto _ : state) {
        seq.Next();
        platform.AfterModelEvent();
        platform.ProcessEvents();
        seq.Back();
        platform.AfterModelEvent();
        platform.ProcessEvents();
    }
    if (seq.Current != n) state.SkipWithError("Weiter or Zurück did not move");
    state.counters["per_move"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The equipment entries shown for a PC at work and at home, and the personal pages before
// the address page (whose Weiter ends the questionnaire).
BENCHMARK(BM_NextQt)
    ->Arg(10)
    ->Arg(11)
    ->Arg(15)
    ->Arg(18)
    ->Arg(19)
    ->Arg(20)
    ->Arg(57)
    ->DenseRange(58, 81)
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace
