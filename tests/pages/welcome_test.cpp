// The welcome page with its prize table, and the contact page.
#include "pages/Preis.h"
#include "pages_fixture.h"
#include "ui/layout.h"

namespace pagetest {
namespace {

// Offsets are in label heights h and are checked at two heights, so a pixel value fixed in the
// code would show up. Besides the starts, the first three columns are 9h, 5h and 10h wide, and the
// last takes what is left of the group box less 16: with h 11 that is 625 - 342 - 16 = 267. The
// first row top agrees with seven row heights plus 4, so 7 * 26 + 4 = 186 and 7 * 13 + 4 = 95.
TEST(PrizeTableLayoutTest, ColumnsFollowTheLabelHeightAndRowsTheTextHeight) {
    struct Case {
        int left, h, groupWidth, rowHeight;
        std::array<int, 4> x, w;
        std::array<int, 6> top;
    };
    const Case cases[] = {
        {56, 11, 625, 26, {78, 177, 232, 342}, {99, 55, 110, 267}, {186, 212, 238, 264, 290, 316}},
        {56, 13, 625, 26, {82, 199, 264, 394}, {117, 65, 130, 215}, {186, 212, 238, 264, 290, 316}},
        {10, 10, 500, 13, {30, 120, 170, 270}, {90, 50, 100, 214}, {95, 108, 121, 134, 147, 160}},
    };
    for (const auto& c : cases) {
        pages::PrizeTableGeometry g =
            pages::PrizeTableLayout(c.left, c.h, c.groupWidth, c.rowHeight);
        EXPECT_EQ(g.Left, c.x);
        EXPECT_EQ(g.Width, c.w);
        EXPECT_EQ(g.Top, c.top);
        EXPECT_EQ(g.CellHeight, c.rowHeight);
    }
}

// TakeBoldMark answers whether the mark is there and also removes it from the string it is given.
// A caller must therefore keep the result, because a second call on the same text would report no
// mark.
TEST(PrizeTableLayoutTest, ALeadingByte128MakesACellBold) {
    ui::String t =
        "\x80"
        "Hauptpreis";
    EXPECT_TRUE(pages::TakeBoldMark(t));
    EXPECT_EQ(t, "Hauptpreis");
    ui::String plain = "ein";
    EXPECT_FALSE(pages::TakeBoldMark(plain));
    EXPECT_EQ(plain, "ein");
    // An empty text has no first byte to look at; it counts as not bold.
    ui::String empty;
    EXPECT_FALSE(pages::TakeBoldMark(empty));
}

TEST_F(PagesTest, WelcomePageShowsSixPrizeRowsUnderTheClosingDate) {
    auto& page = Show(0);
    // The cast to a reference throws when entry 0 makes a page of another class, so the test stops
    // here rather than going on with a wrong page.
    auto& welcome = dynamic_cast<pages::TBr17&>(page);
    EXPECT_EQ(page.Caption(), "Das k\xF6nnen Sie gewinnen");
    EXPECT_FALSE(page.KVorige->Visible());
    EXPECT_FALSE(page.KSpeichern->Visible());
    EXPECT_EQ(Get<ui::Label>("Label1").Caption(), "Willkommen beim Quovena Fragebogen");
    EXPECT_EQ(Get<ui::GroupBox>("GroupBox1").Caption(),
              "Preise f\xFCr das Ausf\xFCllen des Fragebogens");
    // "#D" names the answer file.
    EXPECT_NE(Get<ui::Label>("Label2").Caption().find("quovena.dat"), std::string::npos);
    EXPECT_NE(Get<ui::Label>("Label3").Caption().find("quovena.dat"), std::string::npos);
    EXPECT_EQ(Get<ui::Label>("Label4").Caption(), "");
    auto& label5 = Get<ui::Label>("Label5");
    EXPECT_TRUE(label5.Visible());
    // The table columns are measured from Label2, so the sentence above the table has to share its
    // left edge.
    EXPECT_EQ(label5.Left(), Get<ui::Label>("Label2").Left());
    EXPECT_EQ(label5.Caption(),
              "Wenn Ihre Antwort bis zum 8. Oktober 1998 bei uns eintrifft, k\xF6nnen Sie einen "
              "der folgenden Preise gewinnen:");
    // This height is the unit of the column arithmetic: 56 + 2 * 11 = 78 for the first column. If
    // the font metrics change, this check fails along with the pixel values below and explains
    // them.
    EXPECT_EQ(label5.Height(), 11);
    EXPECT_TRUE(Get<ui::Label>("Label8").Visible());
    EXPECT_EQ(Get<ui::Label>("Label8").Caption(), "");
    EXPECT_FALSE(Get<ui::Label>("Label9").Visible());

    // Rank, article, prize and maker of every row, with the placeholders expanded; the columns
    // start two, eleven, sixteen and twenty-six heights of Label5 right of Label2 (56), and the
    // rows lie one height of Label3 (26) apart.
    const char* rows[6][4] = {
        {"1. Preis", "ein", "Farbmonitor", "eines bekannten Herstellers"},
        {"2. Preis", "ein", "Handscanner", "eines bekannten Herstellers"},
        {"3. bis 5. Preis", "je eine", "ISDN-Karte", "eines bekannten Herstellers"},
        {"6. bis 7. Preis", "je ein", "Multifunktionskeyboard", "eines bekannten Herstellers"},
        {"8. bis 9. Preis", "je ein", "Multimedia Set", "eines bekannten Herstellers"},
        {"10. bis 250. Preis", "je ein", "Softwarepaket", "eines bekannten Herstellers"},
    };
    // These are the values of the first layout case above, for a group box 625 wide, now checked
    // on the real controls.
    const int left[4] = {78, 177, 232, 342}, width[4] = {99, 55, 110, 267};
    const int top[6] = {186, 212, 238, 264, 290, 316};
    const auto& cells = welcome.PrizeCells();
    // The loop below indexes 24 cells, row by row with four to a row, so a shorter list has to end
    // the test here.
    ASSERT_EQ(cells.size(), 24u);
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 4; ++j) {
            ui::Label* cell = cells[i * 4 + j];
            SCOPED_TRACE(testing::Message() << "row " << i + 1 << " column " << j + 1);
            EXPECT_EQ(cell->Parent(), &Get<ui::GroupBox>("GroupBox1"));
            EXPECT_EQ(cell->Caption(), rows[i][j]);
            // A bold mark left in a caption would fail the text comparison above; a mark that was
            // taken off would show here.
            EXPECT_FALSE(cell->GetFont().bold);
            EXPECT_EQ(cell->Left(), left[j]);
            EXPECT_EQ(cell->Width(), width[j]);
            EXPECT_EQ(cell->Top(), top[i]);
            EXPECT_EQ(cell->Height(), 26);
            EXPECT_TRUE(cell->Visible());
        }
    }
}

