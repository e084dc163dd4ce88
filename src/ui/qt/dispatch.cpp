#include "ui/qt/dispatch.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>

#ifdef QUOVENA_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#endif

#ifndef _WIN32
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;
#endif

namespace ui::qt {

#ifndef _WIN32

namespace {

// A native path made absolute, as the programs and the bus expect it.
QString AbsolutePath(const std::string& path) {
    return QFileInfo(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())))
        .absoluteFilePath();
}

std::string Native(const QString& path) {
    return QFile::encodeName(QDir::toNativeSeparators(path)).toStdString();
}

#ifdef QUOVENA_HAVE_QTDBUS
// Asks the file manager on the session bus to show the file selected in its folder. False when
// there is no bus, no file manager that serves it, or no answer in time.
bool ShowItemsOnBus(const QString& file, const std::string& address, int timeoutMs) {
    const QString at = QString::fromStdString(address);
    QDBusConnection bus = at.isEmpty()
                              ? QDBusConnection::sessionBus()
                              : QDBusConnection::connectToBus(at, QStringLiteral("quovena ") + at);
    if (!bus.isConnected() || !bus.interface()) return false;
    const QString service = QStringLiteral("org.freedesktop.FileManager1");
    bool served = bus.interface()->isServiceRegistered(service).value();
    if (!served) {
        const QDBusReply<QStringList> activatable =
            bus.interface()->call(QStringLiteral("ListActivatableNames"));
        served = activatable.isValid() && activatable.value().contains(service);
    }
    if (!served) return false;
    QDBusMessage call =
        QDBusMessage::createMethodCall(service, QStringLiteral("/org/freedesktop/FileManager1"),
                                       service, QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded)} << QString();
    return bus.call(call, QDBus::Block, timeoutMs).type() == QDBusMessage::ReplyMessage;
}
#endif

// Programs still running when their wait ended: reaped when they end, so none stays a zombie.
std::vector<pid_t>& Running() {
    static std::vector<pid_t> running;
    return running;
}

void ReapFinished() {
    std::erase_if(Running(), [](pid_t pid) {
        int status = 0;
        return waitpid(pid, &status, WNOHANG) != 0;
    });
}

}  // namespace

bool RunDesktopProgram(const std::string& program, const std::vector<std::string>& args,
                       int waitMs) {
    ReapFinished();
    std::vector<std::string> words{program};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);

    // The program starts with the signals as a fresh process has them, whatever this one
    // blocks or ignores.
    posix_spawnattr_t attr;
    if (posix_spawnattr_init(&attr) != 0) return false;
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    // Only the standard input and outputs go along, none of the other files this program holds.
    posix_spawn_file_actions_t files;
    if (posix_spawn_file_actions_init(&files) != 0) {
        posix_spawnattr_destroy(&attr);
        return false;
    }
#if defined(__GLIBC__) && __GLIBC_PREREQ(2, 34)
    posix_spawn_file_actions_addclosefrom_np(&files, 3);
#endif
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, program.c_str(), &files, &attr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attr);
    if (spawned != 0) return false;

    // Wait for it to end, up to waitMs, with the windows painting but no input taken.
    int status = 0;
    bool ended = false;
    auto check = [&] {
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid) ended = true;
        return r != 0;  // ended, or it is no longer ours to wait for
    };
    if (!check()) {
        QElapsedTimer clock;
        clock.start();
        QEventLoop loop;
        QTimer poll;
        poll.setInterval(20);
        QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
            if (check() || clock.elapsed() >= waitMs) loop.quit();
        });
        poll.start();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (!ended && waitpid(pid, &status, WNOHANG) == 0) {
            Running().push_back(pid);
            return true;
        }
    }
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool QtDispatch::ComposeMail(const ui::MailRequest& request) {
    // --utf8: every text that follows is UTF-8, whatever the locale.
    std::vector<std::string> args{"--utf8", "--attach", Native(AbsolutePath(request.attachment)),
                                  "--subject", ui::ToUtf8(request.subject)};
    // The recipient is the one word that xdg-email reads as neither an option nor a URI.
    const std::string to = ui::ToUtf8(request.recipient);
    if (ui::PlainMailAddress(to)) args.push_back(to);
    return RunDesktopProgram("xdg-email", args, AnswerWaitMs);
}

bool QtDispatch::ShowInFolder(const std::string& file) {
    const QString path = AbsolutePath(file);
#ifdef QUOVENA_HAVE_QTDBUS
    if (UseFileManagerBus && ShowItemsOnBus(path, BusAddress, BusTimeoutMs)) return true;
#endif
    return RunDesktopProgram("xdg-open", {Native(QFileInfo(path).absolutePath())}, AnswerWaitMs);
}

#else

// On Windows the mail program and Explorer are the Win32 view's; here nothing answers, and the
// respondent is told where the file lies.
bool RunDesktopProgram(const std::string&, const std::vector<std::string>&, int) {
    return false;
}

bool QtDispatch::ComposeMail(const ui::MailRequest&) {
    return false;
}

bool QtDispatch::ShowInFolder(const std::string&) {
    return false;
}

#endif

}  // namespace ui::qt
