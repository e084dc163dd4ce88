#pragma once
// Conversions between the program's Windows-1252 strings and Qt's, and between the classic
// notations (file filters, date patterns) and Qt's.

#include <QString>
#include <map>
#include <string_view>

#include "ui/str.h"

namespace ui::qt {

// Windows-1252 bytes to a QString.
QString ToQString(std::string_view cp1252);
// A QString to Windows-1252; a character without a Windows-1252 byte becomes '?'.
ui::String FromQString(const QString& s);
// The Windows-1252 byte of one character, or 0 when it has none.
char Cp1252Byte(QChar c);
// A caption without its accelerator marks: "&x" is "x", "&&" is "&".
QString PlainCaption(const QString& caption);

// "Fragebogen (*.bto)|*.bto|Alle Dateien|*.*" to "Fragebogen (*.bto);;Alle Dateien (*.*)".
// Several patterns of one entry ("*.txt;*.doc") become blank-separated, as Qt writes them.
// An entry whose description is only its patterns takes its name from names ("*.*" to
// "Alle Dateien (*.*)") where the table has one.
QString QtFileFilter(std::string_view classicFilter, const std::map<QString, QString>& names = {});

// A Qt date or time pattern of the system locale ("dd.MM.yy", "h:mm:ss AP t") in the form that
// ui::FormatDateTime understands: day and month names become numbers, the AM/PM marker, the
// time zone, milliseconds and quoted literals are left out.
ui::String ClassicDateTimePattern(const QString& qtPattern);

}  // namespace ui::qt