// The save button is the exception to the name: it has a hint, although this page keeps the button
// hidden.
TEST_F(PagesTest, WelcomePageButtonsHaveCaptionsButNoHints) {
    auto& page = Show(0);
    // The literal is split because a hex escape takes in as many hex digits as follow, and the c
    // of "ck" is one. Joined, the escape would no longer stand for a single byte.
    EXPECT_EQ(page.KVorige->Caption(),
              "&Zur\xFC"
              "ck");
    EXPECT_EQ(page.KVorige->Hint(), "");
    EXPECT_EQ(page.KWeiter->Caption(), "&Weiter");
    EXPECT_EQ(page.KWeiter->Hint(), "");
    EXPECT_EQ(page.KSpeichern->Caption(), "&Speichern");
    EXPECT_EQ(page.KSpeichern->Hint(), "Speichern und Beenden");
}

// This fixture turns the page round: Label8 and Label9 carry the text, while Label5, the lead-in
// to the table, is hidden and no cell is made.
TEST_F(PagesEdition1Test, WelcomePageShowsTheTwoPrizeSentencesInsteadOfATable) {
    auto& page = Show(0);
    EXPECT_TRUE(dynamic_cast<pages::TBr17&>(page).PrizeCells().empty());
    EXPECT_TRUE(Get<ui::Label>("Label8").Visible());
    EXPECT_EQ(Get<ui::Label>("Label8").Caption(), texts->LoadText(5890));
    EXPECT_TRUE(Get<ui::Label>("Label9").Visible());
    EXPECT_EQ(Get<ui::Label>("Label9").Caption(),
              "k\xF6nnen Sie eines von 200 Spiele - Software - Paketen gewinnen!");
    EXPECT_FALSE(Get<ui::Label>("Label5").Visible());
}

