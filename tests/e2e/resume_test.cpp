// Saving and resuming at every step of the two walks with a PC (at work and at home; at work
// only, not involved in purchases, nothing known in several groups): before each
// Weiter of the walk (every page it shows, every stage of every product-group page) the
// respondent saves; a new run of the program loads the file and must show the same page with
// the same control states, save again at once to the same bytes (the clock stands still), and
// finish the walk with the same quovena.dat as the walk without a break.
#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <set>

#include "support/walk_support.h"

#ifdef QUOVENA_WITH_QT
#include "app/script/main_qt.h"
#endif

namespace {

using namespace walk_support;

const std::string kWalks = std::string(QUOVENA_SCENARIOS) + "/walks";

struct Point {
    const char* walk;
    int at;           // the line index of the Weiter before which the respondent saves
    bool qt = false;  // both runs on the real widgets
};

// One run of the program on the headless model or on the real widgets.
Outcome RunOn(bool qt, const std::vector<std::string>& lines, const std::string& exeDir) {
#ifdef QUOVENA_WITH_QT
    if (qt) {
        script::QtActor actor;  // its platform outlives the application's forms
        return Run(actor, lines, exeDir);
    }
#endif
    (void)qt;
    return RunHeadless(lines, exeDir);
}

std::string Script(const char* walk) {
    return kWalks + "/" + walk + ".script";
}

std::vector<std::string> TranscriptLines(const std::string& t) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < t.size()) {
        std::size_t end = t.find('\n', start);
        if (end == std::string::npos) end = t.size();
        out.push_back(t.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

bool StartsWith(const std::string& s, const char* p) {
    return s.rfind(p, 0) == 0;
}

// The grid cells (PARENT[ROW,COLUMN]) clicked since the Weiter before line `at`, each once
// (a click before the cell was scrolled into view is ignored and clicked again later).
int CellClicksBefore(const std::vector<std::string>& lines, int at) {
    std::set<std::string> cells;
    for (int j = at - 1; j >= 0 && lines[j] != "click KWeiter"; --j)
        if (StartsWith(lines[j], "click ") && lines[j].back() == ']') cells.insert(lines[j]);
    return static_cast<int>(cells.size());
}

// The Weiter clicks of the two walks with a PC, by line index; the one on the end page (Ende)
// is left out.
std::vector<Point> SavePoints() {
    std::vector<Point> points;
    for (const char* walk : {"work_home", "work_only"}) {
        std::vector<std::string> lines = ScriptLines(Script(walk), "/nowhere", kWalks);
        std::vector<Point> mine;
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i] == "click KWeiter") mine.push_back({walk, static_cast<int>(i)});
        if (!mine.empty()) mine.pop_back();
        points.insert(points.end(), mine.begin(), mine.end());
#ifdef QUOVENA_WITH_QT
        // On the real widgets every eighth of them, which meets every kind of page and stage,
        // and every one after grid cells were ticked.
        for (std::size_t k = 0; k < mine.size(); ++k)
            if (k % 8 == 0 || CellClicksBefore(lines, mine[k].at) > 0)
                points.push_back({walk, mine[k].at, true});
#endif
    }
    return points;
}

// The milliseconds that the "wait" lines before line `end` let pass.
long long Waited(const std::vector<std::string>& lines, int end) {
    long long ms = 0;
    for (int i = 0; i < end; ++i)
        if (StartsWith(lines[i], "wait ")) {
            long long n = 0;
            std::from_chars(lines[i].data() + 5, lines[i].data() + lines[i].size(), n);
            ms += n;
        }
    return ms;
}

// The answer file of the walk without a break.
const std::string& Uninterrupted(const char* walk) {
    static std::map<std::string, std::string> files;
    auto it = files.find(walk);
    if (it != files.end()) return it->second;
    testing_support::TempDir work;
    Outcome o =
        RunHeadless(ScriptLines(Script(walk), work.path().string(), kWalks), work.path().string());
    EXPECT_EQ(o.status, 0) << o.errors;
    return files[walk] = testing_support::ReadFile(work.file("quovena.dat"));
}

// Byte equality; on a difference, the first coded line that differs.
void ExpectSameFile(const std::string& got, const std::string& want, const char* what) {
    if (got == want) return;
    std::vector<std::string> lg = SplitLines(got), lw = SplitLines(want);
    std::size_t i = 0;
    while (i < lg.size() && i < lw.size() && lg[i] == lw[i]) ++i;
    ADD_FAILURE() << what << " differs from coded line " << i << ": "
                  << (i < lg.size() ? testing_support::Base64Decode(lg[i]) : "(none)")
                  << " against "
                  << (i < lw.size() ? testing_support::Base64Decode(lw[i]) : "(none)");
}

// The clock panel shows the time from the page timer's first tick on, which a page shown a
// moment ago has not had yet: its caption is no state of the page.
std::vector<std::string> WithoutClock(std::vector<std::string> dump) {
    for (std::string& l : dump)
        if (StartsWith(l, "TPanel StatusUhrzeit ")) l = l.substr(0, l.find(" caption="));
    return dump;
}

void PrintTo(const Point& p, std::ostream* os) {
    *os << p.walk << " line " << p.at + 1 << (p.qt ? " on the real widgets" : "");
}

