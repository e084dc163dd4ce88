#pragma once
// Strings of the program: Windows-1252 byte strings of at most 255 characters.
// Conversion to and from UTF-8 happens only at the edges (resources, the Qt view, scripts).

#include <cstddef>
#include <string>
#include <string_view>

namespace ui {

using String = std::string;  // Windows-1252 bytes

inline constexpr std::size_t kMaxString = 255;

// Cuts s to at most max characters.
String Cut(std::string_view s, std::size_t max = kMaxString);

// Upper case on A-Z only; every other byte stays as it is.
String UpperAZ(std::string_view s);

// Compares ignoring the case of A-Z only.
bool SameTextAZ(std::string_view a, std::string_view b);

// Converts Windows-1252 bytes to UTF-8. The five bytes without a character in the
// standard table (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 code points of the same value.
std::string ToUtf8(std::string_view cp1252);

// Converts UTF-8 to Windows-1252. Returns false (and leaves out the character) when a code
// point has no Windows-1252 byte or the input is not valid UTF-8.
bool FromUtf8(std::string_view utf8, String& out);

// Like FromUtf8, but puts '?' for every character without a Windows-1252 byte.
String FromUtf8Lossy(std::string_view utf8);

// Decimal text of an integer.
String IntToStr(long long v);

}  // namespace ui
