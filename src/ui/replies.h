#pragma once
// What every platform keeps of its message boxes and file dialogs: the answers a script queued
// for the next ones, and a record of each one shown with its result, for tests and the
// scenario driver's transcript.

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/services.h"

namespace ui {

struct BoxRecord {
    MessageBoxRequest request;
    BoxResult result;
};

struct DialogRecord {
    FileDialogRequest request;
    std::optional<std::string> result;
};

class ScriptedReplies {
  public:
    // Message boxes: answers queued by a script, and every box shown.
    std::deque<BoxResult> BoxAnswers;
    std::vector<BoxRecord> Boxes;
    std::function<void(const BoxRecord&)> OnBox;

    // File dialogs: results queued by a script (nothing = cancel), and every dialog shown.
    std::deque<std::optional<std::string>> DialogAnswers;
    std::vector<DialogRecord> Dialogs;
    std::function<void(const DialogRecord&)> OnDialog;

  protected:
    // The next queued box answer, or nothing when none is queued.
    std::optional<BoxResult> NextBoxAnswer();
    // The next queued dialog result; a cancel when none is queued.
    std::optional<std::string> NextDialogAnswer();
    // Keeps the box or dialog with its result and tells the observer; returns the result.
    BoxResult Shown(const MessageBoxRequest& request, BoxResult result);
    std::optional<std::string> Shown(const FileDialogRequest& request,
                                     std::optional<std::string> result);
};

}  // namespace ui
