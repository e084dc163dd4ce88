// needs: quovena_decode_io
// quovena-decode on 10,000 answer files, as plain files and inside one mbox, against
// `base64 -d` on the same bytes, side by side in one run. The whole run reads, decodes and
// writes every output, at one thread (argument 1) and one per core (0); reading and decoding
// alone and writing alone show where the time goes. Rates are bytes of input a second.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "decode/answer_maker.h"
#include "decode/dataset.h"
#include "decode/decode_support.h"
#include "decode/run.h"

namespace {

namespace fs = std::filesystem;
// Both the number of files made and the number of kept answers that Decode insists on, so the two
// can't drift apart.
constexpr int kFiles = 10000;

// The inputs, made once: a folder of answer files, one mbox holding the same files pasted
// into messages, and the same bytes for base64 (without the "=" of the line ends, which GNU
// base64 refuses in the middle of its input).
struct Inputs {
    // Declared first because the paths below are built from it, and members are initialised in
    // order of declaration. The process id keeps two runs at the same time out of each other's
    // folder.
    fs::path Root =
        fs::temp_directory_path() / ("quovena-decode-bench-" + std::to_string(::getpid()));
    std::string Folder = (Root / "files").string();
    std::string MboxFile = (Root / "inbox.mbox").string();
    std::string Base64File = (Root / "all.b64").string();
    long long FileBytes = 0, MboxBytes = 0, Base64Bytes = 0;

    Inputs() {
        fs::create_directories(Folder);
        decode_test::AnswerMaker maker;
        decode_test::Answers a;
        std::ofstream mbox(MboxFile, std::ios::binary), b64(Base64File, std::ios::binary);
        for (int i = 0; i < kFiles; ++i) {
            // Each file gets an address of its own, r0@bench to r9999@bench, since Decode expects
            // all 10,000 to be kept after Resolve.
            const decode_test::Identity who{"", "", "", "r" + std::to_string(i) + "@bench"};
            const std::string file = maker.Make(static_cast<std::uint32_t>(i), a, &who);
            // The temporary stream closes at the end of this statement, so the loop never holds
            // more than one of the plain files open.
            std::ofstream((fs::path(Folder) / ("quovena" + std::to_string(i) + ".dat")).string(),
                          std::ios::binary)
                << file;
            FileBytes += static_cast<long long>(file.size());
            const std::string m = decode_test::Mbox({decode_test::Message(
                std::to_string(i) + "@bench", "Tue, 22 Dec 2026 10:00:00 +0000", file)});
            mbox << m;
            MboxBytes += static_cast<long long>(m.size());
            std::string clean;
            for (char c : file)
                if (c != '=') clean += c;
            b64 << clean;
            Base64Bytes += static_cast<long long>(clean.size());
        }
    }
    ~Inputs() {
        std::error_code ec;
        // With an error code the removal reports failure without throwing, which a destructor must
        // not do.
        fs::remove_all(Root, ec);
    }
};

// Built on the first call and removed at exit. Each benchmark first calls this ahead of its timed
// loop, so making the files is not measured.
Inputs& TheInputs() {
    static Inputs inputs;
    return inputs;
}

decode::Decoder& Prototype() {
    static decode::Decoder prototype;
    return prototype;
}

// Reading and decoding only, with threads threads (0: one per core).
void Decode(benchmark::State& state, const std::string& path, long long bytes) {
    for (auto _ : state) {
        decode::Dataset data(Prototype().Vars());
        decode::RunOptions o;
        o.Threads = static_cast<int>(state.range(0));
        decode::Collect({path}, data, o);
        data.Resolve();
        if (data.Kept().size() != static_cast<std::size_t>(kFiles))
            state.SkipWithError("not every file decoded");
        benchmark::DoNotOptimize(data.Kept().data());
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// The whole run as the program makes it: read, decode, decide, write every output.
void WholeRun(benchmark::State& state, const std::string& path, long long bytes) {
    for (auto _ : state) {
        decode::Dataset data(Prototype().Vars());
        decode::RunOptions o;
        o.Threads = static_cast<int>(state.range(0));
        o.Output = (TheInputs().Root / "out").string();
        decode::Collect({path}, data, o);
        data.Resolve();
        std::string error;
        if (!decode::WriteOutputs(data, o, error)) state.SkipWithError(error.c_str());
        if (data.Kept().size() != static_cast<std::size_t>(kFiles))
            state.SkipWithError("not every file decoded");
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_DecodePlainFiles(benchmark::State& state) {
    Decode(state, TheInputs().Folder, TheInputs().FileBytes);
}

void BM_DecodeMbox(benchmark::State& state) {
    Decode(state, TheInputs().MboxFile, TheInputs().MboxBytes);
}

void BM_WholeRunPlainFiles(benchmark::State& state) {
    WholeRun(state, TheInputs().Folder, TheInputs().FileBytes);
}

void BM_WholeRunMbox(benchmark::State& state) {
    WholeRun(state, TheInputs().MboxFile, TheInputs().MboxBytes);
}

void BM_Base64Baseline(benchmark::State& state) {
    // The time includes starting the shell and base64; the output is discarded, so no disk write
    // is measured.
    const std::string cmd = "base64 -d -i '" + TheInputs().Base64File + "' > /dev/null 2>&1";
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        if (std::system(cmd.c_str()) == -1) state.SkipWithError("cannot run base64");
        // The work is done in a child process, so the wall time is taken by hand.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    state.SetBytesProcessed(state.iterations() * TheInputs().Base64Bytes);
}

// Writing the nine outputs of 10,000 respondents, alone.
void BM_WriteOutputs(benchmark::State& state) {
    decode::Dataset data(Prototype().Vars());
    decode::RunOptions o;
    decode::Collect({TheInputs().Folder}, data, o);
    data.Resolve();
    o.Output = (TheInputs().Root / "out").string();
    for (auto _ : state) {
        std::string error;
        if (!decode::WriteOutputs(data, o, error)) state.SkipWithError(error.c_str());
    }
}

}  // namespace

BENCHMARK(BM_Base64Baseline)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_WholeRunPlainFiles)
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WholeRunMbox)
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DecodePlainFiles)
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_DecodeMbox)
    ->Arg(1)
    ->Arg(0)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_WriteOutputs)->UseRealTime()->Unit(benchmark::kMillisecond)->Iterations(1);
