// Handing the answer file to the desktop: stand-ins for xdg-email and xdg-open, early on PATH,
// record the arguments that reach them.
#include "ui/qt/dispatch.h"

#ifdef QUOVENA_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>
#include <mutex>
#endif

#include <fcntl.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

#include "pages/Mailinfo.h"
#include "qt/qt_fixture.h"
#include "support/test_support.h"
#include "texts/texts.h"

namespace {

namespace fs = std::filesystem;

class DispatchTest : public QtFixture {
  protected:
    DispatchTest() {
        fs::create_directory(bin());
        const char* path = std::getenv("PATH");
        // Copied before setenv, which may invalidate the pointer getenv returned.
        oldPath_ = path ? path : "";
        // Only the stand-ins: a real mail program must never open from a test.
        setenv("PATH", bin().c_str(), 1);
        // With the bus off, ShowInFolder goes to xdg-open; the bus tests switch it on after
        // setting an address of their own.
        qt.Desktop.UseFileManagerBus = false;
    }
    // The environment belongs to the whole process, so later tests would otherwise inherit a PATH
    // that names a temporary folder.
    ~DispatchTest() override { setenv("PATH", oldPath_.c_str(), 1); }

    std::string bin() const { return dir.file("bin"); }
    // Logs lie beside the bin folder, not in it, so they never appear on PATH.
    std::string log(const std::string& program) const { return dir.file(program + ".args"); }

    // A stand-in that records its arguments (NUL after each) and then runs body.
    void StandIn(const std::string& program, const std::string& body) {
        const std::string script = bin() + "/" + program;
        // The shell's printf repeats its format for each argument, so the arguments "a" and "b c"
        // are logged as a, NUL, b c, NUL. The log is overwritten on each run and is complete
        // before body starts, so even a body that kills its shell leaves it behind.
        testing_support::WriteFile(
            script, "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" + log(program) + "'\n" + body + "\n");
        fs::permissions(script, fs::perms::owner_all);
    }
    // What the stand-in was given; nothing when it did not run.
    std::optional<std::vector<std::string>> Args(const std::string& program) const {
        // No log means the program never ran, which is a different answer from a list of
        // arguments.
        if (!fs::exists(log(program))) return std::nullopt;
        std::vector<std::string> args;
        const std::string bytes = testing_support::ReadFile(log(program));
        // For "--utf8", NUL, "--attach", NUL the first pass cuts bytes 0 to 5 and continues at 7,
        // the second cuts 7 to 14 and continues at 16, where find gives npos and the loop ends.
        // Empty arguments are kept as empty strings.
        for (std::size_t at = 0, end; (end = bytes.find('\0', at)) != std::string::npos;
             at = end + 1)
            args.push_back(bytes.substr(at, end - at));
        return args;
    }
    // An answer file in a folder whose name a shell would take apart.
    std::string AnswerFile() {
        // Blanks, quotes, $( ) and the semicolon would split or change the path if it passed
        // through a shell; the last two bytes are a UTF-8 ü, which a file URI must percent-encode.
        const fs::path folder = dir.path() / "a b 'c' $(touch x); \xC3\xBC";
        fs::create_directory(folder);
        const std::string file = (folder / "quovena.dat").string();
        testing_support::WriteFile(file, "answers");
        return file;
    }

    testing_support::TempDir dir;

