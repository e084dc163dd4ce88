// needs: quovena_script
// A whole respondent walk headless: the walk with a PC at work and at home from New through
// every page to Ende and the written quovena.dat, replayed from its scenario script by the
// scenario driver (the transcript goes nowhere).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/script/driver.h"

namespace {

std::vector<std::string> WalkLines(const std::string& work) {
    const std::string dir = std::string(QUOVENA_SCENARIOS) + "/walks";
    std::ifstream in(dir + "/work_home.script");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        for (std::size_t p = line.find("@WORK@"); p != std::string::npos; p = line.find("@WORK@"))
            line.replace(p, 6, work);
        lines.push_back(line);
    }
    return lines;
}

void BM_WalkWorkAndHomeToTheAnswerFile(benchmark::State& state) {
    const std::filesystem::path work =
        std::filesystem::temp_directory_path() / ("walk_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(work);
    const std::vector<std::string> lines = WalkLines(work.string());
    script::Options options;
    options.exeDir = work.string();
    for (auto _ : state) {
        std::ostringstream out, err;
        int status;
        {
            script::HeadlessActor actor;  // its platform outlives the application's forms
            ui::Application app;
            status = script::RunScenario(options, lines, actor, app, out, err);
        }
        if (status != 0 || !std::filesystem::exists(work / "quovena.dat")) {
            state.SkipWithError("the walk did not end with quovena.dat");
            break;
        }
        state.PauseTiming();
        std::filesystem::remove(work / "quovena.dat");
        state.ResumeTiming();
    }
    std::filesystem::remove_all(work);
}
BENCHMARK(BM_WalkWorkAndHomeToTheAnswerFile)->Unit(benchmark::kMillisecond);

}  // namespace
