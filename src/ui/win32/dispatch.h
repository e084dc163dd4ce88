#pragma once
// Handing the answer file to the desktop on Windows: the respondent's mail program through
// Simple MAPI (MAPISendMailW with its own composer, so the respondent sends the message or
// not), the folder through Explorer with the file selected. Explorer is started by its full
// path with each argument quoted, so no path can change what runs.
//
// The command-line quoting below is plain standard C++, so that it is checked on every system.

#include <string>
#include <string_view>

#include "ui/dispatch.h"

namespace ui::win32 {

class Win32Dispatch : public ui::DispatchService {
  public:
    // Opens a new message with the file attached; false when no MAPI mail program is there or
    // it reports an error. A message the respondent discards still counts as opened.
    bool ComposeMail(const ui::MailRequest& request) override;
    // Starts Explorer on the file's folder with the file selected; false when the path cannot
    // be passed to it or Explorer does not start.
    bool ShowInFolder(const std::string& file) override;

    // The MAPI library and Explorer; empty: the system's own (mapi32.dll from the system
    // folder, explorer.exe from the Windows folder), never one found beside the program.
    std::wstring MapiLibrary;
    std::wstring Explorer;

  private:
    void* mapi_ = nullptr;  // kept loaded: a mail program may still hold its composer open
    std::wstring loaded_;
};

// The process's one desktop service, for the platform to install.
Win32Dispatch& DesktopDispatch();

// One argument quoted so that the C runtime and CommandLineToArgvW read it back unchanged:
// always in quotes, a quote inside as \", backslashes before a quote or the end doubled.
inline std::wstring QuoteArgument(std::wstring_view arg) {
    std::wstring out = L"\"";
    std::size_t slashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++slashes;
            continue;
        }
        out.append(c == L'"' ? 2 * slashes + 1 : slashes, L'\\');
        out += c;
        slashes = 0;
    }
    out.append(2 * slashes, L'\\');
    out += L'"';
    return out;
}

// Whether path can go to Explorer as it stands: not empty, and nothing Explorer's own reading
// of its command line could take as the end of the path (a quote, a control character).
inline bool ExplorerCanTake(std::wstring_view path) {
    if (path.empty()) return false;
    for (wchar_t c : path)
        if (c == L'"' || c < 0x20 || c == 0x7F) return false;
    return true;
}

// The command line that starts explorer with file selected in its folder:
// "EXPLORER" /select,"FILE". Empty when ExplorerCanTake refuses file.
inline std::wstring ExplorerSelectCommandLine(std::wstring_view explorer, std::wstring_view file) {
    if (!ExplorerCanTake(file) || !ExplorerCanTake(explorer)) return {};
    return QuoteArgument(explorer) + L" /select," + QuoteArgument(file);
}

}  // namespace ui::win32
