/*
 * Feeds short scripts to the driver against the probe window and checks the returned status, the
 * transcript and the error text. The fixture installs the driver on its application before the
 * window is built, and the tests then hand their lines to RunScript; a refused line gives status 1
 * and a message on the error stream. The parsing tests need no application and call the word, cell
 * and date parsers directly.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "app/script/driver.h"
#include "script/probe_program.h"
#include "ui/form.h"

namespace {

struct Probe : ::testing::Test {
    script::HeadlessActor actor;
    ui::Application app;
    std::ostringstream out, err;
    // Built from the members above it, so it must stay declared after them: members are
    // constructed in order of declaration and destroyed in reverse.
    script::Driver driver{app, actor, out, err};

    void SetUp() override {
        driver.Install();
        probe::Build(app);
    }

    int Run(const std::vector<std::string>& lines) { return driver.RunScript(lines); }
};

TEST_F(Probe, TranscriptOfClicksTypingBoxesDialogsAndTheEnd) {
    EXPECT_EQ(Run(probe::Script()), 0) << err.str();
    EXPECT_EQ(out.str(), probe::ExpectedTranscript());
}

TEST_F(Probe, BadLinesStopWithStatusOne) {
    EXPECT_EQ(Run({"click Nobody"}), 1);
    EXPECT_NE(err.str().find("line 1: no component Nobody"), std::string::npos);
}

TEST_F(Probe, UnknownCommandsAndLinesAfterTheEndAreErrors) {
    EXPECT_EQ(Run({"jump Ask"}), 1);
    std::ostringstream out2, err2;
    script::HeadlessActor actor2;
    ui::Application app2;
    script::Driver d2(app2, actor2, out2, err2);
    d2.Install();
    auto* f = app2.CreateForm<ui::Form>();
    f->SetName("M");
    // Closing the only form ends the program, so the line after it is refused because of its place
    // in the script.
    EXPECT_EQ(d2.RunScript({"close", "dump"}), 1);
    EXPECT_NE(err2.str().find("the program has ended"), std::string::npos);
}

TEST_F(Probe, GridCellsThatDoNotExistAreErrors) {
    struct Case {
        const char* line;
        const char* error;
    };
    // The grid has five rows and three columns counted from 1, so row 6 and column 4 are each one
    // past the edge. Row 0 is no cell address at all: the whole text is then looked up as a
    // component name, which gives the different message.
    for (const Case& c : {Case{"click Raster[6,1]", "no check box in row 6, column 1 of Raster"},
                          Case{"click Raster[1,4]", "no check box in row 1, column 4 of Raster"},
                          Case{"show Nobody[1,1]", "no control Nobody on Main"},
                          Case{"click Raster[0,1]", "no component Raster[0,1] on Main"}}) {
        std::ostringstream out2, err2;
        script::HeadlessActor actor2;
        ui::Application app2;
        script::Driver d2(app2, actor2, out2, err2);
        d2.Install();
        probe::Build(app2);
        EXPECT_EQ(d2.RunScript({c.line}), 1) << c.line;
        EXPECT_NE(err2.str().find(c.error), std::string::npos) << c.line << ": " << err2.str();
    }
}

TEST(ScriptParsing, CellAddresses) {
    script::CellAddress a;
    ASSERT_TRUE(script::ParseCellAddress("Panel2[14,3]", a));
    EXPECT_EQ(a.parent, "Panel2");
    EXPECT_EQ(a.row, 14);
    EXPECT_EQ(a.column, 3);
    // These break the form in turn: no brackets, no parent, one number, no closing bracket, a
    // letter, three numbers, a zero, a minus sign, a blank.
    for (const char* bad : {"Panel2", "[1,2]", "Panel2[1]", "Panel2[1,2", "Panel2[a,2]",
                            "Panel2[1,2,3]", "Panel2[0,2]", "Panel2[1,-2]", "Panel2[ 1,2]"})
        EXPECT_FALSE(script::ParseCellAddress(bad, a)) << bad;
}

TEST(ScriptParsing, WordsQuotesAndDates) {
    std::vector<std::string> w;
    ASSERT_TRUE(script::SplitLine("type  Name \"a \\\"b\\\" c\"", w));
    EXPECT_EQ(w, (std::vector<std::string>{"type", "Name", "a \"b\" c"}));
    EXPECT_FALSE(script::SplitLine("type Name \"open", w));
    ui::DateTime t;
    EXPECT_TRUE(script::ParseDateTime("1999-12-31 23:59:58", t));
    EXPECT_EQ(t.year, 1999);
    EXPECT_EQ(t.second, 58);
    EXPECT_FALSE(script::ParseDateTime("1999-13-01 00:00:00", t));
    EXPECT_FALSE(script::ParseDateTime("gestern", t));
}

}  // namespace

namespace {

TEST_F(Probe, AFaultInAHandlerIsABoxAndTheScriptGoesOn) {
    auto* main = app.MainForm();
    auto* broken = main->Create<ui::Button>(main);
    broken->SetName("Broken");
    broken->SetBounds(200, 8, 80, 25);
    // Get throws for a name the form lacks. The window is still showing, so the error becomes a
    // box and the later lines run until the Yes ends the program.
    broken->OnClick = [main](ui::Component*) { main->Get<ui::Label>("NoSuchLabel"); };
    EXPECT_EQ(Run({"click Broken", "click Ask", "reply yes", "click Ask"}), 0) << err.str();
    const std::string t = out.str();
    EXPECT_NE(t.find("Programmfehler: form Main: no NoSuchLabel"), std::string::npos) << t;
    EXPECT_EQ(t.find("fatal"), std::string::npos) << t;
    EXPECT_NE(t.find("end"), std::string::npos) << t;
}

TEST_F(Probe, AFaultWithNoWindowLeftIsTheFatalStop) {
    auto* main = app.MainForm();
    auto* broken = main->Create<ui::Button>(main);
    broken->SetName("Broken");
    broken->OnClick = [main](ui::Component*) {
        // Hiding the form before the throw leaves no window to return to; that turns the same kind
        // of error into the fatal stop, though RunScript still returns 0.
        main->HideForm();
        throw std::runtime_error("layout and page disagree");
    };
    EXPECT_EQ(Run({"click Broken", "click Ask"}), 0) << err.str();
    const std::string t = out.str();
    EXPECT_NE(t.find("Programmfehler: layout and page disagree"), std::string::npos) << t;
    EXPECT_NE(t.find("fatal 3"), std::string::npos) << t;
}

}  // namespace
