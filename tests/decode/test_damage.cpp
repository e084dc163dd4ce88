// Damaged, repeated and hostile inputs: every kind of damage is reported with its reason and
// leaves no row; the same answers are kept once; a respondent's later answers replace earlier.

#include <gtest/gtest.h>

#include "answer_maker.h"
#include "decode/scanner.h"
#include "decode_support.h"

namespace decode_test {
namespace {

using decode::Damage;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

// What the scanner and a decoder make of a text: one result per block.
std::vector<decode::Decoded> DecodeText(const std::string& text) {
    // One decoder serves all calls, so a text is decoded after whatever came before it.
    static decode::Decoder decoder;
    std::vector<decode::Decoded> out;
    decode::BlockScanner scanner([&](decode::Block&& b) { out.push_back(decoder.Decode(b)); });
    scanner.Feed(text);
    // Only this call tells the scanner that no more text comes, which a block without an end mark
    // depends on.
    scanner.Finish();
    return out;
}

// The reason for a text that should hold one block at most. No block means no result to ask, so
// that case is given as NoStartMark; a second block fails the test.
Damage Why(const std::string& text) {
    auto r = DecodeText(text);
    if (r.empty()) return Damage::NoStartMark;
    EXPECT_EQ(r.size(), 1u);
    return r.front().Why;
}

class Damaged : public ::testing::Test {
  protected:
    void SetUp() override {
        Answers a;
        file_ = maker_.Make(5, a);
        zeros_.assign(static_cast<std::size_t>(decoder_.AnswerFields()), "0");
        // Name, first name, street, postal code, town and e-mail come last but one: empty, so
        // that the files of a test are not taken for one respondent's.
        for (std::size_t i = zeros_.size() - 7; i < zeros_.size() - 1; ++i) zeros_[i].clear();
    }
    // The offset of the line that holds the coded text.
    std::size_t LineOf(const std::string& coded) const { return file_.find(coded); }

