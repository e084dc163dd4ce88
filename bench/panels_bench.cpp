// needs: quovena_navigation
// Building and releasing the filtered panel of the largest product group (26 products, the
// 609 x 273 answer panel of the product-group page) 1,000 times headless. Goal: under 50 ms
// for the 1,000 rounds together; one benchmark iteration is those 1,000 rounds.

#include <benchmark/benchmark.h>

#include <memory>

#include "navigation/run.h"
#include "panels/builders.h"
#include "panels/templates.h"
#include "panels/transfer.h"
#include "questions/catalogue.h"
#include "ui/application.h"
#include "ui/headless.h"

namespace {

struct Run {
    Run() {
        platform.Install(app);
        mainWindow = app.CreateForm<ui::Form>();
        page = app.CreateForm<ui::Form>();
        panel = page->Create<ui::Panel>(page);
        panel->SetBounds(8, 60, 609, 273);
        objects = nav::MakeRun(app, 0, *mainWindow, nullptr);
        product = dynamic_cast<questions::TFFprod*>(objects->Catalogue->Frage("p310"));
        // Every product known: the availability stage shows all of them.
        questions::TFFqfeld& known = product->MultipleStage(0);
        for (int i = 0; i < known.OptionCount; ++i) known.Ticks[i] = true;
        questions::FromTicks(filter, known);
    }
    ui::HeadlessPlatform platform;
    ui::Application app;
    ui::Form* mainWindow = nullptr;
    ui::Form* page = nullptr;
    ui::Panel* panel = nullptr;
    std::unique_ptr<nav::RunObjects> objects;
    questions::TFFprod* product = nullptr;
    questions::OptionFilter filter;
};

void BM_FilteredPanelBuildAndRelease1000(benchmark::State& state) {
    Run run;
    questions::TFFqfeld& stage = run.product->MultipleStage(1);
    if (run.filter.Count != 26 || stage.OptionCount != 26) {
        state.SkipWithError("the largest product group does not have 26 products");
        return;
    }
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            panels::BuildFilteredPanel(stage, *run.panel, run.filter, *run.objects->Templates);
            panels::ReleasePanel(stage);
        }
        benchmark::ClobberMemory();
    }
    state.counters["controls_per_build"] = 2 * run.filter.Count;
}
BENCHMARK(BM_FilteredPanelBuildAndRelease1000)->Unit(benchmark::kMillisecond);

}  // namespace