class ResumeTest : public ::testing::TestWithParam<Point> {};

TEST_P(ResumeTest, SaveLoadShowsTheSamePageAndSavesTheSameBytes) {
    const char* walk = GetParam().walk;
    const int at = GetParam().at;
    testing_support::TempDir first, second;
    const std::string saved = first.file("s.bto"), again = second.file("again.bto");

    // The walk up to this Weiter, then Save and go on (Yes).
    std::vector<std::string> lines = ScriptLines(Script(walk), first.path().string(), kWalks);
    ASSERT_LT(static_cast<std::size_t>(at), lines.size());
    std::vector<std::string> run1(lines.begin(), lines.begin() + at);
    for (const char* l : {"reply yes", "click KSpeichern", "dump"}) run1.push_back(l);
    run1.insert(run1.end() - 2, "file " + saved);
    Outcome o1 = RunOn(GetParam().qt, run1, first.path().string());
    ASSERT_EQ(o1.status, 0) << o1.errors;
    std::vector<std::string> t1 = TranscriptLines(o1.transcript);
    std::string page;
    std::size_t i = 0;
    for (; i < t1.size() && !StartsWith(t1[i], "dialog save"); ++i)
        if (StartsWith(t1[i], "page ")) page = t1[i];
    if (i == t1.size()) {
        // Only the welcome and contact pages have no Save.
        EXPECT_TRUE(page == "page 0 TBr17 \"Das k\xC3\xB6nnen Sie gewinnen\"" ||
                    page == "page 1 TBr19 \"Support\"")
            << page << "\n"
            << o1.transcript;
        return;
    }
    ASSERT_EQ(i + 1 < t1.size() && StartsWith(t1[i + 1], "box ask"), true) << o1.transcript;
    const std::vector<std::string> dump1 =
        WithoutClock({t1.begin() + static_cast<long>(i) + 2, t1.end()});
    ASSERT_FALSE(dump1.empty());
    const std::string file1 = testing_support::ReadFile(saved);

    // A new run loads the file at the same moment, saves again at once and finishes the walk.
    // The scroll position is no answer and is not saved: a page scrolled before the save is
    // scrolled again after the load.
    std::vector<std::string> run2 = {"wait " + std::to_string(Waited(lines, at)), "file " + saved,
                                     "click Ladn1"};
    for (int j = at - 1; j >= 0 && lines[j] != "click KWeiter"; --j)
        if (StartsWith(lines[j], "scroll ")) run2.insert(run2.begin() + 3, lines[j]);
    for (const std::string& l : {std::string("dump"), "file " + again, std::string("reply yes"),
                                 std::string("click KSpeichern")})
        run2.push_back(l);
    std::vector<std::string> rest = ScriptLines(Script(walk), second.path().string(), kWalks);
    ASSERT_EQ(rest.size(), lines.size());
    run2.insert(run2.end(), rest.begin() + at, rest.end());
    Outcome o2 = RunOn(GetParam().qt, run2, second.path().string());
    ASSERT_EQ(o2.status, 0) << o2.errors;
    std::vector<std::string> t2 = TranscriptLines(o2.transcript);
    std::size_t k = 0;
    while (k < t2.size() && !StartsWith(t2[k], "dialog open")) ++k;
    ASSERT_LT(k + 1, t2.size()) << o2.transcript;
    EXPECT_EQ(t2[k + 1], page) << "the load opens another page";
    std::size_t end = k + 2;
    while (end < t2.size() && !StartsWith(t2[end], "dialog save")) ++end;
    const std::vector<std::string> dump2 =
        WithoutClock({t2.begin() + static_cast<long>(k) + 2, t2.begin() + static_cast<long>(end)});
    EXPECT_EQ(dump2.size(), dump1.size()) << "the page has other controls after the load";
    for (std::size_t c = 0; c < dump1.size() && c < dump2.size(); ++c)
        EXPECT_EQ(dump2[c], dump1[c]) << "a control differs after the load on " << page;

    // The grid cells ticked on this page (unnamed boxes, clicked by row and column) are ticked
    // again after the load: the dumps above agree, and here they are seen to hold the ticks.
    const int cellClicks = CellClicksBefore(lines, at);
    int checkedCells = 0;
    for (const std::string& l : dump2)
        if (StartsWith(l, "TCheckBox - ") && l.find(" checked=1") != std::string::npos)
            ++checkedCells;
    if (cellClicks > 0) {
        EXPECT_EQ(checkedCells, cellClicks) << "grid ticks after the load";
    }

    ASSERT_TRUE(std::filesystem::exists(again)) << o2.transcript;
    ExpectSameFile(testing_support::ReadFile(again), file1, "the file saved again at once");
    ASSERT_TRUE(std::filesystem::exists(second.file("quovena.dat"))) << o2.transcript;
    ExpectSameFile(testing_support::ReadFile(second.file("quovena.dat")), Uninterrupted(walk),
                   "the answer file of the resumed walk");
}

INSTANTIATE_TEST_SUITE_P(EveryWeiter, ResumeTest, ::testing::ValuesIn(SavePoints()),
                         [](const auto& info) {
                             return std::string(info.param.walk) + "_line" +
                                    std::to_string(info.param.at + 1) +
                                    (info.param.qt ? "_qt" : "");
                         });

}  // namespace