    AnswerMaker maker_;
    decode::Decoder decoder_;
    std::string file_;
    std::vector<std::string> zeros_;
};

TEST_F(Damaged, AWholeFileDecodesAndEveryTruncationBeforeItsEndMarkIsReported) {
    ASSERT_EQ(Why(file_), Damage::None);
    const std::size_t start = LineOf(decode::CodedStartMark());
    // The offset just behind the end mark: a cut here or later leaves the block whole, while a cut
    // within the mark still counts as early.
    const std::size_t end = LineOf(decode::CodedEndMark()) + decode::CodedEndMark().size();
    ASSERT_NE(start, std::string::npos);
    // Steps of 37 move the cut through all four places of a base64 group: 0, 37, 74 and 111 leave
    // the remainders 0, 1, 2 and 3 when divided by 4. The first cut gives an empty text.
    for (std::size_t cut = 0; cut < end; cut += 37) {
        const Damage d = Why(file_.substr(0, cut));
        // A start mark that is cut itself is no start mark, so the expected reason changes only
        // where the mark is complete.
        const Damage want = cut < start + decode::CodedStartMark().size() ? Damage::NoStartMark
                                                                          : Damage::DataEndEarly;
        ASSERT_EQ(d, want) << "cut at " << cut;
    }
    // The note after the end mark is for people only.
    EXPECT_EQ(Why(file_.substr(0, end + 2)), Damage::None);
}

TEST_F(Damaged, EachKindOfDamageHasItsReason) {
    const std::size_t body = LineOf(decode::CodedStartMark()) + decode::CodedStartMark().size() + 2;
    std::string flipped = file_;
    flipped[body + 300] = '*';
    std::string shortLine = file_;
    shortLine.erase(body + 10, 4);
    std::string longLine = file_;
    longLine.insert(body + 10, "AAAA");
    std::string noEnd = file_;
    noEnd.erase(LineOf(decode::CodedEndMark()), decode::CodedEndMark().size());
    std::string noHeader = file_.substr(LineOf(decode::CodedStartMark()));
    std::vector<std::string> more = zeros_, fewer = zeros_;
    more.push_back("0");
    fewer.pop_back();

    const struct {
        const char* Name;
        std::string Text;
        Damage Want;
    } cases[] = {
        {"plain text", "Hallo, anbei nichts.\r\n", Damage::NoStartMark},
        {"flipped byte", flipped, Damage::NotBase64},
        // A group lost or one too many: the fields that follow no longer fit.
        {"short line", shortLine, Damage::FieldCountWrong},
        {"long line", longLine, Damage::NotANumber},
        {"no end mark", noEnd, Damage::DataEndEarly},
        {"no header", noHeader, Damage::NoHeader},
        {"one field more", maker_.Handmade(more), Damage::FieldCountWrong},
        {"one field fewer", maker_.Handmade(fewer), Damage::FieldCountWrong},
        {"unknown edition", maker_.Handmade(zeros_, "999"), Damage::EditionUnknown},
        {"word in the saved page", maker_.Handmade(zeros_, "213", "x"), Damage::NotANumber},
        {"page beyond the end page", maker_.Handmade(zeros_, "213", "84"), Damage::PageOutOfRange},
        {"all fields zero", maker_.Handmade(zeros_), Damage::None},
        {"other edition", maker_.Handmade(zeros_, "014"), Damage::None},
    };
    for (const auto& c : cases) {
        const auto r = DecodeText(c.Text);
        const Damage got = r.empty() ? Damage::NoStartMark : r.front().Why;
        EXPECT_EQ(got, c.Want) << c.Name << ": " << decode::DamageText(got);
        if (!r.empty() && got != Damage::None) {
            EXPECT_TRUE(r.front().Answers.Numbers.empty()) << c.Name;
        }
    }
}

TEST_F(Damaged, CodedLinesReadWhateverTheirLengthsAndLineEndsButALostLineIsRefused) {
    const auto whole = DecodeText(file_);
    ASSERT_EQ(whole.size(), 1u);
    ASSERT_EQ(whole[0].Why, Damage::None);
    for (const char* how : {"wrapped at 60", "wrapped at 64, trailing blanks", "joined", "CR only",
                            "CR CR LF", "LF only", "stream joined into one line"}) {
        const auto r = DecodeText(Reflow(file_, how));
        ASSERT_EQ(r.size(), 1u) << how;
        EXPECT_EQ(r[0].Why, Damage::None) << how << ": " << r[0].Detail;
        EXPECT_TRUE(r[0].Answers == whole[0].Answers) << how;
    }
    // A line lost, cut at a group, or cut inside one: never the answers of the whole file.
    const std::size_t body = file_.find('\n', LineOf(decode::CodedStartMark())) + 1;
    const std::size_t second = file_.find('\n', body) + 1;
    const std::size_t third = file_.find('\n', second) + 1;
    std::string lost = file_, cutAtGroup = file_, cutInGroup = file_;
    lost.erase(second, third - second);
    cutAtGroup.erase(second + 40, third - 2 - (second + 40));
    cutInGroup.erase(second + 41, third - 2 - (second + 41));
    for (const auto& [name, text] : {std::pair{"lost", lost},
                                     {"cut at a group", cutAtGroup},
                                     {"cut in a group", cutInGroup}}) {
        const auto r = DecodeText(text);
        ASSERT_EQ(r.size(), 1u) << name;
        EXPECT_NE(r[0].Why, Damage::None) << name;
    }
}

// A value outside its range keeps the respondent: the value goes missing, a number box's
// text goes into its "_raw" companion, and the variable is named among the quality flags.
TEST_F(Damaged, AValueOutOfRangeGoesMissingAndTheRespondentStays) {
    const decode::Variables& vars = decoder_.Vars();
    // The index into the answer fields of a variable's first field (the file's six come first).
    auto at = [&](const char* name) {
        const decode::Variable* v = vars.Find(name);
        EXPECT_TRUE(v) << name;
        return v ? static_cast<std::size_t>(v->FieldFirst - 7) : 0;
    };
    const struct {
        const char* Variable;
        const char* Field;
        const char* Raw;  // the companion's text, or null where there is none
    } cases[] = {
        {"berat", "5", nullptr},           // a yes/no holds 1, 2 or 0
        {"compinter", "99", nullptr},      // five options
        {"land", "17", nullptr},           // sixteen states
        {"p140_4", "15", nullptr},         // fourteen products in the group
        {"pcwo_1", "2", nullptr},          // a tick box holds 0 or 1
        {"ztschrNormal_3", "x", nullptr},  // one of the seven points of a scale item
        {"alter", "9303", "9303"},         // at most 156 years
        {"bram", "64 MB", "64 MB"},        // no number at all
        {"wochstd", "-3", "-3"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> fields = zeros_;
        fields[at(c.Variable)] = c.Field;
        fields[at("einw")] = "5000";  // a valid number stays as it is
        const auto r = DecodeText(maker_.Handmade(fields));
        ASSERT_EQ(r.size(), 1u) << c.Variable;
        ASSERT_EQ(r[0].Why, Damage::None) << c.Variable << ": " << r[0].Detail;
        EXPECT_EQ(r[0].Quality, std::vector<std::string>{c.Variable}) << c.Variable;
        const decode::Variable* v = vars.Find(c.Variable);
        EXPECT_EQ(r[0].Answers.Numbers[static_cast<std::size_t>(v->Slot)], decode::kMissing)
            << c.Variable;
        EXPECT_EQ(r[0].Answers.Numbers[static_cast<std::size_t>(vars.Find("einw")->Slot)], 5000);
        const decode::Variable* raw = vars.Find(std::string(c.Variable) + "_raw");
        EXPECT_EQ(raw != nullptr, c.Raw != nullptr) << c.Variable;
        if (raw) {
            EXPECT_EQ(r[0].Answers.Strings[static_cast<std::size_t>(raw->Slot)], c.Raw);
        }
    }
    // The valid extremes pass without a flag.
    std::vector<std::string> edge = zeros_;
    edge[at("land")] = "16";
    edge[at("alter")] = "156";
    edge[at("berat")] = "2";
    const auto r = DecodeText(maker_.Handmade(edge));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_TRUE(r[0].Quality.empty()) << r[0].Quality.front();
}

// The parts of a message are scanned one after the other by one scanner, started again for
// each: nothing of a part may reach the next, neither an open block nor a line before it.
TEST_F(Damaged, AScannerStartedAgainFindsWhatANewOneFinds) {
    const std::size_t start = LineOf(decode::CodedStartMark());
    const std::string header = file_.substr(0, start);  // the coded header line alone
    const std::string noHeader = file_.substr(start);
    // The states a scanner may be left in: a block still open, a header waiting for its block, an
    // unfinished line after a header, and a block properly closed.
    const std::string before[] = {file_.substr(0, file_.size() / 2), header,
                                  header + std::string(300, 'A'), file_};
    // The texts without a header are the sensitive ones: if a header were left from the first
    // text, they would no longer be reported as lacking one.
    const std::string after[] = {file_, noHeader, noHeader.substr(0, noHeader.size() / 3)};
    auto scan = [](decode::BlockScanner& s, const std::string& text) {
        // The text is fed in two pieces, so a line has to be joined across calls. Each text must
        // have at least 7 characters, or substr throws.
        s.Feed(text.substr(0, 7));
        s.Feed(text.substr(7));
        s.Finish();
    };
    for (const std::string& first : before)
        for (const std::string& second : after) {
            std::vector<decode::Block> again, fresh;
            decode::BlockScanner reused([&](decode::Block&& b) { again.push_back(std::move(b)); });
            scan(reused, first);
            // Drops the blocks of the first text, so that only those found after Restart are
            // compared.
            again.clear();
            reused.Restart();
            scan(reused, second);
            decode::BlockScanner scanner([&](decode::Block&& b) { fresh.push_back(std::move(b)); });
            scan(scanner, second);
            ASSERT_EQ(again.size(), fresh.size());
            // The count of blocks must start again too, as must the line numbers compared below.
            EXPECT_EQ(reused.Blocks(), scanner.Blocks());
            for (std::size_t i = 0; i < fresh.size(); ++i) {
                EXPECT_EQ(again[i].Why, fresh[i].Why);
                EXPECT_EQ(again[i].Coded, fresh[i].Coded);
                EXPECT_EQ(again[i].Detail, fresh[i].Detail);
                EXPECT_EQ(again[i].Line, fresh[i].Line);
            }
        }
}

TEST_F(Damaged, ReportListsEveryInputAndDamagedOnesLeaveNoRow) {
    TempDir dir;
    std::string cut = file_.substr(0, file_.size() / 2);
    WriteFile(dir.file("1-good.dat"), file_);
    WriteFile(dir.file("2-cut.dat"), cut);
    WriteFile(dir.file("3-nothing.txt"), "Sehr geehrte Damen und Herren,\r\n");
    // One message with two attachments gives two report rows, one damaged and one decoded: damage
    // in one part must not cost the other.
    WriteFile(dir.file("4-two.eml"),
              Message("two@example.org", "Tue, 22 Dec 2026 09:00:00 +0000", "Anbei.",
                      {{cut, "base64", "a.dat"}, {maker_.Handmade(zeros_), "base64", "b.dat"}}));
    auto data = RunDecode({dir.path().string(), dir.file("missing.dat")}, dir.file("out"));
    const Table report = ReadTable(dir.file("out/report.csv"));
    // Four files and one missing path give six rows, as the message counts twice. The numbers in
    // the file names set the order that the table below relies on.
    ASSERT_EQ(report.Rows.size(), 6u);
    const struct {
        const char* Outcome;
        const char* Reason;
        const char* Part;
    } want[] = {{"decoded", "", "file"},
                {"damaged", "data-end-early", "file"},
                {"damaged", "no-start-mark", ""},
                {"damaged", "data-end-early", "attachment a.dat"},
                {"decoded", "", "attachment b.dat"},
                {"damaged", "unreadable", ""}};
    for (std::size_t r = 0; r < 6; ++r) {
        EXPECT_EQ(report.At(r, "outcome"), want[r].Outcome) << r;
        EXPECT_EQ(report.At(r, "reason"), want[r].Reason) << r;
        EXPECT_EQ(report.At(r, "part"), want[r].Part) << r;
    }
    EXPECT_EQ(report.At(3, "message_id"), "two@example.org");
    // The rows of 1-good.dat and b.dat; the other four inputs leave nothing here.
    EXPECT_EQ(ReadTable(dir.file("out/answers.csv")).Rows.size(), 2u);
}

TEST_F(Damaged, TextsThatASpreadsheetWouldRunStayTexts) {
    // The sixth answer field is the typed place of pcwo, a free text.
    const struct {
        // An apostrophe is put before a text that starts with =, +, -, @ or CR, as a spreadsheet
        // may take such a cell for a formula. Only the first character counts, so "a=1" stays as
        // it is. The last case shows that a quote and a comma survive the CSV quoting.
        const char* Typed;
        const char* Shown;
    } cases[] = {{"=1+2", "'=1+2"},
                 {"+49 30", "'+49 30"},
                 {"-5", "'-5"},
                 {"@SUM(A1)", "'@SUM(A1)"},
                 {"\r=1", "'\r=1"},
                 {"a=1", "a=1"},
                 {"Ko\"ln, Dom", "Ko\"ln, Dom"}};
    TempDir dir;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        std::vector<std::string> fields = zeros_;
        fields[5] = cases[i].Typed;
        fields[8] = std::to_string(i);  // pcjahre's number keeps the files apart
        // Row i of the answers is compared with case i, so the file names must sort in the order
        // of the cases.
        WriteFile(dir.file("f" + std::to_string(i) + ".dat"), maker_.Handmade(fields));
    }
    RunDecode({dir.path().string()}, dir.file("out"));
    const Table t = ReadTable(dir.file("out/answers.csv"));
    ASSERT_EQ(t.Rows.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(t.At(i, "pcwo_other"), cases[i].Shown) << cases[i].Typed;
}

TEST_F(Damaged, TheSameAnswersAreKeptOnceAndLaterAnswersOfARespondentReplaceEarlier) {
    TempDir dir;
    Answers a;
    const Identity anna{"Muster", "Anna", "10115", ""};
    const Identity bert{"", "", "", "bert@example.org"};
    // Shares nothing with bert but the e-mail address, and that in capitals and with a trailing
    // blank: the match must ignore both.
    const Identity bertOther{"Bertram", "B", "20095", "BERT@example.org "};
    // Two files without any identity must not be taken for one respondent, so both are kept.
    const Identity anonymous{"", "", "", ""};
    // Made with different numbers so that the contents differ; equal files would be duplicates,
    // not resends.
    const std::string anna1 = maker_.Make(11, a, &anna), anna2 = maker_.Make(12, a, &anna);
    const std::string bert1 = maker_.Make(13, a, &bert), bert2 = maker_.Make(14, a, &bertOther);
    const std::string anon1 = maker_.Make(15, a, &anonymous),
                      anon2 = maker_.Make(16, a, &anonymous);
    // Anna's second file was sent first but carries the later date.
    WriteFile(dir.file("1.eml"),
              Message("a2@x", "Tue, 22 Dec 2026 10:00:00 +0000", "", {{anna2, "base64"}}));
    WriteFile(dir.file("2.eml"),
              Message("a1@x", "Mon, 21 Dec 2026 10:00:00 +0000", "", {{anna1, "base64"}}));
    // Holds anna1 twice, in the body and as an attachment, so this file gives two rows. Its date
    // is the latest of all, yet anna2 still stands: repeating old answers does not make them
    // newer.
    WriteFile(dir.file("3.eml"),
              Message("a1b@x", "Wed, 23 Dec 2026 10:00:00 +0000", anna1, {{anna1, "7bit"}}));
    WriteFile(dir.file("4.eml"), Message("b1@x", "Mon, 21 Dec 2026 10:00:00 +0000", bert1));
    WriteFile(dir.file("5.eml"), Message("b2@x", "Tue, 22 Dec 2026 10:00:00 +0000", bert2));
    WriteFile(dir.file("6.dat"), anon1);
    WriteFile(dir.file("7.dat"), anon2);
    auto data = RunDecode({dir.path().string()}, dir.file("out"));
    const Table report = ReadTable(dir.file("out/report.csv"));
    // Seven files, of which 3.eml counts twice.
    ASSERT_EQ(report.Rows.size(), 8u);
    const struct {
        const char* Message;
        const char* Outcome;
        const char* RefersTo;
    } want[] = {
        {"a2@x", "decoded", ""},
        {"a1@x", "resend", "a2@x"},
        {"a1b@x", "duplicate", "a1@x"},
        {"a1b@x", "duplicate", "a1@x"},
        {"b1@x", "resend", "b2@x"},
        {"b2@x", "decoded", ""},
        {"", "decoded", ""},
        {"", "decoded", ""},
    };
    for (std::size_t r = 0; r < 8; ++r) {
        EXPECT_EQ(report.At(r, "message_id"), want[r].Message) << r;
        EXPECT_EQ(report.At(r, "outcome"), want[r].Outcome) << r;
        const std::string refers = report.At(r, "refers_to");
        // Looks for the id within the column instead of comparing the whole text. The empty id of
        // the decoded rows is found in any text, so for them nothing is checked here.
        EXPECT_EQ(refers.find(want[r].RefersTo) != std::string::npos, true) << r << ": " << refers;
        // A row that was not kept must still name the respondent whose answers stand in its place.
        if (std::string(want[r].Outcome) != "decoded") {
            EXPECT_FALSE(report.At(r, "respondent").empty()) << r;
        }
    }
    // A duplicate of Anna's replaced file points to the row that stands for her.
    EXPECT_EQ(report.At(2, "respondent"), report.At(0, "respondent"));
    // Anna's and Bert's later files and the two anonymous ones.
    EXPECT_EQ(data->Kept().size(), 4u);
    EXPECT_EQ(ReadTable(dir.file("out/answers.csv")).Rows.size(), 4u);
}

TEST_F(Damaged, NamesInsideMessagesNeverBecomePaths) {
    TempDir dir;
    WriteFile(dir.file("in.eml"),
              Message("n@x", "Tue, 22 Dec 2026 10:00:00 +0000", "",
                      {{file_, "base64", "../../escape.dat"}, {file_, "base64", "/tmp/abs.dat"}}));
    RunDecode({dir.file("in.eml")}, dir.file("out"));
    EXPECT_EQ(dir.Names(), (std::vector<std::string>{"in.eml", "out"}));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / "escape.dat"));
    const Table report = ReadTable(dir.file("out/report.csv"));
    EXPECT_EQ(report.At(0, "part"), "attachment ../../escape.dat");
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir.path() / "out"))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"addresses.csv", "answers.R", "answers.csv",
                                               "answers.dta", "answers.sav", "answers.sps",
                                               "codebook.md", "report.csv", "variables.csv"}));
}

}  // namespace
}  // namespace decode_test
