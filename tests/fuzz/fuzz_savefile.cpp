// Loads arbitrary bytes as a save file into the catalogue. A load must never crash, hang or
// read out of bounds; savefile_checks.h says what else must hold, and a breach aborts.
#include <cstddef>
#include <cstdint>

#include "savefile_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RunSaveFileInput(data, size);
    return 0;
}
