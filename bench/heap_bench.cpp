// needs: quovena_uiqt
// main: qt
// The heap in use while a respondent moves between pages on the Qt view (offscreen): moves back
// and forth between the welcome and the contact page, 1,000 to warm up, then the number given
// (2,000 and 10,000): the heap should stay flat, whatever the view caches per window or per
// widget. Figures are glibc's heap in use (mallinfo2: allocated small blocks and mapped large
// ones); the headless program beside it is the baseline.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <string>

#include "bench_program.h"

namespace {

double HeapInUseKb() {
    const struct mallinfo2 m = mallinfo2();
    return static_cast<double>(m.uordblks + m.hblkhd) / 1024.0;
}

// One move: Weiter on the welcome page, Zurück on the contact page, each painted.
void Move(bench::QtProgram& p) {
    ui::Form* page = p.app.ActiveForm();
    if (!page) return;
    const char* button = page->ClassName() == std::string("TBr19") ? "KVorige" : "KWeiter";
    page->Get<ui::Button>(button).Click();
    p.app.ProcessDeferred();
    p.platform.ProcessEvents();
}

void BM_HeapOverPageMoves(benchmark::State& state) {
    const int moves = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench::QtProgram p;
        p.main->Get<ui::MenuItem>("Noi1").Click();
        p.platform.ProcessEvents();
        for (int i = 0; i < 1000; ++i) Move(p);
        const double warm = HeapInUseKb();
        for (int i = 0; i < moves; ++i) Move(p);
        const double after = HeapInUseKb();
        state.counters["heap_kb_after_warmup"] = warm;
        state.counters["heap_kb_after_moves"] = after;
        state.counters["growth_bytes_per_move"] = (after - warm) * 1024.0 / moves;
    }
}
BENCHMARK(BM_HeapOverPageMoves)
    ->Arg(2000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void BM_HeadlessHeapOverPageMoves(benchmark::State& state) {
    for (auto _ : state) {
        bench::HeadlessProgram p;
        p.main->Get<ui::MenuItem>("Noi1").Click();
        auto move = [&p] {
            ui::Form* page = p.app.ActiveForm();
            if (!page) return;
            page->Get<ui::Button>(page->ClassName() == std::string("TBr19") ? "KVorige" : "KWeiter")
                .Click();
            p.app.ProcessDeferred();
        };
        for (int i = 0; i < 1000; ++i) move();
        const double warm = HeapInUseKb();
        for (int i = 0; i < 10000; ++i) move();
        state.counters["growth_bytes_per_move"] = (HeapInUseKb() - warm) * 1024.0 / 10000.0;
    }
}
BENCHMARK(BM_HeadlessHeapOverPageMoves)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
