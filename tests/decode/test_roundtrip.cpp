// Answer files written by the program's own writer from random answers, wrapped in every form
// in which they arrive, decoded, and every variable of every row compared with the answers.

#include <gtest/gtest.h>

#include <set>

#include "answer_maker.h"
#include "decode_support.h"
#include "ui/str.h"

namespace decode_test {
namespace {

using testing_support::TempDir;
using testing_support::WriteFile;

// A pasted block, as a respondent puts it into a message: greeting, block, signature.
std::string Pasted(const std::string& file) {
    // The text before and after the block is there so that the decoder has to find where the
    // answers begin and end.
    return "Hallo,\r\n\r\nhier sind meine Antworten:\r\n\r\n" + file +
           "\r\n\r\nGruss\r\n-- \r\nLeser\r\n";
}

// One generated file as the test remembers it: what was put in, and the key for finding its row in
// the output.
struct Sent {
    std::string Key;  // the e-mail address, unique per respondent
    Answers Given;
};

// Next makes a file and notes its answers in the list; Compare later looks up the row of each
// entry by e-mail address, so the order in which the decoder meets the files does not matter.
class RoundTrip : public ::testing::Test {
  protected:
    // The next file with a respondent of its own.
    std::string Next(std::vector<Sent>& sent) {
        // Everything about the respondent comes from n_, so no two files of a test share an
        // address. Compare depends on that.
        Identity who{"Name" + std::to_string(n_), "Vorname", std::to_string(10000 + n_),
                     "r" + std::to_string(n_) + "@example.org"};
        Answers a;
        std::string file = maker_.Make(static_cast<std::uint32_t>(1000 + n_), a, &who);
        ++n_;
        // The answers are moved into the list only after Make has filled them in.
        sent.push_back({who.Email, std::move(a)});
        return file;
    }

    void Compare(const Table& t, const std::vector<Sent>& sent) {
        // Equal counts together with the unique addresses mean that no row is left over or
        // doubled.
        ASSERT_EQ(t.Rows.size(), sent.size());
        std::map<std::string, std::size_t> byMail;
        const int mail = t.Column("email");
        // Column gives a negative number for an unknown name; cast to size_t, that would become a
        // huge index.
        ASSERT_GE(mail, 0);
        for (std::size_t r = 0; r < t.Rows.size(); ++r)
            byMail[t.Rows[r][static_cast<std::size_t>(mail)]] = r;
        std::set<std::string> checked;
        for (const Sent& s : sent) {
            // Without this check operator[] would add the unknown address with row 0, and the
            // answers would be compared with another respondent's.
            ASSERT_TRUE(byMail.count(s.Key)) << s.Key;
            const std::size_t r = byMail[s.Key];
            for (const auto& [name, want] : s.Given) {
                const int c = t.Column(name);
                ASSERT_GE(c, 0) << "no column " << name;
                checked.insert(name);
                const std::string& got = t.Rows[r][static_cast<std::size_t>(c)];
                // Three kinds of expectation: a text, a number, or no number at all, which must be
                // an empty cell.
                if (want.IsText) {
                    std::string shown = ui::ToUtf8(want.Text);
                    // A text that begins with one of these signs is expected with an apostrophe in
                    // front, so "-5" given as text must appear as "'-5".
                    if (!shown.empty() && std::string("=+-@").find(shown[0]) != std::string::npos)
                        shown.insert(0, "'");
                    ASSERT_EQ(got, shown) << name;
                } else if (want.Number) {
                    ASSERT_EQ(got, std::to_string(*want.Number)) << name;
                } else {
                    ASSERT_EQ(got, "") << name;
                }
            }
        }
        // Every answer variable was compared: the row holds nothing the test does not know.
        for (const std::string& h : t.Header) {
            if (h.ends_with("_raw") || h == "quality") {
                // Valid answers leave the companions of the number boxes and the flags empty.
                for (std::size_t r = 0; r < t.Rows.size(); ++r) EXPECT_EQ(t.At(r, h), "") << h;
            } else if (h != "respondent" && h != "received_day") {
                // The two columns left out here are not among the given answers. Any other column
                // has to have been compared above, so a new column in the output fails until the
                // test knows it.
                EXPECT_TRUE(checked.count(h)) << h;
            }
        }
    }

