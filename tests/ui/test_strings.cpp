/*
 * Checks the text helpers on Windows-1252 strings: cutting to a limit, case folding restricted to
 * A to Z, and conversion to and from UTF-8, including input that cannot be converted.
 */
#include <gtest/gtest.h>

#include "ui/str.h"

namespace {

TEST(Strings, CutKeepsAtMostTheLimit) {
    // Without a second argument the limit is 255.
    EXPECT_EQ(ui::Cut(std::string(300, 'x')).size(), 255u);
    EXPECT_EQ(ui::Cut("abc", 2), "ab");
    EXPECT_EQ(ui::Cut("abc", 5), "abc");
}

TEST(Strings, CaseFoldingTouchesOnlyAToZ) {
    // Umlauts (Windows-1252 0xE4 / 0xC4) are not folded.
    EXPECT_TRUE(ui::SameTextAZ("pcWO", "PCwo"));
    EXPECT_FALSE(ui::SameTextAZ("\xE4", "\xC4"));
    // The letters on both sides of the umlaut change, while the byte 0xE4 passes through
    // untouched.
    EXPECT_EQ(ui::UpperAZ("ab\xE4z"), "AB\xE4Z");
    EXPECT_FALSE(ui::SameTextAZ("ab", "abc"));
}

struct Mapping {
    std::string cp1252;
    std::string utf8;
};

class Windows1252 : public ::testing::TestWithParam<Mapping> {};

// Each pair is converted in both directions, so no byte may be lost on the way. Even the
// unassigned 0x81 survives, as U+0081.
TEST_P(Windows1252, ConvertsBothWays) {
    const auto& m = GetParam();
    EXPECT_EQ(ui::ToUtf8(m.cp1252), m.utf8);
    std::string back;
    EXPECT_TRUE(ui::FromUtf8(m.utf8, back));
    EXPECT_EQ(back, m.cp1252);
}

INSTANTIATE_TEST_SUITE_P(Table, Windows1252,
                         ::testing::Values(Mapping{"abc", "abc"},
                                           Mapping{"\xFC\xDF", "\xC3\xBC\xC3\x9F"},          // üß
                                           Mapping{"\x80", "\xE2\x82\xAC"},                  // €
                                           Mapping{"\x84\x93", "\xE2\x80\x9E\xE2\x80\x9C"},  // „“
                                           Mapping{"\x96", "\xE2\x80\x93"},                  // –
                                           Mapping{"\x9F", "\xC5\xB8"},                      // Ÿ
                                           Mapping{"\x81", "\xC2\x81"},  // unassigned
                                           Mapping{"\xA0\xFF", "\xC2\xA0\xC3\xBF"}));

TEST(Strings, CharactersWithoutAByteAreRefused) {
    std::string out;
    EXPECT_FALSE(
        ui::FromUtf8("a\xE2\x86\x92"
                     "b",
                     out));  // an arrow
    // A false result does not mean empty output: the arrow is left out and the text after it is
    // still converted.
    EXPECT_EQ(out, "ab");
    EXPECT_FALSE(ui::FromUtf8("\xC3", out));  // cut sequence
    // The three bytes of the arrow become a single question mark, one per character and not one
    // per byte.
    EXPECT_EQ(ui::FromUtf8Lossy("x\xE2\x86\x92"), "x?");
}

}  // namespace
