// The embedded text table: its numbers and the shape of its texts.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "texts_fixture.h"

using namespace texts_test;

namespace {

// Inclusive ranges in ascending order; a single number has the same value at both ends. The order
// matters because the result is compared element by element with TextNumbers, which must therefore
// be ascending and without duplicates. Blocks such as 21400..21407 with 21409 leave a hole at
// 21408, which is why the marker #08 has no word form.
std::vector<int> ExpectedNumbers() {
    static const std::vector<std::pair<int, int>> ranges = {
        {70, 71},       {75, 76},       {89, 95},       {100, 108},     {110, 117},
        {131, 131},     {200, 214},     {221, 241},     {254, 259},     {261, 266},
        {268, 272},     {290, 296},     {300, 313},     {380, 381},     {390, 391},
        {400, 400},     {500, 505},     {5601, 5619},   {5700, 5715},   {5800, 5806},
        {5821, 5826},   {5841, 5846},   {5861, 5866},   {5890, 5890},   {5901, 5902},
        {5921, 5922},   {5941, 5942},   {5961, 5962},   {6020, 6021},   {6030, 6030},
        {6040, 6040},   {6050, 6050},   {6060, 6060},   {6070, 6070},   {6080, 6080},
        {6090, 6090},   {6100, 6100},   {6110, 6110},   {6120, 6120},   {6123, 6123},
        {6130, 6130},   {6140, 6140},   {6150, 6150},   {6160, 6160},   {6170, 6170},
        {6200, 6201},   {6210, 6210},   {6510, 6511},   {6520, 6520},   {6530, 6530},
        {6540, 6540},   {6550, 6550},   {6560, 6560},   {6570, 6570},   {6580, 6580},
        {6590, 6590},   {6600, 6605},   {6900, 6905},   {6921, 6923},   {6925, 6926},
        {6928, 6928},   {7000, 7006},   {7011, 7012},   {7020, 7022},   {7108, 7112},
        {7115, 7121},   {7213, 7215},   {7501, 7504},   {7990, 7995},   {9010, 9012},
        {9020, 9021},   {9030, 9032},   {9040, 9041},   {9050, 9051},   {9060, 9061},
        {9070, 9071},   {9077, 9082},   {9090, 9091},   {9100, 9103},   {9110, 9111},
        {9120, 9121},   {9130, 9132},   {9140, 9142},   {9144, 9144},   {9150, 9151},
        {9160, 9160},   {9170, 9170},   {9210, 9210},   {9220, 9221},   {9510, 9510},
        {9520, 9521},   {9530, 9530},   {9540, 9541},   {9550, 9550},   {9570, 9572},
        {9580, 9581},   {9590, 9591},   {9600, 9600},   {10101, 10106}, {10200, 10202},
        {10300, 10301}, {10400, 10404}, {10500, 10505}, {10600, 10603}, {10701, 10710},
        {10800, 10818}, {10820, 10820}, {10900, 10900}, {11000, 11006}, {11100, 11102},
        {11104, 11106}, {11110, 11118}, {11200, 11205}, {11300, 11335}, {11340, 11342},
        {11350, 11350}, {11360, 11360}, {11370, 11384}, {11400, 11413}, {11500, 11503},
        {11600, 11604}, {11700, 11703}, {11800, 11810}, {11900, 11912}, {12000, 12005},
        {12050, 12054}, {12100, 12111}, {12200, 12206}, {12300, 12305}, {12400, 12414},
        {12500, 12514}, {12600, 12610}, {12800, 12807}, {12900, 12908}, {13000, 13020},
        {13100, 13125}, {13200, 13216}, {14000, 14010}, {14100, 14101}, {15100, 15101},
        {15200, 15200}, {15300, 15304}, {15400, 15409}, {15500, 15516}, {15600, 15600},
        {15700, 15706}, {15800, 15801}, {15900, 15901}, {16000, 16006}, {20000, 20005},
        {20010, 20017}, {20020, 20030}, {21400, 21407}, {21409, 21409}, {21500, 21507},
        {21509, 21509}, {21600, 21607}, {21609, 21609}, {21700, 21707}, {21709, 21709},
        {21800, 21807}, {21809, 21809}, {21900, 21907}, {21909, 21909}, {22100, 22107},
        {22109, 22109}, {22200, 22207}, {22209, 22209}, {22300, 22307}, {22309, 22309},
        {22400, 22407}, {22409, 22409}, {22500, 22507}, {22509, 22509}, {22600, 22607},
        {22609, 22609}, {22800, 22807}, {22809, 22809}, {22900, 22907}, {22909, 22909},
        {23000, 23007}, {23009, 23009}, {23100, 23107}, {23109, 23109}, {23200, 23207},
        {23209, 23209}, {28100, 28107}, {30029, 30029}};
    std::vector<int> v;
    for (auto [a, b] : ranges)
        for (int n = a; n <= b; ++n) v.push_back(n);
    return v;
}

}  // namespace

