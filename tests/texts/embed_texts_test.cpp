// The build-time converter of the text table: good tables convert, faulty ones fail the
// build with the line at fault.
// The converter runs on the build machine; a cross build tests it in the host build.
#ifndef _WIN32
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace fs = std::filesystem;

namespace {

// The converter is built beside this test, in the build tree of the texts library.
fs::path Converter() {
    // The link leads to the running test program. Dropping its file name and then its folder gives
    // the build root, so build/tests/x leads to build/src/texts/embed_texts. On an error the path
    // is empty, does not exist, and the fixture skips the tests.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return self.parent_path().parent_path() / "src" / "texts" / "embed_texts";
}

// A status of -1 means that the converter did not end by a normal exit.
struct ConvertRun {
    int status = -1;
    std::string out, err;
};

// Writes the table to a folder of its own, runs the converter through the shell and collects its
// output file and error text. Both are read into strings before the return, because the folder
// vanishes with dir.
ConvertRun Convert(const std::string& table) {
    testing_support::TempDir dir;
    const std::string in = dir.file("texts.tsv"), out = dir.file("out.cpp"), err = dir.file("err");
    testing_support::WriteFile(in, table);
    // The single quotes keep paths with spaces together, and the error stream goes to a file so
    // that messages can be compared.
    std::string cmd = "'" + Converter().string() + "' '" + in + "' '" + out + "' 2>'" + err + "'";
    ConvertRun r;
    int s = std::system(cmd.c_str());
    r.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    if (fs::exists(out)) r.out = testing_support::ReadFile(out);
    r.err = testing_support::ReadFile(err);
    return r;
}

}  // namespace

class EmbedTexts : public ::testing::Test {
  protected:
    // A skip in SetUp also keeps the test body from running.
    void SetUp() override {
        if (!fs::exists(Converter())) GTEST_SKIP() << "converter not found at " << Converter();
    }
};

TEST_F(EmbedTexts, ConvertsToWindows1252) {
    std::string longest;
    for (int i = 0; i < 255; ++i) longest += "\xC3\xA4";  // 255 times "ä": 255 bytes
    // The table opens with a byte order mark and mixes CR LF with LF; the length 9 for "beruflich"
    // shows that neither is counted as text. The literal is split after the mark because a hex
    // escape would swallow the digits that follow.
    ConvertRun r = Convert(
        "\xEF\xBB\xBF"
        "70\tberuflich\r\n290\t a \n5708\t\xE2\x82\xAC \"Zitat\" \\ #~\n"
        "9000\t" +
        longest + "\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("{70, 9, \"beruflich\"}"), std::string::npos);
    EXPECT_NE(r.out.find("{290, 3, \" a \"}"), std::string::npos);  // spaces are kept
    // The euro sign becomes byte 0x80, written in octal as \200; quotes and backslash become \042
    // and \134. The length 14 counts converted characters, not the longer escaped spelling.
    EXPECT_NE(r.out.find("{5708, 14, \"\\200 \\042Zitat\\042 \\134 #~\"}"), std::string::npos);
    EXPECT_NE(r.out.find("{9000, 255, \"\\344"), std::string::npos);
}

// Messages are matched in part, from the colon before the line number, so the temporary path does
// not matter. Lengths count converted characters: 254 letters and two euro signs are 260 bytes of
// UTF-8 but are reported as 256.
TEST_F(EmbedTexts, FaultyTablesFailWithTheLine) {
    struct Case {
        const char* name;
        std::string table;
        const char* message;
    } cases[] = {
        {"no tab", "70\tja\n71 nein\n", ":2: error: malformed line"},
        {"no number", "70\tja\nx71\tnein\n", ":2: error: malformed line"},
        {"no number at all", "\tnein\n", ":1: error: malformed line"},
        {"empty text", "70\tja\n71\t\n", ":2: error: text 71 is empty"},
        {"duplicate", "70\tja\n70\tnein\n", ":2: error: duplicate text number 70"},
        {"descending", "71\tja\n70\tnein\n", ":2: error: text number 70 follows 71"},
        {"too long", "70\t" + std::string(256, 'a') + "\n",
         ":1: error: text 70 has 256 characters"},
        {"too long in bytes", "1\tx\n70\t" + std::string(254, 'a') + "\xE2\x82\xAC\xE2\x82\xAC\n",
         ":2: error: text 70 has 256 characters"},
        {"no Windows-1252 byte", "70\tja\n71\t\xCE\xB1\n", ":2: error: text 71: character U+03B1"},
        {"C1 control", "70\t\xC2\x81\n", ":1: error: text 70: character U+0081"},
        {"control character",
         "70\ta\x01"
         "b\n",
         ":1: error: text 70: character U+0001"},
        {"invalid UTF-8", "70\t\xFF\n", ":1: error: text 70: invalid UTF-8"},
        {"truncated UTF-8", "70\ta\xC3\n", ":1: error: text 70: truncated UTF-8"},
        {"overlong UTF-8", "70\t\xC0\xA0\n", ":1: error: text 70: overlong UTF-8"},
        {"empty table", "", "error: the text table holds no text"},
    };
    for (const auto& c : cases) {
        ConvertRun r = Convert(c.table);
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_TRUE(r.out.empty()) << c.name << ": no output is left behind";
    }
}

TEST_F(EmbedTexts, AProductGroupOfMoreThanFiftyFiveProductsIsRefused) {
    // Group 310's list starts at text 13100; gaps ("-") are no products, and the list ends at
    // the first missing number.
    auto table = [](int products, bool gap, bool hole) {
        // This line comes first, so without a gap product i stands on line i + 2.
        std::string t = "100\tQuovena\n";
        int number = 13100;
        for (int i = 0; i < products; ++i) {
            // A gap uses up a number and a line, which moves every later product on by one.
            if (gap && i == 10) t += std::to_string(number++) + "\t-\n";
            // Leaves out number 13130, so the list ends after 30 products and the 50 behind the
            // hole do not count.
            if (hole && i == 30) ++number;
            t += std::to_string(number++) + "\tSpiel " + std::to_string(i) + "\n";
        }
        return t;
    };
    EXPECT_EQ(Convert(table(55, true, false)).status, 0) << "55 products and a gap fit";
    EXPECT_EQ(Convert(table(80, false, true)).status, 0) << "the list ends at a missing number";
    ConvertRun r = Convert(table(56, true, false));
    EXPECT_NE(r.status, 0);
    // With the gap at 13110, the last product (i = 55) has number 13100 + 55 + 1 = 13156. Its line
    // is 58: the first line, the gap and 56 products.
    EXPECT_NE(r.err.find(":58: error: product group 310 has more than 55 products (text 13156 is "
                         "product 56)"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty());
}

#endif
