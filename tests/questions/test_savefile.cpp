// Saving and loading the whole questionnaire: the header, the layout of the file, the round
// trip, the resume points and stages, and loads that fail without touching anything.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>

#include "test_savefile_support.h"

using namespace savefile_test;
using answerfile_test::Lines;
using testing_support::Base64Decode;

namespace {

constexpr std::int16_t kBlock2 = 33, kBlock3 = 46;

class SaveFileTest : public ::testing::Test {
  protected:
    SaveProgram p;
};

TEST_F(SaveFileTest, HeaderOfAFileSavedOnPage57) {
    p.values.ResumePoint = 33000;
    p.Q<TFFqrecht>("prodqal4").ReadToEnd = true;
    p.catalogue.StartTime = p.Now() - 1234 / 86400.0;
    const std::string file = p.Save(57);

    auto lines = Lines(file);
    EXPECT_EQ(lines[0], "NTcJMzMwMDAJNAlf");
    EXPECT_EQ(Base64Decode(lines[0]), "57\t33000\t4\t_");
    EXPECT_EQ(lines[1], "WjU/PkpRdjhaXWpi");
    EXPECT_EQ(Base64Decode(lines[1]), "Z5?>JQv8Z]jb");
    // Then the edition code, the seconds and the seven fields of pcwo.
    EXPECT_EQ(Plain(file).substr(24, 23), "\t213\t1234\t0\t0\t0\t0\t0\t\t0\t");
    EXPECT_EQ(p.values.ResumePoint, -1);
    EXPECT_EQ(p.values.ProdqalLevel, 4);
}

TEST_F(SaveFileTest, LayoutOfAWholeFile) {
    for (int answered = 0; answered < 2; ++answered) {
        if (answered) p.Answer(3);
        const std::string file = p.Save();
        auto lines = Lines(file);
        ASSERT_GT(lines.size(), 100u);
        const std::size_t n = lines.size();
        // Header line, start-mark line, full body lines, the shorter last one, the end mark,
        // two empty lines and the note without a line end.
        EXPECT_EQ(lines[1], "WjU/PkpRdjhaXWpi");
        for (std::size_t i = 2; i + 6 < n; ++i) EXPECT_EQ(lines[i].size(), 72u) << i;
        EXPECT_LE(lines[n - 5].size(), 72u);
        EXPECT_EQ(lines[n - 5].find('='), std::string::npos);
        EXPECT_EQ(lines[n - 4], "WjU/PkpRejhYYXp5");
        EXPECT_EQ(lines[n - 3], "");
        EXPECT_EQ(lines[n - 2], "");
        EXPECT_EQ(lines[n - 1], kUncodedNote);

        // 6 header fields and 3049 answer fields end before the end mark, whatever the answers.
        const std::string plain = Plain(file);
        const std::size_t endMark = plain.rfind(kEndMark);
        ASSERT_NE(endMark, std::string::npos);
        EXPECT_EQ(std::count(plain.begin(), plain.begin() + static_cast<long>(endMark), '\t'),
                  3055);
        EXPECT_EQ(plain.find_first_not_of('_', plain.rfind('\t', endMark) + 1), endMark);
    }
    EXPECT_EQ(p.catalogue.QuestionCount(), 167u);
    EXPECT_TRUE(p.Warnings().empty());
}

TEST_F(SaveFileTest, RoundTripGivesTheSameAnswersAndTheSameBytes) {
    p.Answer(5);
    p.catalogue.StartTime = p.Now() - 754 / 86400.0;
    const std::string first = p.Save(60);

    SaveProgram fresh;
    bool ok = false;
    EXPECT_EQ(fresh.Load(first, &ok), 60);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fresh.Save(60), first);
    EXPECT_TRUE(fresh.Warnings().empty());

