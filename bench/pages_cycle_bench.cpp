// needs: quovena_app
// main: qt
// The product-group page: one KWeiter click that passes over every remaining stage of a group
// and opens its purchase-plan page (headless), and one stage change with the 26 products of
// group 310 (headless and, when the build has it, on the Qt view offscreen).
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

constexpr int kGroup140 = 21, kGroup310 = 53;

nav::TBr& Page(nav::TFragefensterliste& seq) {
    return dynamic_cast<nav::TBr&>(*seq.Page);
}

// Ticks every product of group 310 on its first stage, so the stages after it show all 26.
void KnowEveryGame(nav::TFragefensterliste& seq) {
    for (int i = 0; i < 26; ++i) seq.Page->Get<ui::Label>("p310_" + ui::IntToStr(i)).Click();
}

// Group 140 with nothing known: KWeiter at stage 0 passes over stages 1 to 12 and opens the
// purchase-plan page. Back (not timed) walks the group down to stage 0 again.
void BM_KWeiterPassesOverTheRestOfAGroup(benchmark::State& state) {
    bench::HeadlessProgram program;
    auto& [platform, app, main] = program;
    nav::TFragefensterliste& seq = *main->Sequence();
    seq.ShowPage(kGroup140, 0, 0, 646, 480);
    for (auto _ : state) {
        Page(seq).KWeiter->Click();
        app.ProcessDeferred();
        state.PauseTiming();
        if (seq.Current != kGroup140 + 1)
            state.SkipWithError("the purchase-plan page did not open");
        Page(seq).KVorige->Click();
        app.ProcessDeferred();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_KWeiterPassesOverTheRestOfAGroup)->Unit(benchmark::kMicrosecond);

// Stage 0 to stage 1 and back with all 26 products of group 310; the figure per change is
// half an iteration.
void BM_StageChange310(benchmark::State& state) {
    bench::HeadlessProgram program;
    auto& [platform, app, main] = program;
    nav::TFragefensterliste& seq = *main->Sequence();
    seq.ShowPage(kGroup310, 0, 0, 646, 480);
    KnowEveryGame(seq);
    for (auto _ : state) {
        Page(seq).KWeiter->Click();
        Page(seq).KVorige->Click();
    }
    state.counters["per_change"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StageChange310)->Unit(benchmark::kMicrosecond);

#ifdef QUOVENA_BENCH_QT
// The same stage change on the real widgets, offscreen: 52 controls go, 52 are built and the
// window is drawn again. The QApplication is qt_main's.
void BM_StageChange310Qt(benchmark::State& state) {
    bench::QtProgram program;
    auto& [platform, app, main] = program;
    nav::TFragefensterliste& seq = *main->Sequence();
    seq.ShowPage(kGroup310, 0, 0, 646, 480);
    platform.ProcessEvents();
    KnowEveryGame(seq);
    platform.AfterModelEvent();
    platform.ProcessEvents();
    for (auto _ : state) {
        Page(seq).KWeiter->Click();
        platform.AfterModelEvent();
        platform.ProcessEvents();
        Page(seq).KVorige->Click();
        platform.AfterModelEvent();
        platform.ProcessEvents();
    }
    state.counters["per_change"] =
        benchmark::Counter(2.0 * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_StageChange310Qt)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
