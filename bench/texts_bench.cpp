// needs: quovena_texts
// Loading and expanding the whole text table, and building every product-group phrase.
#include <benchmark/benchmark.h>

#include <vector>

#include "texts/texts.h"
#include "ui/application.h"
#include "ui/headless.h"

namespace {

struct Env {
    Env() { platform.Install(app); }
    ui::Application app;
    ui::HeadlessPlatform platform;
    texts::RunFlags flags;
};

// Every text once, as LoadText does it. Templates with product-group markers trip the guard,
// which headless only records a box.
void BM_LoadAndExpandAllTexts(benchmark::State& state) {
    Env env;
    texts::Texts t(env.app, env.flags, 0);
    const std::vector<int>& numbers = texts::TextNumbers();
    for (auto _ : state) {
        for (int n : numbers) benchmark::DoNotOptimize(t.LoadText(n));
        env.platform.Boxes.clear();
    }
    state.counters["texts"] = static_cast<double>(numbers.size());
}
BENCHMARK(BM_LoadAndExpandAllTexts)->Unit(benchmark::kMicrosecond);

void BM_AllGroupTexts(benchmark::State& state) {
    Env env;
    texts::Texts t(env.app, env.flags, 0);
    std::vector<int> items;
    for (int i = 1; i <= 21; ++i) items.push_back(i);
    for (int i = 100; i <= 114; ++i) items.push_back(i);
    for (int i = 201; i <= 213; ++i) items.push_back(i);
    for (int i = 215; i <= 220; ++i) items.push_back(i);
    for (auto _ : state) {
        for (int g : texts::kProductGroups)
            for (int item : items) {
                benchmark::DoNotOptimize(t.LoadGroupText(g, item));
                benchmark::DoNotOptimize(t.PhraseRest().size());
            }
    }
    state.counters["calls"] = static_cast<double>(items.size() * texts::kProductGroups.size());
}
BENCHMARK(BM_AllGroupTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
