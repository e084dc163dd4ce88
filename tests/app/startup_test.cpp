// The program's start-up and main window: texts and menu, New, Load, Quit, Info, and the hint
// route into the shown page.
#include "app/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Strtfnst.h"
#include "navigation/frame.h"
#include "pages/Madeby.h"
#include "panels/templates.h"
#include "support/brief_answers.h"
#include "support/test_support.h"

namespace {

// Drives the whole program through its menu items and page buttons on a headless platform. Start
// has to run before Click, Page or PageClick, because main is null until then. Members are
// destroyed in reverse order, so dir outlives the application in h.
class ProgramTest : public ::testing::Test {
  protected:
    // HeadlessApp frees its platform before the application, which must not call it then.
    ~ProgramTest() override { h.app.Loop = nullptr; }

    void Start(int edition = 0) {
        // The program name points into the temporary directory because the answer file is written
        // next to the program; a later test looks for quovena.dat there.
        h.app.ExeName = dir.file("quovena");
        app::ProgramHooks hooks;
        // Records the entry number of each page as it is shown, so that tests can compare the
        // whole route, for example 0, 1, 0 for one step forward and one back.
        hooks.PageShown = [this](int entry, ui::Form&) { shown.push_back(entry); };
        main = dynamic_cast<app::TForm1*>(app::StartProgram(h.app, edition, hooks));
        ASSERT_NE(main, nullptr);
        h.app.Run();  // shows the main window; the headless loop returns at once
    }
    // A click may only queue its effect, so the deferred work is run before the test looks at the
    // outcome.
    void Click(const char* item) {
        main->Get<ui::MenuItem>(item).Click();
        h.app.ProcessDeferred();
    }
    // Null while the sequence shows no page. Moving on replaces the page object, so tests call
    // this again after each click instead of keeping the pointer.
    nav::TBr* Page() { return dynamic_cast<nav::TBr*>(main->Sequence()->Page); }
    void PageClick(ui::Button* b) {
        b->Click();
        h.app.ProcessDeferred();
    }

