// needs: quovena_navigation
// Saving and loading a whole answer file, each beside a plain baseline written here for the
// comparison and run in the same process: a save beside one raw write of the same bytes with
// the same sync and rename order; a load beside reading the same bytes and decoding their
// BASE64 in one table pass. Goals: a save to memory under 1 ms, a load in memory under 100 us,
// and a load within twice its baseline.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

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

// The baselines' own BASE64 table: a byte's value, or -1 for a byte that is skipped; "=" is 0.
struct PlainTable {
    PlainTable() {
        values.fill(-1);
        const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
        for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(alphabet[i])] = i;
        values['='] = 0;
    }
    std::array<int, 256> values;
};

// Every coded character of bytes decoded in one pass, four characters giving three bytes.
std::size_t PlainDecode(std::string_view bytes, std::string& out) {
    static const PlainTable table;
    out.resize(bytes.size() / 4 * 3 + 3);
    char* o = out.data();
    unsigned acc = 0;
    int n = 0;
    for (unsigned char c : bytes) {
        const int v = table.values[c];
        if (v < 0) continue;
        acc = acc << 6 | static_cast<unsigned>(v);
        if (++n == 4) {
            o[0] = static_cast<char>(acc >> 16);
            o[1] = static_cast<char>(acc >> 8);
            o[2] = static_cast<char>(acc);
            o += 3;
            n = 0;
            acc = 0;
        }
    }
    return static_cast<std::size_t>(o - out.data());
}

// Saving: every answer coded into the file's bytes, kept in memory.
void BM_Save_InMemory(benchmark::State& state) {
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
BENCHMARK(BM_Save_InMemory)->Unit(benchmark::kMicrosecond);

// Saving as the program does: a new file beside the old one, synced and renamed over it.
void BM_Save_ToDisk(benchmark::State& state) {
    Program p;
    const std::string name = TempName();
    for (auto _ : state) {
        bool ok = WriteSaveFile(name, p.catalogue, p.context, {57, 33, 46});
        benchmark::DoNotOptimize(ok);
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_Save_ToDisk)->Unit(benchmark::kMicrosecond);

// Its baseline: the same bytes in one write, with the same sync and rename order.
void BM_Save_ToDisk_OneRawWrite(benchmark::State& state) {
    Program p;
    const std::string bytes = p.Save();
    const std::string name = TempName(), temp = name + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        bool ok = fd >= 0 &&
                  ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
        ok = ::fsync(fd) == 0 && ok;
        ok = ::close(fd) == 0 && ok;
        ok = ::rename(temp.c_str(), name.c_str()) == 0 && ok;
        const int folder = ::open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(folder);
        ::close(folder);
        if (!ok) state.SkipWithError("the raw write failed");
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_Save_ToDisk_OneRawWrite)->Unit(benchmark::kMicrosecond);

// Loading: the bytes in memory decoded into every answer, checked whole first.
void BM_Load_InMemory(benchmark::State& state) {
    Program p;
    const std::string file = p.Save();
    for (auto _ : state) {
        std::string source = file;
        bool ok = ReadSaveFile(std::make_unique<MemoryByteFile>(&source), p.catalogue, p.context,
                               83, nullptr);
        benchmark::DoNotOptimize(ok);
    }
}
BENCHMARK(BM_Load_InMemory)->Unit(benchmark::kMicrosecond);

// Its baseline: the same bytes copied and decoded in one table pass.
void BM_Load_InMemory_PlainDecode(benchmark::State& state) {
    Program p;
    const std::string file = p.Save();
    std::string plain;
    for (auto _ : state) {
        std::string source = file;
        benchmark::DoNotOptimize(PlainDecode(source, plain));
        benchmark::DoNotOptimize(plain.data());
    }
}
BENCHMARK(BM_Load_InMemory_PlainDecode)->Unit(benchmark::kMicrosecond);

// Loading as the program does, from opening the file to the last answer.
void BM_Load_FromDisk(benchmark::State& state) {
    Program p;
    const std::string name = TempName();
    std::ofstream(name, std::ios::binary) << p.Save();
    for (auto _ : state) {
        bool ok = ReadSaveFile(name, p.catalogue, p.context, 83, nullptr);
        benchmark::DoNotOptimize(ok);
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_Load_FromDisk)->Unit(benchmark::kMicrosecond);

// Its baseline: the file opened, read in one call and decoded in one table pass.
void BM_Load_FromDisk_ReadAndPlainDecode(benchmark::State& state) {
    Program p;
    const std::string name = TempName();
    std::ofstream(name, std::ios::binary) << p.Save();
    std::string bytes(1 << 16, '\0'), plain;
    for (auto _ : state) {
        const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
        const ssize_t got = ::read(fd, bytes.data(), bytes.size());
        ::close(fd);
        if (got <= 0) state.SkipWithError("the file could not be read");
        benchmark::DoNotOptimize(
            PlainDecode(std::string_view(bytes).substr(0, static_cast<std::size_t>(got)), plain));
        benchmark::DoNotOptimize(plain.data());
    }
    std::remove(name.c_str());
}
BENCHMARK(BM_Load_FromDisk_ReadAndPlainDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
