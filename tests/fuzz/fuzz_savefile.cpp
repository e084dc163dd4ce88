// Loads arbitrary bytes as a save file into the catalogue. A load must never crash, hang or
// read out of bounds; savefile_checks.h says what else must hold, and a breach aborts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "savefile_checks.h"
#include "texts/texts.h"
#include "ui/application.h"
#include "ui/headless.h"

namespace {

struct Program {
    Program() {
        platform.Install(app);
        tables.Fill();
    }
    ui::Application app;
    ui::HeadlessPlatform platform;
    texts::RunFlags flags;
    texts::Texts texts{app, flags, 0};
    questions::Base64Tables tables;
    questions::TFrageliste catalogue{texts, 0};
    questions::SaveValues values;
    questions::SaveContext context{app, texts.Boxes(), tables, values};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Program* program = new Program();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto outcome = savefile_checks::LoadAndCheck(bytes, program->catalogue, program->context);
    // A refused file is reported by the caller alone, without a box of the reader's own.
    if (!outcome.loaded && !program->platform.Boxes.empty() && outcome.sound) {
        outcome.sound = false;
        outcome.fault = "a failed load showed a box";
    }
    // The warnings of a loaded file are not kept from one input to the next.
    program->platform.Boxes.clear();
    if (!outcome.sound) {
        std::fprintf(stderr, "fuzz_savefile: %s\n", outcome.fault);
        std::abort();
    }
    return 0;
}