    // Also needed after construction: the bus tests look for dbus-daemon here, since PATH no
    // longer leads to it.
    std::string oldPath_;
};

TEST_F(DispatchTest, TheMailProgramGetsTheFileSubjectAndAddressExactly) {
    StandIn("xdg-email", "exit 0");
    const std::string file = AnswerFile();
    // The subject comes in with one byte for ü (FC) and must go out as the two UTF-8 bytes C3 BC,
    // in line with --utf8. The path is UTF-8 already and passes unchanged.
    EXPECT_TRUE(qt.Desktop.ComposeMail({file, "quovena@example.org", "Antwort f\xFCr Quovena"}));
    const std::vector<std::string> expected{"--utf8",
                                            "--attach",
                                            file,
                                            "--subject",
                                            "Antwort f\xC3\xBCr Quovena",
                                            "quovena@example.org"};
    EXPECT_EQ(Args("xdg-email"), expected);
    EXPECT_FALSE(fs::exists(dir.file("x")));
    EXPECT_FALSE(fs::exists("x"));
}

TEST_F(DispatchTest, ARecipientThatIsNoPlainAddressIsLeftToTheRespondent) {
    StandIn("xdg-email", "exit 0");
    const std::string file = AnswerFile();
    // An empty string, two that begin like options, a mailto URI with an attach field, and two
    // addresses in one string. Each is left out of the arguments, while the mail still opens with
    // its file and subject.
    for (const char* to :
         {"", "--utf8", "-x@example.org", "mailto:a@example.org?attach=/etc/passwd",
          "a@example.org b@example.org"}) {
        ASSERT_TRUE(qt.Desktop.ComposeMail({file, to, "Quovena"})) << to;
        const std::vector<std::string> expected{"--utf8", "--attach", file, "--subject", "Quovena"};
        EXPECT_EQ(Args("xdg-email"), expected) << to;
    }
}

TEST_F(DispatchTest, NoMailProgramAnswersWhenTheCommandIsMissingFailsOrDies) {
    const std::string file = AnswerFile();
    EXPECT_FALSE(qt.Desktop.ComposeMail({file, "quovena@example.org", "Quovena"})) << "missing";
    // The last body kills its own shell, so the program ends by a signal without an exit status;
    // that must count as failure just like a non-zero exit.
    for (const char* body : {"exit 3", "exit 4", "kill -9 $$"}) {
        StandIn("xdg-email", body);
        EXPECT_FALSE(qt.Desktop.ComposeMail({file, "quovena@example.org", "Quovena"})) << body;
        EXPECT_TRUE(Args("xdg-email")) << body;
    }
}

TEST_F(DispatchTest, TheMailProgramGetsNoneOfThisProgramsOpenFiles) {
    const std::string file = AnswerFile();
    const int fd = ::open(file.c_str(), O_RDONLY);  // left open across exec
    ASSERT_GE(fd, 3);
    StandIn("xdg-email", "[ -e /proc/self/fd/" + std::to_string(fd) + " ] && exit 5; exit 0");
    EXPECT_TRUE(qt.Desktop.ComposeMail({file, "quovena@example.org", "Quovena"}));
    ::close(fd);
}

TEST_F(DispatchTest, AMailProgramStillRunningAfterTheWaitHasAnswered) {
    // xdg-email waits for some mail programs until their window closes.
    StandIn("xdg-email", "exec /bin/sleep 2 </dev/null >/dev/null 2>&1");
    qt.Desktop.AnswerWaitMs = 100;
    EXPECT_TRUE(qt.Desktop.ComposeMail({AnswerFile(), "quovena@example.org", "Quovena"}));
}

TEST_F(DispatchTest, TheFolderOpensThroughXdgOpenWithoutTheBus) {
    StandIn("xdg-open", "exit 0");
    const std::string file = AnswerFile();
    EXPECT_TRUE(qt.Desktop.ShowInFolder(file));
    // xdg-open gets the folder, not the file, as a single argument despite the blanks and quotes
    // in its name.
    EXPECT_EQ(Args("xdg-open"), std::vector<std::string>{fs::path(file).parent_path().string()});

    StandIn("xdg-open", "exit 2");
    EXPECT_FALSE(qt.Desktop.ShowInFolder(file));
}

#ifdef QUOVENA_HAVE_QTDBUS

// A file manager of the test's own: records what ShowItems is given, and answers it.
class FakeFileManager : public QDBusVirtualObject {
  public:
    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override {
        // False tells QtDBus that the message was not handled.
        if (m.member() != QStringLiteral("ShowItems")) return false;
        {
            // Messages arrive on the manager's thread while the test reads calls from its own. The
            // call is stored before the reply goes out, so a caller that has its reply finds the
            // call in Calls().
            std::lock_guard<std::mutex> hold(lock);
            calls.push_back(m.arguments());
        }
        c.send(m.createReply());
        return true;
    }
    std::vector<QVariantList> Calls() {
        // Hands out a copy made under the lock, so the test can read it without holding the lock.
        std::lock_guard<std::mutex> hold(lock);
        return calls;
    }