    testing_support::TempDir dir;
    testing_support::HeadlessApp h;
    app::TForm1* main = nullptr;
    std::vector<int> shown;
};

TEST_F(ProgramTest, MainWindowShowsItsTextsAndMenu) {
    Start();
    EXPECT_EQ(h.app.Title, "Quovena - Fragebogen");
    EXPECT_EQ(h.app.MainForm(), main);
    EXPECT_TRUE(main->IsShown());
    EXPECT_EQ(main->Caption(), "Quovena");
    EXPECT_EQ(main->ClientW(), 638);
    EXPECT_EQ(main->ClientH(), 434);
    // ClientH leaves out the window frame and Height includes it, so the frame is added rather
    // than a fixed total expected.
    EXPECT_EQ(main->Height(), 434 + main->FrameHeight());
    EXPECT_EQ(main->Border(), ui::BorderStyle::Single);
    EXPECT_FALSE(main->Icon().empty());
    const std::pair<const char*, const char*> menu[] = {{"Datey1", "&Datei"},
                                                        {"Noi1", "&Neu"},
                                                        {"Ladn1", "&Laden"},
                                                        {"Finis1", "&Beenden"},
                                                        {"Info1", "&Info"}};
    for (auto [name, caption] : menu) EXPECT_EQ(main->Get<ui::MenuItem>(name).Caption(), caption);
    ASSERT_NE(main->Menu(), nullptr);
    // Only Datei and Info stand at the top level. The separator counts as an item, so three
    // commands and the line make four.
    ASSERT_EQ(main->Menu()->Items().size(), 2u);
    EXPECT_EQ(main->Menu()->Items()[0]->Items().size(), 4u);
    EXPECT_TRUE(main->Menu()->Items()[0]->Items()[2]->IsSeparator());
    // Captions are compared as Windows-1252 bytes. A hex escape takes in every hex digit that
    // follows, so literals further down are split where the next letter is one, as in \xE4 before
    // "chen".
    EXPECT_EQ(main->Get<ui::Label>("Label1").Caption(), "Quovena wird Ihnen pr\xE4sentiert von");
    EXPECT_EQ(main->Get<ui::Label>("Label2").Caption(), "und");
    EXPECT_EQ(main->Get<ui::GroupBox>("GroupBox1").Caption(),
              "Informationen zum Ausf\xFCllen Quovena");
    // The instructions, raw: their doubled apostrophes stay.
    const std::pair<const char*, const char*> instructions[] = {
        {"Label3", "Mit Datei/Neu beginnen Sie mit dem Ausf\xFCllen des Fragebogens."},
        {"Label4",
         "Mit Datei/Laden setzen Sie einen gespeicherten Fragebogen an der gespeicherten Stelle "
         "fort."},
        {"Label5", "Mit Datei/Beenden verlassen Sie das Programm."},
        {"Label6",
         "Mit den Schaltfl\xE4"
         "chen ''Weiter'' und ''Zur\xFC"
         "ck'' bl\xE4ttern Sie von Frage zu "
         "Frage. Mit ''Speichern'' sichern Sie Ihre bisherigen Angaben in einer Datei und "
         "k\xF6nnen "
         "das Ausf\xFCllen unterbrechen."},
        {"Label7",
         "Um sp\xE4ter weiterzumachen, starten Sie Quovena erneut und \xF6"
         "ffnen die gespeicherte "
         "Datei mit Datei/Laden; Sie gelangen dann zu der Seite, auf der Sie gespeichert haben."},
    };
    for (auto [name, text] : instructions)
        EXPECT_EQ(main->Get<ui::Label>(name).Caption(), text) << name;
    EXPECT_TRUE(main->Get<ui::Image>("Image1").Visible());
    EXPECT_FALSE(main->Get<ui::Image>("Image2").Visible());
    EXPECT_FALSE(main->Get<ui::Bevel>("Bilderrahmen").Visible());
    for (const char* t : {"VizeRadioButton", "VizeCheckBox", "QmussVizeCheckbox", "Zahlbox"})
        EXPECT_FALSE(main->Get<ui::Control>(t).Visible()) << t;
    // The templates carry the shared handlers: the number box takes digits only.
    ASSERT_NE(main->Run().Templates, nullptr);
    // Comparing addresses shows that the template set refers to the window's own box and not to a
    // copy of it.
    EXPECT_EQ(&main->Run().Templates->Zahlbox(), &main->Get<ui::Edit>("Zahlbox"));
    main->Get<ui::Edit>("Zahlbox").TypeText("12a");
    EXPECT_EQ(main->Get<ui::Edit>("Zahlbox").Text(), "12");
    auto& open = main->Get<ui::OpenDialog>("Aufmach");
    EXPECT_EQ(open.DefaultExt, "bto");
    EXPECT_EQ(open.Filter, "*.bto|*.bto|*.*|*.*");
    EXPECT_TRUE(open.FileMustExist && open.PathMustExist && open.HideReadOnly);
    EXPECT_FALSE(open.OverwritePrompt || open.NoReadOnlyReturn);
    auto& save = main->Get<ui::SaveDialog>("SpeichernUnter");
    EXPECT_EQ(save.DefaultExt, "bto");
    EXPECT_EQ(save.Filter, "*.bto|*.bto|*.*|*.*");
    EXPECT_TRUE(save.OverwritePrompt && save.HideReadOnly && save.NoReadOnlyReturn);
    EXPECT_FALSE(save.FileMustExist || save.PathMustExist);
    // The run-wide objects and the values of a fresh run.
    EXPECT_EQ(main->Run().WorkWord, "beruflich");
    EXPECT_EQ(main->Run().PrivateWord, "privat");
    EXPECT_EQ(main->Run().Save->ResumePoint, -1);
    EXPECT_EQ(main->Run().Save->ProdqalLevel, 0);
    // The 64 signs are numbered from 0 to 63, hence '/' at 63. The padding sign decodes to 0 and
    // so contributes no set bits.
    EXPECT_EQ(main->Run().Base64->Alphabet[63], '/');
    EXPECT_EQ(main->Run().Base64->Decode[static_cast<unsigned char>('=')], 0);
    ASSERT_NE(main->Sequence(), nullptr);
    EXPECT_TRUE(main->Run().Flags->ValidationOn);
    EXPECT_FALSE(main->Run().Flags->EndReached);
}

TEST_F(ProgramTest, TheEditionPicksTheLogo) {
    // Start uses edition 0 by default, which shows Image1; edition 1 shows Image2 instead. The
    // frame stays hidden as long as one of the two logos is shown.
    Start(1);
    EXPECT_FALSE(main->Get<ui::Image>("Image1").Visible());
    EXPECT_TRUE(main->Get<ui::Image>("Image2").Visible());
    EXPECT_FALSE(main->Get<ui::Bevel>("Bilderrahmen").Visible());
}

TEST_F(ProgramTest, AnUnknownEditionShowsTheEmptyFrame) {
    Start(2);
    EXPECT_FALSE(main->Get<ui::Image>("Image1").Visible());
    EXPECT_FALSE(main->Get<ui::Image>("Image2").Visible());
    EXPECT_TRUE(main->Get<ui::Bevel>("Bilderrahmen").Visible());
}

TEST_F(ProgramTest, HintsReachOnlyTheShownPagesStatusPanel) {
    Start();
    h.app.HoverControl(&main->Get<ui::Label>("Label1"));
    // Before New there is no page and hence no panel, so this hover has to pass without a place to
    // put its hint.
    EXPECT_EQ(main->Sequence()->StatusPanel, nullptr);
    Click("Noi1");
    PageClick(Page()->KWeiter);
    PageClick(Page()->KWeiter);  // the first usage page
    // The sequence starts at entry 0, so two steps forward lead to entry 2.
    ASSERT_EQ(main->Sequence()->Current, 2);
    h.app.HoverControl(Page()->KWeiter);
    EXPECT_EQ(Page()->Status->Caption(),
              "Weiter zur n\xE4"
              "chsten Frage");
    h.app.HoverControl(Page()->KSpeichern);
    EXPECT_EQ(Page()->Status->Caption(), "Speichern und Beenden");
}

TEST_F(ProgramTest, NewHidesTheMainWindowAndShowsTheWelcomePageInItsPlace) {
    Start();
    // The page has to take over the window's place, so the window is moved first and the same 50
    // and 60 are expected on the page.
    main->SetBounds(50, 60, main->Width(), main->Height());
    Click("Noi1");
    EXPECT_FALSE(main->IsShown());
    ASSERT_NE(Page(), nullptr);
    EXPECT_STREQ(Page()->ClassName(), "TBr17");
    EXPECT_EQ(Page()->Left(), 50);
    EXPECT_EQ(Page()->Top(), 60);
    EXPECT_EQ(Page()->Width(), main->Width());
    EXPECT_EQ(Page()->Height(), main->Height());
    EXPECT_EQ(shown, std::vector<int>{0});
    PageClick(Page()->KWeiter);
    EXPECT_STREQ(Page()->ClassName(), "TBr19");
    PageClick(Page()->KVorige);
    EXPECT_STREQ(Page()->ClassName(), "TBr17");
    // The hook reports each showing and not each new page, so going back adds a second 0.
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0}));
}

