#pragma once
// Handing the answer file to the desktop on Linux: the mail program through xdg-email, the
// folder through the file manager on the session bus (org.freedesktop.FileManager1), else
// through xdg-open. The programs are started with an argument vector, never through a shell,
// so no path or text can change what runs.

#include <string>
#include <vector>

#include "ui/dispatch.h"

namespace ui::qt {

class QtDispatch : public ui::DispatchService {
  public:
    bool ComposeMail(const ui::MailRequest& request) override;
    bool ShowInFolder(const std::string& file) override;

    // How long a started program may take to fail; one still running then has answered (a mail
    // program that xdg-email waits for). Input waits meanwhile; the windows still paint.
    int AnswerWaitMs = 4000;
    // Whether the file manager is asked on the session bus before xdg-open is tried, and on
    // which bus (empty: the session's own).
    bool UseFileManagerBus = true;
    std::string BusAddress;
    // How long the file manager on the bus may take to answer.
    int BusTimeoutMs = 5000;
};

// Starts program, looked up on PATH, with args. True when it exited with status 0, or is still
// running after waitMs; false when it could not be started, failed or was killed.
bool RunDesktopProgram(const std::string& program, const std::vector<std::string>& args,
                       int waitMs);

}  // namespace ui::qt
