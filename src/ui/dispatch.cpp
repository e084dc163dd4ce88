/*
 * Records mail and folder requests in memory in place of opening them, and checks whether text is
 * a single bare mail address. The two recording methods append before they answer, so a call made
 * with Fails set still leaves its entry.
 */
#include "ui/dispatch.h"

#include <algorithm>

namespace ui {

bool HeadlessDispatch::ComposeMail(const MailRequest& request) {
    Mails.push_back(request);
    return !Fails;
}

bool HeadlessDispatch::ShowInFolder(const std::string& file) {
    Folders.push_back(file);
    return !Fails;
}

bool PlainMailAddress(std::string_view address) {
    const auto at = address.find('@');
    // Refusing an empty side here is what lets dotted call front() and back() on both parts.
    if (at == std::string_view::npos || at == 0 || at + 1 == address.size()) return false;
    if (address.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view local = address.substr(0, at), host = address.substr(at + 1);
    // The local part as a dot-atom, which leaves out quoting; the host as a plain domain.
    constexpr std::string_view kLocalSigns = "!#$%&'*+-/=^_`{|}~.";
    auto alnum = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    auto dotted = [](std::string_view s) {
        return s.front() != '.' && s.back() != '.' && s.find("..") == std::string_view::npos;
    };
    // A leading hyphen could read as a command-line option; "a.b@host" passes, while "a..b@host"
    // and ".a@host" fail on their dots.
    if (local.front() == '-' || !dotted(local) || !dotted(host)) return false;
    return std::all_of(
               local.begin(), local.end(),
               [&](char c) { return alnum(c) || kLocalSigns.find(c) != kLocalSigns.npos; }) &&
           std::all_of(host.begin(), host.end(),
                       [&](char c) { return alnum(c) || c == '-' || c == '.'; });
}

}  // namespace ui
