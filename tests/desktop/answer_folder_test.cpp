// Where the answer file goes: next to the program, and into the documents folder when the
// program's folder cannot be written (an installed copy).
#include <filesystem>

#include "pages/Mailinfo.h"
#include "pages/pages_fixture.h"

namespace {

struct AnswerFolderTest : pagetest::PagesTest {
    void SetUp() override {
        PagesTest::SetUp();
        h->platform.ModalPump = [this](ui::Application&, ui::Form& f) {
            auto& info = dynamic_cast<pages::TVerschickInfo&>(f);
            message = info.Label1->Caption();
            info.OK->Click();
        };
        h->app.DocumentsDir = docs.file("Dokumente");
        std::filesystem::create_directory(h->app.DocumentsDir);
    }
    void Finish() {
        Show(82);
        seq->Next();
        h->app.ProcessDeferred();
        ASSERT_TRUE(flags.EndReached);
        dynamic_cast<nav::TBr*>(seq->Page)->KWeiter->Click();
    }
    testing_support::TempDir program, docs;
    ui::String message;
};

TEST_F(AnswerFolderTest, GoesNextToAProgramWhoseFolderCanBeWritten) {
    h->app.ExeName = program.file("quovena");
    Finish();
    EXPECT_TRUE(std::filesystem::exists(program.file("quovena.dat")));
    EXPECT_FALSE(std::filesystem::exists(docs.file("Dokumente") + "/quovena.dat"));
    EXPECT_NE(message.find(ui::FromUtf8Lossy(program.file("quovena.dat"))), ui::String::npos);
    EXPECT_FALSE(std::filesystem::exists(program.file(".quovena-probe")));
}

TEST_F(AnswerFolderTest, GoesIntoTheDocumentsFolderWhenTheProgramsFolderCannotBeWritten) {
    // A folder that cannot be written even by the superuser: a plain file stands in its place.
    testing_support::WriteFile(program.file("readonly"), "");
    h->app.ExeName = program.file("readonly") + "/quovena";
    Finish();
    const std::string expected = docs.file("Dokumente") + ui::kFolderSeparator + "quovena.dat";
    EXPECT_TRUE(std::filesystem::exists(expected));
    EXPECT_TRUE(h->app.Terminated());
    // The dispatch message names the place where the file really is.
    EXPECT_NE(message.find(ui::FromUtf8Lossy(expected)), ui::String::npos) << message;
}

}  // namespace
