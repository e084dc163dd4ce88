/*
 * Converts text between Windows-1252, UTF-8 and UTF-16, and puts a failed system call into words.
 * UTF-8 is the middle step: the program's own table maps it to and from Windows-1252, and the
 * system maps it to and from UTF-16.
 */
#include "ui/win32/text.h"

#include <windows.h>

namespace ui::win32 {

std::wstring WideFromUtf8(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int n =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    // The first call measures; 0 means failure, and the result is then an empty string.
    std::wstring out(static_cast<std::size_t>(n > 0 ? n : 0), L'\0');
    if (n > 0)
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

std::string Utf8FromWide(std::wstring_view text) {
    if (text.empty()) return {};
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                      nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n,
                            nullptr, nullptr);
    return out;
}

// The program's own table (ui::ToUtf8) decides the characters, so the view and the rest of the
// program never disagree about a byte, whatever code pages the system has.
std::wstring Wide(std::string_view cp1252) {
    return WideFromUtf8(ui::ToUtf8(cp1252));
}

bool ByteOf(wchar_t ch, char& out) {
    if (ch < 0x80) {
        out = static_cast<char>(ch);
        return true;
    }
    ui::String s;
    // A result of other than one byte counts as no byte, and out is left as it was.
    if (!ui::FromUtf8(Utf8FromWide(std::wstring_view(&ch, 1)), s) || s.size() != 1) return false;
    out = s[0];
    return true;
}

ui::String Narrow(std::wstring_view text) {
    return ui::FromUtf8Lossy(Utf8FromWide(text));
}

std::string LastError(std::string_view what) {
    // Taken before anything else, since the calls below may overwrite the thread's last error.
    const DWORD code = GetLastError();
    wchar_t* buffer = nullptr;
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text = n && buffer ? Utf8FromWide(std::wstring_view(buffer, n)) : std::string();
    if (buffer) LocalFree(buffer);
    // System messages end in a line break; without it the code follows on the same line, as in
    // "SetMenu: Access is denied. (code 5)".
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    std::string out(what);
    out += ": ";
    out += text.empty() ? std::string("error") : text;
    out += " (code " + std::to_string(code) + ")";
    return out;
}

}  // namespace ui::win32
