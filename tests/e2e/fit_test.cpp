// Every text fits on the real widgets with the fonts the program really uses: the respondent
// walks, in both editions, with every product of every group known (so that every
// stage of the cycle shows its longest lists), the about box and the dispatch message, checked
// with the driver's fit command before every action. A text cut, clipped, drawn outside its
// parent or over a sibling, or a line under 12 pixels, fails.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "support/walk_support.h"

#ifdef QUOVENA_WITH_QT
#include "app/script/main_qt.h"
#endif

namespace {

using namespace walk_support;

const std::string kScenarios = QUOVENA_SCENARIOS;

// The number of products of each group: its product texts up to the first missing one, layout
// gaps ("-") left out.
[[maybe_unused]] std::map<int, int> ProductCounts() {
    std::ifstream in(kScenarios + "/../../resources/texts.tsv");
    std::map<int, std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t tab = line.find('\t');
        if (tab != std::string::npos) texts[std::stoi(line.substr(0, tab))] = line.substr(tab + 1);
    }
    std::map<int, int> counts;
    for (int g = 140; g <= 320; g += 10) {
        int n = 0;
        for (int t = 10000 + 10 * g; texts.count(t); ++t)
            if (texts[t] != "-") ++n;
        if (n > 0) counts[g] = n;
    }
    return counts;
}

bool IsCommand(const std::string& l) {
    const std::size_t first = l.find_first_not_of(" \t");
    return first != std::string::npos && l[first] != '#';
}

// The group and option of a "click pGGG_N" line, or false.
bool ProductClick(const std::string& l, int& group, int& option) {
    return std::sscanf(l.c_str(), "click p%d_%d", &group, &option) == 2;
}

// The walk with a fit check before every command, the about box first, and, when asked, every
// product of a group ticked where the walk answers the group's first stage.
[[maybe_unused]] std::vector<std::string> FitWalk(const std::vector<std::string>& walk,
                                                  const std::map<int, int>& products,
                                                  bool everyProduct) {
    std::vector<std::string> out{"fit", "click Info1", "fit", "click OKButton"};
    std::set<int> seen;
    for (std::size_t i = 0; i < walk.size(); ++i) {
        const std::string& l = walk[i];
        if (IsCommand(l)) out.push_back("fit");
        out.push_back(l);
        int g = 0, o = 0;
        if (!everyProduct || !ProductClick(l, g, o) || seen.count(g)) continue;
        seen.insert(g);
        // The walk's own clicks of this stage, then every other product.
        std::set<int> clicked{o};
        std::size_t j = i + 1;
        for (int g2 = 0, o2 = 0; j < walk.size() && ProductClick(walk[j], g2, o2) && g2 == g; ++j)
            clicked.insert(o2);
        for (; i + 1 < j; ++i) out.push_back(walk[i + 1]);
        const auto it = products.find(g);
        for (int k = 0; it != products.end() && k < it->second; ++k)
            if (!clicked.count(k))
                out.push_back("click p" + std::to_string(g) + "_" + std::to_string(k));
    }
    return out;
}

struct FitCase {
    const char* walk;
    int edition;
    // Every product known, where the walk stays valid with that (it answers each stage of
    // the cycle that every product then shows).
    bool everyProduct;
    friend void PrintTo(const FitCase& c, std::ostream* os) {
        *os << c.walk << " edition " << c.edition;
    }
};

class FitTest : public ::testing::TestWithParam<FitCase> {};

#ifdef QUOVENA_WITH_QT
TEST_P(FitTest, EveryTextFitsWithTheRealFonts) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "measured once, in the plain build";
#endif
    const FitCase c = GetParam();
    testing_support::TempDir work;
    const std::string script = kScenarios + "/" + c.walk + ".script";
    const auto walk =
        ScriptLines(script, work.path().string(), script.substr(0, script.rfind('/')));
    const auto lines = FitWalk(walk, ProductCounts(), c.everyProduct);
    script::Options options = WalkOptions(work.path().string());
    options.edition = c.edition;
    options.qt = true;
    options.realMetrics = true;
    std::ostringstream out, err;
    int status = 0;
    {
        script::QtActor actor(true);
        ui::Application app;
        status = script::RunScenario(options, lines, actor, app, out, err);
    }
    ASSERT_EQ(status, 0) << err.str();

    std::istringstream transcript(out.str());
    std::string line, where = "the main window";
    std::set<std::string> unfit;
    int checks = 0, smallest = 0;
    std::set<std::string> pages;
    while (std::getline(transcript, line)) {
        if (line.rfind("page ", 0) == 0 || line.rfind("window ", 0) == 0) {
            where = line;
            pages.insert(line);
        } else if (line.rfind("unfit ", 0) == 0) {
            unfit.insert(where + ": " + line);
        } else if (line.rfind("fit ", 0) == 0) {
            ++checks;
            const std::size_t at = line.rfind(' ');
            const int px = std::stoi(line.substr(at + 1));
            if (px > 0 && (smallest == 0 || px < smallest)) smallest = px;
        }
    }
    std::string listed;
    for (const std::string& u : unfit) listed += u + "\n";
    EXPECT_EQ(listed, "");
    EXPECT_GE(smallest, 12);
    EXPECT_GT(checks, 0);
    // The about box was checked too, and the dispatch message where the walk writes a file.
    EXPECT_NE(out.str().find("window TAboutBox"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Walks, FitTest,
    // Together they show every page entry that can be shown (the private
    // equipment page only without a PC at work, as home_only has it).
    ::testing::Values(FitCase{"walks/work_home", 0, true}, FitCase{"walks/work_only", 0, false},
                      FitCase{"walks/no_pc", 0, false}, FitCase{"personal/home_only", 0, false},
                      FitCase{"walks/work_home", 1, true}, FitCase{"walks/work_only", 1, false}),
    [](const auto& info) {
        std::string name = info.param.walk;
        name = name.substr(name.find('/') + 1);
        return name + "_edition" + std::to_string(info.param.edition);
    });

#endif
}  // namespace