    AnswerMaker maker_;
    // Starts at 0 in each test, as googletest builds a new fixture every time; the last test
    // counts on the numbers 0 and 1.
    int n_ = 0;
};

// Each round sends fifteen answer files in twelve wrappings, so twenty rounds give 300 rows to
// compare.
TEST_F(RoundTrip, EveryFormDecodesToTheAnswersGiven) {
    TempDir dir;
    const auto in = dir.path() / "in";
    // The three folders of a Maildir; tmp stays empty.
    std::filesystem::create_directories(in / "maildir" / "cur");
    std::filesystem::create_directories(in / "maildir" / "new");
    std::filesystem::create_directories(in / "maildir" / "tmp");
    std::filesystem::create_directories(in / "diskette" / "a");
    std::vector<Sent> sent;
    std::vector<std::string> mbox;
    const std::string date = "Tue, 22 Dec 2026 08:00:00 +0100";
    for (int round = 0; round < 20; ++round) {
        const std::string r = std::to_string(round);
        WriteFile((in / "diskette" / "a" / ("quovena" + r + ".dat")).string(), Next(sent));
        // The same content with bare LF line ends.
        WriteFile((in / ("lf" + r + ".bto")).string(), Replace(Next(sent), "\r\n", "\n"));
        WriteFile(
            (in / ("b64_" + r + ".eml")).string(),
            Message("b64." + r + "@example.org", date, "Anbei.\r\n", {{Next(sent), "base64"}}));
        WriteFile((in / ("qp_" + r + ".eml")).string(),
                  Message("qp." + r + "@example.org", date, "Anbei.\r\n",
                          {{Next(sent), "quoted-printable"}}));
        WriteFile((in / ("pasted_" + r + ".eml")).string(),
                  Message("p." + r + "@example.org", date, Pasted(Next(sent))));
        WriteFile((in / ("quoted_" + r + ".eml")).string(),
                  Message("q." + r + "@example.org", date, EachLine(Pasted(Next(sent)), "> ", "")));
        WriteFile(
            (in / ("blanks_" + r + ".eml")).string(),
            Message("t." + r + "@example.org", date, EachLine(Pasted(Next(sent)), "", "  \t")));
        // Three respondents in one message: one pasted, two attached. C++ leaves open in which
        // order the arguments are evaluated, so which of them gets which number may vary; matching
        // by address makes that harmless.
        WriteFile((in / ("several_" + r + ".eml")).string(),
                  Message("s." + r + "@example.org", date, Pasted(Next(sent)),
                          {{Next(sent), "base64", "a.dat"}, {Next(sent), "7bit", "b.dat"}}));
        // Rounds 0 to 19 give seven files wrapped at 60, seven joined and six streamed into one
        // line.
        WriteFile(
            (in / ("wrapped_" + r + ".eml")).string(),
            Message("w." + r + "@example.org", date,
                    Pasted(Reflow(Next(sent), round % 3 == 0   ? "wrapped at 60"
                                              : round % 3 == 1 ? "joined"
                                                               : "stream joined into one line"))));
        WriteFile((in / ("cr_" + r + ".dat")).string(),
                  Reflow(Next(sent), round % 2 ? "CR only" : "CR CR LF"));
        // Kept back until the loop is over, as all these messages go into a single mailbox file.
        mbox.push_back(
            Message("m." + r + "@example.org", date, Pasted(Next(sent)), {{Next(sent), "base64"}}));
        // Maildir names have no extension; after ":2," come the flags, S for seen. Odd rounds go
        // to cur, even ones to new.
        WriteFile(
            (in / "maildir" / (round % 2 ? "cur" : "new") / ("17" + r + ".host:2,S")).string(),
            Message("d." + r + "@example.org", date, "Anbei.\r\n", {{Next(sent), "base64"}}));
    }
    WriteFile((in / "inbox.mbox").string(), Mbox(mbox));

    // Compare needs the email column, which the next test, run without the third argument,
    // requires to be absent.
    auto data = RunDecode({in.string()}, dir.file("out"), true);
    EXPECT_EQ(data->Count(decode::Outcome::Damaged), 0);
    // Each file must be decoded exactly once, also where one message carries several.
    EXPECT_EQ(data->Count(decode::Outcome::Decoded), static_cast<long>(sent.size()));
    Compare(ReadTable(dir.file("out/answers.csv")), sent);
}

TEST_F(RoundTrip, AddressesStayOutOfTheDataSetAndAreLinkedByTheKey) {
    TempDir dir;
    std::vector<Sent> sent;
    WriteFile(dir.file("a.dat"), Next(sent));
    WriteFile(dir.file("b.dat"), Next(sent));
    RunDecode({dir.file("a.dat"), dir.file("b.dat")}, dir.file("out"));
    const Table answers = ReadTable(dir.file("out/answers.csv"));
    // A negative index means that the column does not exist.
    for (const char* personal : {"nachname", "vorname", "haus", "plz", "ort", "email"})
        EXPECT_LT(answers.Column(personal), 0) << personal;
    // Searches the raw text too, so an address that slipped into some other column is found.
    const std::string csv = testing_support::ReadFile(dir.file("out/answers.csv"));
    EXPECT_EQ(csv.find("@example.org"), std::string::npos);
    const Table addresses = ReadTable(dir.file("out/addresses.csv"));
    ASSERT_EQ(addresses.Rows.size(), 2u);
    std::set<std::string> keys;
    for (std::size_t r = 0; r < 2; ++r) keys.insert(answers.At(r, "respondent"));
    // Only membership is checked, as the two tables need not list the respondents in the same
    // order.
    for (std::size_t r = 0; r < 2; ++r) {
        EXPECT_TRUE(keys.count(addresses.At(r, "respondent")));
        EXPECT_EQ(addresses.At(r, "respondent").size(), 16u);
    }
    // Sets make the comparison independent of the row order, and the same address twice would
    // shrink the set and fail.
    std::set<std::string> mails = {addresses.At(0, "email"), addresses.At(1, "email")};
    EXPECT_EQ(mails, (std::set<std::string>{"r0@example.org", "r1@example.org"}));
}

}  // namespace
}  // namespace decode_test
