#pragma once
// Text at the edge of the Win32 view: the program's Windows-1252 strings and UTF-8 paths in
// and out of UTF-16, and the system's own words for a failed call.

#include <string>
#include <string_view>

#include "ui/str.h"

namespace ui::win32 {

// Windows-1252 bytes to UTF-16.
std::wstring Wide(std::string_view cp1252);
// UTF-16 to Windows-1252; a character without a Windows-1252 byte becomes '?'.
ui::String Narrow(std::wstring_view text);
// The Windows-1252 byte of one UTF-16 character; false when it has none.
bool ByteOf(wchar_t ch, char& out);
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view text);

// "what: the system's message (code N)" for the calling thread's last error, read at once.
std::string LastError(std::string_view what);

}  // namespace ui::win32
