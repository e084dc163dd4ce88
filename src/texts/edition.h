#pragma once
// The two editions of the program: the survey of the magazine Bitora (code 0) and that of
// Ludora (code 1). The code is a build constant and is written into every answer file; a code
// of no known edition builds an empty catalogue and shows no magazine.

#include <cstdint>
#include <optional>

namespace texts {

enum class Edition : uint8_t { Bitora = 0, Ludora = 1 };

// The edition of a code, or nothing for a code of no known edition.
constexpr std::optional<Edition> EditionOf(int code) {
    if (code == 0) return Edition::Bitora;
    if (code == 1) return Edition::Ludora;
    return std::nullopt;
}

}  // namespace texts
