// The main window's template controls and their handlers: label clicks routed by the
// label's name, the conversion and lookup errors, and the digits-only number boxes.

#include "panels_fixture.h"

namespace panel_tests {
namespace {

using questions::TFFqfeld;
using questions::TFFrfeld;

// Lookup goes by control name on the main window. The null check has to be an ASSERT, because the
// next line calls through the pointer.
TEST_F(PanelTest, TemplatesAreHiddenAndCarryTheHandlers) {
    for (const char* name : {"VizeRadioButton", "VizeCheckBox", "QmussVizeCheckbox", "Zahlbox"}) {
        auto* c = mainWindow->Find<ui::Control>(name);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_FALSE(c->Visible()) << name;
    }
    EXPECT_TRUE(static_cast<bool>(templates->VizeRadioButton().OnClick));
    EXPECT_TRUE(static_cast<bool>(templates->VizeCheckBox().OnClick));
    EXPECT_TRUE(static_cast<bool>(templates->QmussVizeCheckbox().OnClick));
    EXPECT_TRUE(static_cast<bool>(templates->Zahlbox().OnKeyPress));
}

// Two windows with a control already under a template's name: a check box of the right class is
// adopted (same address) and hidden, while a label called Zahlbox makes the constructor throw
// instead of being used or replaced.
TEST_F(PanelTest, TemplatesTakeTheMainWindowsOwnControls) {
    auto* window = run.app.CreateForm<ui::Form>();
    auto* designed = window->Create<ui::CheckBox>(window);
    designed->SetName("VizeCheckBox");
    panels::Templates t(*window, texts, catalogue);
    EXPECT_EQ(&t.VizeCheckBox(), designed);
    EXPECT_FALSE(designed->Visible());

    auto* wrong = run.app.CreateForm<ui::Form>();
    wrong->Create<ui::Label>(wrong)->SetName("Zahlbox");
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // commas in the initializer would split the macro's arguments.
    EXPECT_THROW((panels::Templates{*wrong, texts, catalogue}), std::runtime_error);
}

// The number after the underscore is the zero-based option index: compinter_2 checks button 2. The
// second click proves that the choice moves and that the earlier button is cleared.
TEST_F(PanelTest, ClickingARadioLabelSelectsItsOption) {
    auto& q = Q<TFFrfeld>("compinter");
    panels::BuildPanel(q, MakePanel(177, 249), *templates);
    LabelNamed("compinter_2").Click();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Radio(q, i)->Checked(), i == 2);
    LabelNamed("compinter_4").Click();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Radio(q, i)->Checked(), i == 4);
    EXPECT_TRUE(run.platform.Boxes.empty());
}

TEST_F(PanelTest, ClickingACheckLabelTogglesItsBox) {
    auto& q = Q<TFFqfeld>("abt");
    panels::BuildPanel(q, MakePanel(601, 161), *templates);
    LabelNamed("abt_6").Click();
    EXPECT_TRUE(Box(q, 6)->Checked());
    LabelNamed("abt_6").Click();
    EXPECT_FALSE(Box(q, 6)->Checked());
    EXPECT_TRUE(run.platform.Boxes.empty());
}

// With two underscores the radio handler reaches the single choice inside the question, so
// branche__7 lands on q.Single and not on the check box or the edit beside it.
TEST_F(PanelTest, DoubleUnderscoreRoutesToTheSingleChoiceOfTheOtherAnswerQuestion) {
    auto& q = Q<questions::TFFkrsonst>("branche");
    auto* box = page->Create<ui::CheckBox>(page);
    auto* edit = page->Create<ui::Edit>(page);
    panels::BuildPanel(q, MakePanel(613, 265), *box, *edit, *templates);
    LabelNamed("branche__7").Click();
    EXPECT_TRUE(Radio(*q.Single, 7)->Checked());
    EXPECT_TRUE(panels::ReadBack(texts, q));
    // Choice counts from one, with 0 for no choice, so button index 7 is stored as 8.
    EXPECT_EQ(q.Single->Choice, 8);
    EXPECT_TRUE(run.platform.Boxes.empty());
}

