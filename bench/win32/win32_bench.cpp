// The Win32 program's speed, as figures (under Wine its own start dominates, so these are not
// gates): the start-up of quovena.exe to its painted main window against a bare Win32 dialog
// with one label that this program makes itself, and Weiter (then Zurück) from each usage page
// on the real controls, the 96-box property grid among them, against one 16.7 ms frame.
// Google Benchmark is not there for MinGW, so the timing is this program's own: every figure
// is the median of its runs.
//   win32_bench PROGRAM [RUNS]     both start-ups (RUNS each, default 7) and the page moves
//   win32_bench --bare-dialog      the bare dialog itself (started by the above)
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/Strtfnst.h"
#include "app/startup.h"
#include "navigation/frame.h"
#include "questions/question.h"
#include "ui/win32/platform.h"
#include "ui/win32/text.h"

namespace {

double Now() {
    LARGE_INTEGER f, t;
    QueryPerformanceFrequency(&f);
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(f.QuadPart);
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

LRESULT CALLBACK BareProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_DESTROY) PostQuitMessage(0);
    return DefWindowProcW(w, msg, wp, lp);
}

// A window with one label and a message loop: the least a Win32 program shows.
int BareDialog() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = BareProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = L"BareDialog";
    if (!RegisterClassW(&wc)) return 1;
    HWND w = CreateWindowExW(0, L"BareDialog", L"Bare", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                             100, 100, 300, 120, nullptr, nullptr, wc.hInstance, nullptr);
    if (!w) return 1;
    CreateWindowExW(0, L"STATIC", L"Eine Zeile", WS_CHILD | WS_VISIBLE, 10, 10, 200, 16, w, nullptr,
                    wc.hInstance, nullptr);
    ShowWindow(w, SW_SHOW);
    UpdateWindow(w);
    MSG m;
    while (GetMessageW(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageW(&m);
    }
    return 0;
}

// Milliseconds from the start of the process to its first idle moment with a visible window
// of that title, which is after its first paint; -1 when it did not get there.
double StartUp(const std::wstring& commandLine, const wchar_t* title) {
    STARTUPINFOW si{};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi{};
    std::wstring line = commandLine;
    const double start = Now();
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &pi)) {
        std::fprintf(stderr, "%s\n", ui::win32::LastError("CreateProcessW").c_str());
        return -1;
    }
    double took = -1;
    for (int i = 0; i < 3000; ++i) {
        WaitForInputIdle(pi.hProcess, 10);
        HWND w = FindWindowW(nullptr, title);
        if (w && IsWindowVisible(w)) {
            // The window's thread has handled everything sent so far, its first paint too.
            DWORD_PTR ignored;
            SendMessageTimeoutW(w, WM_NULL, 0, 0, SMTO_BLOCK, 5000, &ignored);
            took = Now() - start;
            break;
        }
    }
    TerminateProcess(pi.hProcess, 0);
    WaitForSingleObject(pi.hProcess, 5000);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return took;
}

// Answers that let Weiter pass on every usage page and keep the sequence on the entries 2 to
// 10 (no skip).
void AnswerAll(questions::TFrageliste& c) {
    dynamic_cast<questions::TFFSOrt&>(*c.Frage("pcwo")).Flags[1] = true;
    dynamic_cast<questions::TFFqt&>(*c.Frage("pcjahre")).BoxTicked = true;
    auto& hours = dynamic_cast<questions::TFFzbox&>(*c.Frage("wochstd"));
    hours.Text = "10";
    hours.Value = 10;
    for (const char* n : {"compinter", "beschft", "stellg"})
        dynamic_cast<questions::TFFrfeld&>(*c.Frage(n)).Choice = 1;
    dynamic_cast<questions::TFFqfeld&>(*c.Frage("abt")).Ticks[0] = true;
    dynamic_cast<questions::TFFkrsonst&>(*c.Frage("branche")).Single->Choice = 1;
    auto& staff =
        dynamic_cast<questions::TFFzbox&>(*c.Frage("fagr\xF6\xDF"
                                                   "e"));
    staff.Text = "50";
    staff.Value = 50;
    dynamic_cast<questions::TFFrmulti&>(*c.Frage("entscheb")).Choice = 1;
    auto& phases = dynamic_cast<questions::TFFqrechtmuss&>(*c.Frage("entschphas"));
    for (int col = 1; col <= phases.ColumnCount; ++col) phases.Cells[phases.RowCount][col] = true;
    for (const char* n : {"prodqal1", "prodqal3", "prodqal4"})
        dynamic_cast<questions::TFFqrecht&>(*c.Frage(n)).ReadToEnd = true;
}

// Weiter from each usage page and Zurück again, clicked on the real controls; the figure is
// one move.
void PageMoves(int runs) {
    ui::win32::Win32Platform platform;
    ui::Application app;
    platform.Install(app);
    platform.SetScripted(true);
    auto* main = dynamic_cast<app::TForm1*>(app::StartProgram(app, 0));
    platform.MainPump = [](ui::Application&) {};
    app.Run();
    platform.ProcessEvents();
    AnswerAll(main->Catalogue());
    nav::TFragefensterliste& seq = *main->Sequence();
    for (int16_t entry = 2; entry <= 9; ++entry) {
        seq.ShowPage(entry, 0, 0, 646, 480);
        platform.ProcessEvents();
        std::vector<double> moves;
        int boxes = 0;
        for (ui::Component* c : seq.Page->Components())
            boxes += dynamic_cast<ui::CheckBox*>(c) != nullptr;
        // As the respondent moves: a click on the real button, and the page drawn.
        auto click = [&](const char* button) {
            const double t = Now();
            if (auto* b = seq.Page->Find<ui::Button>(button)) platform.View().ClickComponent(*b);
            platform.ProcessEvents();
            moves.push_back(Now() - t);
        };
        for (int i = 0; i < runs; ++i) {
            click("KWeiter");
            if (seq.Current == entry) {
                std::printf("entry %d: Weiter was refused\n", entry);
                break;
            }
            click("KVorige");
        }

        std::printf(
            "Weiter/Zurück from entry %d (%s, %d check boxes): %.1f ms a move "
            "(a frame: 16.7 ms)\n",
            entry, seq.Page ? seq.Page->ClassName() : "?", boxes, Median(moves));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--bare-dialog") return BareDialog();
    if (argc < 2) {
        std::fprintf(stderr, "usage: win32_bench PROGRAM [RUNS] | --bare-dialog\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    const std::wstring program = ui::win32::WideFromUtf8(argv[1]);
    std::vector<double> bare, quovena;
    for (int i = 0; i < runs; ++i) {
        bare.push_back(StartUp(L"\"" + std::wstring(self) + L"\" --bare-dialog", L"Bare"));
        quovena.push_back(StartUp(L"\"" + program + L"\"", L"Quovena"));
    }
    WIN32_FILE_ATTRIBUTE_DATA a{};
    GetFileAttributesExW(program.c_str(), GetFileExInfoStandard, &a);
    std::printf(
        "start-up to the painted main window: quovena.exe %.0f ms, bare dialog %.0f ms "
        "(median of %d; quovena.exe is %lu bytes)\n",
        Median(quovena), Median(bare), runs, a.nFileSizeLow);
    PageMoves(runs * 3);
    return 0;
}
