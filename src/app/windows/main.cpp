// quovena.exe: the respondent's program on Windows, drawn with Windows' own controls. Of its
// own it knows only --help and --version, which print a short text into the console it was
// started from (a windowed program has none of its own) and end.
#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/startup.h"
#include "ui/answerfolder.h"
#include "ui/application.h"
#include "ui/win32/platform.h"
#include "ui/win32/text.h"

#ifndef QUOVENA_EDITION
#define QUOVENA_EDITION 0
#endif
#ifndef QUOVENA_VERSION
#define QUOVENA_VERSION "0"
#endif

namespace {

const char* InfoText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0 ||
            std::strcmp(argv[i], "/?") == 0)
            return "Aufruf: quovena\r\n"
                   "Quovena - Elektronischer Fragebogen. Das Programm wird ohne Argumente "
                   "gestartet;\r\n"
                   "die Antwortdatei quovena.dat entsteht neben dem Programm oder, wenn es\r\n"
                   "installiert ist, aus einem Archiv heraus gestartet wurde oder dort nicht\r\n"
                   "geschrieben werden kann, im Ordner Dokumente.\r\n"
                   "  --help     diesen Text zeigen\r\n"
                   "  --version  die Version zeigen\r\n";
        if (std::strcmp(argv[i], "--version") == 0) return "quovena " QUOVENA_VERSION "\r\n";
    }
    return nullptr;
}

// Writes into the console of the program that started us, when there is one.
void PrintToParentConsole(const char* text) {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) return;
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD written = 0;
    if (out && out != INVALID_HANDLE_VALUE)
        WriteFile(out, text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
    FreeConsole();
}

// A Known Folder (the respondent's documents, a program folder), empty when the system names
// none.
std::string KnownFolder(REFKNOWNFOLDERID id) {
    wchar_t* path = nullptr;
    std::string out;
    if (SUCCEEDED(SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)) && path)
        out = ui::win32::Utf8FromWide(path);
    CoTaskMemFree(path);
    return out;
}

// The respondent's own program folder, where an installer for them alone puts the program. A
// system that does not name it (Wine) has it in its usual place under the local application
// data.
std::string UserProgramFolder() {
    std::string folder = KnownFolder(FOLDERID_UserProgramFiles);
    if (folder.empty()) {
        folder = KnownFolder(FOLDERID_LocalAppData);
        if (!folder.empty()) folder += "\\Programs";
    }
    return folder;
}

// The temporary folder by its long name: the system may name it in short form (LONGUS~1), while
// a program opened inside an archive there reports its long path.
std::string TempFolder() {
    wchar_t temp[MAX_PATH + 1];
    DWORD n = GetTempPathW(MAX_PATH + 1, temp);
    if (n == 0 || n > MAX_PATH) return {};
    std::wstring path(temp, n);
    if (DWORD m = GetLongPathNameW(path.c_str(), nullptr, 0); m > 0) {
        std::wstring full(m, L'\0');
        DWORD got = GetLongPathNameW(path.c_str(), full.data(), m);
        if (got > 0 && got < m) path.assign(full.data(), got);
    }
    return ui::win32::Utf8FromWide(path.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (const char* info = InfoText(argc, argv)) {
        PrintToParentConsole(info);
        return 0;
    }
    // The platform outlives the application: the application's forms tell it when they go.
    ui::win32::Win32Platform platform;
    platform.FileTypeNames["*.bto"] = "Fragebogen";
    // A window, font or dialog that the system refused is said once, in the system's words;
    // the program goes on as far as it can.
    bool reporting = false;
    platform.OnFailure = [&reporting](const std::string& what) {
        OutputDebugStringW(ui::win32::WideFromUtf8(what + "\n").c_str());
        if (reporting) return;
        reporting = true;
        const std::wstring text = L"Windows hat eine Anforderung des Programms abgelehnt:\n" +
                                  ui::win32::WideFromUtf8(what);
        MessageBoxW(nullptr, text.c_str(), L"Quovena", MB_OK | MB_ICONWARNING | MB_TASKMODAL);
        reporting = false;
    };
    ui::Application app;
    platform.Install(app);
    app.ExeName = ui::RunningProgramFile();
    if (app.ExeName.empty()) app.ExeName = argc > 0 && argv[0] ? argv[0] : "quovena.exe";
    app.DocumentsDir = KnownFolder(FOLDERID_Documents);
    // The places whose copies leave the answer file in the documents folder.
    ui::RunSystemFolders() = {
        {UserProgramFolder(), KnownFolder(FOLDERID_ProgramFiles),
         KnownFolder(FOLDERID_ProgramFilesX86), KnownFolder(FOLDERID_ProgramFilesX64)},
        TempFolder()};
    app.OnFatal = [](int code) { std::exit(code > 0 && code < 256 ? code : 1); };

    // A fault of the program at start-up is reported like one in an event handler.
    app.Dispatch([&] { app::StartProgram(app, QUOVENA_EDITION); });
    if (!app.Terminated()) app.Run();
    const int status = app.FatalStopped() ? app.FatalCode() : 0;
    std::fflush(nullptr);
    std::_Exit(status);
}
