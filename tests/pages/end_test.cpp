// The end page, the answer file next to the program, the dispatch dialog and the about box.
#include <filesystem>

#include "pages/Ende.h"
#include "pages/Madeby.h"
#include "pages/Mailinfo.h"
#include "pages_fixture.h"
#include "questions/answerfile.h"

namespace pagetest {
namespace {

// Checks how a run ends: where the answer file goes, what the last page does on its closing
// button, and which windows appear. The fixture points the program path into a temporary folder
// and answers the modal dispatch dialog itself, so one click on KWeiter runs through writing,
// dialog and termination without waiting. Whether a file is written turns on flags.EndReached,
// which the tests leave unset, reach through the page sequence or set by hand. The last test
// covers about boxes that are open side by side.
TEST(AnswerFilePathTest, PutsTheFileIntoTheProgramsFolderWithOneSeparator) {
    // A program in the root folder must not yield "//quovena.dat", and a bare program name must
    // not gain a separator that would turn the relative path into a root path.
    const std::pair<const char*, const char*> cases[] = {
        {"/opt/quovena/quovena", "/opt/quovena/quovena.dat"},
        {"/quovena", "/quovena.dat"},
        {"/a b/c/quovena", "/a b/c/quovena.dat"},
        {"quovena", "quovena.dat"},
        {"./quovena", "./quovena.dat"},
    };
    for (auto [exe, path] : cases)
        EXPECT_EQ(pages::AnswerFilePath(exe, "quovena.dat"), path) << exe;
}

struct EndPageTest : PagesTest {
    void SetUp() override {
        PagesTest::SetUp();
        // The answer file path is derived from ExeName, so this keeps the written file inside the
        // temporary folder.
        h->app.ExeName = dir.file("quovena");
        // The dispatch dialog: what it shows, then its OK button.
        h->platform.ModalPump = [this](ui::Application&, ui::Form& f) {
            // The tests use this list for its length alone; the captions are copied below while
            // the dialog is still open.
            dialogs.push_back(&f);
            // The cast to a reference throws if another kind of form is shown modally, so an
            // unexpected dialog fails the test.
            auto& info = dynamic_cast<pages::TVerschickInfo&>(f);
            dialogCaption = info.Caption();
            dialogText = info.Label1->Caption();
            dialogLabel8 = info.Get<ui::Label>("Label8").Caption();
            info.OK->Click();
        };
    }
    testing_support::TempDir dir;
    std::vector<ui::Form*> dialogs;
    ui::String dialogCaption, dialogText, dialogLabel8;
};

TEST_F(EndPageTest, WithoutEndReachedEndeOnlyEndsTheProgram) {
    // Jumping straight to 83 bypasses the step from 82 that sets EndReached.
    auto& page = Show(83);
    EXPECT_EQ(page.Caption(), "Quovena");
    EXPECT_EQ(page.KWeiter->Caption(), "&Ende");
    EXPECT_EQ(page.KWeiter->Hint(), "Programm beenden.");
    EXPECT_FALSE(page.KVorige->Visible());
    EXPECT_FALSE(page.KSpeichern->Visible());
    EXPECT_EQ(page.KWeiter->Left(), 280);
    EXPECT_EQ(page.KWeiter->Top(), 384);
    EXPECT_TRUE(Get<ui::Image>("Image1").Visible());
    EXPECT_FALSE(Get<ui::Bevel>("Bilderrahmen").Visible());
    EXPECT_EQ(Get<ui::Label>("Label1").Caption(), "Quovena wurde Ihnen pr\xE4sentiert von");
    EXPECT_EQ(Get<ui::Label>("Label4").Hint(), texts->LoadHint(123));
    page.KWeiter->Click();
    EXPECT_TRUE(h->app.Terminated());
    EXPECT_FALSE(std::filesystem::exists(dir.file("quovena.dat")));
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(EndPageTest, AfterTheLastQuestionPageEndeWritesTheAnswerFileAndSaysWhere) {
    Show(82);
    // Stepping on from 82 through the sequence sets EndReached. The page is looked up after the
    // deferred work, when seq->Page already names the end page.
    seq->Next();
    h->app.ProcessDeferred();
    ASSERT_TRUE(flags.EndReached);
    auto& page = *dynamic_cast<nav::TBr*>(seq->Page);
    EXPECT_EQ(page.KWeiter->Hint(), "Datensatz zum Versand abspeichern und Programm beenden.");
    // An existing file is overwritten without a question.
    testing_support::WriteFile(dir.file("quovena.dat"), "old");
    page.KWeiter->Click();
    const std::string file = testing_support::ReadFile(dir.file("quovena.dat"));
    // The old content had three bytes, so the size also shows that new data was written.
    EXPECT_GT(file.size(), 4000u);
    EXPECT_NE(file.find(questions::kUncodedNote), std::string::npos);
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogCaption, "Hinweis!");
    const ui::String path = ui::FromUtf8Lossy(dir.file("quovena.dat"));
    // The message is cut at 255 characters and its fixed parts take 144, so this full comparison
    // holds for paths of up to 111 characters.
    EXPECT_EQ(dialogText,
              "Die erfa\xDF"
              "ten Daten wurden in " +
                  path +
                  " abgelegt. Bitte schicken Sie die Datei 'quovena.dat', als "
                  "Attachment an ein email, an eine der folgenden Adressen:");
    EXPECT_EQ(dialogLabel8, "Oder schicken Sie eine Diskette mit der Datei an:");
    EXPECT_TRUE(h->app.Terminated());
    EXPECT_TRUE(h->platform.Boxes.empty());
}

TEST_F(EndPageTest, AFailedWriteKeepsTheRespondentOnTheEndPageAndEndeRetries) {
    // The folder does not exist yet, which makes the first write fail.
    const std::string folder = dir.file("not-yet");
    h->app.ExeName = folder + "/quovena";
    flags.EndReached = true;
    auto& page = Show(83);
    page.KWeiter->Click();
    // The count is asserted before the box is indexed below.
    ASSERT_EQ(h->platform.Boxes.size(), 1u);
    EXPECT_EQ(h->platform.Boxes[0].request.text, "Datei wurde nicht erstellt !");
    EXPECT_EQ(h->platform.Boxes[0].request.icon, ui::BoxIcon::Warning);
    EXPECT_FALSE(h->app.Terminated());
    EXPECT_TRUE(dialogs.empty());
    EXPECT_EQ(seq->Page, &page);
    EXPECT_TRUE(page.IsShown());

    std::filesystem::create_directory(folder);
    page.KWeiter->Click();
    EXPECT_TRUE(std::filesystem::exists(folder + "/quovena.dat"));
    // One dialog after two clicks: the failed attempt opened none.
    EXPECT_EQ(dialogs.size(), 1u);
    EXPECT_TRUE(h->app.Terminated());
}

TEST_F(EndPageTest, TheDispatchMessageIsCutAt255Characters) {
    // The text before the path has 29 characters, so with 300 more the cut falls inside the path.
    // The first 36 characters are therefore those 29 and seven x.
    const ui::String longPath(300, 'x');
    const ui::String text = pages::DispatchMessage(*texts, longPath);
    EXPECT_EQ(text.size(), 255u);
    EXPECT_EQ(text.substr(0, 36),
              "Die erfa\xDF"
              "ten Daten wurden in xxxxxxx");
    // A '^' left in the text would mean that a placeholder had not been filled.
    EXPECT_EQ(pages::DispatchMessage(*texts, "/q/quovena.dat").find('^'), std::string::npos);
}

TEST_F(PagesTest, EachInfoMakesItsOwnAboutBox) {
    auto* a = new pages::TAboutBox(h->app, *texts, 0);
    // The application takes ownership here; the raw pointer stays usable until the form is closed
    // and released.
    h->app.Adopt(std::unique_ptr<ui::Form>(a));
    auto* b = new pages::TAboutBox(h->app, *texts, 0);
    h->app.Adopt(std::unique_ptr<ui::Form>(b));
    a->ShowForm();
    b->ShowForm();
    // The literal is split because "b" is a hex digit and would otherwise be read as part of the
    // \xDC escape.
    EXPECT_EQ(a->Caption(),
              "\xDC"
              "ber das Programm");
    EXPECT_EQ(a->Get<ui::Label>("Label7").Caption(), "BITORA");
    EXPECT_EQ(a->Get<ui::Label>("Label3").Caption(), "Elektronischer Fragebogen");
    EXPECT_EQ(a->Get<ui::Label>("ProductName").Caption(), "Quovena");
    a->Get<ui::Button>("OKButton").Click();
    h->app.ProcessDeferred();
    // After OK the first box may be gone, so the check goes through the application's list and the
    // second box, not through a.
    EXPECT_EQ(h->app.VisibleForms(), std::vector<ui::Form*>{b});
    EXPECT_TRUE(b->IsShown());
    // The last constructor argument selects the name in Label7: 0 above, 1 here.
    pages::TAboutBox ludora(h->app, *texts, 1);
    EXPECT_EQ(ludora.Get<ui::Label>("Label7").Caption(), "LUDORA");
}

}  // namespace
}  // namespace pagetest