TEST(TextTable, HoldsExactlyTheNumbersOfTheQuestionnaire) {
    const std::vector<int> expected = ExpectedNumbers();
    // Checks the list above before it is used, so that a slip in one of its ranges is reported as
    // such and not as a fault of the table.
    ASSERT_EQ(expected.size(), 934u);
    EXPECT_EQ(texts::TextNumbers(), expected);
}

// An empty text could not be told from a missing number, since RawText answers both with an empty
// view.
TEST(TextTable, EveryTextIsAShortNonEmptyString) {
    for (int n : texts::TextNumbers()) {
        std::string_view s = texts::RawText(n);
        EXPECT_FALSE(s.empty()) << "text " << n;
        EXPECT_LE(s.size(), ui::kMaxString) << "text " << n;
    }
}

TEST(TextTable, MissingNumbersGiveTheEmptyText) {
    // Mostly the neighbours of existing ranges: 69 and 72 enclose 70..71, 109 lies between 108 and
    // 110, 20008 between 20005 and 20010, and 30030 follows the last number. A lookup that falls
    // back to the nearest entry would fail here.
    for (int n : {-1, 0, 69, 72, 96, 109, 289, 9000, 20008, 21408, 30030, 1000000})
        EXPECT_TRUE(texts::RawText(n).empty()) << "text " << n;
}

TEST(TextTable, TextsAreWindows1252Bytes) {
    EXPECT_EQ(texts::RawText(20010), W("QUALITÄTSPRODUKTE"));
    // One byte per character: the word has 17 letters, and in UTF-8 the umlaut would make it 18
    // bytes. The line limits of the phrases count bytes, so they depend on this.
    EXPECT_EQ(texts::RawText(20010).size(), 17u);
}

// Every text either expands cleanly or holds a marker that its own user replaces first:
// the product-group markers "#00".."#09" and "#e", or the equipment marker "#90".
TEST(TextTable, EveryTextExpandsUnlessItHoldsAForeignMarker) {
    for (int n : texts::TextNumbers()) {
        const ui::String raw(texts::RawText(n));
        bool foreign = false;
        // The test for npos has to come first, because npos + 1 wraps round to 0 and would pass
        // the size check. A "#" in last place ends the loop, as no code follows it.
        for (std::size_t p = raw.find('#'); p != ui::String::npos && p + 1 < raw.size();
             p = raw.find('#', p + 1)) {
            char c = raw[p + 1];
            // Any digit counts, which covers both the word-form markers and the equipment marker.
            // LoadText does not know these, so such texts are skipped below.
            if ((c >= '0' && c <= '9') || c == 'e') foreign = true;
        }
        if (foreign) continue;
        // Both editions are tried because the replacement for a code can differ between them, as
        // the entry for "~" does.
        for (int edition : {0, 1}) {
            TextsEnv env(edition);
            ui::String s = env.texts.LoadText(n);
            EXPECT_TRUE(env.boxes().empty()) << "text " << n << " trips the guard: " << raw;
            EXPECT_FALSE(env.h.app.FatalStopped()) << "text " << n;
            // Only the code t can leave a "#", and only as the last character.
            std::size_t hash = s.find('#');
            EXPECT_TRUE(hash == ui::String::npos || hash + 1 == s.size())
                << "text " << n << ": " << s;
        }
    }
}

// The sponsoring magazine is found by comparing a magazine's whole name with the edition's
// magazine, so exactly one of the nineteen names must match each edition.
TEST(TextTable, EachEditionSponsorsExactlyOneMagazine) {
    // The magazine number is the offset from 5600, so magazine 17 is text 5617 and magazine 6 is
    // text 5606.
    struct Case {
        int edition;
        const char* name;
        int magazine;
    } cases[] = {{0, "Bitora", 17}, {1, "Ludora", 6}};
    for (const auto& c : cases) {
        TextsEnv env(c.edition);
        // Collects all matches instead of stopping at the first, so that a second magazine with
        // the same name would fail the comparison too.
        std::vector<int> matches;
        for (int k = 1; k <= 19; ++k)
            if (env.texts.LoadText(5600 + k) == c.name) matches.push_back(k);
        EXPECT_EQ(matches, std::vector<int>{c.magazine}) << c.name;
        // The code "~" stands for the edition's magazine in the texts, so its entry must be
        // spelled exactly like the name in the list.
        EXPECT_EQ(env.texts.Codes().Entry('~'), c.name);
    }
    EXPECT_TRUE(texts::RawText(5620).empty());  // the list ends after magazine 19
}
