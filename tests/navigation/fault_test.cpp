// A program fault inside a page's read-back, caught at the dispatch point, leaves the run
// flags as they were: afterwards the page still checks, and closing it asks whether to quit.
#include <ostream>
#include <stdexcept>
#include <string>

#include "nav_fixture.h"

namespace navtest {
namespace {

// The page's buttons whose step reads the page back: Next with checks, Back and Save without.
struct Step {
    const char* what;
    ui::Button* nav::TBr::*button;
};

void PrintTo(const Step& step, std::ostream* os) {
    *os << step.what;
}

class ReadBackFaultTest : public SequenceTest, public ::testing::WithParamInterface<Step> {};

TEST_P(ReadBackFaultTest, LeavesTheFlagsAsTheyWereAndClosingTheWindowStillAsks) {
    Show(5);
    auto& page = dynamic_cast<nav::TBr&>(*seq->Page);
    int calls = 0;
    g_transfer = [&](bool) -> bool {
        if (calls++ == 0) throw std::logic_error("kein Feld");
        return true;
    };
    EXPECT_FALSE(h->app.Dispatch([&] { (page.*GetParam().button)->Click(); }));
    ASSERT_EQ(h->platform.Boxes.size(), 1u);
    EXPECT_EQ(h->platform.Boxes[0].request.text, "Programmfehler: kein Feld");
    EXPECT_TRUE(flags.ValidationOn);
    EXPECT_FALSE(flags.ClosingByProgram);
    EXPECT_EQ(seq->Page, &page);
    EXPECT_TRUE(page.IsShown());

    // The respondent closes the window: the question comes, and Yes ends the program.
    h->platform.BoxAnswers.push_back(ui::BoxResult::Yes);
    EXPECT_TRUE(h->app.Dispatch([&] { page.CloseByTitleBar(); }));
    ASSERT_EQ(h->platform.Boxes.size(), 2u);
    EXPECT_EQ(h->platform.Boxes[1].request.text,
              "Wollen Sie das Programm abbrechen?\r\nAlle noch nicht gespeicherten Angaben "
              "gehen dabei verloren!");
    EXPECT_TRUE(h->app.Terminated());
    EXPECT_FALSE(h->app.FatalStopped());
}

INSTANTIATE_TEST_SUITE_P(Buttons, ReadBackFaultTest,
                         ::testing::Values(Step{"Weiter", &nav::TBr::KWeiter},
                                           Step{"Vorige", &nav::TBr::KVorige},
                                           Step{"Speichern", &nav::TBr::KSpeichern}),
                         [](const auto& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace navtest
