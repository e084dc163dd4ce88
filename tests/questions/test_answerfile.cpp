// The coding of the answer file: fields, paragraph ends, coded lines, marks, the closing
// lines, the number rule, and how reading copes with damaged data.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>

#include "test_answerfile_support.h"

using namespace answerfile_test;
using questions::AnswerFile;
using questions::MemoryByteFile;
using testing_support::Base64Decode;
using testing_support::Base64Encode;
using testing_support::Base64Lines;

namespace {

// Checks the answer file from both ends: a test either runs writing steps through an AnswerFile
// and compares the exact bytes, or hands bytes to a record and compares the fields that come out.
// The fixture's two helpers put the record on an in-memory byte file, so coding, number parsing
// and damaged input are tested without a disk. Full disks are played by a byte file with a limit,
// and a derived fixture with a temporary folder covers replacing, links, pipes and devices. All
// records of a test share one program, whose collected message boxes show what was reported; a
// writing record must be closed before its bytes are complete.
class AnswerFileTest : public ::testing::Test {
  protected:
    // Writes with the given steps into memory and returns the file's bytes.
    std::string Written(const std::function<void(AnswerFile&)>& steps) {
        // Declared before the record, because the byte file keeps a pointer to this string and the
        // record must go first when the function ends.
        std::string bytes;
        AnswerFile f(p.texts.Boxes(), p.tables);
        EXPECT_TRUE(f.OpenForWriting(std::make_unique<MemoryByteFile>(&bytes)));
        steps(f);
        // Closing writes out the last, partly filled line with its padding, so the steps of a case
        // need not close the file themselves.
        EXPECT_TRUE(f.CloseFile());
        return bytes;
    }

    // A record reading the given file bytes.
    std::unique_ptr<AnswerFile> Reader(const std::string& bytes) {
        // The reader is returned while its byte file still points at the text, so the bytes are
        // copied into the fixture. A second call overwrites them, hence at most one such reader
        // may be in use at a time.
        source = bytes;
        auto f = std::make_unique<AnswerFile>(p.texts.Boxes(), p.tables);
        EXPECT_TRUE(f->OpenForReading(std::make_unique<MemoryByteFile>(&source)));
        return f;
    }

