// The split between the data set and the personal data holds: answers.* carry neither names
// nor where an answer came from, addresses.csv is not in the order of the answers, and a key
// file keeps every respondent's key over runs of a growing mailbox.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <set>

#include "answer_maker.h"
#include "decode_support.h"

namespace decode_test {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

class Privacy : public ::testing::Test {
  protected:
    // The answer file of respondent n; another seed gives other answers of the same person.
    std::string File(int n, std::uint32_t seed) {
        Identity who{"Name" + std::to_string(n), "V", std::to_string(20000 + n),
                     "p" + std::to_string(n) + "@example.org"};
        Answers a;
        return maker_.Make(seed, a, &who);
    }
    std::string Mail(int n, std::uint32_t seed, const std::string& date) {
        return Message("m" + std::to_string(seed) + "@example.org", date, "Anbei.\r\n",
                       {{File(n, seed), "base64"}});
    }
    // Decodes the mbox with the key file: respondent key by e-mail address.
    std::map<std::string, std::string> Keys(const std::vector<std::string>& mails,
                                            const std::string& out, const std::string& keyFile) {
        WriteFile(dir_.file("in.mbox"), Mbox(mails));
        static decode::Decoder prototype;
        decode::Dataset data(prototype.Vars());
        decode::RunOptions o;
        o.Output = out;
        o.Threads = 2;
        std::string secret, error;
        if (!keyFile.empty()) {
            EXPECT_TRUE(decode::LoadSecret(keyFile, out, secret, error)) << error;
        }
        decode::Collect({dir_.file("in.mbox")}, data, o);
        data.Resolve(secret);
        EXPECT_TRUE(decode::WriteOutputs(data, o, error)) << error;
        const Table addresses = ReadTable(out + "/addresses.csv");
        std::map<std::string, std::string> keys;
        for (std::size_t r = 0; r < addresses.Rows.size(); ++r)
            keys[addresses.At(r, "email")] = addresses.At(r, "respondent");
        return keys;
    }
    TempDir dir_;
    AnswerMaker maker_;
};

TEST_F(Privacy, AnswersCarryNoSourceAndAddressesAreInKeyOrder) {
    std::vector<std::string> mails;
    for (int n = 0; n < 8; ++n) mails.push_back(Mail(n, 50 + n, "Tue, 22 Dec 2026 23:30:00 -0500"));
    Keys(mails, dir_.file("out"), "");
    const Table answers = ReadTable(dir_.file("out/answers.csv"));
    ASSERT_EQ(answers.Rows.size(), 8u);
    for (const char* gone : {"source_file", "source_message", "source_date", "source_part"})
        EXPECT_LT(answers.Column(gone), 0) << gone;
    const std::string csv = ReadFile(dir_.file("out/answers.csv"));
    EXPECT_EQ(csv.find("example.org"), std::string::npos);
    EXPECT_EQ(csv.find("in.mbox"), std::string::npos);
    // The day only, of the message's date in UTC.
    EXPECT_EQ(answers.At(0, "received_day"), "2026-12-23");
    // Where each answer came from is in report.csv, by respondent.
    const Table report = ReadTable(dir_.file("out/report.csv"));
    std::set<std::string> reported;
    for (std::size_t r = 0; r < report.Rows.size(); ++r) {
        EXPECT_NE(report.At(r, "input").find("in.mbox"), std::string::npos);
        reported.insert(report.At(r, "respondent"));
    }
    std::vector<std::string> inAnswers;
    for (std::size_t r = 0; r < answers.Rows.size(); ++r) {
        inAnswers.push_back(answers.At(r, "respondent"));
        EXPECT_TRUE(reported.count(inAnswers.back()));
    }
    const Table addresses = ReadTable(dir_.file("out/addresses.csv"));
    std::vector<std::string> inAddresses;
    for (std::size_t r = 0; r < addresses.Rows.size(); ++r)
        inAddresses.push_back(addresses.At(r, "respondent"));
    EXPECT_TRUE(std::is_sorted(inAddresses.begin(), inAddresses.end()));
    EXPECT_EQ(std::set(inAddresses.begin(), inAddresses.end()),
              std::set(inAnswers.begin(), inAnswers.end()));
    // Arrival order is not key order with these keys (a check that the sort is not a no-op).
    EXPECT_NE(inAddresses, inAnswers);
}

TEST_F(Privacy, AKeyFileKeepsEveryKeyOverAGrowingMailboxAndANewWave) {
    const std::string keyFile = dir_.file("wave.key");
    const std::string early = "Tue, 22 Dec 2026 08:00:00 +0000";
    const std::string later = "Wed, 23 Dec 2026 08:00:00 +0000";
    std::vector<std::string> mails = {Mail(0, 10, early), Mail(1, 11, early), Mail(2, 12, early)};
    const auto first = Keys(mails, dir_.file("run1"), keyFile);
    ASSERT_EQ(first.size(), 3u);
    struct stat st {};
    ASSERT_EQ(::stat(keyFile.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // The mailbox grew: a new respondent, and other answers of respondent 1 sent later.
    mails.push_back(Mail(3, 13, early));
    mails.push_back(Mail(1, 99, later));
    const auto second = Keys(mails, dir_.file("run2"), keyFile);
    ASSERT_EQ(second.size(), 4u);
    for (const auto& [mail, key] : first) EXPECT_EQ(second.at(mail), key) << mail;
    EXPECT_EQ(ReadTable(dir_.file("run2/answers.csv")).Rows.size(), 4u);
    // Without the key file a run makes new keys.
    const auto fresh = Keys(mails, dir_.file("run3"), "");
    for (const auto& [mail, key] : first) EXPECT_NE(fresh.at(mail), key) << mail;
}

TEST_F(Privacy, AKeyFileIsRefusedInsideTheOutputFolderOrWhenItHoldsNoKey) {
    std::string secret, error;
    std::filesystem::create_directories(dir_.path() / "out" / "sub");
    EXPECT_FALSE(decode::LoadSecret(dir_.file("out/sub/k"), dir_.file("out"), secret, error));
    EXPECT_NE(error.find("outside the output folder"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists(dir_.path() / "out" / "sub" / "k"));
    WriteFile(dir_.file("short.key"), "abc\n");
    EXPECT_FALSE(decode::LoadSecret(dir_.file("short.key"), dir_.file("out"), secret, error));
    EXPECT_NE(error.find("holds no key"), std::string::npos) << error;
}

}  // namespace
}  // namespace decode_test
