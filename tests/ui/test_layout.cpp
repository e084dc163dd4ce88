/*
 * Loads textual form descriptions into empty forms and checks what comes out. One sample layout is
 * compared property by property with the components built from it, a table of broken layouts must
 * each raise a LayoutError with a telling message, and the embedded layouts must load without
 * throwing. Each load gets its own application and form, so no names or components carry over.
 */
#include <gtest/gtest.h>

#include "support/test_support.h"
#include "ui/describe.h"
#include "ui/layout.h"

namespace {

using testing_support::HeadlessApp;

// Two spaces of indentation make one level of nesting, so Check1 belongs to Box1 and Neu to Datei.
// Changing the indentation changes the parents. The text is UTF-8, while the loaded captions are
// expected as Windows-1252.
const char* kLayout = R"(# a test form
form Probe class=TProbe client=300,200 border=dialog caption="Prüfung"
  label Label1 at=8,8,280,26 autosize=0 wordwrap=1 alignment=center fontsize=19 bold tag=7005 caption="Über \"alles\""
  groupbox Box1 at=2,40,290,100 fontsize=12 tag=100203
    checkbox Check1 at=8,16,100,17 caption="&Ja" checked=1 hint="Kreuzen"
    radiobutton Radio1 at=8,36,100,17 visible=0
    edit Zahl at=8,56,40,21 maxlength=3
  button KWeiter at=200,160,90,25 caption="&Weiter" default=1
  mainmenu Menu
    menuitem Datei caption="&Datei"
      menuitem Neu caption="&Neu"
      menuitem N1 caption="-"
  timer Timer1 interval=250
)";

TEST(Layout, BuildsTheComponentsInFileOrderWithTheirProperties) {
    HeadlessApp h;
    auto* f = h.app.CreateForm<ui::Form>();
    ui::LoadLayout(*f, kLayout);
    EXPECT_STREQ(f->ClassName(), "TProbe");
    EXPECT_EQ(f->Name(), "Probe");
    EXPECT_EQ(f->ClientW(), 300);
    // The client height of 200 grows by 8, 19 and 19 to 246; without a menu in the layout the last
    // 19 would not be there.
    EXPECT_EQ(f->Height(), 200 + 8 + 19 + 19);  // frame, caption and the menu bar
    // The literal is split because a hex escape takes in every hex digit that follows, and the f
    // of "fung" is one.
    EXPECT_EQ(f->Caption(),
              "Pr\xFC"
              "fung");
    std::vector<std::string> names;
    for (auto* c : f->Components()) names.push_back(c->Name());
    // Nested components come right after their parent, before its next sibling, just as the lines
    // stand in the file.
    EXPECT_EQ(names, (std::vector<std::string>{"Label1", "Box1", "Check1", "Radio1", "Zahl",
                                               "KWeiter", "Menu", "Datei", "Neu", "N1", "Timer1"}));
    auto& label = f->Get<ui::Label>("Label1");
    EXPECT_EQ(label.Caption(),
              "\xDC"
              "ber \"alles\"");
    EXPECT_EQ(label.GetFont().height, 19);
    EXPECT_TRUE(label.GetFont().bold);
    EXPECT_EQ(label.GetAlignment(), ui::Alignment::Center);
    // autosize=0 keeps the height given in the layout even though the label wraps and has a larger
    // font.
    EXPECT_EQ(label.Height(), 26);
    auto& check = f->Get<ui::CheckBox>("Check1");
    EXPECT_EQ(check.Parent(), &f->Get<ui::GroupBox>("Box1"));
    EXPECT_EQ(check.GetFont().height, 12);  // the parent's font
    EXPECT_TRUE(check.Checked());
    EXPECT_FALSE(f->Get<ui::RadioButton>("Radio1").Visible());
    EXPECT_EQ(f->Get<ui::Edit>("Zahl").MaxLength(), 3);
    EXPECT_TRUE(f->Get<ui::Button>("KWeiter").Default());
    EXPECT_EQ(f->Get<ui::GroupBox>("Box1").Tag(), 100203);
    ASSERT_NE(f->Menu(), nullptr);
    // Only the top level counts here; the two entries below Datei, "-" included, belong to that
    // item.
    EXPECT_EQ(f->Menu()->Items().size(), 1u);
    EXPECT_EQ(f->Get<ui::MenuItem>("Datei").Items().size(), 2u);
    EXPECT_EQ(f->Get<ui::Timer>("Timer1").Interval(), 250);
    // The line shows the caption with its ampersand still in place and the position as written in
    // the layout, relative to the group box.
    EXPECT_EQ(ui::StateLine(check),
              "TCheckBox Check1 tag=0 at=8,16,100,17 visible=1 enabled=1 checked=1 "
              "caption=\"&Ja\" hint=\"Kreuzen\"");
}

