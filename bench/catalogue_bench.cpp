// needs: quovena_questions
// Building the question catalogue (goal: under 2 ms) and the memory that the catalogue with
// all its texts holds (goal: under 2 MB). Memory is counted by a replaced global operator new
// that keeps the live number of bytes; the counter "live_bytes" reports it.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "questions/catalogue.h"
#include "texts/texts.h"
#include "ui/application.h"
#include "ui/headless.h"

namespace {

std::atomic<long long> g_liveBytes{0};
std::atomic<long long> g_allocations{0};

// Every block carries its size in front, so that delete can subtract it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

}  // namespace

// Kept out of line: inlined, the compiler would see free() of a pointer that new returned
// (moved by the header) and warn of a mismatch.
[[gnu::noinline]] void* operator new(std::size_t size) {
    void* p = std::malloc(size + kHeader);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = size;
    g_liveBytes += static_cast<long long>(size);
    ++g_allocations;
    return static_cast<char*>(p) + kHeader;
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (!p) return;
    void* block = static_cast<char*>(p) - kHeader;
    g_liveBytes -= static_cast<long long>(*static_cast<std::size_t*>(block));
    std::free(block);
}

[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}

namespace {

struct Run {
    Run() { platform.Install(app); }
    ui::Application app;
    ui::HeadlessPlatform platform;
    texts::RunFlags flags;
    texts::Texts texts{app, flags, 0};
};

// The time to build all questions of the catalogue with their texts.
void BM_BuildCatalogue(benchmark::State& state) {
    Run run;
    for (auto _ : state) {
        questions::TFrageliste catalogue(run.texts, 0);
        benchmark::DoNotOptimize(catalogue.QuestionCount());
    }
}
BENCHMARK(BM_BuildCatalogue)->Unit(benchmark::kMicrosecond);

// The bytes and the number of allocations that one catalogue keeps alive once built.
void BM_CatalogueMemory(benchmark::State& state) {
    Run run;
    long long bytes = 0, allocations = 0;
    for (auto _ : state) {
        const long long before = g_liveBytes, countBefore = g_allocations;
        auto catalogue = std::make_unique<questions::TFrageliste>(run.texts, 0);
        bytes = g_liveBytes - before;
        allocations = g_allocations - countBefore;
        benchmark::DoNotOptimize(catalogue->QuestionCount());
    }
    state.counters["live_bytes"] = static_cast<double>(bytes);
    state.counters["allocations"] = static_cast<double>(allocations);
}
BENCHMARK(BM_CatalogueMemory)->Unit(benchmark::kMicrosecond);

}  // namespace
