// needs: quovena_texts
// The text loaders on the paths the program takes: every text that it loads with placeholder
// expansion, and every product-group phrase of every group. The templates of the phrases and
// the equipment texts with their "#90" marker are never expanded whole by the program (the
// phrase builder and the equipment page replace their markers first); expanded whole they
// would only trip the loop guard, so the first benchmark leaves them to those paths.
#include <benchmark/benchmark.h>

#include <set>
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

// The texts that LoadText expands: all but the phrase templates and the "#90" texts.
std::vector<int> ExpandedTexts() {
    std::set<int> templates;
    for (int g : texts::kProductGroups)
        for (int item = 1; item <= 220; ++item)
            templates.insert(texts::GroupTemplateNumber(g, item));
    std::vector<int> numbers;
    for (int n : texts::TextNumbers())
        if (!templates.count(n) && texts::RawText(n).find("#90") == std::string_view::npos)
            numbers.push_back(n);
    return numbers;
}

// Every text that the program expands, once each, as LoadText does it.
void BM_LoadAndExpandTexts(benchmark::State& state) {
    Env env;
    texts::Texts t(env.app, env.flags, 0);
    const std::vector<int> numbers = ExpandedTexts();
    for (int n : numbers) t.LoadText(n);
    if (!env.platform.Boxes.empty()) {
        state.SkipWithError("a text that the program expands trips the loop guard");
        return;
    }
    for (auto _ : state)
        for (int n : numbers) benchmark::DoNotOptimize(t.LoadText(n));
    state.counters["texts"] = static_cast<double>(numbers.size());
}
BENCHMARK(BM_LoadAndExpandTexts)->Unit(benchmark::kMicrosecond);

// Every item of every product group's phrases (the questions' texts, their numbers with the
// letters, the hints), with the rest that did not fit on the first line.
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
    if (!env.platform.Boxes.empty())
        state.SkipWithError("a product-group phrase trips the loop guard");
    state.counters["calls"] = static_cast<double>(items.size() * texts::kProductGroups.size());
}
BENCHMARK(BM_AllGroupTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
