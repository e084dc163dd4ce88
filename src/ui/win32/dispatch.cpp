#include "ui/win32/dispatch.h"

#include <windows.h>

#include <vector>

#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

// Simple MAPI's wide structures and entry point (MinGW's mapi.h has only the narrow ones);
// the layout is the system's.
struct MapiRecipW {
    ULONG ulReserved;
    ULONG ulRecipClass;
    PWSTR lpszName;
    PWSTR lpszAddress;
    ULONG ulEIDSize;
    LPVOID lpEntryID;
};
struct MapiFileW {
    ULONG ulReserved;
    ULONG flFlags;
    ULONG nPosition;
    PWSTR lpszPathName;
    PWSTR lpszFileName;
    LPVOID lpFileType;
};
struct MapiMessageW {
    ULONG ulReserved;
    PWSTR lpszSubject;
    PWSTR lpszNoteText;
    PWSTR lpszMessageType;
    PWSTR lpszDateReceived;
    PWSTR lpszConversationID;
    ULONG flFlags;
    MapiRecipW* lpOriginator;
    ULONG nRecipCount;
    MapiRecipW* lpRecips;
    ULONG nFileCount;
    MapiFileW* lpFiles;
};
using SendMailW = ULONG(WINAPI*)(ULONG_PTR session, ULONG_PTR uiParam, MapiMessageW* message,
                                 ULONG flags, ULONG reserved);

constexpr ULONG kMapiTo = 1;
constexpr ULONG kMapiLogonUi = 0x1;
constexpr ULONG kMapiDialog = 0x8;
constexpr ULONG kMapiSuccess = 0;
constexpr ULONG kMapiUserAbort = 1;
// Not placed in the text: the attachment goes at the end, as the mail program likes.
constexpr ULONG kNoPosition = 0xFFFFFFFF;

// A file in the system's own folder (GetSystemDirectoryW or GetWindowsDirectoryW).
std::wstring SystemFile(UINT (*folder)(LPWSTR, UINT), const wchar_t* name) {
    wchar_t buffer[MAX_PATH];
    const UINT n = folder(buffer, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return {};
    return std::wstring(buffer, n) + L"\\" + name;
}

UINT SystemFolder(LPWSTR b, UINT n) {
    return GetSystemDirectoryW(b, n);
}
UINT WindowsFolder(LPWSTR b, UINT n) {
    return GetWindowsDirectoryW(b, n);
}

// An absolute path; empty when the system cannot make one.
std::wstring FullPath(const std::wstring& path) {
    const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (n == 0) return {};
    std::wstring full(n, L'\0');
    const DWORD written = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
    if (written == 0 || written >= n) return {};
    full.resize(written);
    return full;
}

}  // namespace

Win32Dispatch& DesktopDispatch() {
    static Win32Dispatch desktop;
    return desktop;
}

bool Win32Dispatch::ComposeMail(const ui::MailRequest& request) {
    const std::wstring library =
        MapiLibrary.empty() ? SystemFile(SystemFolder, L"mapi32.dll") : MapiLibrary;
    if (library.empty()) return false;
    if (!mapi_ || loaded_ != library) {
        // A full path: the library is never looked up beside the program or in the current folder.
        HMODULE module = LoadLibraryW(library.c_str());
        if (!module) return false;
        mapi_ = module;
        loaded_ = library;
    }
    const auto send = reinterpret_cast<SendMailW>(
        reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(mapi_), "MAPISendMailW")));
    if (!send) return false;

    std::wstring path = FullPath(WideFromUtf8(request.attachment));
    if (path.empty()) return false;
    std::wstring subject = Wide(request.subject);
    std::wstring name = Wide(request.recipient);
    std::wstring address = L"SMTP:" + name;
    std::vector<MapiRecipW> to;
    // An address a mail program could read as more than one mailbox is left to the respondent.
    if (ui::PlainMailAddress(request.recipient))
        to.push_back({0, kMapiTo, name.data(), address.data(), 0, nullptr});
    MapiFileW file{0, 0, kNoPosition, path.data(), nullptr, nullptr};
    MapiMessageW message{};
    message.lpszSubject = subject.data();
    message.nRecipCount = static_cast<ULONG>(to.size());
    message.lpRecips = to.empty() ? nullptr : to.data();
    message.nFileCount = 1;
    message.lpFiles = &file;

    // The composer belongs to the window the respondent is in (the dispatch dialog).
    const ULONG result = send(0, reinterpret_cast<ULONG_PTR>(GetActiveWindow()), &message,
                              kMapiDialog | kMapiLogonUi, 0);
    // A message the respondent discarded was opened all the same: no box for that.
    return result == kMapiSuccess || result == kMapiUserAbort;
}

bool Win32Dispatch::ShowInFolder(const std::string& file) {
    const std::wstring explorer =
        Explorer.empty() ? SystemFile(WindowsFolder, L"explorer.exe") : Explorer;
    const std::wstring path = FullPath(WideFromUtf8(file));
    std::wstring line = ExplorerSelectCommandLine(explorer, path);
    if (explorer.empty() || path.empty() || line.empty()) return false;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Named on its own, the program cannot be changed by anything in the command line.
    if (!CreateProcessW(explorer.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return false;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

}  // namespace ui::win32