// A broken layout together with a piece of the message it must produce. Some pieces include the
// line: the repeated label L stands on the third line, so "t.form:3" is expected.
struct BadLayout {
    const char* text;
    const char* fragment;  // expected in the message
};

class MalformedLayouts : public ::testing::TestWithParam<BadLayout> {};

TEST_P(MalformedLayouts, FailLoudlyWithTheLine) {
    HeadlessApp h;
    auto* f = h.app.CreateForm<ui::Form>();
    try {
        // The third argument is the name that messages put before the line number.
        ui::LoadLayout(*f, GetParam().text, "t.form");
        // FAIL records the failure and returns from the test, so the catch below never sees it. An
        // exception of another type also fails the test, which means that a refused duplicate name
        // has to arrive as a LayoutError.
        FAIL() << "accepted";
    } catch (const ui::LayoutError& e) {
        // Only a fragment is compared, so the rest of the wording may change freely.
        EXPECT_NE(std::string(e.what()).find(GetParam().fragment), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MalformedLayouts,
    ::testing::Values(BadLayout{"label L at=1,2,3,4", "t.form:1"},
                      BadLayout{"form F\n  label L at=1,2,3", "t.form:2: expected 4"},
                      BadLayout{"form F\n  label L colour=1", "unknown property colour"},
                      BadLayout{"form F\n  widget W", "unknown kind widget"},
                      BadLayout{"form F\n      label L", "indentation jumps"},
                      BadLayout{"form F\n  label L\n  label L", "t.form:3: A component named L"},
                      BadLayout{"form F\n  label L caption=\"open", "unterminated"},
                      BadLayout{"form F\n  label L caption=\"\xE2\x86\x92\"", "Windows-1252"},
                      BadLayout{"form F\n  label L at=a,2,3,4", "not a number"},
                      BadLayout{"form F\n  edit E checked=1", "check boxes"},
                      BadLayout{"form F\n  label L\n    menuitem M", "outside a mainmenu"},
                      BadLayout{"form F\n  label L at=1,2,-3,4", "t.form:2: at out of range"},
                      BadLayout{"form F\n  label L at=99999,2,3,4", "at out of range"},
                      BadLayout{"form F\n  label L tag=4294967296", "tag out of range"},
                      BadLayout{"form F\n  label L fontsize=-13", "fontsize out of range"},
                      BadLayout{"form F\n  edit E maxlength=256", "maxlength out of range"},
                      BadLayout{"form F\n  label L color=-1", "color out of range"},
                      BadLayout{"form F client=640,-1", "client out of range"}));

TEST(Layout, EveryEmbeddedLayoutLoads) {
    for (std::string_view name : ui::FormLayoutNames()) {
        // A new application for each name keeps one layout's form from affecting the next, and the
        // name is printed when a load fails.
        HeadlessApp h;
        auto* f = h.app.CreateForm<ui::Form>();
        EXPECT_NO_THROW(ui::LoadFormLayout(*f, name)) << name;
    }
}

}  // namespace
