// The checks of the save-file fuzz target, built without coverage instrumentation: only the
// reader's own code guides the fuzzer.
#include "savefile_run.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "savefile_checks.h"
#include "texts/texts.h"
#include "ui/application.h"
#include "ui/headless.h"

namespace {

struct Program {
    Program() {
        platform.Install(app);
        tables.Fill();
        checker = std::make_unique<savefile_checks::Checker>(catalogue, context);
        checker->Boxes = &platform.Boxes;
    }
    ui::Application app;
    ui::HeadlessPlatform platform;
    texts::RunFlags flags;
    texts::Texts texts{app, flags, 0};
    questions::Base64Tables tables;
    questions::TFrageliste catalogue{texts, 0};
    questions::SaveValues values;
    questions::SaveContext context{app, texts.Boxes(), tables, values};
    std::unique_ptr<savefile_checks::Checker> checker;
};

}  // namespace

void RunSaveFileInput(const std::uint8_t* data, std::size_t size) {
    static Program* program = new Program();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    auto outcome = program->checker->Check(bytes);
    // A refused file is reported by the caller alone, without a box of the reader's own.
    if (!outcome.loaded && !program->platform.Boxes.empty() && outcome.sound) {
        outcome.sound = false;
        outcome.fault = "a failed load showed a box";
    }
    // The warnings of a loaded file are not kept from one input to the next.
    program->platform.Boxes.clear();
    if (!outcome.sound) {
        std::fprintf(stderr, "fuzz_savefile: %s%s%s\n", outcome.fault,
                     outcome.where.empty() ? "" : ": ", outcome.where.c_str());
        std::abort();
    }
}
