// The page sequence: its entries, the skip rules over pcwo, beschft and entscheb, and the
// walk of Next and Back.
#include <set>

#include "nav_fixture.h"

namespace navtest {
namespace {

// Checks the page sequence twice over: as a table, entry by entry, and as a walk, by moving
// through it and reading where it lands. A walk test gives the answers first with SetPcwo,
// SetBeschft or SetEntscheb, opens a start page with Show, moves with Next or Back, and then
// compares seq->Current and the open seq->Page. The answers have to be set before the move,
// because the skip rules read them when the next entry is looked for. Later tests replace the
// page's own check through g_transfer and queue dialog and box answers on h->platform, to cover
// refusing, closing and saving.
struct EntryCase {
    // Repeats the row's position in the table. ExpectWholeSequence compares the two, so a row
    // inserted or moved without renumbering fails at that row.
    int index;
    const char* cls;
    // The entry stores this number, while the window title is the text 100 higher: entry 10 stores
    // 8 and shows text 108.
    int textNumber;
    // For the TBr9 and TBr10 rows this is the product group number, and the text number follows
    // from it: group 140 gives 20000 + 10 * 140 - 100 = 21300.
    int subIndex;
    const char* title;  // text textNumber + 100
};

// The whole sequence, written out entry by entry: form class, title text number, sub-index and
// the window title of every one of the 84 entries.
const EntryCase kWholeSequence[] = {
    {0, "TBr17", 1, 0, "Das k\xF6nnen Sie gewinnen"},
    {1, "TBr19", 2, 0, "Support"},
    {2, "TFF1", 3, 0, "Allgemeines zum PC"},
    {3, "TFF23", 3, 0, "Allgemeines zum PC"},
    {4, "TBr1", 4, 0, "pers\xF6nliche Angaben"},
    {5, "TBr2", 4, 0, "pers\xF6nliche Angaben"},
    {6, "TBr3", 5, 0, "Arbeitsplatz"},
    {7, "TBr4", 6, 0,
     "Angaben \xFC"
     "ber Ihre Beh\xF6rde / Ihr Unternehmen / Ihren Betrieb"},
    {8, "TBr5", 7, 0, "Ihre Beteiligung an Software-Kaufentscheidungen"},
    {9, "TBr6", 7, 0, "Ihre Beteiligung an Software-Kaufentscheidungen"},
    // The equipment pages.
    {10, "TBr7", 8, 11, "Vorhandenes System"},
    {11, "TBr7", 8, 12, "Vorhandenes System"},
    {12, "TBr7", 8, 21, "Vorhandenes System"},
    {13, "TBr7", 8, 22, "Vorhandenes System"},
    {14, "TBr7", 8, 23, "Vorhandenes System"},
    {15, "TBr7", 8, 33, "Vorhandenes System"},
    {16, "TBr7", 8, 41, "Vorhandenes System"},
    {17, "TBr7", 8, 42, "Vorhandenes System"},
    {18, "TBr7", 8, 53, "Vorhandenes System"},
    {19, "TBr7", 8, 61, "Vorhandenes System"},
    {20, "TBr7", 8, 62, "Vorhandenes System"},
    // The first block of product groups.
    {21, "TBr9", 21300, 140, "Betriebssysteme"},
    {22, "TBr10", 21300, 140, "Betriebssysteme"},
    {23, "TBr9", 21400, 150, "Office-Pakete"},
    {24, "TBr10", 21400, 150, "Office-Pakete"},
    {25, "TBr9", 21500, 160, "Textverarbeitung"},
    {26, "TBr10", 21500, 160, "Textverarbeitung"},
    {27, "TBr9", 21600, 170, "Tabellenkalkulation"},
    {28, "TBr10", 21600, 170, "Tabellenkalkulation"},
    {29, "TBr9", 21700, 180, "Pr\xE4sentationsgrafik"},
    {30, "TBr10", 21700, 180, "Pr\xE4sentationsgrafik"},
    {31, "TBr9", 21800, 190, "Datenbanken"},
    {32, "TBr10", 21800, 190, "Datenbanken"},
    {33, "TBr6", 7, 2, "Ihre Beteiligung an Software-Kaufentscheidungen"},
    // The second block.
    {34, "TBr9", 22000, 210, "Zeichenprogramme/ 3D Programme"},
    {35, "TBr10", 22000, 210, "Zeichenprogramme/ 3D Programme"},
    {36, "TBr9", 22100, 220, "Bildbearbeitung"},
    {37, "TBr10", 22100, 220, "Bildbearbeitung"},
    {38, "TBr9", 22200, 230, "Desktop Publishing"},
    {39, "TBr10", 22200, 230, "Desktop Publishing"},
    {40, "TBr9", 22300, 240, "Utilities"},
    {41, "TBr10", 22300, 240, "Utilities"},
    {42, "TBr9", 22400, 250, "Steuersoftware/ Finanzsoftware"},
    {43, "TBr10", 22400, 250, "Steuersoftware/ Finanzsoftware"},
    {44, "TBr9", 22500, 260, "Routenplaner"},
    {45, "TBr10", 22500, 260, "Routenplaner"},
    {46, "TBr6", 7, 3, "Ihre Beteiligung an Software-Kaufentscheidungen"},
    // The third block.
    {47, "TBr9", 22700, 280, "Antivirenprogramme"},
    {48, "TBr10", 22700, 280, "Antivirenprogramme"},
    {49, "TBr9", 22800, 290, "Spracherkennung"},
    {50, "TBr10", 22800, 290, "Spracherkennung"},
    {51, "TBr9", 22900, 300, "Multimedia-Lexika"},
    {52, "TBr10", 22900, 300, "Multimedia-Lexika"},
    {53, "TBr9", 23000, 310, "Spiele"},
    {54, "TBr10", 23000, 310, "Spiele"},
    {55, "TBr9", 23100, 320, "Programmiersprachen"},
    {56, "TBr10", 23100, 320, "Programmiersprachen"},
    {57, "TBr7", 31, 0, "Browser"},
    {58, "TBr11", 10, 0, "Beratung bei Hardware- oder Softwarekauf"},
    {59, "TBr12", 11, 0, "Zu Ihrer Person"},
    {60, "TBr13", 12, 0, "Ihr Einkommen"},
    {61, "TBr14", 13, 0, "Ihr Wohnort"},
    // One page per magazine.
    {62, "TBr8", 14, 1, "Computer-Zeitschriften"},
    {63, "TBr8", 14, 2, "Computer-Zeitschriften"},
    {64, "TBr8", 14, 3, "Computer-Zeitschriften"},
    {65, "TBr8", 14, 4, "Computer-Zeitschriften"},
    {66, "TBr8", 14, 5, "Computer-Zeitschriften"},
    {67, "TBr8", 14, 6, "Computer-Zeitschriften"},
    {68, "TBr8", 14, 7, "Computer-Zeitschriften"},
    {69, "TBr8", 14, 8, "Computer-Zeitschriften"},
    {70, "TBr8", 14, 9, "Computer-Zeitschriften"},
    {71, "TBr8", 14, 10, "Computer-Zeitschriften"},
    {72, "TBr8", 14, 11, "Computer-Zeitschriften"},
    {73, "TBr8", 14, 12, "Computer-Zeitschriften"},
    {74, "TBr8", 14, 13, "Computer-Zeitschriften"},
    {75, "TBr8", 14, 14, "Computer-Zeitschriften"},
    {76, "TBr8", 14, 15, "Computer-Zeitschriften"},
    {77, "TBr8", 14, 16, "Computer-Zeitschriften"},
    {78, "TBr8", 14, 17, "Computer-Zeitschriften"},
    {79, "TBr8", 14, 18, "Computer-Zeitschriften"},
    {80, "TBr8", 14, 19, "Computer-Zeitschriften"},
    {81, "TBr15", 15, 0,
     "Abschlie\xDF"
     "ende Fragen"},
    {82, "TBr16", 16, 0, "Ihre Adresse"},
    {83, "TBr18", 0, 0, "Quovena"},
};

// Shared by the tests of both editions. A failed ASSERT in here leaves only this helper, not the
// calling test, so a caller that adds checks after it must not rely on the table having matched.
void ExpectWholeSequence(const nav::TFragefensterliste& seq, const texts::Texts& texts) {
    ASSERT_EQ(seq.Count(), 84);
    for (const auto& c : kWholeSequence) {
        SCOPED_TRACE(c.index);
        // The pointer difference gives the row's position. It works only because c is a reference
        // into the array; with a copy, &c would point outside the table.
        ASSERT_EQ(c.index, &c - kWholeSequence);  // the table itself is in order
        EXPECT_EQ(seq.Entry(c.index).FormClass, c.cls);
        EXPECT_EQ(seq.Entry(c.index).TextNumber, c.textNumber);
        EXPECT_EQ(seq.Entry(c.index).SubIndex, c.subIndex);
        // Compares the resolved text as well as its number, so a changed text table is noticed
        // too. The end page stores 0 and therefore takes its title from text 100.
        EXPECT_EQ(texts.Raw(seq.Entry(c.index).TextNumber + 100), c.title);
    }
    // The rest of the array stays empty.
    for (int k = 84; k < nav::TFragefensterliste::kCapacity; ++k)
        EXPECT_TRUE(seq.Entry(k).FormClass.empty()) << k;
}

TEST_F(SequenceTest, HoldsEveryEntryOfTheTableInItsOrder) {
    // Last is an index and not a count, so with 84 entries it is 83.
    EXPECT_EQ(seq->Last, 83);
    EXPECT_EQ(seq->FirstEquipmentIndex, 10);
    // The block indexes name the TBr6 page in front of a block, not the block's first product
    // group: 33 comes before the group page at 34, and 46 before the one at 47.
    EXPECT_EQ(seq->Block2Index, 33);
    EXPECT_EQ(seq->Block3Index, 46);
    ExpectWholeSequence(*seq, *texts);
}

class SequenceEdition1Test : public SequenceTest {
  protected:
    // Only the edition number handed to the base fixture differs, so everything else is set up as
    // in SequenceTest and a difference in the result comes from the edition.
    SequenceEdition1Test() : SequenceTest(1) {}
};

// The edition changes no entry: both have the same nineteen magazine pages.
TEST_F(SequenceEdition1Test, HoldsTheSameEntries) {
    ExpectWholeSequence(*seq, *texts);
}

struct ShownCase {
    // An initializer_list does not own its numbers. They live as long as the braced array of cases
    // in the test, so a case must not be copied to somewhere that outlives that array.
    std::initializer_list<int> pcwo;
    std::set<int> shown;  // of the equipment entries 10..20
};

// Only the answers 1 and 2 matter for these entries. Ticking neither gives the same pages as 2
// alone, and adding 3, 4, 5 or 6 changes nothing. Both together are not the sum of the single
// cases: entries 16 and 17 go, and 15 and 18 come instead.
TEST_F(SequenceTest, EquipmentEntriesFollowWherePcIsUsed) {
    const ShownCase cases[] = {
        {{1, 2}, {10, 11, 15, 18, 19, 20}},
        {{1}, {10, 16, 19}},
        {{2}, {11, 17, 20}},
        {{}, {11, 17, 20}},
        {{3, 4, 5}, {11, 17, 20}},
        {{1, 2, 6}, {10, 11, 15, 18, 19, 20}},
    };
    for (const auto& c : cases) {
        // The rows rely on each call replacing the ticks of the row before. If the 2 of the first
        // row stayed set, the second row would still show entry 11.
        SetPcwo(c.pcwo);
        std::set<int> shownNow;
        for (int k = 10; k <= 20; ++k)
            if (seq->IsEntryShown(k)) shownNow.insert(k);
        EXPECT_EQ(shownNow, c.shown);
        // Entries outside 10 to 20 stay shown whatever pcwo holds. The neighbours 9 and 21 pin the
        // borders of the rule, and 57 has the same form class TBr7 as the equipment pages without
        // being subject to it.
        for (int k : {0, 9, 21, 57, 83}) EXPECT_TRUE(seq->IsEntryShown(k)) << k;
        // The pages with sub-indexes 21, 22 and 23 are asked for by none of the answers tried
        // here, which is why the full walk further down leaves them out as well.
        for (int k : {12, 13, 14}) EXPECT_FALSE(seq->IsEntryShown(k)) << k;
    }
}

TEST_F(SequenceTest, NewShowsTheWelcomePageAtTheMainWindowsPlace) {
    seq->Start();
    ASSERT_NE(seq->Page, nullptr);
    EXPECT_EQ(seq->Current, 0);
    EXPECT_STREQ(seq->Page->ClassName(), "TBr17");
    EXPECT_EQ(seq->Page->Caption(), "Das k\xF6nnen Sie gewinnen");
    EXPECT_EQ(seq->Page->Left(), 120);
    EXPECT_EQ(seq->Page->Top(), 80);
    EXPECT_EQ(seq->Page->Width(), 646);
    EXPECT_EQ(seq->Page->Height(), 480);
    EXPECT_TRUE(seq->Page->IsShown());
    // The record holds a single 0, so opening the page twice or passing through another entry on
    // the way would fail here.
    EXPECT_EQ(shown, std::vector<int>{0});
}

TEST_F(SequenceTest, QuestionsForgetTheControlsOfAPageThatIsGone) {
    Show(4);
    auto* q = dynamic_cast<questions::TFFtext*>(catalogue->Frage("nachname"));
    ASSERT_NE(q, nullptr);
    // The edit is created with the page as its owner, so it dies with the page. That is what would
    // leave the question with a dangling pointer if leaving the page did not reset it.
    auto* edit = seq->Page->Create<ui::Edit>(seq->Page);
    q->BindEdit(*edit);
    ASSERT_EQ(q->Edit, edit);
    Next();  // the page is freed: reading through the pointer now would read freed memory
    // Only the question's pointer is looked at. The local edit is dangling by now and must not be
    // used again.
    EXPECT_EQ(q->Edit, nullptr);
}

TEST_F(SequenceTest, EachPageOpensWhereTheOneBeforeWas) {
    Show(4);
    seq->Page->SetBounds(10, 20, 700, 500);
    // Keeps entry 5 as the next page; with an answer such as 3, Next would go from 4 straight to
    // 9.
    SetBeschft(1);
    Next();
    EXPECT_EQ(seq->Current, 5);
    EXPECT_EQ(seq->Page->Left(), 10);
    EXPECT_EQ(seq->Page->Top(), 20);
    EXPECT_EQ(seq->Page->Width(), 700);
    EXPECT_EQ(seq->Page->Height(), 500);
    // The bounds are changed again before going back. Finding 30 on entry 4 then shows that the
    // place comes from the page just left and is not remembered per entry, which would give 10.
    seq->Page->SetBounds(30, 40, 660, 490);
    Back();
    EXPECT_EQ(seq->Current, 4);
    EXPECT_EQ(seq->Page->Left(), 30);
    EXPECT_EQ(seq->Page->Height(), 490);
    // The page left behind is gone once the event is over; one page exists at a time.
    EXPECT_EQ(VisiblePages(), 1);
    int pages = 0;
    // Looks at the forms the application still holds, so a page that was hidden but never freed is
    // counted as well. The cast leaves out forms that are not pages.
    for (ui::Form* f : h->app.Forms())
        if (dynamic_cast<nav::TBr*>(f)) ++pages;
    EXPECT_EQ(pages, 1);
}

TEST_F(SequenceTest, NextSkipsTheEquipmentPagesNotAskedFor) {
    struct Case {
        std::initializer_list<int> pcwo;
        std::vector<int> path;
    };
    const Case cases[] = {
        {{1, 2}, {9, 10, 11, 15, 18, 19, 20, 21}},
        {{1}, {9, 10, 16, 19, 21}},
        {{2}, {9, 11, 17, 20, 21}},
        {{}, {9, 11, 17, 20, 21}},
    };
    for (const auto& c : cases) {
        SetPcwo(c.pcwo);
        Show(9);
        std::vector<int> path{9};
        // The length limit ends the walk if Next never reaches 21; the comparison of the paths
        // then reports the wrong way instead of the test hanging.
        while (seq->Current != 21 && path.size() < 30) {
            Next();
            path.push_back(seq->Current);
        }
        EXPECT_EQ(path, c.path);
        // Back retraces the same pages.
        std::vector<int> back{21};
        while (seq->Current != 9) {
            Back();
            back.push_back(seq->Current);
        }
        // The expected way back is the forward path reversed: for {1}, the pages 9, 10, 16, 19, 21
        // become 21, 19, 16, 10, 9.
        std::vector<int> expected(c.path.rbegin(), c.path.rend());
        EXPECT_EQ(back, expected);
    }
}

TEST_F(SequenceTest, SkipsByOccupationAndDecisionScope) {
    struct Case {
        // beschft decides at entry 4: with 3, 4 or 6 Next jumps to 9, and Back from 9 returns to
        // 4. Otherwise entscheb decides at entry 7, where 7 leaves out entry 8 both ways. In the
        // row {0, 7}, Next from 4 still goes to 5, but Back from 9 lands on 7.
        int beschft, entscheb;
        int from, nextTo;  // Next from `from` lands on nextTo
        int backFrom9;     // Back from entry 9
    };
    const Case cases[] = {
        {1, 1, 4, 5, 8}, {2, 1, 4, 5, 8}, {3, 1, 4, 9, 4}, {4, 1, 4, 9, 4}, {6, 7, 4, 9, 4},
        {0, 7, 4, 5, 7}, {2, 7, 7, 9, 7}, {2, 6, 7, 8, 8}, {1, 0, 7, 8, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "beschft " << c.beschft << " entscheb " << c.entscheb);
        SetBeschft(c.beschft);
        SetEntscheb(c.entscheb);
        Show(c.from);
        Next();
        EXPECT_EQ(seq->Current, c.nextTo);
        // Opens entry 9 directly, so Back has to work out its target from the answers. In the
        // first row entry 8 has not been open at all when Back arrives there.
        Show(9);
        Back();
        EXPECT_EQ(seq->Current, c.backFrom9);
    }
}

TEST_F(SequenceTest, NoPcLeadsStraightToTheEndPageWithoutEndReached) {
    // A ticked 6 leads from entry 2 to the end page, even when 1 is ticked beside it, as the
    // second part shows.
    SetPcwo({6});
    Show(2);
    Next();
    EXPECT_EQ(seq->Current, 83);
    EXPECT_FALSE(flags.EndReached);
    SetPcwo({1, 6});
    Show(2);
    Next();
    EXPECT_EQ(seq->Current, 83);
    // Arriving at 3 also proves that the two earlier jumps left no trace: with EndReached set,
    // Next would lead to 83 again.
    SetPcwo({1});
    Show(2);
    Next();
    EXPECT_EQ(seq->Current, 3);
}

TEST_F(SequenceTest, BackFromTheFirstQuestionPagesAndTheEquipmentBoundary) {
    Show(3);
    Back();
    EXPECT_EQ(seq->Current, 2);
    SetPcwo({1});
    Show(10);
    Back();
    EXPECT_EQ(seq->Current, 9);
    // With only 1 ticked, entry 20 is not shown, so Back from the first product group passes over
    // it and stops at 19.
    Show(21);
    Back();
    EXPECT_EQ(seq->Current, 19);
    Show(1);
    Back();
    EXPECT_EQ(seq->Current, 0);
}

TEST_F(SequenceTest, LeavingTheLastQuestionPageSetsEndReachedForGood) {
    Show(81);
    Next();
    EXPECT_EQ(seq->Current, 82);
    EXPECT_FALSE(flags.EndReached);
    Next();
    EXPECT_EQ(seq->Current, 83);
    EXPECT_TRUE(flags.EndReached);
    // From now on Next always leads to the end page.
    Show(5);
    Next();
    EXPECT_EQ(seq->Current, 83);
}

TEST_F(SequenceTest, WalksEveryEntryToTheEndPage) {
    // These answers give the longest walk: 1 and 2 show the most equipment pages, beschft 1 keeps
    // entries 5 to 8, and entscheb 1 keeps entry 8.
    SetPcwo({1, 2});
    SetBeschft(1);
    SetEntscheb(1);
    seq->Start();
    std::set<int> seen{0};
    // The guard of 200 lies well above the 78 steps the walk needs, so it only stops a sequence
    // that goes round in circles.
    for (int guard = 0; seq->Current != seq->Last && guard < 200; ++guard) {
        Next();
        seen.insert(seq->Current);
    }
    EXPECT_EQ(seq->Current, 83);
    EXPECT_TRUE(flags.EndReached);
    // Every entry but the equipment pages not asked for at work and at home.
    std::set<int> expected;
    for (int k = 0; k <= 83; ++k) expected.insert(k);
    for (int k : {12, 13, 14, 16, 17}) expected.erase(k);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(seq->Page->Caption(), "Quovena");
}

TEST_F(SequenceTest, APageThatRefusesKeepsTheRespondent) {
    Show(5);
    ui::Form* page = seq->Page;
    std::vector<bool> validation;
    // Takes the place of the page's own check and refuses every time, while noting whether
    // validation was on. It holds references to locals of this test, so it is valid only while the
    // test runs.
    g_transfer = [&](bool) {
        validation.push_back(flags.ValidationOn);
        return false;
    };
    Next();
    EXPECT_EQ(seq->Current, 5);
    EXPECT_EQ(seq->Page, page);
    EXPECT_TRUE(page->IsShown());
    EXPECT_FALSE(page->Released());
    Back();
    EXPECT_EQ(seq->Page, page);
    // Next checks with validation on, Back stores with it off; neither asks to quit.
    EXPECT_EQ(validation, (std::vector<bool>{true, false}));
    EXPECT_TRUE(h->platform.Boxes.empty());
    // Back turns validation off just for its own store. If it stayed off after the refusal, the
    // following Next would let unchecked answers through.
    EXPECT_TRUE(flags.ValidationOn);
    EXPECT_FALSE(flags.ClosingByProgram);
}

TEST_F(SequenceTest, ClosingAPageAsksWhetherToQuitOnlyWhenItsChecksPass) {
    Show(5);
    ui::Form* page = seq->Page;
    g_transfer = [](bool) { return false; };
    // The checks come before the question: with a refusing page, Close returns false and no box
    // appears at all.
    EXPECT_FALSE(page->Close());
    EXPECT_TRUE(h->platform.Boxes.empty());

    g_transfer = nullptr;
    EXPECT_FALSE(page->Close());  // no answer queued: the default No
    ASSERT_EQ(h->platform.Boxes.size(), 1u);
    const auto& box = h->platform.Boxes[0];
    EXPECT_EQ(box.request.text,
              "Wollen Sie das Programm abbrechen?\r\nAlle noch nicht gespeicherten Angaben gehen "
              "dabei verloren!");
    EXPECT_EQ(box.request.defaultButton, ui::BoxResult::No);
    EXPECT_EQ(box.result, ui::BoxResult::No);
    EXPECT_TRUE(page->IsShown());
    EXPECT_FALSE(h->app.Terminated());

    h->platform.BoxAnswers.push_back(ui::BoxResult::Yes);
    EXPECT_TRUE(page->Close());
    EXPECT_TRUE(h->app.Terminated());
}

TEST_F(SequenceTest, SaveWritesAndGoesOnOrShowsTheEndPage) {
    testing_support::TempDir dir;
    Show(6);
    ui::Form* page = seq->Page;

    // Cancelled dialog: the warning, and the respondent stays.
    seq->Save();
    ASSERT_EQ(h->platform.Boxes.size(), 1u);
    EXPECT_EQ(h->platform.Boxes[0].request.text, "Datei wurde nicht erstellt !");
    EXPECT_EQ(h->platform.Dialogs.at(0).request.title, "Datei speichern unter");
    EXPECT_TRUE(h->platform.Dialogs.at(0).request.save);
    EXPECT_EQ(seq->Page, page);

    // Written, and Yes (the default) goes on with the page.
    h->platform.DialogAnswers.push_back(dir.file("a.bto"));
    seq->Save();
    ASSERT_EQ(h->platform.Boxes.size(), 2u);
    EXPECT_EQ(h->platform.Boxes[1].request.text,
              "M\xF6"
              "chten Sie mit dem Ausf\xFC"
              "llen des Fragebogens fortfahren?");
    EXPECT_EQ(h->platform.Boxes[1].request.defaultButton, ui::BoxResult::Yes);
    EXPECT_FALSE(testing_support::ReadFile(dir.file("a.bto")).empty());
    EXPECT_EQ(seq->Page, page);

    // No: the page is hidden, not closed, and the end page stands in its place; the page it
    // leaves goes after the event, so one page form exists.
    page->SetBounds(5, 6, 700, 520);
    h->platform.DialogAnswers.push_back(dir.file("b.bto"));
    h->platform.BoxAnswers.push_back(ui::BoxResult::No);
    std::vector<std::string> shownOnLeaving;
    page->OnHide = [&](ui::Component*) { shownOnLeaving.push_back("hidden"); };
    seq->Save();
    EXPECT_EQ(shownOnLeaving, std::vector<std::string>{"hidden"});
    EXPECT_TRUE(page->Released());
    // Save is called directly here, so the test has to run the deferred work itself. Until then
    // the old page is only marked as released, and counting the forms would find two.
    h->app.ProcessDeferred();
    EXPECT_EQ(seq->Current, 83);
    EXPECT_NE(seq->Page, page);
    int pages = 0;
    for (ui::Form* f : h->app.Forms()) pages += dynamic_cast<nav::TBr*>(f) != nullptr;
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(seq->Page->Left(), 5);
    EXPECT_EQ(seq->Page->Height(), 520);
    // Stopping early shows the end page but does not count as finishing. Otherwise Next from any
    // page would lead to the end from then on.
    EXPECT_FALSE(flags.EndReached);
}

TEST_F(SequenceTest, ASaveThatCannotBeWrittenKeepsTheRespondentOnThePage) {
    Show(6);
    ui::Form* page = seq->Page;
    // The dialog is answered, so this is not a cancelled save: the write itself fails, because the
    // folder does not exist.
    h->platform.DialogAnswers.push_back("/nonexistent-folder/x/a.bto");
    seq->Save();
    // One warning: the failed write, and no question about going on.
    ASSERT_EQ(h->platform.Boxes.size(), 1u);
    EXPECT_EQ(h->platform.Boxes.back().request.text, "Datei wurde nicht erstellt !");
    EXPECT_EQ(h->platform.Boxes.back().request.icon, ui::BoxIcon::Warning);
    EXPECT_EQ(seq->Page, page);
    EXPECT_EQ(seq->Current, 6);
}

TEST_F(SequenceTest, ACancelledSaveWritesNothingEvenAfterAnEarlierSave) {
    testing_support::TempDir dir;
    Show(6);
    h->platform.DialogAnswers.push_back(dir.file("a.bto"));
    seq->Save();
    // With the first file gone, a file of that name can only reappear if the cancelled save fell
    // back on the name chosen earlier.
    std::filesystem::remove(dir.file("a.bto"));
    seq->Save();  // cancelled
    EXPECT_FALSE(std::filesystem::exists(dir.file("a.bto")));
    EXPECT_EQ(h->platform.Boxes.back().request.text, "Datei wurde nicht erstellt !");
}

}  // namespace
}  // namespace navtest