    // Collects the boxes of every record in the test. GoogleTest builds a new fixture for each
    // test, but a loop inside a test must clear the boxes itself if each pass is to be judged
    // alone.
    Program p;
    std::string source;
};

TEST_F(AnswerFileTest, TablesHoldTheAlphabetAndSkipEverythingElse) {
    EXPECT_EQ(std::string(p.tables.Alphabet.begin(), p.tables.Alphabet.end()),
              "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    int coded = 0;
    for (int c = 0; c < 256; ++c) {
        // Counts every byte value that is not skipped, so a stray entry anywhere in the table
        // shows up, not just at the characters tried below.
        if (p.tables.Decode[c] != questions::Base64Tables::kSkip) ++coded;
    }
    // The 64 characters of the alphabet and the padding sign.
    EXPECT_EQ(coded, 65);
    // The two tables must be inverse to each other: the character at place i decodes to i again.
    for (int i = 0; i < 64; ++i)
        EXPECT_EQ(p.tables.Decode[static_cast<unsigned char>(p.tables.Alphabet[i])], i);
    // The padding sign yields the same value as 'A', so the table alone cannot tell the two apart;
    // a decoder has to look at the character itself to recognise padding.
    EXPECT_EQ(p.tables.Decode['='], 0);
    // Line ends and blanks must be skipped, and so must '_' and '-', which belong to the URL
    // variant of Base64 and not to this one.
    for (unsigned char c : {'\r', '\n', '\0', '_', '-', ' '})
        EXPECT_EQ(p.tables.Decode[c], questions::Base64Tables::kSkip) << int(c);
}

// One row of the writing table: the calls to make and the complete file they must produce, line
// ends included.
struct CodingCase {
    const char* name;
    std::function<void(AnswerFile&)> steps;
    std::string bytes;
};

// Pins the tab rule: a field is written without its tab, and the tab comes with the next field or
// with absatz. So "a" followed by "b" gives "a", tab, "b", and a file that stops after "a" has no
// tab at its end.
TEST_F(AnswerFileTest, WritesTheseBytes) {
    // The longest field that is written whole. The lambdas below take it by reference, so it must
    // live as long as the table.
    const std::string s255(255, 'a');
    const CodingCase cases[] = {
        {"three numbers and a paragraph end make nine bytes on one line",
         [](AnswerFile& f) {
             // Plain text "5", tab, "1000", tab, "0", tab: 2 + 5 + 2 = 9 bytes, which fill three
             // groups of three and need no padding.
             f.WriteNumber(5);
             f.WriteNumber(1000);
             f.WriteNumber(0);
             f.absatz();
         },
         "NQkxMDAwCTAJ\r\n"},
        {"one byte pads with two =", [](AnswerFile& f) { f.WriteField("x"); }, "eA==\r\n"},
        {"two bytes pad with one =", [](AnswerFile& f) { f.WriteField("xy"); }, "eHk=\r\n"},
        {"three bytes need no padding", [](AnswerFile& f) { f.WriteField("xyz"); }, "eHl6\r\n"},
        {"nothing written gives no line", [](AnswerFile&) {}, ""},
        {"negative numbers and flags",
         [](AnswerFile& f) {
             f.WriteNumber(-1);
             f.WriteNumber(INT_MIN);
             f.WriteFlag(true);
             f.WriteFlag(false);
         },
         Base64Encode("-1\t-2147483648\t1\t0") + "\r\n"},
        {"a paragraph end at the start is an empty first field",
         [](AnswerFile& f) {
             // No field is open yet, so this tab ends an empty field, and the "a" after it gets no
             // tab of its own.
             f.absatz();
             f.WriteField("a");
         },
         Base64Encode("\ta") + "\r\n"},
        {"two paragraph ends in a row give an empty field",
         [](AnswerFile& f) {
             f.WriteField("a");
             f.absatz();
             // The first call closed "a", so this one closes an empty field between the two tabs.
             f.absatz();
             f.WriteField("b");
         },
         Base64Encode("a\t\tb") + "\r\n"},
        {"absatzIfPending closes an open field only",
         [](AnswerFile& f) {
             // Nothing is open at the start, so nothing is written; a plain absatz here would have
             // made an empty field. The last call of the three does nothing for the same reason.
             f.absatzIfPending();
             f.WriteField("a");
             f.absatzIfPending();
             f.absatzIfPending();
         },
         Base64Encode("a\t") + "\r\n"},
        {"255 characters after an open field stay whole",
         [&](AnswerFile& f) {
             f.WriteField("a");
             // The tab that closes "a" does not count towards the limit: tab and text are 256
             // characters here and all are kept.
             f.WriteField(s255);
         },
         Base64Lines("a\t" + s255)},
        {"more than 255 characters after an open field are cut at 255",
         [&](AnswerFile& f) {
             f.WriteField("a");
             // 257 characters, of which the last two are dropped without a warning.
             f.WriteField(s255 + "bc");
         },
         Base64Lines("a\t" + s255)},
        {"255 characters as the first field stay whole", [&](AnswerFile& f) { f.WriteField(s255); },
         Base64Lines(s255)},
        {"a full line is written at once",
         [](AnswerFile& f) { f.WriteField(std::string(54, 'q')); },
         Base64Encode(std::string(54, 'q')) + "\r\n"},
        {"the start mark stands alone on its line after the fill",
         [](AnswerFile& f) {
             // "57", "33000" and "4" with their tabs are 3 + 6 + 2 = 11 bytes. One '_' fills them
             // up to 12, so the line ends on a whole group without padding and the mark can start
             // a line of its own.
             f.WriteNumber(57);
             f.WriteNumber(33000);
             f.WriteNumber(4);
             f.absatz();
             f.WriteStartMarker();
             // The mark counts as an open field, which is why a tab comes before "213" on the next
             // line.
             f.WriteField("213");
         },
         "NTcJMzMwMDAJNAlf\r\nWjU/PkpRdjhaXWpi\r\n" + Base64Encode("\t213") + "\r\n"},
        {"a line on a 3-byte boundary needs no fill",
         [](AnswerFile& f) {
             f.WriteField("ab");
             f.absatz();
             f.WriteEndMarker();
         },
         Base64Encode("ab\t") + "\r\n" + "WjU/PkpRejhYYXp5\r\n"},
        {"the fill after an open field starts with a tab",
         [](AnswerFile& f) {
             // Four bytes and an open field: the tab closes it and makes five, one '_' makes six.
             // Without the tab the fill would become part of the answer "abcd".
             f.WriteField("abcd");
             f.WriteEndMarker();
         },
         Base64Encode("abcd\t_") + "\r\nWjU/PkpRejhYYXp5\r\n"},
        {"a mark on an empty line writes an empty line first",
         [](AnswerFile& f) { f.WriteStartMarker(); }, "\r\nWjU/PkpRdjhaXWpi\r\n"},
        {"the closing lines: end mark, two empty lines and the note",
         [](AnswerFile& f) {
             f.WriteField("a");
             // Closes the field before the mark, so that only the '_' is left for the fill: "a",
             // tab, '_' are three bytes.
             f.absatzIfPending();
             f.WriteEndMarker();
             f.WriteUncoded("\r\n" + std::string(questions::kUncodedNote));
         },
         Base64Encode("a\t_") + "\r\nWjU/PkpRejhYYXp5\r\n\r\n\r\n" +
             "Dies ist durch BASE64-Codierung \"mailfest\" gemachter Text incl. Anfangs- und "
             "Endemarke."},
    };
    // Every case has a file of its own, so no open field or half line carries over from one row to
    // the next.
    for (const auto& c : cases) EXPECT_EQ(Written(c.steps), c.bytes) << c.name;
    EXPECT_TRUE(p.Warnings().empty());
}

// A coded line holds 54 plain bytes, which make 72 characters. With 50 bytes taken, four of the
// ten still fit, and a field may therefore run across a line end.
TEST_F(AnswerFileTest, TenCharactersOnFiftyBytesSplitFourAndSix) {
    std::string bytes = Written([](AnswerFile& f) {
        f.WriteField(std::string(50, 'a'));
        f.WriteField("123456789");  // with its tab ten characters
    });
    auto lines = Lines(bytes);
    // Two coded lines and the empty rest behind the last line end.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].size(), 72u);
    EXPECT_EQ(Base64Decode(lines[0]), std::string(50, 'a') + "\t123");
    EXPECT_EQ(Base64Decode(lines[1]), "456789");
    EXPECT_EQ(lines[2], "");
}

TEST_F(AnswerFileTest, AbsatzOnARecordNotWritingWarnsAndWritesNothing) {
    // Both kinds of record that are not writing are tried: one open for reading and one never
    // opened. Each must warn, hence two equal messages below.
    auto f = Reader("MQk=\r\n");
    f->absatz();
    AnswerFile closed(p.texts.Boxes(), p.tables);
    closed.absatz();
    EXPECT_EQ(p.Warnings(),
              (std::vector<std::string>(2, "Programmfehler: Falscher Aufruf von absatz")));
    // The wrong call must not have moved the reading position either.
    EXPECT_EQ(f->ReadField(), "1");
    EXPECT_EQ(source, "MQk=\r\n");
}

TEST_F(AnswerFileTest, FieldsReadBackAsWritten) {
    // Chosen for the edges: empty fields at the start and in the middle, lengths of 53 and 54
    // around a full line, 254 just under the limit, and a dot at the end, which stays because a
    // tab and not a line feed follows it. The high bytes must come through unchanged.
    const std::vector<std::string> fields = {"",
                                             "0",
                                             "-17",
                                             std::string(254, 'z'),
                                             "a.b",
                                             "ends in a dot.",
                                             "\xE4\xF6\xFC\xDF",
                                             std::string(53, 'x'),
                                             std::string(54, 'y'),
                                             "",
                                             "last"};
    std::string bytes = Written([&](AnswerFile& f) {
        for (const auto& s : fields) f.WriteField(s);
        // Closes "last", so that the fill before the mark lands in a field with the mark and not
        // in the answer.
        f.absatz();
        f.WriteStartMarker();
        f.WriteField("after");
        f.absatz();
        f.WriteEndMarker();
        f.WriteUncoded("\r\n" + std::string(questions::kUncodedNote));
    });
    auto r = Reader(bytes);
    for (const auto& s : fields) EXPECT_EQ(r->ReadField(), s);
    // Any '_' written as fill precedes the mark in the same field, so only the end of the text can
    // be compared. Code that looks for the mark must allow for this too.
    std::string start = r->ReadField();
    EXPECT_TRUE(start.ends_with(questions::kStartMark)) << start;
    EXPECT_EQ(r->ReadField(), "after");
    // An empty field and a failed read both give "", so this flag is what shows that the empty
    // fields above were really read.
    EXPECT_FALSE(r->Failed());
    EXPECT_TRUE(r->CloseFile());
}

TEST_F(AnswerFileTest, ReadsTheseFields) {
    const struct {
        const char* name;
        std::string bytes;
        // Dot and line feed are both dropped. In the third case "a.", line feed, "b", tab and 48
        // letters are 53 bytes, so the next dot closes the first coded line and its line feed
        // opens the second: the reader must remember the dot. After a tab just one line feed is
        // skipped, so a second one becomes part of the field. Where a field is cut, its rest is
        // read over up to its end: 45 of 300 characters are passed before "next".
        std::vector<std::string> fields;
    } cases[] = {
        // "eAk=" is "x", tab and the zero byte of the padding.
        {"a padded line decodes without trailing zeros", "eAk=\r\n", {"x"}},
        {"a padded line after a full one",
         Base64Lines(std::string(53, 'a') + "\t") + "eAk=\r\n",
         {std::string(53, 'a'), "x"}},
        {"a dot before a line feed ends a field, inside one chunk and across two",
         Base64Lines("a.\nb\t" + std::string(48, 'c') + ".\nd\t"),
         {"a", "b", std::string(48, 'c'), "d"}},
        {"a line feed after a tab is skipped", Base64Lines("a\t\nb\t\n\nc\t"), {"a", "b", "\nc"}},
        {"a field over the limit is cut at 255",
         Base64Lines(std::string(300, 'k') + "\tnext\t" + std::string(260, 'm') + ".\nz\t"),
         {std::string(255, 'k'), "next", std::string(255, 'm'), "z"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto r = Reader(c.bytes);
        for (const auto& field : c.fields) EXPECT_EQ(r->ReadField(), field);
        EXPECT_FALSE(r->Failed());
    }
    EXPECT_TRUE(p.Warnings().empty());
}

// A field counts only once its end has been read. In "1", tab, "2" the "2" is lost, since nothing
// tells a whole field from one cut short.
TEST_F(AnswerFileTest, DataThatEndEarlyFailTheRead) {
    const struct {
        const char* name;
        std::string bytes;
        // Fields that must still be readable before the failure. A group cut short spoils
        // everything decoded with it: six characters hold one whole group, yet not even "1" is
        // returned. In the long file the cut falls two characters into the third line, so the two
        // whole lines before it still give the first field.
        std::vector<std::string> goodFields;
    } cases[] = {
        {"empty file", "", {}},
        {"a field runs into the end", Base64Encode("1\t2"), {"1"}},
        {"the last group is cut off", Base64Encode("1\t2\t3\t").substr(0, 6), {}},
        {"a cut in the middle of a long file",
         Base64Lines(std::string(100, 'x') + "\t" + std::string(100, 'y') + "\t").substr(0, 150),
         {std::string(100, 'x')}},
        {"only line ends", "\r\n\r\n\r\n", {}},
    };
    for (const auto& c : cases) {
        auto r = Reader(c.bytes);
        for (const auto& good : c.goodFields) EXPECT_EQ(r->ReadField(), good) << c.name;
        // The failing read returns an empty text, so a caller learns of the damage through Failed
        // or through CloseFile, not from the value.
        EXPECT_EQ(r->ReadField(), "") << c.name;
        EXPECT_TRUE(r->Failed()) << c.name;
        // Everything after the failure reads as nothing, without messages.
        EXPECT_EQ(r->ReadNumber(), 0) << c.name;
        EXPECT_EQ(r->ReadField(), "") << c.name;
        // The failure sticks: closing reports it again, even though the reads in between gave
        // harmless looking values.
        EXPECT_FALSE(r->CloseFile()) << c.name;
    }
    EXPECT_TRUE(p.Warnings().empty());
}

// Blanks are allowed in front but not behind, one sign may follow them, and '$' after the sign
// starts hexadecimal digits. The range is checked with the sign: 2147483648 is refused while
// -2147483648 is accepted, and $80000000 is refused instead of wrapping to a negative number.
TEST_F(AnswerFileTest, NumberRule) {
    const struct {
        const char* text;
        bool ok;
        std::int32_t value;
    } cases[] = {
        {"0", true, 0},
        {"168", true, 168},
        {"007", true, 7},
        {"-1", true, -1},
        {"+12", true, 12},
        {"   42", true, 42},
        {"$1F", true, 31},
        {"$ff", true, 255},
        {"-$10", true, -16},
        {"2147483647", true, INT_MAX},
        {"-2147483648", true, INT_MIN},
        {"$7FFFFFFF", true, INT_MAX},
        {"-$80000000", true, INT_MIN},
        {"", false, 0},
        {"   ", false, 0},
        {"+", false, 0},
        {"-", false, 0},
        {"$", false, 0},
        {"12 ", false, 0},
        {"1a", false, 0},
        {"$G", false, 0},
        {"0x10", false, 0},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"$80000000", false, 0},
        {"99999999999999999999", false, 0},
        {"+-1", false, 0},
        {"\t1", false, 0},
        {"1.5", false, 0},
    };
    for (const auto& c : cases) {
        // A start value that no case expects, which shows that the result is set to 0 on a refusal
        // and not left as it was.
        std::int32_t v = 12345;
        EXPECT_EQ(questions::ParseNumber(c.text, v), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    }
}

TEST_F(AnswerFileTest, MalformedNumbersReadAsZeroAndOnlyTheFirstOfAFileWarns) {
    // The third field is empty and reads as 0 like the malformed one before it.
    auto r = Reader(Base64Lines("12\tzw\xF6lf\t\t-3\t2\tx\t"));
    EXPECT_EQ(r->ReadNumber(), 12);
    EXPECT_EQ(r->ReadNumber(), 0);
    EXPECT_EQ(r->ReadNumber(), 0);
    EXPECT_EQ(r->ReadNumber(), -3);
    // The text is "2": a flag is true for numbers other than 1 as well. The "x" after it is
    // malformed, reads as 0 and so gives false.
    EXPECT_TRUE(r->ReadFlag());
    EXPECT_FALSE(r->ReadFlag());
    // A malformed number is not a failure of the file; the fields after it are still read.
    EXPECT_FALSE(r->Failed());
    EXPECT_EQ(p.Warnings(),
              (std::vector<std::string>{
                  "Programmfehler beim Lesen einer Zahl, Text lautet >>zw\xF6lf<<."}));

    // Each file has its first warning, and a long text is cut so that the closing marks stay.
    const std::string head = "Programmfehler beim Lesen einer Zahl, Text lautet >>";
    AnswerFile decoded(p.texts.Boxes(), p.tables);
    ASSERT_TRUE(decoded.OpenDecodedForReading(std::string(255, 'x') + "\t7\ty\t"));
    EXPECT_EQ(decoded.ReadNumber(), 0);
    // The overlong malformed text was consumed to its tab, so the next field is read in full.
    EXPECT_EQ(decoded.ReadNumber(), 7);
    EXPECT_EQ(decoded.ReadNumber(), 0);
    ASSERT_EQ(p.Warnings().size(), 2u);
    // The message is held to 255 characters: 52 of the opening text, 200 of the 255 letters and
    // the three closing characters.
    EXPECT_EQ(p.Warnings()[1], head + std::string(255 - head.size() - 3, 'x') + "<<.");
    EXPECT_EQ(p.Warnings()[1].size(), 255u);
}

// The one-pass decoding of a file's coded part: groups of four, read across blanks and line
// ends of any kind; padding only at a group's end, with zero bits before it; the coded part
// ends behind an end mark that closes its line, or at the first byte that is not coded.
TEST_F(AnswerFileTest, CodedLinesDecodeWhateverTheirLinesAndStopWhereTheCodingEnds) {
    // Where padding leaves bits over, they must be zero: "QQ==" is taken, but "QR==" is refused,
    // although dropping the spare bits would give the same byte. A refused group ends the decoding
    // without an error, and the groups before it stay valid.
    const struct {
        const char* coded;
        std::string plain;
    } cases[] = {
        {"NTcJ", "57\t"},
        {"QQ==", "A"},
        {"QUI=\r\n", "AB"},
        {"QQ==QUI=QUJD", "AABABC"},                // padded groups joined on one line
        {"QU\r\nJD\rQ UJ\t\nD \r\r\n", "ABCABC"},  // groups across line ends and blanks
        {"QUJD\nQUJ", "ABC"},                      // a group cut short
        {"QUJDQR==", "ABC"},                       // padding after bits that are not zero
        {"QUJDQUJ=", "ABC"},
        {"QUJDQ===", "ABC"},
        {"QUJD=QUJ", "ABC"},                                   // "=" at a group's start
        {"QUJDQU=D", "ABC"},                                   // "=" inside a group
        {"QUJD>QUJD", "ABC"},                                  // a byte outside the coding ends it
        {"WjU/PkpRejhYYXp5\r\n\r\nRGllcw==", "Z5?>JQz8Xazy"},  // nothing behind the end mark
        {"WjU/PkpRejhYYXp5 RGllcw==", "Z5?>JQz8Xazy"},
        {"WjU/PkpRejhYYXp5", "Z5?>JQz8Xazy"},
        // The mark's bytes inside a field, not closing a line, are data.
        {"YWIJWjU/PkpRejhYYXp5CTUJ", "ab\tZ5?>JQz8Xazy\t5\t"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(questions::DecodeCodedLines(c.coded, p.tables), c.plain) << c.coded;
}

// The loader reads a stream decoded in one pass, the writer's own reader the coded file: both
// must end fields alike, also where a line feed follows a field's end.
TEST_F(AnswerFileTest, ADecodedStreamReadsAsTheCodedFile) {
    // Several of these have lengths that are no multiple of three, so the coded side also has
    // padding that must not turn into data.
    const char* streams[] = {"5\t\n7\t",       "5\t\n\n7\t", "3.\n4\t",  "5.\n\n6\t\n",
                             "12\t\n3\t\n.\n", "\t\n9\t1\t", "4\n\t2\t", "8\t"};
    for (const char* plain : streams) {
        auto coded = Reader(Base64Lines(plain));
        AnswerFile decoded(p.texts.Boxes(), p.tables);
        ASSERT_TRUE(decoded.OpenDecodedForReading(plain));
        // No stream ends more than three fields, so five reads run past the end and compare the
        // failure as well as the values. Numbers and texts alternate because both ways of reading
        // must treat field ends alike.
        for (int i = 0; i < 5; ++i) {
            if (i % 2 == 0)
                EXPECT_EQ(decoded.ReadNumber(), coded->ReadNumber()) << plain << " field " << i;
            else
                EXPECT_EQ(decoded.ReadField(), coded->ReadField()) << plain << " field " << i;
            EXPECT_EQ(decoded.Failed(), coded->Failed()) << plain << " field " << i;
        }
    }
}

// A disk that fills up, written line by line and, as a file written in place is, in one write:
// the same bytes reach the disk and the same one warning names what the first line or note not
// written whole lost.
TEST_F(AnswerFileTest, AFullDiskStopsAtTheFirstFailedWriteWithOneWarning) {
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "in one write" : "line by line");
        // Both passes use the same program; without this the warning of the first would be counted
        // in the second.
        p.host.platform.Boxes.clear();
        std::string bytes;
        bool abandoned = false;
        int writes = 0;
        AnswerFile f(p.texts.Boxes(), p.tables);
        ASSERT_TRUE(f.OpenForWriting(
            std::make_unique<FillingByteFile>(&bytes, 100, &abandoned, whole, &writes)));
        // Far more than the 100 bytes that fit, so many calls come after the failure; they must
        // neither write nor warn again.
        for (int i = 0; i < 200; ++i) f.WriteNumber(i);
        f.absatz();
        f.WriteEndMarker();
        f.WriteUncoded("\r\nnote");
        EXPECT_FALSE(f.CloseFile());
        EXPECT_TRUE(f.Failed());
        // A failed file is handed back as given up, which lets a byte file discard what it has
        // instead of putting it in place.
        EXPECT_TRUE(abandoned);
        // Line by line, the first write succeeds, the second is short and no third is tried.
        EXPECT_EQ(writes, whole ? 1 : 2);
        // The second line of 74 bytes got only 26 of them, six groups of four that carry 18 of
        // its 54 plain characters: 36 are lost.
        EXPECT_EQ(p.Warnings(),
                  (std::vector<std::string>{
                      "Fehler beim Schreiben auf die Platte! 36 Zeichen verlorengegengen"}));
        EXPECT_EQ(bytes.size(), 100u);
    }
}

TEST_F(AnswerFileTest, AShortWriteOfTheNoteHasItsOwnWarning) {
    for (bool whole : {false, true}) {
        SCOPED_TRACE(whole ? "in one write" : "line by line");
        p.host.platform.Boxes.clear();
        std::string bytes;
        AnswerFile f(p.texts.Boxes(), p.tables);
        ASSERT_TRUE(
            f.OpenForWriting(std::make_unique<FillingByteFile>(&bytes, 10, nullptr, whole)));
        // "ab" makes one padded line of six bytes with its line end. Four bytes are left for the
        // ten of the note, so six are lost; the note is not coded, and its loss is counted in
        // bytes as they stand.
        f.WriteField("ab");
        f.WriteUncoded("0123456789");
        EXPECT_FALSE(f.CloseFile());
        EXPECT_EQ(p.Warnings(), (std::vector<std::string>{
                                    "Fehler beim Schreiben (unkodierten Textes) auf die Platte! 6 "
                                    "Zeichen verlorengegengen"}));
    }
}

TEST_F(AnswerFileTest, AFileTakingItsContentAtOnceGetsTheSameBytesInOneWrite) {
    auto steps = [](AnswerFile& f) {
        for (int i = 0; i < 100; ++i) f.WriteNumber(i * 37);
        f.absatz();
        f.WriteEndMarker();
        f.WriteUncoded("\r\nnote");
    };
    std::string whole;
    int writes = 0;
    AnswerFile f(p.texts.Boxes(), p.tables);
    // The limit of 1 << 20 bytes is far beyond this content, so only the number of writes is under
    // test here.
    ASSERT_TRUE(f.OpenForWriting(
        std::make_unique<FillingByteFile>(&whole, 1 << 20, nullptr, true, &writes)));
    steps(f);
    EXPECT_EQ(writes, 0);  // nothing before the file is closed
    EXPECT_TRUE(f.CloseFile());
    EXPECT_EQ(writes, 1);
    // The same steps through the memory file serve as the reference, so the two ways of writing
    // cannot drift apart.
    EXPECT_EQ(whole, Written(steps));
}

// Adds a folder of its own on the real file system, so that leftover files can be found by listing
// it.
class AnswerFileOnDiskTest : public AnswerFileTest {
  protected:
    testing_support::TempDir dir;
    std::vector<std::string> Entries() const { return dir.Names(); }
};

TEST_F(AnswerFileOnDiskTest, ANewFileReplacesTheOldOneOnlyWhenClosed) {
    const std::string name = dir.file("antworten.bto");
    testing_support::WriteFile(name, "old");
    {
        AnswerFile f(p.texts.Boxes(), p.tables);
        ASSERT_TRUE(f.OpenForWriting(name));
        f.WriteField("new");
        f.WriteEndMarker();
        // Until the file is closed, a reader of this name must still get the complete old answers.
        EXPECT_EQ(testing_support::ReadFile(name), "old");
        // Given up without closing: nothing replaced, nothing left behind.
    }
    EXPECT_EQ(testing_support::ReadFile(name), "old");
    // The listing would show a temporary file that was not removed when the record was destroyed.
    EXPECT_EQ(Entries(), (std::vector<std::string>{"antworten.bto"}));

    AnswerFile f(p.texts.Boxes(), p.tables);
    ASSERT_TRUE(f.OpenForWriting(name));
    f.WriteField("new");
    EXPECT_TRUE(f.CloseFile());
    EXPECT_EQ(testing_support::ReadFile(name), Base64Encode("new") + "\r\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"antworten.bto"}));
}

// Links and pipes are files of POSIX systems.
#ifndef _WIN32
TEST_F(AnswerFileOnDiskTest, WritingThroughALinkReplacesTheFileItNamesAndKeepsTheLink) {
    const std::string target = dir.file("antworten.bto");
    const std::string link = dir.file("verweis.bto");
    testing_support::WriteFile(target, "old");
    std::filesystem::create_symlink(target, link);
    AnswerFile f(p.texts.Boxes(), p.tables);
    ASSERT_TRUE(f.OpenForWriting(link));
    f.WriteField("new");
    EXPECT_TRUE(f.CloseFile());
    // Replacing a file by renaming onto the link's own name would turn the link into a plain file
    // and leave its target old, so the name has to be resolved first.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(testing_support::ReadFile(target), Base64Encode("new") + "\r\n");
    EXPECT_EQ(Entries(), (std::vector<std::string>{"antworten.bto", "verweis.bto"}));
}
#endif

#ifndef _WIN32
// A link whose file does not exist yet: the file is made where the link points, its new file
// beside it there, and the link stays a link. Where the link's folder is missing, nothing is
// made and the save fails as any other.
TEST_F(AnswerFileOnDiskTest, WritingThroughADanglingLinkMakesTheFileItNames) {
    namespace fs = std::filesystem;
    // The targets lie in another folder than the links, so that a file made on the wrong side is
    // noticed.
    const fs::path folder = dir.path() / "ablage";
    fs::create_directory(folder);
    const struct {
        const char* what;
        // A relative target counts from the folder that holds the link, not from the working
        // directory of the process.
        std::string target;  // as the link holds it
        std::string made;    // the file that must be made
    } cases[] = {
        {"relative", "ablage/antworten.bto", (folder / "antworten.bto").string()},
        {"absolute", (folder / "neu.bto").string(), (folder / "neu.bto").string()},
        {"through a second link", "zweiter.bto", (folder / "dritte.bto").string()},
    };
    // The second link of the chain, itself dangling: resolving a single step would stop at this
    // link and replace it.
    fs::create_symlink(folder / "dritte.bto", dir.path() / "zweiter.bto");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path link = dir.path() / (std::string(c.what) + ".bto");
        fs::create_symlink(c.target, link);
        AnswerFile f(p.texts.Boxes(), p.tables);
        ASSERT_TRUE(f.OpenForWriting(link.string()));
        f.WriteField("new");
        // The new file waits beside the file it becomes, not beside the link.
        std::size_t besideTarget = 0;
        for (const auto& e : fs::directory_iterator(folder))
            besideTarget += e.path().filename().string().starts_with(".quovena-");
        // Exactly one in each pass also shows that the passes before left none behind.
        EXPECT_EQ(besideTarget, 1u);
        EXPECT_TRUE(f.CloseFile());
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(testing_support::ReadFile(c.made), Base64Encode("new") + "\r\n");
    }
    std::vector<std::string> made;
    for (const auto& e : fs::directory_iterator(folder)) made.push_back(e.path().filename());
    // The order of a directory listing is unspecified, so it is sorted before comparing.
    std::sort(made.begin(), made.end());
    EXPECT_EQ(made, (std::vector<std::string>{"antworten.bto", "dritte.bto", "neu.bto"}));

    const fs::path nowhere = dir.path() / "nirgends.bto";
    fs::create_symlink(dir.path() / "fehlt" / "antworten.bto", nowhere);
    AnswerFile f(p.texts.Boxes(), p.tables);
    // The missing folder must already show when opening, before any answers are written into the
    // record.
    EXPECT_FALSE(f.OpenForWriting(nowhere.string()));
    EXPECT_TRUE(fs::is_symlink(nowhere));
    EXPECT_FALSE(fs::exists(dir.path() / "fehlt"));
    // Looks at boxes of every kind, where Warnings would pick out just those with the warning
    // icon.
    EXPECT_TRUE(p.host.platform.Boxes.empty());
}
#endif

TEST_F(AnswerFileOnDiskTest, FilesThatCannotBeMadeOrOpenedFailWithoutAMessage) {
    AnswerFile w(p.texts.Boxes(), p.tables);
    EXPECT_FALSE(w.OpenForWriting(dir.file("gone/antworten.bto")));
    // An existing folder is no file to replace, so it is refused like a missing one.
    EXPECT_FALSE(w.OpenForWriting(dir.path().string()));
    // After a failed opening the record is as if never opened, and it can be tried again with
    // another name, as the two calls above do.
    EXPECT_EQ(w.Mode(), 0);
    AnswerFile r(p.texts.Boxes(), p.tables);
    EXPECT_FALSE(r.OpenForReading(dir.file("missing.bto")));
    EXPECT_FALSE(r.OpenForReading(dir.path().string()));
    EXPECT_EQ(r.Mode(), 0);
    EXPECT_TRUE(p.host.platform.Boxes.empty());
}

#ifndef _WIN32
TEST_F(AnswerFileOnDiskTest, OnlyPlainFilesAreReadAndAPipeIsNotWaitedFor) {
    // A device of endless bytes is not read, and a pipe without a peer fails at once.
    const std::string pipe = dir.file("rohr.bto");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    AnswerFile r(p.texts.Boxes(), p.tables);
    if (std::filesystem::exists("/dev/zero")) {
        EXPECT_FALSE(r.OpenForReading("/dev/zero"));
    }
    // A plain blocking open would wait here for a writer that never comes, and the test would hang
    // instead of failing.
    EXPECT_FALSE(r.OpenForReading(pipe));
    AnswerFile w(p.texts.Boxes(), p.tables);
    EXPECT_FALSE(w.OpenForWriting(pipe));
    // The pipe must still be there: a refused opening may not replace it with an ordinary file.
    EXPECT_TRUE(std::filesystem::is_fifo(pipe));
}
#endif

TEST_F(AnswerFileOnDiskTest, WritingOnAFullDeviceFails) {
    // The device exists on some systems only; it accepts being opened and fails each write for
    // lack of space.
    if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no full device";
    AnswerFile f(p.texts.Boxes(), p.tables);
    // Opening succeeds, so the failure has to be noticed while writing or closing.
    ASSERT_TRUE(f.OpenForWriting("/dev/full"));
    for (int i = 0; i < 100; ++i) f.WriteNumber(i);
    EXPECT_FALSE(f.CloseFile());
    // Nothing of the first line was taken, so all of its 54 plain characters are named as lost,
    // against 36 where part of a line still fitted.
    EXPECT_EQ(p.Warnings(),
              (std::vector<std::string>{
                  "Fehler beim Schreiben auf die Platte! 54 Zeichen verlorengegengen"}));
}

}  // namespace
