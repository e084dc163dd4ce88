/*
 * Hands out scripted answers first in, first out, and records each reported result before telling
 * the observer, if one is set.
 */
#include "ui/replies.h"

#include <utility>

namespace ui {

std::optional<BoxResult> ScriptedReplies::NextBoxAnswer() {
    if (BoxAnswers.empty()) return std::nullopt;
    const BoxResult r = BoxAnswers.front();
    BoxAnswers.pop_front();
    return r;
}

std::optional<std::string> ScriptedReplies::NextDialogAnswer() {
    // A queued cancel is also nullopt, so the caller cannot tell it from an empty queue.
    if (DialogAnswers.empty()) return std::nullopt;
    std::optional<std::string> r = std::move(DialogAnswers.front());
    DialogAnswers.pop_front();
    return r;
}

BoxResult ScriptedReplies::Shown(const MessageBoxRequest& request, BoxResult result) {
    Boxes.push_back({request, result});
    // The observer's reference points into the vector, so a later push_back may invalidate it.
    if (OnBox) OnBox(Boxes.back());
    return result;
}

std::optional<std::string> ScriptedReplies::Shown(const FileDialogRequest& request,
                                                  std::optional<std::string> result) {
    Dialogs.push_back({request, result});
    if (OnDialog) OnDialog(Dialogs.back());
    return result;
}

}  // namespace ui