TEST_F(ProgramTest, LoadRefusesMissingAndDamagedFilesAndTheMainWindowStays) {
    Start();
    // Cancelled: nothing at all.
    Click("Ladn1");
    // No path was queued in DialogAnswers, which the headless dialog treats as a cancel. The
    // request is recorded all the same and can be checked.
    EXPECT_TRUE(h.platform.Boxes.empty());
    ASSERT_EQ(h.platform.Dialogs.size(), 1u);
    EXPECT_EQ(h.platform.Dialogs[0].request.title,
              "Datei \xF6"
              "ffnen");
    EXPECT_FALSE(h.platform.Dialogs[0].request.save);
    EXPECT_EQ(h.platform.Dialogs[0].request.defaultExt, "bto");
    EXPECT_EQ(h.platform.Dialogs[0].request.filter, "*.bto|*.bto|*.*|*.*");
    EXPECT_TRUE(h.platform.Dialogs[0].request.fileMustExist &&
                h.platform.Dialogs[0].request.pathMustExist &&
                h.platform.Dialogs[0].request.hideReadOnly);
    EXPECT_FALSE(h.platform.Dialogs[0].request.overwritePrompt);

    testing_support::WriteFile(dir.file("damaged.bto"), "this is no save file\r\n");
    for (const std::string& f : {dir.file("missing.bto"), dir.file("damaged.bto")}) {
        // The list of boxes grows from click to click. Emptying it for each file makes the count
        // of one below belong to this file alone.
        h.platform.Boxes.clear();
        // The answer must be queued before the click, since the dialog runs during it.
        h.platform.DialogAnswers.push_back(f);
        Click("Ladn1");
        ASSERT_EQ(h.platform.Boxes.size(), 1u) << f;
        EXPECT_EQ(h.platform.Boxes[0].request.text, "Die Datei kann nicht geladen werden!");
        EXPECT_EQ(h.platform.Boxes[0].request.icon, ui::BoxIcon::Warning);
        EXPECT_TRUE(main->IsShown());
        EXPECT_EQ(main->Sequence()->Page, nullptr);
    }
    // New still works afterwards.
    Click("Noi1");
    EXPECT_NE(Page(), nullptr);
}

