// A stand-in for Explorer: writes the command line it was started with into the file
// QUOVENA_RECORD_TO names (UTF-8).
#include <windows.h>

#include <cstdio>
#include <string>

int main() {
    wchar_t to[1024];
    const DWORD n = GetEnvironmentVariableW(L"QUOVENA_RECORD_TO", to, 1024);
    if (n == 0 || n >= 1024) return 2;
    const wchar_t* line = GetCommandLineW();
    const int size = WideCharToMultiByte(CP_UTF8, 0, line, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, line, -1, utf8.data(), size, nullptr, nullptr);
    FILE* f = _wfopen(to, L"wb");
    if (!f) return 3;
    std::fwrite(utf8.data(), 1, utf8.size(), f);
    std::fclose(f);
    return 0;
}
