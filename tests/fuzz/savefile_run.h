#pragma once
// Loads one input as a save file and aborts when a check fails.

#include <cstddef>
#include <cstdint>

void RunSaveFileInput(const std::uint8_t* data, std::size_t size);
