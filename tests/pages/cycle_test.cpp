// The product-group page: the stages and their filters, the moves between them, the texts of
// every group, and saving and resuming anywhere in the cycle; the purchase-plan page.
#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "pages/Unit10gu.h"
#include "pages/Unit11gu.h"
#include "pages_fixture.h"
#include "panels/prod_cycle.h"
#include "panels/templates.h"
#include "questions/answerfile.h"
#include "questions/catalogue.h"
#include "questions/savefile.h"

namespace pagetest {
namespace {

using questions::TFFprod;
using ui::String;

// Index of the last stage. Stages 0 to 4 ask one question each and stages 5 to kLast ask one
// property each; the walk through all groups ticks eight properties as stages 5 + k, so kLast
// comes to 12.
constexpr int kLast = TFFprod::kStages - 1;

// The page entry of the product-group page of group number k (0..16) in the sequence.
int GroupEntry(int k) {
    // A group takes two entries, its product page and then its purchase-plan page, hence the step
    // of 2. One entry between the blocks belongs to the purchase-criteria grid: group 5 is at 21 +
    // 10 = 31, its plans at 32, the grid at 33, and group 6 starts at 34.
    if (k < 6) return 21 + 2 * k;
    if (k < 12) return 34 + 2 * (k - 6);
    return 47 + 2 * (k - 12);
}

int GroupIndex(int g) {
    // A number missing from the list gives the size of the list, not an error, and GroupEntry
    // would turn that into an entry past the last group. Pass numbers from kProductGroups.
    const auto& all = texts::kProductGroups;
    return static_cast<int>(std::find(all.begin(), all.end(), g) - all.begin());
}

// Drives the pages as a respondent would, by clicking named controls on whatever page the sequence
// holds. Stage moves happen inside one page, so seq->Current stays the same while Stage() changes;
// the helpers look the page up again on each call because a step may have replaced it.
struct CycleTest : PagesTest {
    pages::TBr9& Open(int g) {
        Show(GroupEntry(GroupIndex(g)));
        return Page9();
    }
    // The cast to a reference throws std::bad_cast when another class of page is open, so a test
    // that has strayed from the cycle stops there instead of checking the wrong page.
    pages::TBr9& Page9() { return dynamic_cast<pages::TBr9&>(*seq->Page); }
    pages::TBr10& Page10() { return dynamic_cast<pages::TBr10&>(*seq->Page); }
    TFFprod& Prod(int g) {
        return dynamic_cast<TFFprod&>(*catalogue->Frage("p" + ui::IntToStr(g)));
    }
    // Asks the open page, so it works on a product-group page alone. After the group has been
    // left, read Prod(g).Stage instead.
    int Stage() { return Page9().Stage(); }

    // Runs the work the click put off before returning, so that the caller's next check sees the
    // state after the step.
    void Press(ui::Button* b) {
        b->Click();
        h->app.ProcessDeferred();
    }
    // Goes through the common base class, so the same helper serves the product, purchase-plan and
    // grid pages.
    void Weiter() { Press(dynamic_cast<nav::TBr&>(*seq->Page).KWeiter); }
    void Vorige() { Press(dynamic_cast<nav::TBr&>(*seq->Page).KVorige); }
    // A click on the caption label of product i, as the respondent clicks it.
    void Pick(int g, int i) {
        // Label names join group and product, as in "p140_2". A click on a ticked check box
        // product takes the tick away again, which some tests use to withdraw an answer.
        seq->Page->Get<ui::Label>("p" + ui::IntToStr(g) + "_" + ui::IntToStr(i)).Click();
    }
    void Pick(int g, std::initializer_list<int> products) {
        for (int i : products) Pick(g, i);
    }

    // The products the current stage offers, by their label names.
    std::vector<int> Offered(int g) {
        // The index is what follows the prefix: "p140_7" gives 7. The list keeps the order of the
        // page's components and is not sorted, so comparing it with an ascending list also checks
        // the order on the page.
        const String prefix = "p" + ui::IntToStr(g) + "_";
        std::vector<int> out;
        for (ui::Component* c : seq->Page->Components())
            if (dynamic_cast<ui::Label*>(c) && c->Name().rfind(prefix, 0) == 0)
                out.push_back(std::stoi(c->Name().substr(prefix.size())));
        return out;
    }
    // The products whose box is ticked on the current stage.
    std::vector<int> TickedOnPage(int g) {
        // Reads the controls and not the stored answers, which may still differ until a step reads
        // the page back. An option without a button counts as not ticked, since dynamic_cast of a
        // null pointer gives null.
        TFFprod& q = Prod(g);
        std::vector<int> out;
        const auto& options = q.Stages[q.Stage]->Options;
        for (int i = 0; i < static_cast<int>(options.size()); ++i) {
            auto* b = options[i].Button;
            // The number-one stage uses radio buttons and the other stages check boxes, so both
            // kinds are tried.
            bool on = false;
            if (auto* c = dynamic_cast<ui::CheckBox*>(b)) on = c->Checked();
            if (auto* r = dynamic_cast<ui::RadioButton*>(b)) on = r->Checked();
            if (on) out.push_back(i);
        }
        return out;
    }
    // Reads the catalogue, so it also works once the page is gone. It is for the stages with
    // several answers; the number-one stage keeps a single Choice instead.
    std::vector<int> Stored(int g, int s) {
        std::vector<int> out;
        for (int i = 0; i < Prod(g).ProductCount; ++i)
            if (Prod(g).MultipleStage(s).Ticks[i]) out.push_back(i);
        return out;
    }
    String Caption() { return seq->Page->Get<ui::GroupBox>("GroupBox1").Caption(); }
    // The question may be split over two labels, with the opening in Label1 and the remainder in
    // Label2. An empty Label2 adds no trailing space.
    String Question() {
        String rest = seq->Page->Get<ui::Label>("Label2").Caption();
        String first = seq->Page->Get<ui::Label>("Label1").Caption();
        return rest.empty() ? first : first + " " + rest;
    }
    // Holds the boxes since the start of the test, not since the last call, so tests compare
    // growing counts.
    std::vector<String> BoxTexts() {
        std::vector<String> out;
        for (const auto& b : h->platform.Boxes) out.push_back(b.request.text);
        return out;
    }