    // Spot checks in classes whose values are more than one field.
    EXPECT_EQ(fresh.Q<TFFSOrt>("pcwo").OtherPlace->Text, "im Zug 5");
    EXPECT_EQ(fresh.Q<TFFqt>("pcjahre").NumberBox->Text, "005");
    EXPECT_EQ(fresh.Q<TFFqt>("pcjahre").NumberBox->Value, 5);
    EXPECT_EQ(fresh.Q<TFFkrsonst>("branche").OtherText->Text, "Imkerei");
    EXPECT_EQ(fresh.Q<TFFjn>("pl320").Answer, TFFjn::kNo);
    EXPECT_EQ(fresh.Q<TFFzboxmax>("alter").Value, 42);
    EXPECT_EQ(fresh.Q<TFFspruch>("ztschrNormal").Items[3], 0);
    EXPECT_EQ(fresh.Q<TFFspruch>("ztschrNormal").Items[4], 1);
    EXPECT_EQ(fresh.Q<TFFtext>("nachname").Text,
              "M\xFCller-L\xFC"
              "denscheidt");
    EXPECT_TRUE(fresh.Q<TFFqrecht>("prodqal1").Cells[6][6]);
}

TEST_F(SaveFileTest, AFileOfTheOtherEditionLoadsTheSameWay) {
    SaveProgram ludora(1);
    ludora.Answer(2);
    const std::string file = ludora.Save();
    EXPECT_EQ(Plain(file).substr(24, 5), "\t014\t");
    bool ok = false;
    p.Load(file, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.Q<TFFtext>("email").Text, "a.b@example.org.2");
}

TEST_F(SaveFileTest, ResumePointsFromThePageAndTheStagesTheyGive) {
    p.Answer(1);
    const struct {
        std::int16_t current;
        std::int32_t resume;
        int lastFinished;  // the highest group that counts as finished, 0 for none
    } cases[] = {
        {0, 1000, 0},          {12, 1000, 0},    {40, 1000, 0},    {kBlock2, 20000, 190},
        {kBlock3, 27000, 260}, {47, 33000, 320}, {83, 33000, 320},
    };
    for (const auto& c : cases) {
        p.values.ResumePoint = -1;
        const std::string file = p.Save(c.current);
        EXPECT_EQ(Plain(file).substr(0, Plain(file).find('\t', 3) + 1),
                  std::to_string(c.current) + "\t" + std::to_string(c.resume) + "\t")
            << c.current;

        SaveProgram fresh;
        fresh.Load(file);
        EXPECT_EQ(fresh.values.ResumePoint, c.resume);
        for (int g : kProductGroups) {
            // Finished groups open at their last stage, unless their first stage has no tick.
            int expected = g <= c.lastFinished && g != 150 ? 12 : 0;
            EXPECT_EQ(fresh.Q<TFFprod>(("p" + std::to_string(g)).c_str()).Stage, expected)
                << "page " << c.current << " group " << g;
        }
    }
}

TEST_F(SaveFileTest, AResumePointSetByAGroupPageIsWrittenOnceThenDerivedAgain) {
    p.values.ResumePoint = 21002;
    EXPECT_EQ(Plain(p.Save(36)).substr(0, 9), "36\t21002\t");
    EXPECT_EQ(p.values.ResumePoint, -1);
    EXPECT_EQ(Plain(p.Save(36)).substr(0, 8), "36\t1000\t");
    EXPECT_EQ(Plain(p.Save(36)).substr(0, 8), "36\t1000\t");
}

TEST_F(SaveFileTest, GridLevelIsTheFurthestGridReadToItsEnd) {
    const struct {
        bool p1, p3, p4;
        std::int16_t level;
    } cases[] = {{false, false, false, 0}, {true, false, false, 1}, {true, true, false, 3},
                 {false, true, false, 3},  {false, false, true, 4}, {true, true, true, 4}};
    for (const auto& c : cases) {
        p.Q<TFFqrecht>("prodqal1").ReadToEnd = c.p1;
        p.Q<TFFqrecht>("prodqal3").ReadToEnd = c.p3;
        p.Q<TFFqrecht>("prodqal4").ReadToEnd = c.p4;
        const std::string file = p.Save(20);
        EXPECT_EQ(p.values.ProdqalLevel, c.level);
        SaveProgram fresh;
        fresh.Load(file);
        EXPECT_EQ(fresh.values.ProdqalLevel, c.level);
    }
}