  private:
    std::mutex lock;
    std::vector<QVariantList> calls;
};

// A bus of the test's own, which knows no services of the machine's.
class FileManagerBusTest : public DispatchTest {
  protected:
    // This is SetUp and not a constructor because the skip and the ASSERT checks return early,
    // which GoogleTest does not support in constructors.
    void SetUp() override {
        const QString daemon = QStandardPaths::findExecutable(
            QStringLiteral("dbus-daemon"), QString::fromStdString(oldPath_).split(':'));
        if (daemon.isEmpty()) GTEST_SKIP() << "no dbus-daemon";
        const std::string config = dir.file("bus.conf");
        // A session bus's policy: everything allowed between the test's own connections.
        testing_support::WriteFile(
            config, "<busconfig><type>session</type><listen>unix:dir=" + dir.path().string() +
                        "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
                        "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                        "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
        // --nofork keeps the daemon a direct child, so killing the QProcess ends it;
        // --print-address=1 writes the address to standard output, where the next lines read it.
        bus.start(daemon, {QStringLiteral("--config-file=") + QString::fromStdString(config),
                           QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(bus.waitForReadyRead(10000));
        address = QString::fromUtf8(bus.readLine()).trimmed();
        ASSERT_FALSE(address.isEmpty());
        qt.Desktop.UseFileManagerBus = true;
        qt.Desktop.BusAddress = address.toStdString();
        // Present in every bus test, so a missing log shows that the bus did the work and an
        // existing one that xdg-open stepped in.
        StandIn("xdg-open", "exit 0");
        // The file manager answers on a thread of its own while the program waits for it.
        thread.start();
        // Qt delivers calls on the thread an object belongs to, so the move comes before
        // ServeFileManager registers the object.
        manager.moveToThread(&thread);
    }
    void TearDown() override {
        // Runs after a skipped SetUp too, where stopping an unstarted thread or process does
        // nothing. The connection goes first, so no call is delivered to a stopped thread; the
        // wait matters because a QThread must not be destroyed while running.
        if (registered) QDBusConnection::disconnectFromBus(QStringLiteral("file manager"));
        thread.quit();
        thread.wait();
        bus.kill();
        bus.waitForFinished();
    }
    void ServeFileManager() {
        QDBusConnection fm = QDBusConnection::connectToBus(address, QStringLiteral("file manager"));
        // Set before the checks below, so TearDown drops the connection even when a registration
        // fails.
        registered = true;
        ASSERT_TRUE(fm.registerService(QStringLiteral("org.freedesktop.FileManager1")));
        ASSERT_TRUE(
            fm.registerVirtualObject(QStringLiteral("/org/freedesktop/FileManager1"), &manager));
    }

    QProcess bus;
    QString address;
    QThread thread;
    FakeFileManager manager;
    bool registered = false;
};

TEST_F(FileManagerBusTest, TheFileManagerOnTheBusShowsTheFileItself) {
    ServeFileManager();
    const std::string file = AnswerFile();
    EXPECT_TRUE(qt.Desktop.ShowInFolder(file));
    const std::vector<QVariantList> calls = manager.Calls();
    ASSERT_EQ(calls.size(), 1u);
    // ShowItems takes two arguments, the list of URIs and a startup id.
    ASSERT_EQ(calls[0].size(), 2);
    const QStringList uris = calls[0][0].toStringList();
    ASSERT_EQ(uris.size(), 1);
    // One URI of the file, its blanks and non-ASCII bytes encoded.
    EXPECT_TRUE(uris[0].startsWith(QStringLiteral("file:///"))) << uris[0].toStdString();
    EXPECT_TRUE(uris[0].contains(QStringLiteral("a%20b%20")) && uris[0].contains("%C3%BC"))
        << uris[0].toStdString();
    EXPECT_EQ(QUrl(uris[0]).toLocalFile().toStdString(), file);
    EXPECT_FALSE(Args("xdg-open"));
}

TEST_F(FileManagerBusTest, WithoutAFileManagerOnTheBusXdgOpenShowsTheFolder) {
    const std::string file = AnswerFile();
    EXPECT_TRUE(qt.Desktop.ShowInFolder(file));
    // The bus itself works here, but nobody owns the file manager's name, so the call falls back
    // to xdg-open.
    EXPECT_EQ(Args("xdg-open"), std::vector<std::string>{fs::path(file).parent_path().string()});
}

TEST_F(DispatchTest, ABusThatIsGoneLeavesTheFolderToXdgOpen) {
    StandIn("xdg-open", "exit 0");
    qt.Desktop.UseFileManagerBus = true;
    // Nothing listens at this path, so connecting fails; no daemon is needed, which is why the
    // plain fixture is enough.
    qt.Desktop.BusAddress = "unix:path=" + dir.file("no-bus");
    const std::string file = AnswerFile();
    EXPECT_TRUE(qt.Desktop.ShowInFolder(file));
    EXPECT_EQ(Args("xdg-open"), std::vector<std::string>{fs::path(file).parent_path().string()});
}

#endif

// The dispatch dialog on the Qt view, with the real service behind its buttons.
class DispatchDialogTest : public DispatchTest {
  protected:
    DispatchDialogTest() : texts(app, flags, 0) {}
    // The pointer is taken before Adopt receives ownership. OfferSending comes before ShowForm, so
    // the dialog already knows its file when it appears; without that call it has none to offer.
    pages::TVerschickInfo& Dialog(bool written) {
        auto owned = std::make_unique<pages::TVerschickInfo>(app, texts);
        pages::TVerschickInfo* d = owned.get();
        app.Adopt(std::move(owned));
        if (written) d->OfferSending(file);
        d->ShowForm();
        qt.ProcessEvents();
        return *d;
    }
    // Qt reports a widget as visible only while its window is shown too, so this is meaningful
    // after Dialog().
    bool Offered(const ui::Button* b) { return widget<QWidget>(*b)->isVisible(); }

    // Declared before texts, which is constructed from it; members are initialised in declaration
    // order.
    texts::RunFlags flags;
    texts::Texts texts;
    std::string file = AnswerFile();
};

TEST_F(DispatchDialogTest, WithoutAWrittenFileNeitherButtonIsOffered) {
    auto& d = Dialog(false);
    EXPECT_FALSE(Offered(d.KEmail));
    EXPECT_FALSE(Offered(d.KOrdner));
    EXPECT_TRUE(Offered(d.OK));
}

TEST_F(DispatchDialogTest, EnterStillPressesOK) {
    StandIn("xdg-email", "exit 0");
    auto& d = Dialog(true);
    QWidget* ok = widget<QWidget>(*d.OK);
    EXPECT_TRUE(ok->hasFocus());
    // The key goes to whichever widget has the focus, as a real key press would.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : ok, Qt::Key_Return);
    qt.ProcessEvents();
    EXPECT_EQ(d.ModalResult(), ui::mrOk);
    // Enter must not have set off the mail button on its way to OK.
    EXPECT_FALSE(Args("xdg-email"));
}

TEST_F(DispatchDialogTest, SendingByMailOpensTheComposerForTheWrittenFile) {
    StandIn("xdg-email", "exit 0");
    auto& d = Dialog(true);
    ASSERT_TRUE(Offered(d.KEmail));
    ASSERT_TRUE(view().ClickComponent(*d.KEmail));
    const std::vector<std::string> expected{"--utf8",
                                            "--attach",
                                            file,
                                            "--subject",
                                            "Quovena: Antwortdatei quovena.dat",
                                            "quovena@example.org"};
    EXPECT_EQ(Args("xdg-email"), expected);
    EXPECT_TRUE(qt.Boxes.empty());
    EXPECT_TRUE(d.IsShown());
}

TEST_F(DispatchDialogTest, AFailingMailProgramGivesTheBoxAndKeepsTheDialog) {
    StandIn("xdg-email", "exit 3");
    StandIn("xdg-open", "exit 4");
    auto& d = Dialog(true);
    for (ui::Button* button : {d.KEmail, d.KOrdner}) {
        // Cleared for each button, so the single box counted below belongs to this click.
        qt.Boxes.clear();
        ASSERT_TRUE(view().ClickComponent(*button)) << button->Name();
        ASSERT_EQ(qt.Boxes.size(), 1u) << button->Name();
        const ui::MessageBoxRequest& box = qt.Boxes[0].request;
        EXPECT_EQ(box.title, "Hinweis!");
        // Where the file lies and where to send it.
        EXPECT_NE(box.text.find(ui::FromUtf8Lossy(file)), ui::String::npos) << box.text;
        EXPECT_NE(box.text.find("quovena@example.org"), ui::String::npos) << box.text;
        EXPECT_TRUE(d.IsShown());
        EXPECT_EQ(d.ModalResult(), ui::mrNone);
        EXPECT_TRUE(Offered(d.KEmail));
    }
    // Shows that the folder button's box came from xdg-open running and failing, not from a
    // program that was never started.
    EXPECT_TRUE(Args("xdg-open"));
}

}  // namespace