    panels::Templates& Templates() { return *run->Templates; }
};

using Ints = std::vector<int>;

// Follows one set of answers through all the filters. With 0, 2, 5, 7 known and 2, 7 available,
// former use offers the difference 0, 5; the shortlist and the property stages go back to
// everything known, and number one offers the shortlist alone.
TEST_F(CycleTest, EachStageOffersWhatItsFilterSelectsAndStoresWhatWasTicked) {
    Open(140);
    EXPECT_EQ(Offered(140).size(), 14u);
    EXPECT_EQ(Caption(), "Frage 14 a ");
    Pick(140, {0, 2, 5, 7});
    Weiter();
    EXPECT_EQ(Stage(), 1);
    EXPECT_EQ(Offered(140), (Ints{0, 2, 5, 7}));
    Pick(140, {2, 7});
    Weiter();
    EXPECT_EQ(Stage(), 2);
    EXPECT_EQ(Offered(140), (Ints{0, 5})) << "known and not available now";
    Pick(140, 5);
    Weiter();
    EXPECT_EQ(Stage(), 3);
    EXPECT_EQ(Offered(140), (Ints{0, 2, 5, 7}));
    Pick(140, {0, 7});
    Weiter();
    EXPECT_EQ(Stage(), 4);
    EXPECT_EQ(Offered(140), (Ints{0, 7})) << "only the shortlist";
    EXPECT_NE(dynamic_cast<ui::RadioButton*>(Prod(140).ChoiceStage().Options[7].Button), nullptr);
    Pick(140, 7);
    Weiter();
    for (int s = 5; s <= kLast; ++s) {
        EXPECT_EQ(Stage(), s);
        EXPECT_EQ(Offered(140), (Ints{0, 2, 5, 7})) << s;
        EXPECT_EQ(Caption(), "Frage 14 f ") << s;
        // Odd stages tick product 0 and even ones product 2, so an answer stored under a
        // neighbouring stage would show up in the check at the end.
        Pick(140, s % 2 ? 0 : 2);
        Weiter();
    }
    // Entry 22 is the purchase-plan page that follows group 140 at entry 21.
    EXPECT_EQ(seq->Current, 22);
    EXPECT_TRUE(h->platform.Boxes.empty());
    EXPECT_EQ(Stored(140, 0), (Ints{0, 2, 5, 7}));
    EXPECT_EQ(Stored(140, 1), (Ints{2, 7}));
    EXPECT_EQ(Stored(140, 2), (Ints{5}));
    EXPECT_EQ(Stored(140, 3), (Ints{0, 7}));
    // Choice counts from 1 and keeps 0 for no answer, so product 7 is stored as 8.
    EXPECT_EQ(Prod(140).ChoiceStage().Choice, 8);
    for (int s = 5; s <= kLast; ++s) EXPECT_EQ(Stored(140, s), (Ints{s % 2 ? 0 : 2})) << s;
    EXPECT_EQ(Prod(140).Stage, kLast);
}

// With nothing ticked at stage 0, none of the later stages has a product to offer, and one click
// runs through them all. Going back opens the group at its last stage and walks over the same
// empty stages, down to the first, which always has its products.
TEST_F(CycleTest, AGroupWithNothingKnownIsLeftInOneClickAndBackWalksDownToTheFirstStage) {
    for (int k = 0; k < 17; ++k) {
        const int g = texts::kProductGroups[k];
        Open(g);
        Weiter();
        ASSERT_EQ(seq->Current, GroupEntry(k) + 1) << g;
        EXPECT_EQ(Prod(g).Stage, kLast) << g;
        Vorige();
        ASSERT_EQ(seq->Current, GroupEntry(k)) << g;
        EXPECT_EQ(Stage(), 0) << g;
        EXPECT_EQ(Caption(), texts->LoadGroupText(g, 101)) << g;
        EXPECT_EQ(Offered(g).size(), static_cast<size_t>(Prod(g).ProductCount)) << g;
    }
    EXPECT_TRUE(h->platform.Boxes.empty());
    EXPECT_EQ(h->app.ScreenCursor(), ui::Cursor::Default);
}

// Known and available are both 1 and 3, so nothing is left for former use. The step forward goes
// from stage 1 to 3, and the step back from 3 to 1.
TEST_F(CycleTest, FormerUseIsPassedOverBothWaysWhenEveryKnownProductIsAvailable) {
    Open(150);
    Pick(150, {1, 3});
    Weiter();
    Pick(150, {1, 3});
    Weiter();
    EXPECT_EQ(Stage(), 3);
    Vorige();
    EXPECT_EQ(Stage(), 1);
    // The stage was built anew on the way back, so these ticks come from the stored answers.
    EXPECT_EQ(TickedOnPage(150), (Ints{1, 3}));
    Vorige();
    EXPECT_EQ(Stage(), 0);
    Vorige();
    EXPECT_EQ(seq->Current, 22) << "the purchase plans of the group before";
}

// Text measurement that fails once while the checks are off, as a layout fault would.
class FaultWhileUnchecked : public ui::HeadlessMetrics {
  public:
    // Keeps a reference to the flags and not a copy, because the fault must strike at the moment
    // the checks are switched off, in the middle of a step.
    explicit FaultWhileUnchecked(const texts::RunFlags& flags) : flags_(flags) {}
    int TextWidth(const ui::Font& font, std::string_view text) const override {
        if (!flags_.ValidationOn && !failed_) {
            // Set before the throw, so that later measuring works normally again, including any
            // needed to show the message about the fault.
            failed_ = true;
            throw std::logic_error("Messfehler");
        }
        return HeadlessMetrics::TextWidth(font, text);
    }
    bool Failed() const { return failed_; }