TEST_F(ProgramTest, SavedAnswersLoadBackAtTheSavedPage) {
    const std::string file = dir.file("halb.bto");
    {
        // The first program lives in its own block and is gone before the second one starts, so
        // only the file can carry the answers over.
        testing_support::HeadlessApp first;
        first.app.ExeName = dir.file("quovena");
        auto* m = dynamic_cast<app::TForm1*>(app::StartProgram(first.app, 0));
        first.app.Run();
        m->Get<ui::MenuItem>("Noi1").Click();
        auto* seq = m->Sequence();
        // Six steps lead from entry 0 to entry 6. Validation is on in a fresh run, so each page is
        // given answers before its forward button is pressed.
        for (int i = 0; i < 6; ++i) {
            testing_support::AnswerBriefly(*seq->Page, first.platform);
            dynamic_cast<nav::TBr*>(seq->Page)->KWeiter->Click();
            first.app.ProcessDeferred();
        }
        ASSERT_EQ(seq->Current, 6);
        auto* pcwo = dynamic_cast<questions::TFFSOrt*>(m->Catalogue().Frage("pcwo"));
        // The flag is set directly in the catalogue, past the page's controls. Finding it again
        // after loading shows that the file carried it.
        pcwo->Flags[2] = true;
        // Both replies are queued ahead of the click: the path for the file dialog and No for a
        // message box.
        first.platform.DialogAnswers.push_back(file);
        first.platform.BoxAnswers.push_back(ui::BoxResult::No);
        dynamic_cast<nav::TBr*>(seq->Page)->KSpeichern->Click();
        first.app.ProcessDeferred();
        // Save asks through the main window's save dialog, with its extension and options.
        ASSERT_EQ(first.platform.Dialogs.size(), 1u);
        const ui::FileDialogRequest& asked = first.platform.Dialogs[0].request;
        EXPECT_TRUE(asked.save);
        EXPECT_EQ(asked.title, "Datei speichern unter");
        EXPECT_EQ(asked.defaultExt, "bto");
        EXPECT_EQ(asked.filter, "*.bto|*.bto|*.*|*.*");
        EXPECT_TRUE(asked.overwritePrompt && asked.hideReadOnly);
        EXPECT_FALSE(asked.fileMustExist);
        // Saving leads from entry 6 straight to the end page at 83, whose forward button then ends
        // the program.
        EXPECT_EQ(seq->Current, 83);
        dynamic_cast<nav::TBr*>(seq->Page)->KWeiter->Click();
        EXPECT_TRUE(first.app.Terminated());
        // The fixture's destructor covers only h, so the loop of this extra application has to be
        // cleared by hand.
        first.app.Loop = nullptr;
    }
    // Saving an unfinished questionnaire writes only the chosen file. The answer file appears
    // after a complete run, as the next test shows.
    EXPECT_FALSE(std::filesystem::exists(dir.file("quovena.dat")));

    Start();
    main->SetBounds(33, 44, main->Width(), main->Height());
    h.platform.DialogAnswers.push_back(file);
    Click("Ladn1");
    EXPECT_TRUE(h.platform.Boxes.empty());
    EXPECT_FALSE(main->IsShown());
    EXPECT_EQ(main->Sequence()->Current, 6);
    EXPECT_EQ(Page()->Left(), 33);
    EXPECT_EQ(Page()->Top(), 44);
    EXPECT_TRUE(dynamic_cast<questions::TFFSOrt*>(main->Catalogue().Frage("pcwo"))->Flags[2]);
    // Loading goes directly to the saved page: the hook fires once with 6 and entries 0 to 5 are
    // never shown.
    EXPECT_EQ(shown, std::vector<int>{6});
}

