// Handing the answer file to the desktop on Windows: a stand-in MAPI library records what the
// mail program would get, a stand-in Explorer the command line it is started with.
#include "ui/win32/dispatch.h"

// clang-format off
#include <windows.h>
#include <shellapi.h>  // after windows.h, which it needs
// clang-format on
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>

#include "pages/Mailinfo.h"
#include "support/test_support.h"
#include "texts/texts.h"
#include "ui/win32/platform.h"
#include "ui/win32/text.h"

namespace {

namespace fs = std::filesystem;
using ui::win32::Utf8FromWide;
using ui::win32::WideFromUtf8;

// A file beside this test program (the stand-ins are built there).
std::wstring Beside(const wchar_t* name) {
    wchar_t self[MAX_PATH];
    const DWORD n = GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring path(self, n);
    return path.substr(0, path.find_last_of(L'\\') + 1) + name;
}

std::string Utf8(const fs::path& p) {
    return Utf8FromWide(p.wstring());
}

void SetEnv(const wchar_t* name, const std::optional<std::wstring>& value) {
    SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
}

// The words CommandLineToArgvW reads from a command line.
std::vector<std::wstring> Words(const std::wstring& line) {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(line.c_str(), &count);
    std::vector<std::wstring> out(words, words + count);
    LocalFree(words);
    return out;
}

class Win32DispatchTest : public ::testing::Test {
  protected:
    Win32DispatchTest() {
        desktop.MapiLibrary = Beside(L"mapi_standin.dll");
        desktop.Explorer = Beside(L"record_command_line.exe");
        SetEnv(L"QUOVENA_MAPI_LOG", dir.path().wstring() + L"\\mapi.log");
        SetEnv(L"QUOVENA_RECORD_TO", dir.path().wstring() + L"\\explorer.log");
        SetEnv(L"QUOVENA_MAPI_RESULT", std::nullopt);
    }
    ~Win32DispatchTest() override {
        for (const wchar_t* name :
             {L"QUOVENA_MAPI_LOG", L"QUOVENA_RECORD_TO", L"QUOVENA_MAPI_RESULT"})
            SetEnv(name, std::nullopt);
    }
    // What the stand-in MAPI library was given, one field a line; nothing when it was not
    // called.
    std::optional<std::string> Mapi() const {
        const fs::path log = dir.path() / L"mapi.log";
        if (!fs::exists(log)) return std::nullopt;
        std::string text = testing_support::ReadFile(Utf8(log));
        fs::remove(log);
        return text;
    }
    // The command line the stand-in Explorer was started with, once it has written it.
    std::optional<std::wstring> ExplorerLine() const {
        const fs::path log = dir.path() / L"explorer.log";
        for (int i = 0; i < 200 && !fs::exists(log); ++i) Sleep(50);
        // The stand-in writes and closes the file in one go; a moment more for the close.
        Sleep(50);
        if (!fs::exists(log)) return std::nullopt;
        return WideFromUtf8(testing_support::ReadFile(Utf8(log)));
    }
    // An answer file in a folder with a blank, a comma and an umlaut.
    std::string AnswerFile() const {
        const fs::path folder = dir.path() / L"Neuer Ordner, J\u00FCrgen";
        fs::create_directory(folder);
        const fs::path file = folder / L"quovena.dat";
        testing_support::WriteFile(Utf8(file), "answers");
        return Utf8(file);
    }