TEST_F(SaveFileTest, ElapsedTimeGoesOnFromWhereItWasSaved) {
    p.catalogue.StartTime = p.Now() - 754 / 86400.0;
    const std::string file = p.Save();
    EXPECT_EQ(Plain(file).substr(24, 10), "\t213\t754\t0");

    p.host.platform.Advance(5 * 60 * 1000);
    SaveProgram later;
    later.host.platform.SetNow(ui::FromSerial(p.Now()));
    later.Load(file);
    EXPECT_EQ(ElapsedSeconds(later.catalogue.StartTime, later.Now()), 754);
    later.host.platform.Advance(10 * 1000);
    EXPECT_EQ(ElapsedSeconds(later.catalogue.StartTime, later.Now()), 764);
}

TEST(ElapsedSeconds, RoundsHalfToEven) {
    const struct {
        double seconds;
        std::int32_t whole;
    } cases[] = {{0.5, 0},   {1.5, 2},     {2.5, 2},          {3.49, 3},         {-0.5, 0},
                 {-1.5, -2}, {754.0, 754}, {1e12, INT32_MAX}, {-1e12, INT32_MIN}};
    for (const auto& c : cases) {
        // From day 0, so that the seconds come out exactly as given.
        const double start = 0.0;
        EXPECT_EQ(ElapsedSeconds(start, start + c.seconds / 86400.0), c.whole) << c.seconds;
    }
}

TEST_F(SaveFileTest, SavingAndLoadingShowTheHourglass) {
    struct CursorLog : ui::ViewObserver {
        void CursorChanged(ui::Cursor c) override { seen.push_back(c); }
        std::vector<ui::Cursor> seen;
    } log;
    p.host.app.View = &log;
    const std::string file = p.Save();
    EXPECT_EQ(log.seen, (std::vector<ui::Cursor>{ui::Cursor::HourGlass, ui::Cursor::Default}));
    log.seen.clear();
    p.source = file;
    ui::Cursor duringShow = ui::Cursor::Default;
    EXPECT_TRUE(ReadSaveFile(std::make_unique<MemoryByteFile>(&p.source), p.catalogue, p.context,
                             83, [&](std::int16_t) { duringShow = p.host.app.ScreenCursor(); }));
    EXPECT_EQ(duringShow, ui::Cursor::HourGlass);
    EXPECT_EQ(log.seen, (std::vector<ui::Cursor>{ui::Cursor::HourGlass, ui::Cursor::Default}));
    p.host.app.View = nullptr;
}

// Loads that fail: each leaves every answer, stage, value and the start time as it was.
class FailedLoadTest : public SaveFileTest {
  protected:
    void SetUp() override {
        SaveProgram other;
        other.Answer(2);
        other.values.ResumePoint = 33000;
        good = other.Save(50);
        p.Answer(7);
        p.values.ResumePoint = 21004;
        p.values.ProdqalLevel = 3;
        p.Q<TFFprod>("p220").Stage = 5;
        p.catalogue.StartTime = 36000.25;
        before = p.State();
    }

    void ExpectNothingChanged(const std::string& bytes, const std::string& what) {
        bool ok = true;
        EXPECT_EQ(p.Load(bytes, &ok), -1) << what;
        EXPECT_FALSE(ok) << what;
        EXPECT_EQ(p.State(), before) << what;
    }

    std::string good, before;
};

TEST_F(FailedLoadTest, DataThatEndEarly) {
    const std::size_t size = good.size();
    for (std::size_t cut : {std::size_t(0), std::size_t(1), std::size_t(10), std::size_t(20),
                            std::size_t(37), std::size_t(200), size / 2, size - 600, size - 200})
        ExpectNothingChanged(good.substr(0, cut), "cut at " + std::to_string(cut));
    // A stream that stops right after the last answer field still loads.
    const std::string plain = Plain(good);
    bool ok = false;
    p.Load(Recode(plain.substr(0, plain.rfind('\t') + 1)), &ok);
    EXPECT_TRUE(ok);
}

TEST_F(FailedLoadTest, PagesOutsideTheSequence) {
    const std::string plain = Plain(good);
    for (const char* page : {"-1", "84", "200", "65535", "-32768"})
        ExpectNothingChanged(Recode(ReplaceField(plain, 0, page)), std::string("page ") + page);
    // Only the low 16 bits count: 65536 + 83 is the end page.
    bool ok = false;
    EXPECT_EQ(p.Load(Recode(ReplaceField(plain, 0, "65619")), &ok), 83);
    EXPECT_TRUE(ok);
}