TEST_F(PagesTest, ContactPageTakesItsTextsFromTheTags) {
    auto& page = Show(1);
    EXPECT_EQ(page.Caption(), "Support");
    EXPECT_EQ(Get<ui::GroupBox>("GroupBox1").Caption(), texts->LoadText(202));
    // The pairs go by text number and not by label name: Label2 has the first text and Label1 the
    // second.
    const std::pair<const char*, int> labels[] = {
        {"Label2", 7115}, {"Label1", 7116}, {"Label3", 7117}, {"Label4", 7118},
        {"Label5", 7119}, {"Label6", 7120}, {"Label7", 7121}};
    for (auto [name, text] : labels)
        EXPECT_EQ(Get<ui::Label>(name).Caption(), texts->LoadText(text)) << name;
    // Label8 and Label9 have no text number in the list above: one stays empty and the other is
    // hidden.
    EXPECT_EQ(Get<ui::Label>("Label8").Caption(), "");
    EXPECT_FALSE(Get<ui::Label>("Label9").Visible());
    EXPECT_EQ(Get<ui::Image>("Image1").Width(), 78);
    EXPECT_EQ(Get<ui::Image>("Image1").Height(), 54);
    EXPECT_FALSE(ui::FindPicture(Get<ui::Image>("Image1").Picture()).empty());
    // Here the save button has no hint either, unlike on the welcome page.
    for (ui::Button* b : {page.KVorige, page.KSpeichern, page.KWeiter}) EXPECT_EQ(b->Hint(), "");
    EXPECT_EQ(page.KVorige->Caption(),
              "&Zur\xFC"
              "ck");
    EXPECT_EQ(page.KVorige->Left(), 16);
    EXPECT_EQ(page.KWeiter->Left(), 552);
    EXPECT_EQ(page.KVorige->Top(), 420);
    EXPECT_FALSE(page.KSpeichern->Visible());
    EXPECT_EQ(page.Timer1, nullptr);
    EXPECT_FALSE(page.Status->Showing());
    // Buttons stay inside the page at the main window's size.
    EXPECT_LE(page.KWeiter->Top() + page.KWeiter->Height(), page.ClientH());
}

TEST_F(PagesTest, BackFromTheContactPageBuildsTheWelcomePageAfresh) {
    Show(0);
    // After each step the deferred work is run before Current and Page are looked at. Page is read
    // again afterwards, since a pointer kept from before the step may belong to a page that is
    // gone.
    seq->Next();
    h->app.ProcessDeferred();
    EXPECT_EQ(seq->Current, 1);
    seq->Back();
    h->app.ProcessDeferred();
    EXPECT_EQ(seq->Current, 0);
    EXPECT_NE(seq->Page, nullptr);
    EXPECT_EQ(dynamic_cast<pages::TBr17*>(seq->Page)->PrizeCells().size(), 24u);
    // One welcome page exists, and its table was built once.
    int count = 0;
    // Each comparison adds 0 or 1. A first welcome page that was left alive after Next would make
    // the count 2.
    for (ui::Form* f : h->app.Forms()) count += dynamic_cast<pages::TBr17*>(f) != nullptr;
    EXPECT_EQ(count, 1);
}

TEST_F(PagesTest, ClosingTheWelcomePageAsksTheCloseQuestion) {
    Show(0);
    // The answer has to be queued before Close, because the question is asked and answered within
    // that call.
    h->platform.BoxAnswers.push_back(ui::BoxResult::Yes);
    EXPECT_TRUE(seq->Page->Close());
    ASSERT_EQ(h->platform.Boxes.size(), 1u);
    // With No as the default, a hasty Enter does not end the program.
    EXPECT_EQ(h->platform.Boxes[0].request.defaultButton, ui::BoxResult::No);
    EXPECT_TRUE(h->app.Terminated());
}

TEST_F(PagesTest, EveryEntryMakesAPageOfItsClassWithTheFrame) {
    // Last is the index of the final entry, not a count, hence the <=.
    for (int n = 0; n <= seq->Last; ++n) {
        auto& page = Show(n);
        SCOPED_TRACE(n);
        EXPECT_EQ(page.ClassName(), seq->Entry(n).FormClass);
        // A page's caption lies 100 above the text number of its entry.
        EXPECT_EQ(page.Caption(), texts->Raw(seq->Entry(n).TextNumber + 100));
        EXPECT_TRUE(page.IsShown());
        // Each page is hidden, released and cleared away by the deferred work before the next one
        // is shown, so the pages do not pile up during the loop.
        page.HideForm();
        page.Release();
        h->app.ProcessDeferred();
    }
    // The first usage page has no way back.
    auto& fff1 = Show(2);
    // The button is checked for being disabled here, whereas the welcome page hides it.
    EXPECT_FALSE(fff1.KVorige->Enabled());
    EXPECT_NE(fff1.Find<ui::Panel>("GesamtStatuszeile"), nullptr);
}

}  // namespace
}  // namespace pagetest