    testing_support::TempDir dir;
    ui::win32::Win32Dispatch desktop;
};

TEST_F(Win32DispatchTest, TheMailProgramGetsTheFileSubjectAndAddressInItsOwnComposer) {
    const std::string file = AnswerFile();
    EXPECT_TRUE(desktop.ComposeMail({file, "quovena@example.org", "Antwort f\xFCr Quovena"}));
    // MAPI_DIALOG | MAPI_LOGON_UI: the respondent sees the message and sends it.
    EXPECT_EQ(Mapi(),
              "flags 9\nsubject Antwort f\xC3\xBCr Quovena\n"
              "to 1 quovena@example.org SMTP:quovena@example.org\nfile " +
                  file + "\n");
}

TEST_F(Win32DispatchTest, ARecipientThatIsNoPlainAddressIsLeftToTheRespondent) {
    const std::string file = AnswerFile();
    for (const char* to : {"", "quovena@example.org;bcc@example.org", "mailto:a@example.org",
                           "a@example.org b@example.org"}) {
        ASSERT_TRUE(desktop.ComposeMail({file, to, "Quovena"})) << to;
        EXPECT_EQ(Mapi(), "flags 9\nsubject Quovena\nfile " + file + "\n") << to;
    }
}

TEST_F(Win32DispatchTest, TheMailProgramsAnswerDecidesWhetherTheRespondentIsTold) {
    const std::string file = AnswerFile();
    // Success, and a message the respondent discarded, opened the composer; a failure, a
    // failed logon, an attachment it cannot read and no mail program at all did not.
    const std::pair<const wchar_t*, bool> cases[] = {{L"0", true},  {L"1", true},   {L"2", false},
                                                     {L"3", false}, {L"11", false}, {L"26", false}};
    for (auto [result, opened] : cases) {
        SetEnv(L"QUOVENA_MAPI_RESULT", result);
        EXPECT_EQ(desktop.ComposeMail({file, "quovena@example.org", "Quovena"}), opened)
            << Utf8FromWide(result);
        EXPECT_TRUE(Mapi());
    }
}

TEST_F(Win32DispatchTest, NoMailProgramWithoutTheLibraryOrItsEntryPoint) {
    const std::string file = AnswerFile();
    desktop.MapiLibrary = dir.path().wstring() + L"\\mapi32.dll";
    EXPECT_FALSE(desktop.ComposeMail({file, "quovena@example.org", "Quovena"}));
    // A library that is there but is no mail program.
    wchar_t system[MAX_PATH];
    GetSystemDirectoryW(system, MAX_PATH);
    desktop.MapiLibrary = std::wstring(system) + L"\\kernel32.dll";
    EXPECT_FALSE(desktop.ComposeMail({file, "quovena@example.org", "Quovena"}));
    EXPECT_FALSE(Mapi());
}

TEST_F(Win32DispatchTest, ExplorerSelectsTheFileWhateverItsFolderIsCalled) {
    const std::string file = AnswerFile();
    ASSERT_TRUE(desktop.ShowInFolder(file));
    const std::optional<std::wstring> line = ExplorerLine();
    ASSERT_TRUE(line);
    const std::wstring path = WideFromUtf8(file);
    EXPECT_EQ(*line, L"\"" + desktop.Explorer + L"\" /select,\"" + path + L"\"");
    EXPECT_EQ(Words(*line), (std::vector<std::wstring>{desktop.Explorer, L"/select," + path}));
}

TEST_F(Win32DispatchTest, NothingShowsTheFolderWhenExplorerDoesNotStart) {
    desktop.Explorer = dir.path().wstring() + L"\\explorer.exe";
    EXPECT_FALSE(desktop.ShowInFolder(AnswerFile()));
}

TEST(Win32CommandLineTest, TheSystemsOwnReadingGivesEveryArgumentBack) {
    for (const std::wstring arg :
         {L"C:\\a b\\", L"C:\\Users\\J\u00FCrgen\\quovena.dat", L"a\"b", L"a\\\"b\\\\",
          L"x\" & calc.exe & \"", L"\\\\server\\share\\", L"", L"a\tb"}) {
        const std::vector<std::wstring> words =
            Words(L"program.exe " + ui::win32::QuoteArgument(arg) + L" next");
        EXPECT_EQ(words, (std::vector<std::wstring>{L"program.exe", arg, L"next"}))
            << Utf8FromWide(arg);
    }
}

// Wine's own MAPI, which hands the message to the desktop's mail program through winebrowser:
// the mailer it starts is a stand-in (its list is Wine's setting Mailers), so no real mail
// program opens.
class WineMapiTest : public Win32DispatchTest {
  protected:
    using DosName = LPWSTR(CDECL*)(LPCSTR);
    WineMapiTest() {
        HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
        if (kernel)
            dosName_ = reinterpret_cast<DosName>(
                reinterpret_cast<void*>(GetProcAddress(kernel, "wine_get_dos_file_name")));
        DWORD size = sizeof old_;
        hadMailers_ = RegGetValueW(HKEY_CURRENT_USER, kKey, L"Mailers", RRF_RT_REG_SZ, nullptr,
                                   old_, &size) == ERROR_SUCCESS;
    }
    ~WineMapiTest() override {
        if (hadMailers_)
            RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Mailers", REG_SZ, old_,
                            static_cast<DWORD>((wcslen(old_) + 1) * sizeof(wchar_t)));
        else
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, L"Mailers");
    }
    // The Windows name of a file on the Linux side.
    std::wstring Dos(const std::string& unixPath) const {
        LPWSTR name = dosName_(unixPath.c_str());
        if (!name) return {};
        std::wstring out(name);
        HeapFree(GetProcessHeap(), 0, name);
        return out;
    }

    static constexpr const wchar_t* kKey = L"Software\\Wine\\WineBrowser";
    DosName dosName_ = nullptr;
    wchar_t old_[1024] = {};
    bool hadMailers_ = false;
};

