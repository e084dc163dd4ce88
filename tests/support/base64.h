#pragma once
// A plain BASE64 codec of the tests' own (the standard alphabet, "=" padding), written apart from
// the program's tables so that coded files can be checked against it.

#include <string>

namespace testing_support {

// One coded line of plain bytes, padded with "=".
std::string Base64Encode(const std::string& plain);

// Plain bytes coded as the answer file lays them out: lines of 54 plain bytes, each followed
// by CR LF.
std::string Base64Lines(const std::string& plain);

// The plain bytes behind coded lines separated by CR LF, each line decoded on its own; "="
// ends a line's data. Any other byte outside the alphabet fails the calling test.
std::string Base64Decode(const std::string& coded);

}  // namespace testing_support