  private:
    const texts::RunFlags& flags_;
    // Mutable because TextWidth is const in the base class and still has to remember that it has
    // failed.
    mutable bool failed_ = false;
};

TEST_F(CycleTest, AFaultWhileAStageIsPassedOverLeavesTheChecksOnAndClosingStillAsks) {
    Open(150);
    Pick(150, {1, 3});
    Weiter();
    Pick(150, {1, 3});
    // Former use is passed over without its check; building the stage after it fails.
    FaultWhileUnchecked metrics(flags);
    // The application outlives this local object, so the earlier metrics are put back right after
    // the step, before any check that could end the test.
    const ui::TextMetrics* before = h->app.Metrics;
    h->app.Metrics = &metrics;
    // Dispatch catches the exception, reports it in a box and answers false.
    EXPECT_FALSE(h->app.Dispatch([&] { Page9().KWeiter->Click(); }));
    h->app.Metrics = before;
    // Shows that the fault really struck while the checks were off. Without this, the flag checks
    // below could pass although nothing had been tested.
    ASSERT_TRUE(metrics.Failed());
    ASSERT_EQ(h->platform.Boxes.size(), 1u);
    EXPECT_EQ(h->platform.Boxes[0].request.text, "Programmfehler: Messfehler");
    EXPECT_TRUE(flags.ValidationOn);
    EXPECT_FALSE(flags.ClosingByProgram);

    // The answer is queued first, because the question is answered from this queue as soon as
    // closing asks it.
    h->platform.BoxAnswers.push_back(ui::BoxResult::Yes);
    EXPECT_TRUE(h->app.Dispatch([&] { Page9().CloseByTitleBar(); }));
    ASSERT_EQ(h->platform.Boxes.size(), 2u);
    EXPECT_EQ(h->platform.Boxes[1].request.text, texts->LoadMessage(90));
    EXPECT_TRUE(h->app.Terminated());
}

// Stages 1 and 2 accept an empty answer, so three clicks lead from 0 to 3 with nothing ticked
// there. Stages 3 and 4 refuse to go forward without an answer, but let the respondent go back.
TEST_F(CycleTest, TheShortlistAndTheNumberOneMustBeAnsweredGoingForwardOnly) {
    Open(160);
    Pick(160, {0, 1, 4});
    Weiter();
    Weiter();
    Weiter();
    ASSERT_EQ(Stage(), 3);
    Weiter();
    EXPECT_EQ(Stage(), 3);
    ASSERT_EQ(BoxTexts().size(), 1u);
    EXPECT_EQ(BoxTexts()[0], texts->Raw(9078));
    EXPECT_EQ(h->platform.Boxes[0].request.title, "Hinweis!");
    Vorige();
    EXPECT_EQ(Stage(), 2);
    // Still the one box from the refused step forward.
    EXPECT_EQ(BoxTexts().size(), 1u) << "back without a message";
    Weiter();
    Pick(160, {1, 4});
    Weiter();
    ASSERT_EQ(Stage(), 4);
    EXPECT_EQ(Offered(160), (Ints{1, 4}));
    Weiter();
    EXPECT_EQ(Stage(), 4);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[1], texts->Raw(9079));
    Pick(160, 4);
    Weiter();
    EXPECT_EQ(Stage(), 5);
    EXPECT_EQ(Prod(160).ChoiceStage().Choice, 5);
}

// Follows product 2 after it is withdrawn from the known ones. It had been ticked as available,
// shortlisted, number one and at a property stage, and has to vanish from each of these as the
// respondent goes forward again.
TEST_F(CycleTest, AProductUntickedAtTheFirstStageIsClearedFromTheLaterStagesWhenTheyArePassed) {
    Open(170);
    Pick(170, {0, 1, 2});
    Weiter();
    Pick(170, {0, 1, 2});
    Weiter();  // former use is passed over: everything known is available
    Pick(170, {1, 2});
    Weiter();
    Pick(170, 2);
    Weiter();
    Pick(170, {1, 2});
    ASSERT_EQ(Stage(), 5);
    // Loops until stage 0 instead of counting clicks, because former use is passed over on the
    // way: 5, 4, 3, 1, 0.
    for (int s = 5; s > 0;) {
        Vorige();
        s = Stage();
    }
    Pick(170, 2);  // no longer known
    Weiter();
    EXPECT_EQ(Offered(170), (Ints{0, 1}));
    // The products left, 0 and 1, are both still available, so this click passes over former use
    // and lands on the shortlist.
    Weiter();
    EXPECT_EQ(Stored(170, 1), (Ints{0, 1}));
    EXPECT_EQ(Stage(), 3);
    EXPECT_EQ(TickedOnPage(170), (Ints{1}));
    Weiter();
    EXPECT_EQ(Offered(170), (Ints{1})) << "the choice 3 is no longer on the shortlist";
    // The stored choice pointed to product 2, which has no button now, so the stage opens
    // unanswered and needs a new pick before it lets the respondent on.
    EXPECT_TRUE(TickedOnPage(170).empty());
    EXPECT_EQ(Stored(170, 3), (Ints{1}));
    Pick(170, 1);
    Weiter();
    EXPECT_EQ(Stage(), 5);
    EXPECT_EQ(TickedOnPage(170), (Ints{1}));
    Weiter();
    EXPECT_EQ(Stored(170, 5), (Ints{1}));
    // Product 1, counted from 1; the earlier choice of 3 has been replaced.
    EXPECT_EQ(Prod(170).ChoiceStage().Choice, 2);
}

TEST_F(CycleTest, EveryGroupAsksItsOwnTextsAndEveryPropertyStageEndsInTheLetterF) {
    const char* letters[] = {" a ", " b ", " c ", " d ", " e "};
    for (int k = 0; k < 17; ++k) {
        const int g = texts::kProductGroups[k];
        Open(g);
        // Window titles are numbered by group: group 140 reads text 20000 + 1400 = 21400.
        EXPECT_EQ(seq->Page->Caption(), texts->Raw(20000 + 10 * g)) << g;
        Pick(g, {0, 1});
        for (int s = 0; s <= kLast; ++s) {
            ASSERT_EQ(Stage(), s) << g;
            // Question numbers are looked up by the tens of the group: group 140 reads text 254.
            const String number = texts->LoadText(240 + g / 10);
            EXPECT_EQ(Caption(), number + (s < 5 ? letters[s] : " f ")) << g << " " << s;
            // The property stages share one hint: stage 5 and every stage after it read text 6905.
            EXPECT_EQ(seq->Page->Get<ui::Panel>("Panel2").Hint(), texts->Raw(6900 + std::min(s, 5)))
                << g << " " << s;
            const String q = Question();
            if (s == 1) {
                EXPECT_NE(q.find(g == 310 ? "Zugriff" : "arbeiten"), String::npos) << g;
            }
            if (s >= 5) {
                // Group 310 has its own list of property texts. Stage 5 reads the first of a list,
                // so stage 7 reads 20012, or 28102 for group 310.
                const int property = g == 310 ? 28100 + s - 5 : 20010 + s - 5;
                EXPECT_NE(q.find(texts->Raw(property)), String::npos) << g << " " << s << ": " << q;
                EXPECT_EQ(q.find('#'), String::npos) << q;
            }
            // Product 0 alone is marked available. Product 1 stays known but not available, which
            // keeps stage 2 from being passed over. The picks at stages 3 and 4 are needed because
            // those stages refuse an empty answer.
            if (s == 1) Pick(g, 0);  // so that former use offers product 1
            if (s == 3) Pick(g, 1);
            if (s == 4) Pick(g, 1);
            Weiter();
        }
        ASSERT_EQ(seq->Current, GroupEntry(k) + 1) << g;
    }
    EXPECT_TRUE(h->platform.Boxes.empty());
}

// Uses the group with 26 products to check that a full stage fits its panel. All are ticked as
// known first, so that stage 1 has to lay out every one of them.
TEST_F(CycleTest, GroupThreeTenOffersItsTwentySixProductsAtEveryStageThatTheyAllPass) {
    Open(310);
    ASSERT_EQ(Prod(310).ProductCount, 26);
    for (int i = 0; i < 26; ++i) Pick(310, i);
    Weiter();
    EXPECT_EQ(Offered(310).size(), 26u);
    // Every box of the stage lies inside the answer panel.
    auto& panel = seq->Page->Get<ui::Panel>("Panel2");
    // Button positions are relative to the panel, so they are compared with its width and height
    // and not with its place on the page.
    for (const auto& o : Prod(310).MultipleStage(1).Options) {
        ASSERT_NE(o.Button, nullptr);
        EXPECT_GE(o.Button->Top(), 0);
        EXPECT_LE(o.Button->Left() + o.Button->Width(), panel.Width());
        EXPECT_LE(o.Button->Top() + o.Button->Height(), panel.Height());
    }
}

// Calls the stage moves directly, since the page's own buttons would leave the group at either
// end. Both calls must report the mistake and keep the stage in range.
TEST_F(CycleTest, AStageMoveAtTheWrongEndIsReportedAndLeavesTheStage) {
    Open(280);
    TFFprod& q = Prod(280);
    panels::PreviousStage(q, Templates());
    EXPECT_EQ(q.Stage, 0);
    q.Stage = kLast;
    panels::NextStage(q, Templates());
    EXPECT_EQ(q.Stage, kLast);
    ASSERT_EQ(BoxTexts().size(), 2u);
    EXPECT_EQ(BoxTexts()[0], "Programmfehler! Der erste darf nicht mit ryckwerts weg!");
    EXPECT_EQ(BoxTexts()[1], "Programmfehler! Der letzte darf nicht mit vorwerts weg!");
    EXPECT_EQ(h->platform.Boxes[1].request.title, "Achtung!");
    // One past the last stage, a value no page shows. The test for an empty stage has to answer
    // false here.
    q.Stage = TFFprod::kStages;
    EXPECT_FALSE(panels::StageIsEmpty(q)) << "no stage, so nothing to pass over";
    // Puts the question back to a real stage, because the page is still open on it.
    q.Stage = kLast;
}

// A text table edition whose shortlist and number-one texts carry the skip marker.
class MarkedTBr9 : public pages::TBr9 {
  public:
    using TBr9::TBr9;

