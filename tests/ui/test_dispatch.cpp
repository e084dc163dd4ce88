// Which addresses are handed to a mail program as its recipient.
#include <gtest/gtest.h>

#include "ui/dispatch.h"

namespace {

// A refused address does not stop the mail: the Win32 dispatch tests expect ComposeMail to open
// the message with no recipient.
TEST(PlainMailAddressTest, TakesOneMailboxAndNothingAMailProgramReadsOtherwise) {
    // Plus and apostrophe pass, while a quoted local part fails. Each dot must stand between other
    // characters, so "quo..vena" is refused.
    const std::pair<const char*, bool> cases[] = {
        {"quovena@example.org", true},
        {"first.last+umfrage@mail.example.org", true},
        {"o'brien@example.org", true},
        {"", false},
        {"quovena", false},
        {"@example.org", false},
        {"quovena@", false},
        {"a@b@example.org", false},
        {"-quovena@example.org", false},  // an option
        {"--utf8", false},
        {"mailto:quovena@example.org", false},  // a URI with its own fields
        {"quovena@example.org?attach=/etc/passwd", false},
        {"quovena@example.org bcc@example.org", false},
        {"quovena@example.org,bcc@example.org", false},
        {"quovena@example.org\n", false},
        {".quovena@example.org", false},
        {"quo..vena@example.org", false},
        {"quovena@example..org", false},
        {"\"quovena\"@example.org", false},
    };
    // The address names the failing row; for the empty one nothing follows the message.
    for (auto [address, plain] : cases) EXPECT_EQ(ui::PlainMailAddress(address), plain) << address;
}

}  // namespace
