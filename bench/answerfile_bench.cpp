// needs: quovena_navigation
// Writing a whole answer file (goal: under 1 ms) and reading it back, once in memory, which is
// the coding alone, and once through the file system, which adds creating, syncing and renaming
// the file. A whole load in memory (goal: under 100 us) stands beside a one-pass decode of the
// same bytes, every field read once by the answer-file record and nothing else (goal: the load
// takes less than twice as long).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "navigation/run.h"
#include "questions/catalogue.h"
#include "questions/savefile.h"
#include "texts/texts.h"
#include "ui/application.h"
#include "ui/headless.h"

namespace {

using namespace questions;

// The program's run-wide objects with answers in them.
struct Program {
    Program() {
        // Answers in every kind of question, so that the file has its usual length.
        auto& pcwo = dynamic_cast<TFFSOrt&>(*catalogue.Frage("pcwo"));
        pcwo.Flags[5] = true;
        pcwo.OtherPlace->Text = "im Zug";
        dynamic_cast<TFFqt&>(*catalogue.Frage("pcjahre")).NumberBox->Text = "12";
        dynamic_cast<TFFrfeld&>(*catalogue.Frage("compinter")).Choice = 3;
        for (int g : kProductGroups) {
            auto& p = dynamic_cast<TFFprod&>(*catalogue.Frage("p" + std::to_string(g)));
            p.MultipleStage(0).Ticks[0] = true;
            p.ChoiceStage().Choice = 1;
        }
        dynamic_cast<TFFtext&>(*catalogue.Frage("nachname")).Text =
            "M\xFC"
            "ller";
        dynamic_cast<TFFtext&>(*catalogue.Frage("email")).Text = "m.mueller@example.org";
    }
    std::string Save() {
        std::string bytes;
        WriteSaveFile(std::make_unique<MemoryByteFile>(&bytes), catalogue, context, {57, 33, 46});
        return bytes;
    }

    static ui::Form& MainWindow(ui::Application& app, ui::HeadlessPlatform& platform) {
        platform.Install(app);
        return *app.CreateForm<ui::Form>();
    }

    ui::HeadlessPlatform platform;
    ui::Application app;
    std::unique_ptr<nav::RunObjects> run = nav::MakeRun(app, 0, MainWindow(app, platform), nullptr);
    TFrageliste& catalogue = *run->Catalogue;
    SaveContext context{app, run->Texts->Boxes(), *run->Base64, *run->Save};
};

std::string TempName() {
    return "/tmp/quovena-bench-" + std::to_string(::getpid()) + ".bto";
}

// Coding every answer into the file's bytes, kept in memory.
void BM_WriteAnswerFileInMemory(benchmark::State& state) {
    Program p;
    std::size_t size = 0;
    for (auto _ : state) {
        std::string bytes;
        bool ok = WriteSaveFile(std::make_unique<MemoryByteFile>(&bytes), p.catalogue, p.context,
                                {57, 33, 46});
        benchmark::DoNotOptimize(ok);
        size = bytes.size();
    }
    state.counters["file_bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_WriteAnswerFileInMemory)->Unit(benchmark::kMicrosecond);

// Decoding those bytes back into every answer.
void BM_ReadAnswerFileInMemory(benchmark::State& state) {
    Program p;
    const std::string file = p.Save();
    for (auto _ : state) {
        std::string source = file;
        bool ok = ReadSaveFile(std::make_unique<MemoryByteFile>(&source), p.catalogue, p.context,
                               83, nullptr);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_ReadAnswerFileInMemory)->Unit(benchmark::kMicrosecond);

// The yardstick of the load: the same bytes decoded and split into their fields in one pass.
void BM_OnePassDecodeInMemory(benchmark::State& state) {
    Program p;
    const std::string file = p.Save();
    std::size_t fields = 0;
    for (auto _ : state) {
        std::string source = file;
        AnswerFile f(p.context.Boxes, p.context.Tables);
        f.OpenForReading(std::make_unique<MemoryByteFile>(&source));
        fields = 0;
        for (;;) {
            String field = f.ReadField();
            if (f.Failed() || field.ends_with(kEndMark)) break;
            benchmark::DoNotOptimize(field);
            ++fields;
        }
        f.CloseFile();
    }
    state.counters["fields"] = static_cast<double>(fields);
}
BENCHMARK(BM_OnePassDecodeInMemory)->Unit(benchmark::kMicrosecond);

// Writing the file as Save does: created beside, synced and renamed over the old one.
void BM_WriteAnswerFileToDisk(benchmark::State& state) {
    Program p;
    const std::string name = TempName();
    for (auto _ : state) {
        bool ok = WriteSaveFile(name, p.catalogue, p.context, {57, 33, 46});
        benchmark::DoNotOptimize(ok);
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_WriteAnswerFileToDisk)->Unit(benchmark::kMicrosecond);

// Reading the file as Load does, from opening it to the last answer.
void BM_ReadAnswerFileFromDisk(benchmark::State& state) {
    Program p;
    const std::string name = TempName();
    std::ofstream(name, std::ios::binary) << p.Save();
    for (auto _ : state) {
        bool ok = ReadSaveFile(name, p.catalogue, p.context, 83, nullptr);
        benchmark::DoNotOptimize(ok);
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_ReadAnswerFileFromDisk)->Unit(benchmark::kMicrosecond);

}  // namespace