// Labels are called p140_n at whatever stage, so the name alone cannot say which sub-question is
// meant. The handlers take that from p.Stage, which must be set before the click.
TEST_F(PanelTest, ProductGroupLabelsAreRoutedByTheCurrentStage) {
    auto& p = Q<questions::TFFprod>("p140");
    ui::Panel& panel = MakePanel(609, 273);

    p.Stage = 0;
    panels::BuildPanel(p.MultipleStage(0), panel, *templates);
    LabelNamed("p140_3").Click();
    EXPECT_TRUE(Box(p.MultipleStage(0), 3)->Checked());
    LabelNamed("p140_3").Click();
    EXPECT_FALSE(Box(p.MultipleStage(0), 3)->Checked());
    // The same panel is filled again below with labels of the same names, so stage 0 has to give
    // it up first.
    panels::ReleasePanel(p.MultipleStage(0));

    // The number one is a single choice among the shortlisted products.
    p.Stage = 4;
    // Filtering keeps the original indices: of the three options shown, p140_3 is still option 3
    // and not the one at position 3.
    panels::BuildFilteredPanel(p.ChoiceStage(), panel, Filter({1, 3, 5}), *templates);
    page->Get<ui::Label>("p140_3").Click();
    EXPECT_TRUE(Radio(p.ChoiceStage(), 3)->Checked());
    page->Get<ui::Label>("p140_5").Click();
    EXPECT_FALSE(Radio(p.ChoiceStage(), 3)->Checked());
    EXPECT_TRUE(Radio(p.ChoiceStage(), 5)->Checked());

    // A stage out of range does nothing.
    p.Stage = 13;
    // The label is left from stage 4 and is still there to click. With the stage at 13 the click
    // neither checks button 1 nor clears button 5.
    page->Get<ui::Label>("p140_1").Click();
    EXPECT_FALSE(Radio(p.ChoiceStage(), 1)->Checked());
    EXPECT_TRUE(Radio(p.ChoiceStage(), 5)->Checked());
    EXPECT_TRUE(run.platform.Boxes.empty());
}

// Product groups also begin with p, as in p140, but a digit follows there. Routing on the first
// letter alone would mistake pmarke for one and leave its radio button unchecked.
TEST_F(PanelTest, AQuestionStartingWithPAndALetterIsAnOrdinaryList) {
    auto& q = Q<TFFrfeld>("pmarke");
    panels::BuildPanel(q, MakePanel(600, 300), *templates);
    LabelNamed("pmarke_1").Click();
    EXPECT_TRUE(Radio(q, 1)->Checked());
    EXPECT_TRUE(run.platform.Boxes.empty());
}

// Only the panel is disabled, not the label itself, so the state of the parent must be enough to
// stop the click.
TEST_F(PanelTest, LabelsOfADisabledPanelDoNothing) {
    auto& q = Q<TFFrfeld>("compinter");
    ui::Panel& panel = MakePanel(177, 249);
    panels::BuildPanel(q, panel, *templates);
    panel.SetEnabled(false);
    LabelNamed("compinter_1").Click();
    EXPECT_FALSE(Radio(q, 1)->Checked());
}

// Each row gives a sender name, the handler called with it and the exact warning. The letter in
// brackets tells the handlers apart: A grid, B radio, C check. Only the radio handler skips a
// second underscore, so branche__2a complains about "2a" but abt__1 about "_1".
TEST_F(PanelTest, UnreadableNamesWarnAndChangeNothing) {
    auto& compinter = Q<TFFrfeld>("compinter");
    panels::BuildPanel(compinter, MakePanel(177, 249), *templates);
    auto& abt = Q<TFFqfeld>("abt");
    panels::BuildPanel(abt, MakePanel(601, 161), *templates);

    enum class Handler { Radio, Check, Grid };
    struct Case {
        const char* name;
        Handler handler;
        // Texts are in a single-byte encoding, where \xFC is the u umlaut. The hex escape ends
        // there because the following l is not a hex digit.
        const char* message;
    } cases[] = {
        {"compinter_x", Handler::Radio, "Interner Fehler bei Umwandlung (B) von \"x\" in Zahl"},
        {"compinter", Handler::Radio, "Interner Fehler bei Umwandlung (B) von \"\" in Zahl"},
        {"branche__2a", Handler::Radio, "Interner Fehler bei Umwandlung (B) von \"2a\" in Zahl"},
        {"abt_1 ", Handler::Check, "Interner Fehler bei Umwandlung (C) von \"1 \" in Zahl"},
        {"abt__1", Handler::Check, "Interner Fehler bei Umwandlung (C) von \"_1\" in Zahl"},
        {"entschphas_", Handler::Grid, "Interner Fehler bei Umwandlung (A) von \"\" in Zahl"},
        {"nixda_1", Handler::Radio, "Programmfehler: Frage liefert NIL zu nixda"},
        {"abt_1", Handler::Radio, "Programmfehler: ung\xFCltige Typumwandlung bei abt_1"},
        {"compinter_1", Handler::Check,
         "Programmfehler: ung\xFCltige Typumwandlung bei compinter_1"},
    };
    auto* host = page->Create<ui::Panel>(page);
    for (const auto& c : cases) {
        // Boxes pile up in the platform, so without this the count of one below would fail from
        // the second case on.
        run.platform.Boxes.clear();
        // Names of built labels are taken by them: those cases click the built label through
        // the wrong handler.
        ui::Component* sender = page->FindComponent(c.name);
        if (!sender) {
            ui::Control* made;
            // A made sender gets the class its handler works on, a check box for the grid and a
            // label for the others, so that the name is the only thing wrong with it.
            if (c.handler == Handler::Grid)
                made = page->Create<ui::CheckBox>(host);
            else
                made = page->Create<ui::Label>(host);
            made->SetName(c.name);
            sender = made;
        }
        switch (c.handler) {
            case Handler::Radio:
                templates->VizeRadioButtonClick(sender);
                break;
            case Handler::Check:
                templates->VizeCheckBoxClick(sender);
                break;
            case Handler::Grid:
                templates->QmussVizeCheckboxClick(sender);
                break;
        }
        // ASSERT, since the next lines read element 0.
        ASSERT_EQ(BoxTexts().size(), 1u) << c.name;
        EXPECT_EQ(BoxTexts()[0], c.message) << c.name;
        EXPECT_EQ(run.platform.Boxes[0].request.icon, ui::BoxIcon::Warning) << c.name;
    }
    // Checked after all cases, including those where a correctly named label went through the
    // wrong handler.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(Radio(compinter, i)->Checked());
    for (int i = 0; i < 10; ++i) EXPECT_FALSE(Box(abt, i)->Checked());
}

