// needs: quovena_ui
// Creating a form of 100 controls from its layout and showing it, headless: from the text,
// and from the layout read once as the program keeps its embedded layouts.
#include <benchmark/benchmark.h>

#include <string>

#include "ui/application.h"
#include "ui/headless.h"
#include "ui/layout.h"

namespace {

std::string HundredControls() {
    std::string s = "form Probe class=TProbe client=640,461 border=dialog caption=\"Probe\"\n";
    s += "  groupbox Box at=8,8,625,400 caption=\"Gruppe\"\n";
    for (int i = 0; i < 33; ++i) {
        std::string n = std::to_string(i);
        int y = 16 + (i % 11) * 34, x = 8 + (i / 11) * 200;
        s += "    label L" + n + " at=" + std::to_string(x) + "," + std::to_string(y) +
             ",180,13 wordwrap=1 tag=100" + n + " caption=\"Eine Beschriftung mit einigen Worten " +
             n + "\"\n";
        s += "    checkbox C" + n + " at=" + std::to_string(x) + "," + std::to_string(y + 14) +
             ",180,17 caption=\"&Ja " + n + "\"\n";
        s += "    edit E" + n + " at=" + std::to_string(x + 100) + "," + std::to_string(y + 14) +
             ",60,21 maxlength=4\n";
    }
    s += "  button KWeiter at=552,420,73,25 caption=\"&Weiter\"\n";
    s += "  timer Timer1 interval=1000\n";
    return s;  // 1 group box, 99 controls in it, a button: 101 controls
}

// From the layout text, parsed each time, to the form shown and released again.
void BM_LoadAndShowForm100(benchmark::State& state) {
    const std::string layout = HundredControls();
    ui::HeadlessPlatform platform;
    ui::Application app;
    platform.Install(app);
    for (auto _ : state) {
        auto* f = app.CreateForm<ui::Form>();
        ui::LoadLayout(*f, layout);
        f->ShowForm();
        benchmark::DoNotOptimize(f->Components().size());
        f->Release();
        app.ProcessDeferred();
    }
}
BENCHMARK(BM_LoadAndShowForm100)->Unit(benchmark::kMicrosecond);

// The layout read once, the form built and shown each time: how the program makes its pages.
void BM_BuildAndShowForm100(benchmark::State& state) {
    const ui::ParsedLayout layout(HundredControls());
    ui::HeadlessPlatform platform;
    ui::Application app;
    platform.Install(app);
    for (auto _ : state) {
        auto* f = app.CreateForm<ui::Form>();
        layout.Build(*f);
        f->ShowForm();
        benchmark::DoNotOptimize(f->Components().size());
        f->Release();
        app.ProcessDeferred();
    }
}
BENCHMARK(BM_BuildAndShowForm100)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The largest of the program's embedded layouts, built and shown each time from the layout
// parsed once: pages are made this way.
void BM_BuildEmbeddedForm(benchmark::State& state) {
    ui::HeadlessPlatform platform;
    ui::Application app;
    platform.Install(app);
    auto names = ui::FormLayoutNames();
    if (names.empty()) {
        state.SkipWithError("no embedded layouts");
        return;
    }
    // The largest embedded layout.
    std::string_view best = names[0];
    for (auto n : names)
        if (ui::FindFormLayout(n).size() > ui::FindFormLayout(best).size()) best = n;
    for (auto _ : state) {
        auto* f = app.CreateForm<ui::Form>();
        ui::LoadFormLayout(*f, best);
        f->ShowForm();
        benchmark::DoNotOptimize(f->Components().size());
        f->Release();
        app.ProcessDeferred();
    }
    state.SetLabel(std::string(best));
}
BENCHMARK(BM_BuildEmbeddedForm)->Unit(benchmark::kMicrosecond);

}  // namespace
