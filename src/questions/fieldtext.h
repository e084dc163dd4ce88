#pragma once
// Free texts on their way into the answer file: a field must never carry the field separator
// (tab) or a line break (carriage return, line feed), or every later answer would move; and
// only characters that Windows-1252 holds may be sent.

#include <string_view>

#include "ui/str.h"

namespace questions {

// The text with every tab, carriage return and line feed made a blank, and each of the five
// bytes without a Windows-1252 character (0x81, 0x8D, 0x8F, 0x90, 0x9D) made "?".
ui::String AsFieldText(std::string_view text);

}  // namespace questions
