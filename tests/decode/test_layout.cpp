// The layout of the outputs is pinned: scripts read answers.csv and report.csv by position as
// well as by name. A small fixed set of answer files, decoded with a fixed key, must give the
// checked-in header and first rows of answers.csv, the header of report.csv and the order of
// the codebook. After an intended change, QUOVENA_WRITE_LAYOUT=1 writes the files anew.

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>

#include "answer_maker.h"
#include "decode_support.h"

namespace decode_test {
namespace {

using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::WriteFile;

const std::string kExpected = std::string(QUOVENA_DECODE_DATA) + "/layout/";

// The first lines of a file, each with its line end.
std::string Head(const std::string& text, int lines) {
    std::size_t at = 0;
    for (int i = 0; i < lines && at != std::string::npos; ++i) {
        at = text.find('\n', at);
        if (at != std::string::npos) ++at;
    }
    return text.substr(0, at);
}

void Compare(const std::string& name, const std::string& got) {
    if (std::getenv("QUOVENA_WRITE_LAYOUT")) {
        WriteFile(kExpected + name, got);
        return;
    }
    const std::string want = ReadFile(kExpected + name);
    if (got == want) return;
    std::size_t at = 0;
    while (at < got.size() && at < want.size() && got[at] == want[at]) ++at;
    ADD_FAILURE() << name << " differs from the pinned layout at byte " << at << ":\n  got  "
                  << got.substr(at > 60 ? at - 60 : 0, 160) << "\n  want "
                  << want.substr(at > 60 ? at - 60 : 0, 160);
}

TEST(Layout, OutputsKeepTheirPinnedColumnsAndOrder) {
    TempDir dir;
    AnswerMaker maker;
    Answers a;
    std::vector<std::string> mails;
    for (int i = 0; i < 3; ++i) {
        const Identity who{"Name" + std::to_string(i), "V", std::to_string(30000 + i),
                           "l" + std::to_string(i) + "@example.org"};
        mails.push_back(Message("l" + std::to_string(i) + "@x",
                                "Tue, 22 Dec 2026 1" + std::to_string(i) + ":00:00 +0000",
                                "Anbei.\r\n", {{maker.Make(400 + i, a, &who), "base64"}}));
    }
    WriteFile(dir.file("in.mbox"), Mbox(mails));
    static decode::Decoder prototype;
    decode::Dataset data(prototype.Vars());
    decode::RunOptions o;
    o.Output = dir.file("out");
    o.Threads = 2;
    decode::Collect({dir.file("in.mbox")}, data, o);
    data.Resolve("a fixed secret for the pinned layout, never used for a wave");
    std::string error;
    ASSERT_TRUE(decode::WriteOutputs(data, o, error)) << error;
    ASSERT_EQ(data.Kept().size(), 3u);

    Compare("answers-head.csv", Head(ReadFile(dir.file("out/answers.csv")), 3));
    Compare("report-header.csv", Head(ReadFile(dir.file("out/report.csv")), 1));
    // The codebook's variables in order, one name a line.
    const std::string codebook = ReadFile(dir.file("out/codebook.md"));
    const std::regex row(R"(\n\| [0-9]+ \| `([^`]+)` \|)");
    std::string order;
    for (auto it = std::sregex_iterator(codebook.begin(), codebook.end(), row);
         it != std::sregex_iterator(); ++it)
        order += (*it)[1].str() + "\n";
    Compare("codebook-order.txt", order);
}

}  // namespace
}  // namespace decode_test