  protected:
    String GroupText(int item, String& rest) override {
        // Only the items below 100 are composed here with the substitute table; higher ones, like
        // the caption's 101, keep the normal path.
        if (item >= 100) return TBr9::GroupText(item, rest);
        // A number found in the test table wins, and anything else falls back to the program's
        // text, so the data file needs just the lines that differ. The returned views point into
        // the static map, which is not changed after it is filled.
        auto lookup = [](int n) -> std::string_view {
            auto it = Table().find(n);
            return it != Table().end() ? std::string_view(it->second) : texts::RawText(n);
        };
        texts::GroupPhrase p = texts::ComposeGroupPhrase(lookup, Group(), item);
        rest = p.rest;
        return p.text;
    }

  private:
    static const std::map<int, std::string>& Table() {
        // Filled once, on first use. If the file cannot be opened the map stays empty and the
        // normal texts apply; the shortlist would then be asked, and the test below would fail at
        // its check for stage 5.
        static const std::map<int, std::string> table = [] {
            std::map<int, std::string> t;
            std::ifstream in(QUOVENA_TEST_DATA "/pages/marked_stage_texts.tsv");
            std::string line;
            while (std::getline(in, line)) {
                // A line holds a number, a tab and the text. Empty lines, lines starting with '#'
                // and lines without a tab are skipped; a key that is not a number makes stoi
                // throw.
                const auto tab = line.find('\t');
                if (line.empty() || line[0] == '#' || tab == std::string::npos) continue;
                t[std::stoi(line.substr(0, tab))] = ui::FromUtf8Lossy(line.substr(tab + 1));
            }
            return t;
        }();
        return table;
    }
};

TEST_F(CycleTest, ARequiredStageThatTheTextTableDropsIsPassedOverWithoutItsCheck) {
    // Has to come before Open, which makes the page through the factory.
    factory.Register<MarkedTBr9>("TBr9");
    Open(180);
    Pick(180, {0, 1});
    Weiter();
    Weiter();
    EXPECT_EQ(Stage(), 2);
    // Nothing was ticked as available, so former use offers both products. From here the step
    // forward jumps from 2 to 5, and the step back from 5 to 2.
    Pick(180, {0, 1});
    Weiter();
    EXPECT_EQ(Stage(), 5) << "shortlist and number one are not asked";
    EXPECT_TRUE(h->platform.Boxes.empty());
    Vorige();
    EXPECT_EQ(Stage(), 2);
    Vorige();
    Vorige();
    EXPECT_EQ(Stage(), 0);
    EXPECT_TRUE(h->platform.Boxes.empty());
}

// Saving answers the dialog with the file and then "continue" with Yes.
struct ResumeTest : CycleTest {
    // Queues both answers before the click, since the dialog and the box take them while the click
    // is being handled. The running number gives every save its own file, so earlier ones can
    // still be loaded later.
    String Save() {
        const std::string path = dir.file("s" + std::to_string(saves++) + ".bto");
        h->platform.DialogAnswers.push_back(path);
        h->platform.BoxAnswers.push_back(ui::BoxResult::Yes);
        Press(dynamic_cast<nav::TBr&>(*seq->Page).KSpeichern);
        return path;
    }
    // Loads as the main window does: the page of the file is shown, nothing else is left.
    bool Load(const std::string& path) {
        // The open page goes first, and its release is completed, before the load changes the
        // answers it was built from.
        if (seq->Page) {
            seq->Page->Release();
            h->app.ProcessDeferred();
        }
        // Uses the run's own save values, because the page shown by the load takes its resume
        // point from them.
        questions::SaveContext ctx{h->app, texts->Boxes(), *run->Base64, save};
        return questions::ReadSaveFile(path, *catalogue, ctx, seq->Last,
                                       [this](int16_t n) { Show(n); });
    }
    // Clears every answer of the cycle, as a fresh start of the program would.
    void Forget() {
        // The number-one stage holds a Choice and the others hold Ticks, so they are cleared
        // differently. The purchase-plan answers and the save values are left alone.
        for (int g : texts::kProductGroups) {
            TFFprod& q = Prod(g);
            for (int s = 0; s <= kLast; ++s)
                if (s == TFFprod::kChoiceStage)
                    q.ChoiceStage().Choice = 0;
                else
                    q.MultipleStage(s).Ticks.fill(false);
            q.Stage = 0;
        }
    }
    testing_support::TempDir dir;
    int saves = 0;
};

TEST_F(ResumeTest, ASaveAtAnyStageOfAnyGroupResumesAtExactlyThatStage) {
    for (int k = 0; k < 17; ++k) {
        const int g = texts::kProductGroups[k];
        Open(g);
        std::vector<std::string> files;
        // Two products: the second is known and was available earlier, so every stage asks.
        Pick(g, {0, 1});
        for (int s = 0; s <= kLast; ++s) {
            ASSERT_EQ(Stage(), s) << g;
            // These picks keep all stages in play. Product 0 is available, shortlisted and number
            // one; product 1 is not available, so former use has something to ask.
            if (s == 1 || s == 3 || s == 4) Pick(g, 0);
            if (s == 2) Pick(g, 1);
            if (s >= 5) Pick(g, s % 2);
            // Saved before moving on, so the file must hold the ticks just made on the open page
            // as well as the stage itself.
            files.push_back(Save());
            EXPECT_EQ(save.ResumePoint, -1);
            Weiter();
        }
        for (int s = 0; s <= kLast; ++s) {
            // With answers and stages cleared, whatever is found after the load must have come
            // from the file.
            Forget();
            ASSERT_TRUE(Load(files[s])) << g << " " << s;
            ASSERT_EQ(seq->Current, GroupEntry(k)) << g << " " << s;
            EXPECT_EQ(Stage(), s) << g;
            EXPECT_EQ(save.ResumePoint, -1) << "the page has taken its resume point";
            // Mirrors the picks above: both products at stage 0, product 1 at stage 2, and at the
            // property stages product 0 for even and 1 for odd numbers.
            const Ints expected = s == 0                       ? Ints{0, 1}
                                  : s == 1 || s == 3 || s == 4 ? Ints{0}
                                  : s == 2                     ? Ints{1}
                                                               : Ints{s % 2};
            EXPECT_EQ(TickedOnPage(g), expected) << g << " " << s;
            for (int e = 0; e < k; ++e)
                EXPECT_EQ(Prod(texts::kProductGroups[e]).Stage, kLast) << "earlier groups are done";
        }
        Show(GroupEntry(k) + 1);
    }
    // Each save shows one box. With 17 groups of 13 stages that makes 221, and a box from a load
    // or a step would raise the count.
    EXPECT_TRUE(BoxTexts().size() == static_cast<size_t>(saves)) << "only the continue questions";
}

TEST_F(ResumeTest, EarlierGroupsReopenAtTheirLastStageOrTheFirstWhenNothingWasKnown) {
    // Ticks the first product of every group before 220 except 150, straight in the catalogue, to
    // have both kinds of earlier group: some with a known product and one without.
    for (int g : {140, 160, 170, 180, 190, 210}) Prod(g).MultipleStage(0).Ticks[0] = true;
    Open(220);
    Pick(220, {0, 3});
    // Seven clicks lead from stage 0 to 7. No product is marked available, so former use is asked,
    // and stages 3 and 4 get the pick they insist on.
    for (int s = 0; s < 7; ++s) {
        if (s == 3 || s == 4) Pick(220, 3);
        Weiter();
    }
    ASSERT_EQ(Stage(), 7);
    const std::string file = Save();
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(seq->Current, GroupEntry(GroupIndex(220)));
    EXPECT_EQ(Stage(), 7);
    EXPECT_EQ(Caption(), "Frage 22 f ");
    // Back through the earlier groups: each opens at its last stage, walking back over what is
    // passed over.
    for (int s = 7; s > 0; --s) Vorige();
    EXPECT_EQ(Stage(), 0);
    Vorige();
    EXPECT_EQ(seq->Current, GroupEntry(GroupIndex(210)) + 1);
    Vorige();
    EXPECT_EQ(Stage(), kLast) << "group 210 knew a product";
    Show(GroupEntry(GroupIndex(150)));
    EXPECT_EQ(Stage(), 0) << "group 150 knew none";
    Show(GroupEntry(GroupIndex(230)));
    EXPECT_EQ(Stage(), 0) << "later groups start afresh";
}

TEST_F(ResumeTest, ASaveOnThePurchasePlanPageReopensItAndMarksItsGroupDone) {
    // Neither group may be the last of its block: the check at the end expects a product page two
    // entries further on, where the grid would otherwise stand.
    for (int g : {220, 250}) {
        Prod(g).MultipleStage(0).Ticks[1] = true;
        Show(GroupEntry(GroupIndex(g)) + 1);
        const std::string file = Save();
        Forget();
        Prod(g).MultipleStage(0).Ticks[1] = false;
        ASSERT_TRUE(Load(file));
        EXPECT_EQ(seq->Current, GroupEntry(GroupIndex(g)) + 1) << g;
        EXPECT_EQ(save.ResumePoint, -1) << g;
        Vorige();
        EXPECT_EQ(seq->Current, GroupEntry(GroupIndex(g))) << g;
        // The file held a known product, so the group opens at its end. No property was ever
        // answered, so nothing is ticked there.
        EXPECT_EQ(Stage(), kLast) << g;
        EXPECT_EQ(TickedOnPage(g), (Ints{})) << g;
        Show(GroupEntry(GroupIndex(g)) + 2);
        EXPECT_EQ(Stage(), 0) << "the next group starts at its first stage";
    }
}

TEST_F(ResumeTest, ACancelledSaveLeavesNoResumePointForALaterSave) {
    Open(190);
    // An empty optional stands for a dialog that was cancelled. The resume point must be back at
    // -1, its value when none is pending, or a later save would carry this one.
    h->platform.DialogAnswers.push_back(std::nullopt);
    Press(Page9().KSpeichern);
    EXPECT_EQ(save.ResumePoint, -1);
    EXPECT_EQ(seq->Current, GroupEntry(GroupIndex(190)));
}

struct PurchasePlanTest : CycleTest {
    pages::TBr10& Open10(int g) {
        Show(GroupEntry(GroupIndex(g)) + 1);
        return Page10();
    }
    // Looks the control up by name on the page now open. A reference obtained before a step must
    // not be used after it, as the page may have been replaced.
    template <class T>
    T& C(const char* name) {
        return seq->Page->Get<T>(name);
    }
    // Asks through the common control class, so labels, boxes and edits can be tested alike.
    bool On(const char* name) { return C<ui::Control>(name).Enabled(); }
};

// The controls form two chains. CheckBox1 enables CheckBox2, which in turn enables Edit1 and its
// labels; CheckBox3 alone enables Edit2. Unticking a box must disable and empty whatever depends
// on it.
TEST_F(PurchasePlanTest, TheBoxesEnableTheirPartsAndClearingThemEmptiesTheAmounts) {
    Open10(230);
    EXPECT_FALSE(On("CheckBox2"));
    EXPECT_FALSE(On("Edit1"));
    EXPECT_FALSE(On("Edit2"));
    C<ui::CheckBox>("CheckBox1").Click();
    EXPECT_TRUE(On("CheckBox2"));
    EXPECT_FALSE(On("Edit1")) << "the amount needs the part in the decision too";
    C<ui::CheckBox>("CheckBox2").Click();
    for (const char* n : {"Label2", "Label7", "Edit1", "Label3"}) EXPECT_TRUE(On(n)) << n;
    // The letter is dropped, leaving twelve digits, and typing stops counting after the ninth.
    C<ui::Edit>("Edit1").TypeText("12x3456789012");
    EXPECT_EQ(C<ui::Edit>("Edit1").Caption(), "123456789") << "digits only, nine at most";
    C<ui::CheckBox>("CheckBox1").Click();
    EXPECT_FALSE(C<ui::CheckBox>("CheckBox2").Checked());
    for (const char* n : {"CheckBox2", "Label2", "Label7", "Edit1", "Label3"})
        EXPECT_FALSE(On(n)) << n;
    EXPECT_EQ(C<ui::Edit>("Edit1").Caption(), "");

    C<ui::Label>("Label4").Click();
    EXPECT_TRUE(C<ui::CheckBox>("CheckBox3").Checked()) << "the question text toggles its box";
    for (const char* n : {"Label5", "Edit2", "Label6"}) EXPECT_TRUE(On(n)) << n;
    // CheckBox1 is off here, so the second amount does not depend on the first chain.
    C<ui::Edit>("Edit2").TypeText("4500");
    C<ui::Label>("Label1").Click();
    EXPECT_TRUE(C<ui::CheckBox>("CheckBox1").Checked());
    EXPECT_TRUE(On("CheckBox2"));
    C<ui::Label>("Label4").Click();
    EXPECT_EQ(C<ui::Edit>("Edit2").Caption(), "");
    EXPECT_FALSE(On("Edit2"));
}

TEST_F(PurchasePlanTest, TheAnswersAreStoredAsGivenAndShowTheirEnabledStatesAgain) {
    Open10(240);
    C<ui::CheckBox>("CheckBox1").Click();
    C<ui::CheckBox>("CheckBox2").Click();
    C<ui::Edit>("Edit1").TypeText("250000");
    Weiter();
    auto& pg = dynamic_cast<questions::TFFq&>(*catalogue->Frage("pg240"));
    auto& ph = dynamic_cast<questions::TFFq&>(*catalogue->Frage("ph240"));
    auto& pi = dynamic_cast<questions::TFFzbox&>(*catalogue->Frage("pi240"));
    auto& pj = dynamic_cast<questions::TFFq&>(*catalogue->Frage("pj240"));
    auto& pk = dynamic_cast<questions::TFFzbox&>(*catalogue->Frage("pk240"));
    auto& pl = dynamic_cast<questions::TFFjn&>(*catalogue->Frage("pl240"));
    EXPECT_TRUE(pg.Ticked);
    EXPECT_TRUE(ph.Ticked);
    EXPECT_EQ(pi.Value, 250000);
    EXPECT_FALSE(pj.Ticked);
    EXPECT_EQ(pk.Text, "");
    EXPECT_EQ(pl.Answer, questions::TFFjn::kNone) << "no button chosen is a valid answer";
    EXPECT_EQ(seq->Current, GroupEntry(GroupIndex(250)));
    EXPECT_TRUE(h->platform.Boxes.empty());

    // The page is made anew, so its enabled states must be worked out from the stored answers,
    // without any click.
    Open10(240);
    EXPECT_TRUE(On("CheckBox2"));
    EXPECT_TRUE(On("Edit1"));
    EXPECT_FALSE(On("Edit2"));
    EXPECT_EQ(C<ui::Edit>("Edit1").Caption(), "250000");
    C<ui::RadioButton>("RadioButton2").Click();
    // Back reads the page into the catalogue as well, not just the step forward.
    Vorige();
    EXPECT_EQ(pl.Answer, questions::TFFjn::kNo);
}

// What the respondent gives in one group, stage by stage, and on its purchase-plan page.
struct GroupAnswers {
    // Products are given by index from 0, in ascending order. Available and former must be subsets
    // of known with nothing in common, since former use offers just the known products that are
    // not available.
    Ints known, available, former, shortlist;
    int choice = -1;  // a product of the shortlist, -1 none
    // Entry k belongs to stage 5 + k.
    std::array<Ints, 8> properties;
    bool company = false, part = false, privat = false;
    String companyAmount, privateAmount;
    int brandOrPrice = 0;  // 0 none, 1 brand, 2 price
};

// Makes a fixed pattern that differs from group to group, so answers written under the wrong group
// or stage are noticed. For group 140 with its 14 products, known is 1, 3, 4, 6, 8, 9, 11, 13;
// available 1, 4, 8, 11; former 3, 9; shortlist 1, 6, 11; and number one 11.
GroupAnswers AnswersOf(int g, int products) {
    GroupAnswers a;
    if (g == 150) return a;  // nothing known: every stage is passed over
    for (int i = 0; i < products; ++i)
        if ((i * 7 + g / 10) % 5 < 3) a.known.push_back(i);
    for (std::size_t j = 0; j < a.known.size(); ++j) {
        const int i = a.known[j];
        if (j % 2 == 0)
            a.available.push_back(i);
        else if (j % 4 == 1)
            a.former.push_back(i);
        // The first known product always goes on the shortlist, so the shortlist is not empty when
        // anything is known, and taking its last entry below is valid.
        if (j % 3 == 0) a.shortlist.push_back(i);
        for (int k = 0; k < 8; ++k)
            if ((j + k + g / 10) % 3 == 0) a.properties[k].push_back(i);
    }
    if (a.known.empty()) return a;
    a.choice = a.shortlist.back();
    a.company = (g / 10) % 2 == 0;
    // Requires company as well, because the page enables the second box only when the first is
    // ticked.
    a.part = a.company && (g / 10) % 4 == 0;
    a.privat = (g / 10) % 3 == 0;
    // Amounts are built from the group number to tell groups apart: 16001 for group 160, and 187
    // as the private amount of group 180.
    if (a.part) a.companyAmount = ui::IntToStr(g * 100 + 1);
    if (a.privat) a.privateAmount = ui::IntToStr(g + 7);
    a.brandOrPrice = (g / 10) % 3;
    return a;
}

bool Has(const Ints& v, int i) {
    return std::find(v.begin(), v.end(), i) != v.end();
}

TEST_F(ResumeTest, TheAnswerFileAfterAWalkThroughAllGroupsHoldsWhatWasGivenStageByStage) {
    std::map<int, GroupAnswers> given;
    Open(140);
    for (int g : texts::kProductGroups) {
        ASSERT_EQ(seq->Current, GroupEntry(GroupIndex(g))) << g;
        const GroupAnswers a = given[g] = AnswersOf(g, Prod(g).ProductCount);
        // A failed ASSERT returns from this lambda and not from the test, so the walk goes on and
        // later checks may fail in its wake.
        auto tick = [&](int s, const Ints& products) {
            ASSERT_EQ(Stage(), s) << g;
            for (int i : products) Pick(g, i);
            Weiter();
        };
        // When nothing is known, this one click already leads to the purchase-plan page, and the
        // stages below must not be ticked.
        tick(0, a.known);
        if (!a.known.empty()) {
            tick(1, a.available);
            // Former use is shown only if some known product is not available. A group with a
            // single known product would have it available too, and would skip this stage.
            if (a.known.size() > a.available.size()) tick(2, a.former);
            tick(3, a.shortlist);
            tick(4, {a.choice});
            for (int k = 0; k < 8; ++k) tick(5 + k, a.properties[k]);
        }
        ASSERT_EQ(seq->Current, GroupEntry(GroupIndex(g)) + 1) << g;
        auto& page = Page10();
        if (a.company) page.Get<ui::CheckBox>("CheckBox1").Click();
        if (a.part) page.Get<ui::CheckBox>("CheckBox2").Click();
        // Without an amount this types an empty text, so a disabled field stays empty.
        page.Get<ui::Edit>("Edit1").TypeText(a.companyAmount);
        if (a.privat) page.Get<ui::Label>("Label4").Click();
        page.Get<ui::Edit>("Edit2").TypeText(a.privateAmount);
        if (a.brandOrPrice)
            page.Get<ui::RadioButton>(a.brandOrPrice == 1 ? "RadioButton1" : "RadioButton2")
                .Click();
        Weiter();
        if (seq->Current == seq->Block2Index || seq->Current == seq->Block3Index) {
            // The purchase-criteria grid between the blocks is read to its end first.
            seq->Page->Get<ui::ScrollBox>("ScrollBox1").SetScrollPosition(600);
            h->platform.Advance(250);
            Weiter();
        }
    }
    EXPECT_TRUE(h->platform.Boxes.empty());
    const std::string path = dir.file("walk.dat");
    ASSERT_TRUE(seq->WriteFile(path));

    // Field by field: the questions before the first group are passed over with their own
    // readers; every group's fields are then taken as the catalogue lays them out: one flag a
    // text position of the product list (a gap writes "0") for each of stages 0 to 3, the
    // number of the choice, one flag a position for each property stage, then the six
    // purchase-plan answers.
    questions::AnswerFile in(texts->Boxes(), *run->Base64);
    ASSERT_TRUE(in.OpenForReading(path));
    // Fields carry no names and are read strictly in order, so the values ahead of the answers
    // must be consumed one by one before the first question can be reached.
    for (int i = 0; i < 3; ++i) in.ReadNumber();
    in.ReadField();
    EXPECT_EQ(in.ReadField(), "213");
    in.ReadNumber();
    // A second catalogue takes up the answers before the first group, which leaves the one used
    // for the walk untouched.
    questions::TFrageliste fresh(*texts, 0);
    std::size_t first = 0;
    while (fresh.QuestionAt(first).Name != "p140") fresh.QuestionAt(first++).ReadAnswer(in);
    for (int g : texts::kProductGroups) {
        const GroupAnswers& a = given[g];
        std::vector<int> positions;  // product index of each text, -1 for a gap
        // The texts of group 140 start at 11400 and end at the first empty one. A "-" keeps its
        // place but gets no product index, so texts of A, "-", B give 0, -1, 1.
        for (int n = 10000 + 10 * g, i = 0; !texts->Raw(n).empty(); ++n)
            positions.push_back(texts->Raw(n) == "-" ? -1 : i++);
        auto flags = [&](const Ints& ticked, const std::string& what) {
            for (int p : positions)
                EXPECT_EQ(in.ReadField(), p >= 0 && Has(ticked, p) ? "1" : "0")
                    << g << " " << what << " position of product " << p;
        };
        flags(a.known, "known");
        flags(a.available, "available");
        flags(a.former, "former");
        flags(a.shortlist, "shortlist");
        // Written counted from 1, so product 11 appears as "12" and the -1 of an unanswered group
        // as "0".
        EXPECT_EQ(in.ReadField(), ui::IntToStr(a.choice + 1)) << g << " number one";
        for (int k = 0; k < 8; ++k) flags(a.properties[k], "property " + std::to_string(k));
        EXPECT_EQ(in.ReadField(), a.company ? "1" : "0") << g;
        EXPECT_EQ(in.ReadField(), a.part ? "1" : "0") << g;
        EXPECT_EQ(in.ReadField(), a.companyAmount) << g;
        EXPECT_EQ(in.ReadField(), a.privat ? "1" : "0") << g;
        EXPECT_EQ(in.ReadField(), a.privateAmount) << g;
        EXPECT_EQ(in.ReadField(), ui::IntToStr(a.brandOrPrice)) << g;
    }
    // Checked once at the end, for all the reads together.
    EXPECT_FALSE(in.Failed());
}
}  // namespace
}  // namespace pagetest