// The name compinter_1 is readable and the question exists, so only the class of the sender can
// cause the warning. Boxes are not cleared in between: three calls give three, and the null sender
// adds the fourth.
TEST_F(PanelTest, ASenderOfTheWrongClassIsReportedAndIgnored) {
    auto* button = page->Create<ui::Button>(page);
    button->SetName("compinter_1");
    templates->VizeRadioButtonClick(button);
    templates->VizeCheckBoxClick(button);
    templates->QmussVizeCheckboxClick(page->Find<ui::Button>("compinter_1"));
    EXPECT_EQ(run.platform.Boxes.size(), 3u);
    templates->VizeRadioButtonClick(nullptr);
    EXPECT_EQ(run.platform.Boxes.size(), 4u);
}

TEST_F(PanelTest, NumberBoxesTakeOnlyDigitsAndControlKeys) {
    auto& q = Q<questions::TFFqt>("pcjahre");
    auto* box = page->Create<ui::CheckBox>(page);
    auto* edit = page->Create<ui::Edit>(page);
    panels::BindControls(q, *box, *edit);
    edit->TypeText("12a");
    EXPECT_EQ(edit->Text(), "12");
    edit->TypeKey('\b');
    EXPECT_EQ(edit->Text(), "1");
    // Starting from "1", the minus, space, comma and umlaut are dropped one by one and 3, 4 and 5
    // are appended, giving "1345". One refused key does not end the input.
    edit->TypeText("-3 4,5\xE4");
    EXPECT_EQ(edit->Text(), "1345");

    // The template's own handler is the same filter.
    for (char k : {'0', '9', '\b', '\t', '\r', '\x1B'}) {
        // OnKeyPress takes the key by reference and refuses it by setting it to zero, so it gets a
        // copy and k stays available for comparison.
        char key = k;
        templates->Zahlbox().OnKeyPress(&templates->Zahlbox(), key);
        EXPECT_EQ(key, k);
    }
    // \xB2 is a superscript two in Latin-1 and must not pass as a digit; \x7F is a control
    // character, but not one of those let through.
    for (char k : {'a', ' ', '-', '+', '.', '\xB2', '\x7F'}) {
        char key = k;
        templates->Zahlbox().OnKeyPress(&templates->Zahlbox(), key);
        // Where char is signed, \xB2 would print as -78; the cast makes the failure text show 178.
        EXPECT_EQ(key, '\0') << int(static_cast<unsigned char>(k));
    }
}

// The whole text must be a number: a sign is allowed, but leading blanks, a hex prefix or trailing
// characters are not. The rows around 2147483647 and -2147483648 pin the 32-bit limits, where
// overflow is a failure and not a wrapped value.
TEST(ReadIndex, AcceptsWholeDecimalNumbersOnly) {
    struct Case {
        const char* text;
        bool ok;
        int32_t value;
    } cases[] = {{"0", true, 0},
                 {"7", true, 7},
                 {"18", true, 18},
                 {"-1", true, -1},
                 {"+3", true, 3},
                 {"", false, 0},
                 {"-", false, 0},
                 {"1a", false, 0},
                 {" 1", false, 0},
                 {"$1F", false, 0},
                 {"1.0", false, 0},
                 {"2147483647", true, 2147483647},
                 {"2147483648", false, 0},
                 {"-2147483648", true, INT32_MIN},
                 {"99999999999999999999", false, 0}};
    for (const auto& c : cases) {
        // A start value that no row expects, so a success that forgot to write the result is
        // noticed. After a failure the variable is not checked.
        int32_t v = 12345;
        EXPECT_EQ(panels::ReadIndex(c.text, v), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
}

}  // namespace
}  // namespace panel_tests
