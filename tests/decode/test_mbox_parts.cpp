// A large mbox is read in parts by several threads: whatever the size of the parts, the data
// set and the report are those of one reading of the whole file by one thread.

#include <gtest/gtest.h>

#include "answer_maker.h"
#include "decode_support.h"

namespace decode_test {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// The messages of a mailbox in every form, with the awkward ones a mailbox may hold: no block,
// a damaged block, a "From " line that a mailer did not escape, messages repeated and sent
// again, a line longer than any buffer, a header that is no header, a bare "From " line, a
// "From " line that starts no message.
std::string Mailbox(AnswerMaker& maker) {
    std::vector<std::string> m;
    Answers a;
    for (int round = 0; round < 3; ++round) {
        const std::string r = std::to_string(round);
        const Identity anna{"Muster" + r, "Anna", "10115", ""};
        const std::string anna1 = maker.Make(100 + round, a, &anna);
        const std::string anna2 = maker.Make(200 + round, a, &anna);
        const std::string other = maker.Make(300 + round, a);
        const std::string later = "Wed, 23 Dec 2026 10:00:00 +0000";
        const std::string date = "Tue, 22 Dec 2026 10:00:00 +0000";
        m.push_back(Message("p" + r + "@x", date, "Hallo,\r\n\r\n" + anna1 + "\r\nGruss\r\n"));
        m.push_back(Message("b" + r + "@x", date, "Anbei.", {{other, "base64"}}));
        m.push_back(Message("q" + r + "@x", date, EachLine(other, "> ", "  "),
                            {{anna1, "quoted-printable"}}));
        m.push_back(Message("n" + r + "@x", date, "Ich habe leider keine Zeit.\r\n"));
        m.push_back(Message("c" + r + "@x", date, anna2.substr(0, anna2.size() / 2)));
        const std::size_t half = other.find("\r\n", other.size() / 2) + 2;
        m.push_back(Message("f" + r + "@x", date,
                            other.substr(0, half) + "From here on\r\n" + other.substr(half)));
        m.push_back(Message("l" + r + "@x", date, std::string(9000, 'x') + "\r\n" + anna2));
        m.push_back(Message("r" + r + "@x", later, anna2));
    }
    std::string box = Mbox(m);
    // A message whose first line is no header field, and From lines without anything between.
    const std::size_t at = box.find("\nFrom ", box.size() / 2) + 1;
    box.insert(at,
               "From a@x Tue Dec 22 08:00:00 2026\nno header here\n\nText\n\n"
               "From b@x Tue Dec 22 08:00:00 2026\nFrom c@x Tue Dec 22 08:00:00 2026\n");
    // A "From " line that starts no message: inside the header of a part, where the parser
    // takes it for the part's end and the message after it for the rest of this one.
    const std::size_t inner = box.find("\nFrom ", box.size() * 3 / 4) + 1;
    box.insert(inner,
               "From d@x Tue Dec 22 08:00:00 2026\nFrom: d@x\nMessage-ID: <d@x>\n"
               "Content-Type: multipart/mixed; boundary=\"g\"\n\n--g\nContent-Type: "
               "text/plain\n\nHallo\n--g\nno header here\n");
    return box;
}

void ExpectSame(const decode::Dataset& want, const decode::Dataset& got, const std::string& how) {
    ASSERT_EQ(got.Entries().size(), want.Entries().size()) << how;
    for (std::size_t i = 0; i < want.Entries().size(); ++i) {
        const decode::Entry &w = want.Entries()[i], &g = got.Entries()[i];
        const std::string where = how + ", entry " + std::to_string(i);
        EXPECT_EQ(g.Sequence, w.Sequence) << where;
        EXPECT_EQ(g.From.MessageId, w.From.MessageId) << where;
        EXPECT_EQ(g.From.Part, w.From.Part) << where;
        EXPECT_EQ(g.From.Date, w.From.Date) << where;
        EXPECT_EQ(g.From.Received, w.From.Received) << where;
        EXPECT_EQ(g.Result.Why, w.Result.Why) << where;
        EXPECT_EQ(g.Result.Detail, w.Result.Detail) << where;
        EXPECT_EQ(g.Result.Answers, w.Result.Answers) << where;
        EXPECT_EQ(g.What, w.What) << where;
        EXPECT_EQ(g.Refers, w.Refers) << where;
    }
    EXPECT_EQ(got.Kept(), want.Kept()) << how;
}

TEST(MboxParts, AnyPartSizeAndThreadsGiveTheReadingOfTheWholeFile) {
    AnswerMaker maker;
    TempDir dir;
    const std::string box = Mailbox(maker);
    WriteFile(dir.file("inbox.mbox"), box);
    static decode::Decoder prototype;
    auto run = [&](std::int64_t partBytes, int threads) {
        auto data = std::make_unique<decode::Dataset>(prototype.Vars());
        decode::RunOptions o;
        o.Threads = threads;
        o.MboxPartBytes = partBytes;
        decode::Collect({dir.file("inbox.mbox")}, *data, o);
        data->Resolve();
        return data;
    };
    const auto whole = run(0, 1);
    // Every form found: decoded, damaged, duplicates and resends.
    for (auto o : {decode::Outcome::Decoded, decode::Outcome::Damaged, decode::Outcome::Duplicate,
                   decode::Outcome::Resend})
        EXPECT_GT(whole->Count(o), 0) << decode::OutcomeCode(o);
    for (auto [part, threads] : {std::pair<std::int64_t, int>{1, 4},
                                 {1, 1},
                                 {700, 3},
                                 {4000, 2},
                                 {static_cast<std::int64_t>(box.size() / 3), 4}})
        ExpectSame(
            *whole, *run(part, threads),
            "parts of " + std::to_string(part) + " bytes, " + std::to_string(threads) + " threads");
    // The same in memory, as the fuzzing reads it.
    auto blocks = [&](std::int64_t partBytes) {
        std::vector<std::pair<decode::Source, decode::Block>> out;
        decode::Source from;
        from.File = "inbox";
        decode::ScanMessageBytes(
            box, true, from,
            [&](const decode::Source& s, decode::Block&& b) { out.emplace_back(s, std::move(b)); },
            partBytes);
        return out;
    };
    const auto all = blocks(0);
    for (std::int64_t part : {1, 333, 5000}) {
        const auto parts = blocks(part);
        ASSERT_EQ(parts.size(), all.size()) << part;
        for (std::size_t i = 0; i < all.size(); ++i) {
            EXPECT_EQ(parts[i].first.MessageId, all[i].first.MessageId) << part << ", " << i;
            EXPECT_EQ(parts[i].second.Coded, all[i].second.Coded) << part << ", " << i;
            EXPECT_EQ(parts[i].second.Why, all[i].second.Why) << part << ", " << i;
        }
    }
}

// Mailboxes that fuzzing found where a reading in parts differed from the whole: a "From "
// line inside a part's header starts no message, and GMime reads a message differently when
// its parser started reading elsewhere.
TEST(MboxParts, FoundByFuzzingPartsReadAsTheWhole) {
    for (const char* name : {"mbox-from-in-part-header.mbox", "mbox-reads-depend-on-start.mbox"}) {
        const std::string box =
            testing_support::ReadFile(std::string(QUOVENA_DECODE_DATA) + "/" + name);
        ASSERT_FALSE(box.empty()) << name;
        auto blocks = [&](std::int64_t partBytes) {
            std::vector<std::string> out;
            decode::Source from;
            decode::ScanMessageBytes(
                box, true, from,
                [&](const decode::Source& s, decode::Block&& b) {
                    out.push_back(s.MessageId + "|" + s.Part + "|" + decode::DamageCode(b.Why) +
                                  "|" + b.Detail + "|" + std::to_string(b.Line) + "|" + b.Coded);
                },
                partBytes);
            return out;
        };
        const auto whole = blocks(0);
        for (std::int64_t part : {1, 64, 257, 513, 1025, 4097})
            EXPECT_EQ(blocks(part), whole) << name << ", parts of " << part;
    }
}

// A "From " line that a mailer left unescaped in a body ends nothing unless a header field
// follows it: no answer file is lost. A "From " line followed by no header starts no message.
TEST(MboxParts, OnlyAFromLineBeforeAHeaderStartsAMessage) {
    AnswerMaker maker;
    TempDir dir;
    Answers a;
    const std::string first = maker.Make(1, a), second = maker.Make(2, a);
    const std::string date = "Tue, 22 Dec 2026 10:00:00 +0000";
    WriteFile(dir.file("inbox.mbox"), Mbox({Message("1@x", date,
                                                    "From Berlin with love\r\n\r\n" + first +
                                                        "\r\nFrom here on: my answers.\r\n"),
                                            Message("2@x", date, second)}) +
                                          "From nobody Tue Dec 22 08:00:00 2026\nno header here\n");
    RunDecode({dir.file("inbox.mbox")}, dir.file("out"));
    const Table report = ReadTable(dir.file("out/report.csv"));
    ASSERT_EQ(report.Rows.size(), 2u);
    EXPECT_EQ(report.At(0, "message_id"), "1@x");
    EXPECT_EQ(report.At(0, "outcome"), "decoded");
    EXPECT_EQ(report.At(1, "message_id"), "2@x");
    EXPECT_EQ(report.At(1, "outcome"), "decoded");
}

}  // namespace
}  // namespace decode_test