TEST_F(WineMapiTest, TheMailProgramGetsTheAddressAndSubjectThroughWinesMapi) {
    if (!dosName_) GTEST_SKIP() << "not running on Wine";
    const std::string mailer = QUOVENA_STANDIN_MAILER;
    const fs::path args = Dos(mailer + ".args");
    ASSERT_FALSE(args.empty());
    fs::remove(args);
    const std::wstring program = WideFromUtf8(mailer);
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"Mailers", REG_SZ, program.c_str(),
                              static_cast<DWORD>((program.size() + 1) * sizeof(wchar_t))),
              ERROR_SUCCESS);

    desktop.MapiLibrary.clear();  // the system's mapi32.dll
    ASSERT_TRUE(desktop.ComposeMail(
        {AnswerFile(), "quovena@example.org", "Quovena: Antwortdatei quovena.dat"}));
    // winebrowser starts the mailer on its own time.
    for (int i = 0; i < 200 && !fs::exists(args); ++i) Sleep(50);
    ASSERT_TRUE(fs::exists(args)) << "the mailer was not started";
    const std::string url = testing_support::ReadFile(Utf8(args));
    fs::remove(args);
    EXPECT_EQ(url.rfind("mailto:quovena@example.org?", 0), 0u) << url;
    EXPECT_NE(url.find("subject=Quovena:%20Antwortdatei%20quovena.dat"), std::string::npos) << url;
    // Wine's MAPI drops attachments (it writes a mailto: address, which has none); where it
    // hands the file on, it is the answer file.
    const auto attach = url.find("attach");
    if (attach != std::string::npos) {
        EXPECT_NE(url.find("quovena.dat", attach), std::string::npos) << url;
    }
}

// The dispatch dialog on the Win32 view, with the platform's own service behind its buttons.
class Win32DispatchDialogTest : public Win32DispatchTest {
  protected:
    Win32DispatchDialogTest() : texts(app, flags, 0) {
        ui::win32::DesktopDispatch().MapiLibrary = desktop.MapiLibrary;
        ui::win32::DesktopDispatch().Explorer = desktop.Explorer;
    }
    ~Win32DispatchDialogTest() override {
        ui::win32::DesktopDispatch().MapiLibrary.clear();
        ui::win32::DesktopDispatch().Explorer.clear();
    }
    pages::TVerschickInfo& Dialog() {
        auto owned = std::make_unique<pages::TVerschickInfo>(app, texts);
        pages::TVerschickInfo* d = owned.get();
        app.Adopt(std::move(owned));
        d->OfferSending(file);
        d->ShowForm();
        platform.ProcessEvents();
        return *d;
    }

    ui::win32::Win32Platform platform;  // outlives the application's forms
    ui::Application app;
    struct Installed {
        Installed(ui::win32::Win32Platform& p, ui::Application& a) {
            p.SetScripted(true);
            p.Install(a, /*realMetrics=*/false);
        }
    } installed{platform, app};
    texts::RunFlags flags;
    texts::Texts texts;
    std::string file = AnswerFile();
};

TEST_F(Win32DispatchDialogTest, BothButtonsHandTheWrittenFileToTheDesktop) {
    auto& d = Dialog();
    ASSERT_TRUE(platform.View().ClickComponent(*d.KEmail));
    const std::optional<std::string> mail = Mapi();
    ASSERT_TRUE(mail);
    EXPECT_NE(mail->find("subject Quovena: Antwortdatei quovena.dat\n"), std::string::npos);
    EXPECT_NE(mail->find("to 1 quovena@example.org "), std::string::npos);
    EXPECT_NE(mail->find("file " + file + "\n"), std::string::npos);
    ASSERT_TRUE(platform.View().ClickComponent(*d.KOrdner));
    EXPECT_TRUE(ExplorerLine());
    EXPECT_TRUE(platform.Boxes.empty());
    EXPECT_TRUE(d.IsShown());
}

TEST_F(Win32DispatchDialogTest, AFailingMailProgramGivesTheBoxAndKeepsTheDialog) {
    SetEnv(L"QUOVENA_MAPI_RESULT", L"2");
    ui::win32::DesktopDispatch().Explorer = dir.path().wstring() + L"\\explorer.exe";
    auto& d = Dialog();
    for (ui::Button* button : {d.KEmail, d.KOrdner}) {
        platform.Boxes.clear();
        ASSERT_TRUE(platform.View().ClickComponent(*button)) << button->Name();
        ASSERT_EQ(platform.Boxes.size(), 1u) << button->Name();
        const ui::MessageBoxRequest& box = platform.Boxes[0].request;
        EXPECT_EQ(box.title, "Hinweis!");
        // Where the file lies and where to send it.
        EXPECT_NE(box.text.find(ui::FromUtf8Lossy(file)), ui::String::npos) << box.text;
        EXPECT_NE(box.text.find("quovena@example.org"), ui::String::npos) << box.text;
        EXPECT_TRUE(d.IsShown());
        EXPECT_EQ(d.ModalResult(), ui::mrNone);
        EXPECT_TRUE(IsWindowVisible(platform.View().WindowFor(*d.KEmail)));
    }
}

}  // namespace
