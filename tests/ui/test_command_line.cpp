// The command line that starts Explorer on the answer file: every path stays one argument.
#include <gtest/gtest.h>

#include "ui/win32/dispatch.h"

namespace {

using ui::win32::ExplorerSelectCommandLine;
using ui::win32::QuoteArgument;

TEST(CommandLineTest, AnArgumentIsQuotedSoTheCRuntimeReadsItBackUnchanged) {
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"", L"\"\""},
        {L"C:\\Users\\J\u00FCrgen M\u00FCller\\quovena.dat",
         L"\"C:\\Users\\J\u00FCrgen M\u00FCller\\quovena.dat\""},
        // Backslashes count only before a quote: doubled there, and before the closing one.
        {L"C:\\a b\\", L"\"C:\\a b\\\\\""},
        {L"\\\\server\\share", L"\"\\\\server\\share\""},
        {L"a\"b", L"\"a\\\"b\""},
        {L"a\\\"b", L"\"a\\\\\\\"b\""},
        {L"x\" & calc.exe & \"", L"\"x\\\" & calc.exe & \\\"\""},
        {L"a\tb,c;d", L"\"a\tb,c;d\""},
    };
    for (const auto& [arg, quoted] : cases) EXPECT_EQ(QuoteArgument(arg), quoted);
}

TEST(CommandLineTest, ExplorerGetsTheFileAfterSelectAsOneQuotedWord) {
    EXPECT_EQ(ExplorerSelectCommandLine(L"C:\\Windows\\explorer.exe",
                                        L"C:\\Users\\J\u00FCrgen\\Neuer Ordner, 2\\quovena.dat"),
              L"\"C:\\Windows\\explorer.exe\" /select,"
              L"\"C:\\Users\\J\u00FCrgen\\Neuer Ordner, 2\\quovena.dat\"");
}

TEST(CommandLineTest, APathExplorerCouldReadAsMoreThanTheFileIsRefused) {
    // Explorer reads its command line its own way: a quote or a line break inside the path is
    // not handed to it at all (no Windows file name holds one).
    for (const std::wstring path :
         {L"", L"C:\\a\" /root,\"C:\\", L"C:\\a\nb\\quovena.dat", L"C:\\a\rb", L"C:\\a\x7F"})
        EXPECT_EQ(ExplorerSelectCommandLine(L"C:\\Windows\\explorer.exe", path), L"")
            << path.size();
    EXPECT_EQ(ExplorerSelectCommandLine(L"", L"C:\\quovena.dat"), L"");
}

}  // namespace
