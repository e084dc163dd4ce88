#pragma once
// Handing the answer file to the desktop: a new message in the respondent's own mail program
// with the file attached, or the file shown in its folder. The program only opens the composer;
// the respondent sends the message (or not).

#include <string>
#include <string_view>
#include <vector>

#include "ui/str.h"

namespace ui {

struct MailRequest {
    std::string attachment;  // the file to attach (native, UTF-8)
    String recipient;        // empty: the respondent fills it in
    String subject;
};

class DispatchService {
  public:
    virtual ~DispatchService() = default;
    // Opens a new message with the file attached; false when no mail program answered.
    virtual bool ComposeMail(const MailRequest& request) = 0;
    // Shows the folder that holds file, with the file selected where the desktop can; false
    // when nothing could show it.
    virtual bool ShowInFolder(const std::string& file) = 0;
};

// Opens nothing: records what it would have opened, and answers as told.
class HeadlessDispatch : public DispatchService {
  public:
    std::vector<MailRequest> Mails;
    std::vector<std::string> Folders;
    bool Fails = false;  // no mail program and no file manager answers
    bool ComposeMail(const MailRequest& request) override;
    bool ShowInFolder(const std::string& file) override;
};

// Whether address is one plain mailbox ("name@host") that a mail program can take as its
// recipient as it stands: no blanks, no URI or query syntax, nothing that reads as an option.
bool PlainMailAddress(std::string_view address);

}  // namespace ui
