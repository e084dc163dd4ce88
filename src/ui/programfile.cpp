// Where the running program file lies, and whether that is a place to leave the answer file.
// Apart from the application, because the system's headers define names (MessageBox) that the
// application uses as its own.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ui/answerfolder.h"
#include "ui/application.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <filesystem>
#include <system_error>
#endif

namespace ui {

std::string RunningProgramFile() {
#ifdef _WIN32
    // The module's name may be longer than MAX_PATH; the buffer grows until it fits.
    std::wstring wide(MAX_PATH, L'\0');
    for (;;) {
        DWORD n = ::GetModuleFileNameW(nullptr, wide.data(), static_cast<DWORD>(wide.size()));
        if (n == 0) return {};
        if (n < wide.size()) {
            wide.resize(n);
            break;
        }
        if (wide.size() >= 32768) return {};
        wide.resize(wide.size() * 2);
    }
    // A program started by its short name (PROGRA~1) reports that name; the long one is what
    // the respondent sees and what the system's folders are named by.
    if (DWORD n = ::GetLongPathNameW(wide.c_str(), nullptr, 0); n > 0) {
        std::wstring full(n, L'\0');
        DWORD got = ::GetLongPathNameW(wide.c_str(), full.data(), n);
        if (got > 0 && got < n) {
            full.resize(got);
            wide = std::move(full);
        }
    }
    int bytes = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                      nullptr, 0, nullptr, nullptr);
    if (bytes <= 0) return {};
    std::string utf8(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                          bytes, nullptr, nullptr);
    return utf8;
#else
    std::error_code ec;
    std::filesystem::path p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : p.string();
#endif
}

SystemFolders& RunSystemFolders() {
    static SystemFolders folders;
    return folders;
}

namespace {

// A path as the names it consists of, folded to one case, after a mark of how it begins (no
// separator, one, or two for a network path).
std::vector<std::string> Names(std::string_view path) {
    auto separator = [](char c) { return c == '\\' || c == '/'; };
    std::size_t lead = 0;
    if (path.starts_with("\\\\?\\UNC\\")) {
        path.remove_prefix(8);  // "\\?\UNC\server" is "\\server"
        lead = 2;
    } else if (path.starts_with("\\\\?\\")) {
        path.remove_prefix(4);
    }
    std::size_t first = 0;
    while (first < path.size() && separator(path[first])) ++first;
    lead = std::max(lead, first);
    std::vector<std::string> names{std::string(lead < 2 ? lead : 2, '\\')};
    std::string name;
    auto flush = [&] {
        if (!name.empty() && name != ".") names.push_back(name);
        name.clear();
    };
    for (std::size_t i = first; i < path.size(); ++i) {
        const auto c = static_cast<unsigned char>(path[i]);
        if (separator(path[i])) {
            flush();
        } else if (c >= 'A' && c <= 'Z') {
            name += static_cast<char>(c + 32);
        } else if (c == 0xC3 && i + 1 < path.size()) {
            // The capitals of Latin-1 (UTF-8 C3 80 to C3 9E, apart from the sign of
            // multiplication) and their small letters differ by 0x20 in the second byte.
            const auto next = static_cast<unsigned char>(path[++i]);
            name += static_cast<char>(c);
            name += static_cast<char>(next >= 0x80 && next <= 0x9E && next != 0x97 ? next + 0x20
                                                                                   : next);
        } else {
            name += static_cast<char>(c);
        }
    }
    flush();
    return names;
}

}  // namespace

bool FolderHolds(std::string_view folder, std::string_view path) {
    const std::vector<std::string> outer = Names(folder);
    if (outer.size() < 2) return false;  // no name at all
    const std::vector<std::string> inner = Names(path);
    if (inner.size() < outer.size()) return false;
    for (std::size_t i = 0; i < outer.size(); ++i)
        if (outer[i] != inner[i]) return false;
    return true;
}

bool AnswerFileGoesToDocuments(std::string_view programDir, const SystemFolders& folders) {
    for (const std::string& programs : folders.Programs)
        if (FolderHolds(programs, programDir)) return true;
    return FolderHolds(folders.Temp, programDir);
}

}  // namespace ui
