// The keyboard on the real widgets: where the focus starts on every page and every stage of
// the cycle, the Tab order of pages of each kind, the focus after a check message, the arrow
// keys in a grid and in a radio group, and the property grid read to its end by Tab alone.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "support/walk_support.h"

#ifdef QUOVENA_WITH_QT
#include "app/script/main_qt.h"

namespace {

using namespace walk_support;

const std::string kWalks = std::string(QUOVENA_SCENARIOS) + "/walks";

// The walk's lines up to (not including) its line `upTo` (1-based; 0: all of them).
std::vector<std::string> Walk(const std::string& work, std::size_t upTo = 0) {
    auto lines = ScriptLines(kWalks + "/work_home.script", work, kWalks);
    if (upTo > 0 && upTo - 1 < lines.size()) lines.resize(upTo - 1);
    return lines;
}

std::string RunOnQt(const std::vector<std::string>& lines, const std::string& work) {
    script::QtActor actor;
    const Outcome o = walk_support::Run(actor, lines, work);
    EXPECT_EQ(o.status, 0) << o.errors;
    return o.transcript;
}

// The transcript's "focus" lines, each with the page shown when it was printed.
std::vector<std::pair<std::string, std::string>> Focuses(const std::string& transcript) {
    std::vector<std::pair<std::string, std::string>> out;
    std::istringstream in(transcript);
    std::string line, page;
    while (std::getline(in, line)) {
        // "page ENTRY CLASS ...": the entry and the class.
        if (line.rfind("page ", 0) == 0)
            page = line.substr(5, line.find(' ', line.find(' ', 5) + 1) - 5);
        if (line.rfind("focus ", 0) == 0) out.emplace_back(page, line.substr(6));
    }
    return out;
}

std::vector<std::string> FocusNames(const std::string& transcript) {
    std::vector<std::string> names;
    for (const auto& [page, name] : Focuses(transcript)) names.push_back(name);
    return names;
}

TEST(Focus, EveryPageAndStageStartsOnItsFirstAnswerNeverOnZurueckOrSpeichern) {
    testing_support::TempDir work;
    std::vector<std::string> lines;
    for (const std::string& l : Walk(work.path().string())) {
        lines.push_back(l);
        if (l == "click KWeiter" || l == "click Noi1") lines.push_back("focus");
    }
    const auto focuses = Focuses(RunOnQt(lines, work.path().string()));
    ASSERT_GT(focuses.size(), 200u);
    std::map<std::string, std::string> first;  // entry -> the focus when it was first shown
    for (const auto& [page, name] : focuses) {
        EXPECT_NE(name, "KVorige") << "page " << page;
        EXPECT_NE(name, "KSpeichern") << "page " << page;
        EXPECT_NE(name, "-") << "page " << page;
        first.emplace(page, name);
    }
    const std::map<std::string, std::string> table = {
        {"0 TBr17", "KWeiter"},     // the welcome page asks nothing: its default button
        {"1 TBr19", "KWeiter"},     //
        {"2 TFF1", "CheckBox1"},    // the places of use
        {"6 TBr3", "branche__0"},   // a built radio panel
        {"7 TBr4", "Edit1"},        // the number of employees above the scope buttons
        {"8 TBr5", "Panel1[1,1]"},  // the purchase-phase grid
        {"9 TBr6", "Panel2[1,1]"},  // the property grid
        {"21 TBr9", "p140_0"},      // the first stage of the first group, built at run time
        {"22 TBr10", "CheckBox1"},  // its purchase plans
        {"82 TBr16", "Edit1"},      // the address
        {"83 TBr18", "KWeiter"},    // the end page
    };
    for (const auto& [entry, name] : table) EXPECT_EQ(first[entry], name) << "entry " << entry;
    // Every stage of every group starts on one of the group's products.
    int stages = 0;
    for (const auto& [page, name] : focuses) {
        if (page.find(" TBr9") == std::string::npos) continue;
        ++stages;
        EXPECT_EQ(name.rfind('p', 0), 0u) << page << " " << name;
        EXPECT_NE(name.find('_'), std::string::npos) << page << " " << name;
    }
    EXPECT_GT(stages, 17 * 5);
}

TEST(Focus, TabFollowsTheReadingOrderAnswersBeforeThePageButtons) {
    testing_support::TempDir work;
    const std::string w = work.path().string();
    struct Case {
        std::size_t line;  // the walk stands on the page before this line of the script
        int tabs;
        std::vector<std::string> order;
    } cases[] = {
        // A built radio panel is one stop, then the other answer, then the buttons.
        {24, 5, {"branche__0", "CheckBox1", "KVorige", "KSpeichern", "KWeiter", "branche__0"}},
        // The number box above the scope buttons.
        {26, 3, {"Edit1", "RadioButton1", "KVorige", "KSpeichern"}},
        // A grid row by row.
        {30,
         7,
         {"Panel1[1,1]", "Panel1[1,2]", "Panel1[1,3]", "Panel1[1,4]", "Panel1[1,5]", "Panel1[1,6]",
          "Panel1[2,1]", "Panel1[2,2]"}},
    };
    for (const Case& c : cases) {
        auto lines = Walk(w, c.line);
        lines.push_back("focus");
        for (int i = 0; i < c.tabs; ++i) {
            lines.push_back("key Tab");
            lines.push_back("focus");
        }
        EXPECT_EQ(FocusNames(RunOnQt(lines, w)), c.order) << "line " << c.line;
    }
}

TEST(Focus, AfterACheckMessageTheFocusIsOnTheQuestionThatFailed) {
    testing_support::TempDir work;
    const std::string w = work.path().string();
    // The purchase phases with the first column answered only: the message, then the top of
    // the second column.
    auto lines = Walk(w, 30);
    for (const char* l : {"click Panel1[1,1]", "click KWeiter", "focus"}) lines.push_back(l);
    const std::string t = RunOnQt(lines, w);
    EXPECT_NE(t.find("box inform"), std::string::npos);
    EXPECT_EQ(FocusNames(t), std::vector<std::string>{"Panel1[1,2]"});
}

TEST(Focus, ArrowsMoveByRowAndColumnInAGridAndChooseInARadioGroup) {
    testing_support::TempDir work;
    const std::string w = work.path().string();
    auto grid = Walk(w, 30);
    for (const char* l : {"key Right", "focus", "key Down", "focus", "key Left", "focus", "key Up",
                          "focus", "key Up", "focus"})
        grid.push_back(l);
    EXPECT_EQ(FocusNames(RunOnQt(grid, w)),
              (std::vector<std::string>{"Panel1[1,2]", "Panel1[2,2]", "Panel1[2,1]", "Panel1[1,1]",
                                        "Panel1[1,1]"}));

    // branche: two columns filled from the top. Down goes to the next option of the list and
    // chooses it, Right to the one beside it, Up back round the end.
    auto radios = Walk(w, 24);
    for (const char* l : {"key Down", "focus", "key Right", "focus", "key Up", "focus"})
        radios.push_back(l);
    const std::string t = RunOnQt(radios, w);
    EXPECT_EQ(FocusNames(t),
              (std::vector<std::string>{"branche__1", "branche__11", "branche__10"}));
}

TEST(Focus, TabAloneReadsThePropertyGridToItsEnd) {
    testing_support::TempDir work;
    const std::string w = work.path().string();
    // On the first property grid: 16 rows of 6 boxes, 95 Tabs from the first to the last, then
    // Enter presses Weiter, which goes on only when the grid was read to its end.
    auto lines = Walk(w, 40);
    for (int i = 0; i < 95; ++i) lines.push_back("key Tab");
    for (const char* l : {"focus", "wait 250", "key Enter"}) lines.push_back(l);
    const std::string t = RunOnQt(lines, w);
    EXPECT_EQ(FocusNames(t), std::vector<std::string>{"Panel2[16,6]"});
    EXPECT_EQ(t.find("box inform"), std::string::npos) << t;
    EXPECT_NE(t.find("page 10 "), std::string::npos) << t;

    // End does the same from the first box.
    auto end = Walk(w, 40);
    for (const char* l : {"key End", "wait 250", "key Enter"}) end.push_back(l);
    const std::string e = RunOnQt(end, w);
    EXPECT_EQ(e.find("box inform"), std::string::npos) << e;
    EXPECT_NE(e.find("page 10 "), std::string::npos) << e;
}

}  // namespace
#endif