TEST_F(ProgramTest, TheWholeSequenceEndsInTheAnswerFileNextToTheProgram) {
    Start();
    Click("Noi1");
    // The guard ends the loop if a page refuses to move on. A limit of 100 is enough, as entries 0
    // to 83 are 84 pages at most, and skipped ones make the route shorter.
    for (int guard = 0; main->Sequence()->Current != 83 && guard < 100; ++guard) {
        testing_support::AnswerBriefly(*Page(), h.platform);
        PageClick(Page()->KWeiter);
    }
    ASSERT_EQ(main->Sequence()->Current, 83);
    EXPECT_TRUE(main->Run().Flags->EndReached);
    // With no answers given, three of the eleven equipment pages are asked.
    EXPECT_EQ(shown.size(), 84u - 8u);
    ui::String dialogText;
    // A modal dialog holds up its caller, so it has to be answered from inside: the pump gets the
    // open form, keeps its text and presses OK. It must be set before the click that opens the
    // dialog.
    h.platform.ModalPump = [&](ui::Application&, ui::Form& f) {
        dialogText = f.Get<ui::Label>("Label1").Caption();
        f.Get<ui::Button>("OK").Click();
    };
    PageClick(Page()->KWeiter);
    EXPECT_TRUE(h.app.Terminated());
    EXPECT_TRUE(std::filesystem::exists(dir.file("quovena.dat")));
    // The label holds Windows-1252 text, so the path is converted from UTF-8 before the search.
    EXPECT_NE(dialogText.find(ui::FromUtf8Lossy(dir.file("quovena.dat")) + " abgelegt"),
              std::string::npos);

    // The answer file is a save file of this program: it loads, at the end page.
    testing_support::HeadlessApp again;
    // No hooks are passed here, so the pages of this second program do not add to shown.
    auto* m = dynamic_cast<app::TForm1*>(app::StartProgram(again.app, 0));
    again.app.Run();
    again.platform.DialogAnswers.push_back(dir.file("quovena.dat"));
    m->Get<ui::MenuItem>("Ladn1").Click();
    EXPECT_TRUE(again.platform.Boxes.empty());
    EXPECT_EQ(m->Sequence()->Current, 83);
    again.app.Loop = nullptr;
}

TEST_F(ProgramTest, QuitEndsAtOnceAndInfoOpensOneBoxPerClick) {
    Start();
    Click("Info1");
    Click("Info1");
    int boxes = 0;
    // The comparison counts as 0 or 1, so the sum is the number of visible about boxes. Other
    // forms, such as the main window, fail the cast and add nothing.
    for (ui::Form* f : h.app.VisibleForms()) boxes += dynamic_cast<pages::TAboutBox*>(f) != nullptr;
    EXPECT_EQ(boxes, 2);
    EXPECT_TRUE(main->IsShown());
    Click("Finis1");
    EXPECT_TRUE(h.app.Terminated());
    // Quitting asks for no confirmation, so no message box may have been recorded.
    EXPECT_TRUE(h.platform.Boxes.empty());
}

}  // namespace
