// The three respondent walks of tests/scenarios/walks from New to Ende, headless and on the
// real widgets: the answer file each leaves holds exactly the answers of its table
// (NAME.answers), read back by the program's own reader, and its coded layout holds when read
// with the tests' own codec.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "support/walk_support.h"

#ifdef QUOVENA_WITH_QT
#include "app/script/main_qt.h"
#endif

namespace {

using namespace walk_support;

const std::string kWalks = std::string(QUOVENA_SCENARIOS) + "/walks";

std::string ExpectedTranscript(const std::string& name) {
    return testing_support::ReadFile(kWalks + "/" + name + ".expected");
}

// The answer table of a file as the tests write it (QUOVENA_WRITE_ANSWERS=folder): only what
// differs from a fresh questionnaire.
std::string Table(const std::string& file) {
    Reader fresh, loaded;
    EXPECT_EQ(loaded.Load(file), 83);
    Decoded d = CheckLayout(file);
    std::string out;
    if (d.fields.size() >= 6)
        out += "@page " + d.fields[0] + "\n@resume " + d.fields[1] + "\n@level " + d.fields[2] +
               "\n@edition " + d.fields[4] + "\n@elapsed " + d.fields[5] + "\n";
    auto before = fresh.Answers();
    for (const auto& [name, fields] : loaded.Answers())
        if (before[name] != fields) out += name + ": " + fields + "\n";
    return out;
}

std::vector<std::string> Fields(const std::string& joined) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t bar; (bar = joined.find('|', start)) != std::string::npos; start = bar + 1)
        out.push_back(joined.substr(start, bar - start));
    out.push_back(joined.substr(start));
    return out;
}

// A question's fields one by one, so that a wrong cell of a grid or product list is named by
// its place (a grid's fields run down each column in turn).
void ExpectSameFields(const std::string& q, const std::string& got, const std::string& want) {
    const std::vector<std::string> g = Fields(got), w = Fields(want);
    EXPECT_EQ(g.size(), w.size()) << q << ": number of fields";
    for (std::size_t i = 0; i < g.size() && i < w.size(); ++i)
        EXPECT_EQ(g[i], w[i]) << q << " field " << i + 1;
}

void CheckAnswerFile(const std::string& name, const std::string& file) {
    const Expected expected = ReadExpected(kWalks + "/" + name + ".answers");

    // The layout, read with the tests' own codec.
    Decoded d = CheckLayout(file);
    // Six header fields and the 3049 answer fields of this questionnaire.
    ASSERT_EQ(d.fields.size(), 3055u);
    EXPECT_EQ(d.fields[0], expected.header.at("page"));
    EXPECT_EQ(d.fields[1], expected.header.at("resume"));
    EXPECT_EQ(d.fields[2], expected.header.at("level"));
    EXPECT_EQ(d.fields[3].substr(d.fields[3].find_first_not_of('_')), "Z5?>JQv8Z]jb");
    EXPECT_EQ(d.fields[4], expected.header.at("edition"));
    EXPECT_EQ(d.fields[5], expected.header.at("elapsed"));

    // The program's reader, into a fresh catalogue: each question holds what the table says,
    // every other one what a fresh questionnaire holds.
    Reader fresh, loaded;
    EXPECT_EQ(loaded.Load(file), 83);
    EXPECT_TRUE(loaded.host.platform.Boxes.empty()) << "the reader warned";
    auto answers = loaded.Answers();
    auto defaults = fresh.Answers();
    for (const auto& [q, fields] : expected.answers)
        EXPECT_TRUE(answers.count(q)) << "the table names a question the catalogue lacks: " << q;
    for (const auto& [q, fields] : answers) {
        auto it = expected.answers.find(q);
        const std::string& want = it != expected.answers.end() ? it->second : defaults[q];
        ExpectSameFields(q, fields, want);
    }

    // The reader's questions, written one after the other, give the answer fields as the
    // tests' codec read them.
    std::string bytes;
    {
        questions::AnswerFile f(loaded.texts.Boxes(), loaded.tables);
        f.OpenForWriting(std::make_unique<questions::MemoryByteFile>(&bytes));
        for (std::size_t i = 0; i < loaded.catalogue.QuestionCount(); ++i)
            loaded.catalogue.QuestionAt(i).WriteAnswer(f);
        f.absatzIfPending();
        f.CloseFile();
    }
    std::string plain = testing_support::Base64Decode(bytes);
    std::string fromFile;
    for (std::size_t i = 6; i < d.fields.size(); ++i) fromFile += d.fields[i] + "\t";
    EXPECT_EQ(plain, fromFile);
}

struct Walk {
    const char* name;
    bool writesFile;
    friend void PrintTo(const Walk& w, std::ostream* os) { *os << w.name; }
};

class WalkTest : public ::testing::TestWithParam<Walk> {
  protected:
    // Runs the walk on the actor; the transcript must be the scenario's own.
    void RunOn(script::Actor& actor, const char* view) {
        const Walk w = GetParam();
        testing_support::TempDir work;
        auto lines = ScriptLines(kWalks + "/" + w.name + ".script", work.path().string(), kWalks);
        Outcome o = walk_support::Run(actor, lines, work.path().string());
        ASSERT_EQ(o.status, 0) << o.errors;
        std::string transcript = o.transcript;
        for (std::size_t p = transcript.find(work.path().string()); p != std::string::npos;
             p = transcript.find(work.path().string()))
            transcript.replace(p, work.path().string().size(), "@WORK@");
        EXPECT_EQ(transcript, ExpectedTranscript(w.name)) << view;
        const std::string dat = work.file("quovena.dat");
        if (!w.writesFile) {
            EXPECT_EQ(work.Names(), std::vector<std::string>{}) << view;
            return;
        }
        ASSERT_TRUE(std::filesystem::exists(dat)) << view;
        const std::string file = testing_support::ReadFile(dat);
        if (const char* dir = std::getenv("QUOVENA_WRITE_ANSWERS")) {
            std::ofstream(std::string(dir) + "/" + w.name + ".answers") << Table(file);
            return;
        }
        SCOPED_TRACE(view);
        CheckAnswerFile(w.name, file);
    }
};

TEST_P(WalkTest, Headless) {
    script::HeadlessActor actor;
    RunOn(actor, "headless");
}

#ifdef QUOVENA_WITH_QT
TEST_P(WalkTest, OnTheRealWidgets) {
    script::QtActor actor;
    RunOn(actor, "qt");
}
#endif

INSTANTIATE_TEST_SUITE_P(Walks, WalkTest,
                         ::testing::Values(Walk{"work_home", true}, Walk{"work_only", true},
                                           Walk{"no_pc", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