TEST_F(FailedLoadTest, FilesThatAreNotSaveFiles) {
    const std::string plain = Plain(good);
    ExpectNothingChanged(Recode(ReplaceField(plain, 3, "_Z5?>JQv8Z]jc")), "another mark");
    ExpectNothingChanged(Recode(ReplaceField(plain, 3, "Z5?>JQv8Z]jb_")), "mark not at the end");
    ExpectNothingChanged("Lieber Herr M\xFCller,\r\nanbei die Unterlagen.\r\n", "a letter");
    ExpectNothingChanged(std::string(5000, '\0'), "zero bytes");
    ExpectNothingChanged(Recode("Seite\tPunkt\tStufe\tAnfang\tAusgabe\tZeit\t"), "other fields");
    // A file of another kind is only reported as not loadable, without warnings about the
    // numbers that it does not hold.
    EXPECT_TRUE(p.Warnings().empty());
}

TEST_F(FailedLoadTest, FreeTextsComeBackAsTheyWere) {
    // The coding of the file would make the tab a blank, and it would cut the number box's text,
    // which follows the open field of the box's flag, by one character.
    const std::string digits(255, '7');
    p.Q<TFFSOrt>("pcwo").OtherPlace->Text = "Zug\tBus";
    p.Q<TFFqt>("pcjahre").NumberBox->Text = digits;
    p.Q<TFFqt>("pcjahre").NumberBox->Value = 0;
    p.Q<TFFzboxmax>("alter").Text = "042";
    p.Q<TFFzboxmax>("alter").Value = 42;
    before = p.State();
    ExpectNothingChanged(good.substr(0, good.size() / 2), "cut");
    EXPECT_EQ(p.Q<TFFSOrt>("pcwo").OtherPlace->Text, "Zug\tBus");
    EXPECT_EQ(p.Q<TFFqt>("pcjahre").NumberBox->Text, digits);
    EXPECT_EQ(p.Q<TFFzboxmax>("alter").Text, "042");
    EXPECT_EQ(p.Q<TFFzboxmax>("alter").Value, 42);
}

TEST_F(FailedLoadTest, AFileThatCannotBeOpened) {
    testing_support::TempDir dir;
    int shown = -1;
    EXPECT_FALSE(ReadSaveFile(dir.file("fehlt.bto"), p.catalogue, p.context, 83,
                              [&](std::int16_t n) { shown = n; }));
    EXPECT_FALSE(ReadSaveFile(dir.path().string(), p.catalogue, p.context, 83,
                              [&](std::int16_t n) { shown = n; }));
    EXPECT_EQ(shown, -1);
    EXPECT_EQ(p.State(), before);
    EXPECT_TRUE(p.host.platform.Boxes.empty());
}

TEST_F(FailedLoadTest, AGoodFileLoadsAfterFailedOnes) {
    ExpectNothingChanged(good.substr(0, good.size() / 3), "cut");
    bool ok = false;
    EXPECT_EQ(p.Load(good, &ok), 50);
    EXPECT_TRUE(ok);
    EXPECT_NE(p.State(), before);
    EXPECT_EQ(p.Q<TFFSOrt>("pcwo").OtherPlace->Text, "im Zug 2");
    EXPECT_EQ(p.values.ResumePoint, 33000);
}

TEST_F(SaveFileTest, AMalformedNumberInAGoodFileWarnsAndReadsAsZero) {
    SaveProgram other;
    other.Answer(4);
    std::string plain = Plain(other.Save(30));
    plain = ReplaceField(plain, 16, "x7");  // the choice of compinter
    bool ok = false;
    EXPECT_EQ(p.Load(Recode(plain), &ok), 30);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.Q<TFFrfeld>("compinter").Choice, 0);
    EXPECT_EQ(p.Q<TFFrfeld>("beschft").Choice, 0);
    EXPECT_EQ(p.Q<TFFkrsonst>("branche").OtherText->Text, "Imkerei");
    EXPECT_EQ(
        p.Warnings(),
        (std::vector<std::string>{"Programmfehler beim Lesen einer Zahl, Text lautet >>x7<<."}));
}

