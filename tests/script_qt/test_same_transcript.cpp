// The driver gives the same transcript on the Qt view as headless.
#include <gtest/gtest.h>

#include <QApplication>
#include <sstream>

#include "app/script/main_qt.h"
#include "script/probe_program.h"

namespace {

std::string RunWith(script::Actor& actor, ui::Application& app, std::string& err) {
    std::ostringstream out, errs;
    script::Driver driver(app, actor, out, errs);
    driver.Install();
    probe::Build(app);
    int rc = driver.RunScript(probe::Script());
    err = errs.str();
    // A failed run yields "exit" and its status in place of a transcript, so the caller's
    // comparison fails and prints err.
    return rc == 0 ? out.str() : "exit " + std::to_string(rc);
}

TEST(SameTranscript, HeadlessAndOnTheRealWidgets) {
    std::string err;
    script::HeadlessActor headless;
    std::string a;
    {
        // The block destroys this application before the Qt run builds its own; the actor is
        // declared outside and outlives it.
        ui::Application app;
        a = RunWith(headless, app, err);
    }
    EXPECT_EQ(a, probe::ExpectedTranscript()) << err;
    script::QtActor qt;
    std::string b;
    {
        ui::Application app;
        b = RunWith(qt, app, err);
    }
    EXPECT_EQ(b, a) << err;
}

}  // namespace

int main(int argc, char** argv) {
    // Must precede QApplication, which picks its platform plugin when constructed; offscreen needs
    // no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qapp(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
