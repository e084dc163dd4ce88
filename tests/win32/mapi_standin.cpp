// A stand-in for the mail program's Simple MAPI library: MAPISendMailW writes what reached it
// into the file QUOVENA_MAPI_LOG names (UTF-8, one field a line) and answers with the number in
// QUOVENA_MAPI_RESULT (none: success).
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

// This and the next two structs are read through the caller's pointer, so field order and types
// must match Simple MAPI's wide-character structures; fields nothing reads still hold the offsets.
struct RecipW {
    ULONG ulReserved, ulRecipClass;
    PWSTR lpszName, lpszAddress;
    ULONG ulEIDSize;
    LPVOID lpEntryID;
};
struct FileW {
    ULONG ulReserved, flFlags, nPosition;
    PWSTR lpszPathName, lpszFileName;
    LPVOID lpFileType;
};
struct MessageW {
    ULONG ulReserved;
    PWSTR lpszSubject, lpszNoteText, lpszMessageType, lpszDateReceived, lpszConversationID;
    ULONG flFlags;
    RecipW* lpOriginator;
    ULONG nRecipCount;
    RecipW* lpRecips;
    ULONG nFileCount;
    FileW* lpFiles;
};

std::wstring Env(const wchar_t* name) {
    wchar_t buffer[1024];
    const DWORD n = GetEnvironmentVariableW(name, buffer, 1024);
    // When the value fits, n is its length without the terminator; when it does not, n is the size
    // needed, at least 1024. So up to 1023 characters are returned, and a longer value counts as
    // unset.
    return n > 0 && n < 1024 ? std::wstring(buffer, n) : std::wstring();
}

std::string Utf8(const wchar_t* text) {
    if (!text) return "(null)";
    const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // The length -1 makes n count the terminator: "ab" gives n = 3 and a string of 2.
    std::string out(n > 0 ? n - 1 : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), n, nullptr, nullptr);
    return out;
}

}  // namespace

extern "C" __declspec(dllexport) ULONG WINAPI
    MAPISendMailW(ULONG_PTR, ULONG_PTR, MessageW* message, ULONG flags, ULONG) {
    const std::wstring log = Env(L"QUOVENA_MAPI_LOG");
    // Without a log name, or when the file cannot be opened, the call still answers. "wb" empties
    // the file, so a later call replaces the earlier record.
    if (FILE* f = log.empty() ? nullptr : _wfopen(log.c_str(), L"wb")) {
        std::fprintf(f, "flags %lu\nsubject %s\n", flags, Utf8(message->lpszSubject).c_str());
        for (ULONG i = 0; i < message->nRecipCount; ++i)
            std::fprintf(f, "to %lu %s %s\n", message->lpRecips[i].ulRecipClass,
                         Utf8(message->lpRecips[i].lpszName).c_str(),
                         Utf8(message->lpRecips[i].lpszAddress).c_str());
        for (ULONG i = 0; i < message->nFileCount; ++i)
            std::fprintf(f, "file %s\n", Utf8(message->lpFiles[i].lpszPathName).c_str());
        std::fclose(f);
    }
    const std::wstring result = Env(L"QUOVENA_MAPI_RESULT");
    // Text that does not start with a number also gives 0, success.
    return result.empty() ? 0 : std::wcstoul(result.c_str(), nullptr, 10);
}