TEST_F(SaveFileTest, MalformedNumbersInTheHeaderOfAGoodFileWarnInTheirOrder) {
    SaveProgram other;
    std::string plain = Plain(other.Save(30));
    plain = ReplaceField(plain, 1, "Punkt");
    plain = ReplaceField(plain, 2, "vier");
    plain = ReplaceField(plain, 5, "lang");
    p.catalogue.StartTime = 0;
    bool ok = false;
    EXPECT_EQ(p.Load(Recode(plain), &ok), 30);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.values.ResumePoint, 0);
    EXPECT_EQ(p.values.ProdqalLevel, 0);
    EXPECT_EQ(ElapsedSeconds(p.catalogue.StartTime, p.Now()), 0);
    EXPECT_EQ(p.Warnings(), (std::vector<std::string>{
                                "Programmfehler beim Lesen einer Zahl, Text lautet >>Punkt<<.",
                                "Programmfehler beim Lesen einer Zahl, Text lautet >>vier<<.",
                                "Programmfehler beim Lesen einer Zahl, Text lautet >>lang<<."}));
}

TEST_F(SaveFileTest, AnOverlongTextInADamagedFileIsCutAt255) {
    SaveProgram other;
    std::string plain = Plain(other.Save());
    // Six answer fields follow nachname: vorname, haus, plz, ort, email and umfragen.
    const int fields = static_cast<int>(std::count(plain.begin(), plain.end(), '\t'));
    const int nachname = fields - 7;
    plain = ReplaceField(plain, nachname, std::string(400, 'N'));
    bool ok = false;
    p.Load(Recode(plain), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(p.Q<TFFtext>("nachname").Text, std::string(255, 'N'));
    EXPECT_EQ(p.Q<TFFtext>("vorname").Text, "");
}

// Writing onto a disk that fills up.
class FullDiskTest : public SaveFileTest {
  protected:
    testing_support::TempDir dir;
    std::vector<std::string> Entries() const { return dir.Names(); }
};

TEST_F(FullDiskTest, AFullDeviceFailsWithOneWarning) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    EXPECT_FALSE(WriteSaveFile("/dev/full", p.catalogue, p.context, PagePlace{3, 33, 46}));
    // The header line "3", "1000", "0" holds nine plain bytes.
    EXPECT_EQ(p.Warnings(),
              (std::vector<std::string>{
                  "Fehler beim Schreiben auf die Platte! 9 Zeichen verlorengegengen"}));
    EXPECT_EQ(p.host.app.ScreenCursor(), ui::Cursor::Default);
}

TEST_F(FullDiskTest, AFailedSaveLeavesTheEarlierFileAsItWas) {
    const std::string name = dir.file("fragebogen.bto");
    ASSERT_TRUE(WriteSaveFile(name, p.catalogue, p.context, PagePlace{3, 33, 46}));
    const std::string earlier = testing_support::ReadFile(name);
    ASSERT_GT(earlier.size(), 4000u);

    // The file system refuses to let any file grow beyond 2000 bytes.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 2000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    p.Answer(1);
    const bool saved = WriteSaveFile(name, p.catalogue, p.context, PagePlace{5, 33, 46});
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    ASSERT_EQ(p.Warnings().size(), 1u);
    EXPECT_TRUE(p.Warnings()[0].starts_with("Fehler beim Schreiben auf die Platte! "));
    EXPECT_EQ(testing_support::ReadFile(name), earlier);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"fragebogen.bto"}));

    // A folder that went away.
    EXPECT_FALSE(WriteSaveFile(dir.file("weg/fragebogen.bto"), p.catalogue, p.context,
                               PagePlace{5, 33, 46}));
}

TEST_F(FullDiskTest, ASaveReplacesTheEarlierFileAndLoadsBack) {
    const std::string name = dir.file("fragebogen.bto");
    testing_support::WriteFile(name, "alt");
    p.Answer(6);
    ASSERT_TRUE(WriteSaveFile(name, p.catalogue, p.context, PagePlace{12, 33, 46}));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"fragebogen.bto"}));
    SaveProgram fresh;
    int shown = -1;
    EXPECT_TRUE(
        ReadSaveFile(name, fresh.catalogue, fresh.context, 83, [&](std::int16_t n) { shown = n; }));
    EXPECT_EQ(shown, 12);
    EXPECT_EQ(fresh.Q<TFFtext>("email").Text, "a.b@example.org.6");
}

}  // namespace
