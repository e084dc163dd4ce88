// Saving and loading the whole questionnaire: the header, the layout of the file, the round
// trip, the resume points and stages, and loads that fail without touching anything.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cerrno>
#include <filesystem>

#ifndef _WIN32
#include "test_ordinary_user.h"
#endif
#include "test_savefile_support.h"

#ifndef _WIN32
// The program's calls of fchmod come here, so that a test can make them fail as they do on a
// file system without permissions; all others go on to the system.
static bool gFailFchmod = false;
extern "C" int fchmod(int fd, mode_t mode) {
    if (gFailFchmod) {
        errno = EPERM;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fchmod, fd, mode));
}

// So do its calls that change a file's content or name, so that a test can stop the program
// before any one of them, as a kill at that moment would.
static long gStopBefore = -1;  // the calls let through before the stop; -1: no stop
static long gCalls = 0;
constexpr int kStopped = 86;  // the exit status of a stopped program
static void MayStop() {
    if (gStopBefore >= 0 && gCalls++ == gStopBefore) ::_exit(kStopped);
}
extern "C" ssize_t write(int fd, const void* buffer, size_t count) {
    MayStop();
    return ::syscall(SYS_write, fd, buffer, count);
}
extern "C" ssize_t pwrite(int fd, const void* buffer, size_t count, off_t offset) {
    MayStop();
    return ::syscall(SYS_pwrite64, fd, buffer, count, offset);
}
extern "C" int ftruncate(int fd, off_t length) {
    MayStop();
    return static_cast<int>(::syscall(SYS_ftruncate, fd, length));
}
extern "C" int fsync(int fd) {
    MayStop();
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
extern "C" int rename(const char* from, const char* to) {
    MayStop();
    return static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}
#endif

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
    // A stream that stops right after the last answer field lacks its end mark.
    const std::string plain = Plain(good);
    ExpectNothingChanged(Recode(plain.substr(0, plain.rfind('\t') + 1)), "no end mark");
    EXPECT_TRUE(p.Warnings().empty());
}

TEST_F(FailedLoadTest, PagesOutsideTheSequence) {
    const std::string plain = Plain(good);
    // The whole number counts: 65536 + 5 is not page 5.
    for (const char* page :
         {"-1", "84", "200", "65535", "-32768", "65541", "65619", "-65531", "2147483647"})
        ExpectNothingChanged(Recode(ReplaceField(plain, 0, page)), std::string("page ") + page);
    EXPECT_TRUE(p.Warnings().empty());
    bool ok = false;
    EXPECT_EQ(p.Load(Recode(ReplaceField(plain, 0, "83")), &ok), 83);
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
    // Texts that the coding of a file would change (a tab becomes a blank) and a number box's
    // full text after the open field of its flag come back exactly.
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

// Damage of every kind that a file may suffer: cut at any point, a byte changed, a coded line
// lost, doubled or cut. A damaged file is refused without a single box (the caller
// then shows that it cannot be loaded); a file that still loads shows at most one warning.
class DamagedFileTest : public FailedLoadTest {
  protected:
    // The size of the file up to the end of its end-mark line.
    std::size_t CodedSize() const {
        const std::size_t mark = good.find("WjU/PkpRejhYYXp5");
        return mark + 16;
    }

    // Loads bytes; true when they loaded. A failed load must show nothing and, where compare
    // is set, change nothing (comparing every answer is the slow part of a try).
    bool Try(const std::string& bytes, const std::string& what, bool compare = true) {
        const std::size_t boxes = p.host.platform.Boxes.size();
        bool ok = false;
        const int shown = p.Load(bytes, &ok);
        if (!ok) {
            EXPECT_EQ(shown, -1) << what;
            EXPECT_EQ(p.host.platform.Boxes.size(), boxes) << what;
            if (compare) {
                EXPECT_EQ(p.State(), before) << what;
            }
        } else {
            EXPECT_LE(p.host.platform.Boxes.size(), boxes + 1) << what;
            p.host.platform.Boxes.clear();
            before = p.State();
        }
        return ok;
    }
};

TEST_F(DamagedFileTest, EveryCutBeforeTheEndMarkIsRefusedAndTheNoteMayGo) {
    const std::size_t coded = CodedSize();
    // Every cut is refused without a box; the answers are compared after every eighth cut and
    // after every cut of the last lines, where the most fields are whole.
    for (std::size_t cut = 0; cut < coded; ++cut)
        EXPECT_FALSE(Try(good.substr(0, cut), "cut at " + std::to_string(cut),
                         cut % 8 == 0 || cut + 600 > coded));
    EXPECT_TRUE(p.host.platform.Boxes.empty());
    // The note after the end mark is for a human reader; a mail program may wrap or drop it.
    for (std::size_t cut = coded; cut <= good.size(); cut += 7)
        EXPECT_TRUE(Try(good.substr(0, cut), "cut at " + std::to_string(cut)));
}

TEST_F(DamagedFileTest, ALostOrDoubledLineIsRefusedWithoutWarnings) {
    const auto lines = Lines(good);
    const std::size_t endMark = lines.size() - 4;
    auto join = [&](std::size_t from, std::size_t to) {
        std::string out;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i < from || i >= to) out += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
        }
        return out;
    };
    for (std::size_t i = 0; i <= endMark; ++i) {
        EXPECT_FALSE(Try(join(i, i + 1), "line " + std::to_string(i) + " lost")) << i;
        std::string doubled = join(0, 0);
        const std::size_t at = doubled.find(lines[i] + "\r\n", i == 0 ? 0 : 1);
        doubled.insert(at, lines[i] + "\r\n");
        // A second end mark after the first one follows whole data.
        if (!lines[i].empty() && i < endMark) {
            EXPECT_FALSE(Try(doubled, "line " + std::to_string(i) + " doubled")) << i;
        }
    }
    EXPECT_TRUE(p.host.platform.Boxes.empty());
}

// The coded lines of a file (without the note) as one run of characters.
std::string CodedCharacters(const std::vector<std::string>& lines) {
    std::string coded;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) coded += lines[i];
    return coded;
}

// The coded characters in lines of width characters (0: one line), each ended by lineEnd,
// then the note.
std::vector<std::string> Rewrapped(const std::string& coded, std::size_t width) {
    std::vector<std::string> out;
    if (width == 0) width = coded.size();
    for (std::size_t at = 0; at < coded.size(); at += width) out.push_back(coded.substr(at, width));
    return out;
}

std::string Joined(const std::vector<std::string>& lines, const std::string& lineEnd) {
    std::string out;
    for (const std::string& line : lines) out += line + lineEnd;
    return out + std::string(kUncodedNote);
}

// What mail programs make of a file: lines re-wrapped or joined, other line ends, blanks
// at the ends. The coding is read without regard to lines, so each loads as the file itself.
TEST_F(DamagedFileTest, ReWrappedJoinedAndOtherLineEndsLoadAsTheFileItself) {
    bool ok = false;
    ASSERT_EQ(p.Load(good, &ok), 50);
    const std::string loaded = p.State();
    const auto lines = Lines(good);
    const std::vector<std::string> own(lines.begin(), lines.end() - 1);
    const std::string coded = CodedCharacters(lines);
    const struct {
        const char* what;
        std::string bytes;
    } variants[] = {
        {"LF", Joined(own, "\n")},
        {"CR", Joined(own, "\r")},
        {"CR CR LF", Joined(own, "\r\r\n")},
        {"trailing blanks", Joined(own, " \t \r\n")},
        {"an empty line after each", Joined(own, "\r\n\r\n")},
        {"re-wrapped to 60", Joined(Rewrapped(coded, 60), "\r\n")},
        {"re-wrapped to 76 with LF", Joined(Rewrapped(coded, 76), "\n")},
        {"re-wrapped to 61", Joined(Rewrapped(coded, 61), "\r\n")},
        {"joined into one line", Joined(Rewrapped(coded, 0), "\r\n")},
        {"joined, the note on the same line", coded + " " + std::string(kUncodedNote)},
        {"joined by blanks", Joined({coded.substr(0, 100) + " " + coded.substr(100)}, "\n")},
        {"joined and no note", coded},
    };
    for (const auto& v : variants) {
        ok = false;
        EXPECT_EQ(p.Load(v.bytes, &ok), 50) << v.what;
        EXPECT_TRUE(ok) << v.what;
        EXPECT_EQ(p.State(), loaded) << v.what;
    }
    EXPECT_TRUE(p.host.platform.Boxes.empty());
}

// Whatever the shape of its lines, a file that lost a coded line or part of one is refused
// without a box and changes nothing.
TEST_F(DamagedFileTest, ALostOrCutLineIsRefusedWhateverTheLineShape) {
    const auto lines = Lines(good);
    const std::string coded = CodedCharacters(lines);
    const struct {
        const char* what;
        std::vector<std::string> lines;
        std::string lineEnd;
    } shapes[] = {
        {"own lines", std::vector<std::string>(lines.begin(), lines.end() - 1), "\r\n"},
        {"re-wrapped to 60 with LF", Rewrapped(coded, 60), "\n"},
    };
    for (const auto& shape : shapes) {
        const std::size_t n = shape.lines.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::string& line = shape.lines[i];
            if (line.empty()) continue;
            const std::string where = std::string(shape.what) + ", line " + std::to_string(i);
            auto with = [&](const std::string& replacement) {
                std::vector<std::string> changed = shape.lines;
                changed[i] = replacement;
                return Joined(changed, shape.lineEnd);
            };
            EXPECT_FALSE(Try(with(""), where + " lost", i % 4 == 0));
            // One to three characters short shift every group after them; half a line
            // short loses fields.
            for (std::size_t cut :
                 {std::size_t(1), std::size_t(2), std::size_t(3), line.size() / 2})
                EXPECT_FALSE(Try(with(line.substr(0, line.size() - cut)),
                                 where + " cut by " + std::to_string(cut), i % 4 == 0));
        }
    }
    EXPECT_TRUE(p.host.platform.Boxes.empty());
}

TEST_F(DamagedFileTest, AChangedByteIsRefusedOrLoadsWithOneWarningAtMost) {
    const std::size_t coded = CodedSize();
    int refused = 0;
    for (std::size_t i = 0; i < coded; i += 13) {
        for (unsigned char flip : {0x01, 0x20, 0x80}) {
            std::string bytes = good;
            bytes[i] = static_cast<char>(bytes[i] ^ flip);
            if (!Try(bytes, "byte " + std::to_string(i) + " ^ " + std::to_string(flip))) ++refused;
        }
    }
    EXPECT_GT(refused, 0);
}

TEST_F(SaveFileTest, AFileWhoseEveryNumberIsMalformedLoadsWithOneWarningAndZeros) {
    SaveProgram blank;
    std::string plain = Plain(blank.Save(30));
    const std::string bad(255, 'x');
    const std::size_t end = plain.rfind(kEndMark);
    std::string out;
    int replaced = 0;
    std::size_t start = 0;
    for (std::size_t tab; (tab = plain.find('\t', start)) != std::string::npos && tab < end;
         start = tab + 1) {
        std::string field = plain.substr(start, tab - start);
        std::int32_t v;
        if (ParseNumber(field, v)) {
            field = bad;
            ++replaced;
        }
        out += field + "\t";
    }
    out += plain.substr(start);
    ASSERT_GT(replaced, 3000);

    p.Answer(7);
    p.values.ResumePoint = 21004;
    bool ok = false;
    EXPECT_EQ(p.Load(Recode(out), &ok), 0);
    EXPECT_TRUE(ok);
    const std::string head = "Programmfehler beim Lesen einer Zahl, Text lautet >>";
    EXPECT_EQ(p.Warnings(), (std::vector<std::string>{head + bad.substr(0, 200) + "<<."}));
    // Every number is 0: the answers of a fresh program, resume point and grid level 0.
    blank.values.ResumePoint = 0;
    blank.values.ProdqalLevel = 0;
    blank.catalogue.StartTime = p.catalogue.StartTime;
    EXPECT_EQ(p.State(), blank.State());
}

TEST_F(SaveFileTest, AFieldMayEndInADotAndALineFeedInsteadOfATab) {
    SaveProgram other;
    other.Answer(4);
    const std::string plain = Plain(other.Save(30));
    // The choice of compinter and the text of nachname end the other way.
    std::string changed = ReplaceField(plain, 16, "3.\n");
    changed.erase(changed.find(".\n") + 2, 1);  // the tab that ended the field
    const std::size_t name = changed.find("M\xFCller");
    const std::size_t tab = changed.find('\t', name);
    changed.replace(tab, 1, ".\n\n");
    bool ok = false;
    EXPECT_EQ(p.Load(Recode(changed), &ok), 30);
    ASSERT_TRUE(ok);
    EXPECT_EQ(p.Q<TFFrfeld>("compinter").Choice, 3);
    EXPECT_EQ(p.Q<TFFtext>("nachname").Text, other.Q<TFFtext>("nachname").Text);
    EXPECT_EQ(p.Q<TFFtext>("email").Text, "a.b@example.org.4");
    EXPECT_TRUE(p.Warnings().empty());
}

TEST_F(SaveFileTest, AFullFreeTextAfterAnOpenFieldComesBackWhole) {
    // ort follows plz, whose field is still open when ort is written.
    const std::string place(255, 'O');
    p.Q<TFFtext>("plz").Text = "12345";
    p.Q<TFFtext>("ort").Text = place;
    p.Q<TFFqt>("pcjahre").NumberBox->Text = std::string(255, '7');
    SaveProgram fresh;
    bool ok = false;
    fresh.Load(p.Save(), &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(fresh.Q<TFFtext>("ort").Text, place);
    EXPECT_EQ(fresh.Q<TFFtext>("plz").Text, "12345");
    EXPECT_EQ(fresh.Q<TFFqt>("pcjahre").NumberBox->Text, std::string(255, '7'));
}

TEST_F(SaveFileTest, ASaveAfterALoadKeepsTheGridLevelUntilAGridIsReadFurther) {
    p.Q<TFFqrecht>("prodqal3").ReadToEnd = true;
    const std::string file = p.Save(20);
    SaveProgram fresh;
    fresh.Load(file);
    ASSERT_EQ(fresh.values.ProdqalLevel, 3);
    // The grid pages were not shown again, so no grid carries its flag yet.
    EXPECT_EQ(Plain(fresh.Save(20)).substr(0, 10), "20\t1000\t3\t");
    fresh.Q<TFFqrecht>("prodqal4").ReadToEnd = true;
    EXPECT_EQ(Plain(fresh.Save(20)).substr(0, 10), "20\t1000\t4\t");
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

TEST_F(SaveFileTest, MalformedNumbersInTheHeaderOfAGoodFileReadAsZeroWithOneWarning) {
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
    EXPECT_EQ(
        p.Warnings(),
        (std::vector<std::string>{"Programmfehler beim Lesen einer Zahl, Text lautet >>Punkt<<."}));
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
    if (!std::filesystem::is_character_file("/dev/full")) GTEST_SKIP() << "no full device";
    EXPECT_FALSE(WriteSaveFile("/dev/full", p.catalogue, p.context, PagePlace{3, 33, 46}));
    // The header line "3", "1000", "0" holds nine plain bytes.
    EXPECT_EQ(p.Warnings(),
              (std::vector<std::string>{
                  "Fehler beim Schreiben auf die Platte! 9 Zeichen verlorengegengen"}));
    EXPECT_EQ(p.host.app.ScreenCursor(), ui::Cursor::Default);
}

// A file-size limit stands in for a full disk, which Windows has no means to set up.
#ifndef _WIN32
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
#endif

// File-size limits and POSIX permissions; the Windows forms of these are tested with the
// Windows file access.
#ifndef _WIN32
// The disk fills up in the middle of a coded line and in the middle of the note: the warning
// counts the plain characters that did not reach the disk.
TEST_F(FullDiskTest, TheWarningCountsThePlainCharactersThatDidNotReachTheDisk) {
    p.Answer(2);
    const std::string bytes = p.Save(5);
    const auto lines = Lines(bytes);
    std::size_t tenth = 0;
    for (std::size_t i = 0; i < 10; ++i) tenth += lines[i].size() + 2;
    ASSERT_EQ(lines[10].size(), 72u);
    const std::string note = "\r\n" + std::string(kUncodedNote);
    const std::size_t noteStart = bytes.size() - note.size();
    const struct {
        const char* name;
        std::size_t limit;
        std::string warning;
    } cases[] = {
        // 68 of the 72 characters carry 51 of the line's 54 plain characters.
        {"mid-line", tenth + 68,
         "Fehler beim Schreiben auf die Platte! 3 Zeichen verlorengegengen"},
        {"at a line's start", tenth,
         "Fehler beim Schreiben auf die Platte! 54 Zeichen verlorengegengen"},
        {"before the line end", tenth + 72,
         "Fehler beim Schreiben auf die Platte! 0 Zeichen verlorengegengen"},
        {"mid-note", noteStart + 30,
         "Fehler beim Schreiben (unkodierten Textes) auf die Platte! " +
             std::to_string(note.size() - 30) + " Zeichen verlorengegengen"},
    };
    for (const auto& c : cases) {
        p.host.platform.Boxes.clear();
        const std::string name = dir.file("voll.bto");
        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        if (old.rlim_max != RLIM_INFINITY && old.rlim_max < c.limit)
            GTEST_SKIP() << "file size limit";
        auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = c.limit;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool saved = WriteSaveFile(name, p.catalogue, p.context, PagePlace{5, 33, 46});
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldHandler);
        EXPECT_FALSE(saved) << c.name;
        EXPECT_EQ(p.Warnings(), (std::vector<std::string>{c.warning})) << c.name;
        EXPECT_TRUE(Entries().empty()) << c.name;
    }
}

// Files and folders the respondent may not write. As root the checks run as an ordinary user.
class ProtectedFileTest : public FullDiskTest {
  protected:
    void SetUp() override {
        if (ordinary_user::MustDropRoot()) {
            // The ordinary user needs a folder of their own.
            ASSERT_EQ(::chown(dir.path().c_str(), ordinary_user::kNobody, ordinary_user::kNobody),
                      0);
        }
    }
    bool Save(const std::string& name, std::int16_t page) {
        return WriteSaveFile(name, p.catalogue, p.context, PagePlace{page, 33, 46});
    }
};

constexpr const char* kNoOrdinaryUser =
    "running as root, and root cannot become an ordinary user here";

TEST_F(ProtectedFileTest, AWriteProtectedSaveFileIsNotReplaced) {
    const std::string name = dir.file("fragebogen.bto");
    struct Outcome {
        bool made, refused, modeKept, contentKept, noWarning, nothingBeside;
    };
    const auto o = ordinary_user::Run([&] {
        Outcome r{};
        r.made = Save(name, 3) && ::chmod(name.c_str(), 0444) == 0;
        const std::string earlier = testing_support::ReadFile(name);
        p.Answer(4);
        r.refused = !Save(name, 9);
        struct stat st {};
        r.modeKept = ::stat(name.c_str(), &st) == 0 && (st.st_mode & 07777) == 0444;
        r.contentKept = testing_support::ReadFile(name) == earlier;
        r.noWarning = p.Warnings().empty();
        r.nothingBeside = Entries() == std::vector<std::string>{"fragebogen.bto"};
        return r;
    });
    if (!o) GTEST_SKIP() << kNoOrdinaryUser;
    EXPECT_TRUE(o->made);
    EXPECT_TRUE(o->refused);
    EXPECT_TRUE(o->modeKept);
    EXPECT_TRUE(o->contentKept);
    EXPECT_TRUE(o->noWarning);
    EXPECT_TRUE(o->nothingBeside);
}

TEST_F(ProtectedFileTest, AWritableFileInAReadOnlyFolderIsWrittenInPlace) {
    const std::string name = dir.file("quovena.dat");
    struct Outcome {
        bool made, saved, noNewFile, loaded, pageShown, answerBack, nothingBeside, noWarning;
    };
    const auto o = ordinary_user::Run([&] {
        Outcome r{};
        r.made = Save(name, 3) && ::chmod(dir.path().c_str(), 0555) == 0;
        p.Answer(4);
        r.saved = Save(name, 9);
        // A new file cannot be made there at all.
        r.noNewFile = !Save(dir.file("neu.bto"), 9);
        ::chmod(dir.path().c_str(), 0755);
        SaveProgram fresh;
        int shown = -1;
        r.loaded = ReadSaveFile(name, fresh.catalogue, fresh.context, 83,
                                [&](std::int16_t n) { shown = n; });
        r.pageShown = shown == 9;
        r.answerBack = fresh.Q<TFFtext>("email").Text == "a.b@example.org.4";
        r.nothingBeside = Entries() == std::vector<std::string>{"quovena.dat"};
        r.noWarning = p.Warnings().empty();
        return r;
    });
    if (!o) GTEST_SKIP() << kNoOrdinaryUser;
    EXPECT_TRUE(o->made);
    EXPECT_TRUE(o->saved);
    EXPECT_TRUE(o->noNewFile);
    EXPECT_TRUE(o->loaded);
    EXPECT_TRUE(o->pageShown);
    EXPECT_TRUE(o->answerBack);
    EXPECT_TRUE(o->nothingBeside);
    EXPECT_TRUE(o->noWarning);
}

// A program stopped before any one of the calls that write a save, as a kill at that moment
// stops it, leaves a file that loads as the earlier save or as the new one. The new content is
// shorter than the old: written in place, the old one's end follows it for a moment.
TEST_F(FullDiskTest, AProgramStoppedAtAnyMomentOfASaveLeavesTheOldFileOrTheNewOne) {
    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "replaced");
        const std::string name = dir.file(inPlace ? "vorort.bto" : "ersetzt.bto");
        p.Answer(3);
        p.Q<TFFtext>("ort").Text = std::string(200, 'O');
        const std::string old = p.Save(3);
        p.Q<TFFtext>("ort").Text = "Ulm";
        const std::string fresh = p.Save(9);
        bool finished = false;
        int olds = 0, news = 0;
        for (long stop = 0; !finished && stop < 1000; ++stop) {
            testing_support::WriteFile(name, old);
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                gFailFchmod = inPlace;  // the new file cannot take the old one's permissions
                gCalls = 0;
                gStopBefore = stop;
                const bool saved =
                    WriteSaveFile(name, p.catalogue, p.context, PagePlace{9, 33, 46});
                ::_exit(saved ? 0 : 1);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == kStopped)
                << "the save failed after " << stop << " calls";
            finished = WEXITSTATUS(status) == 0;

            const std::string bytes = testing_support::ReadFile(name);
            SaveProgram loaded;
            bool ok = false;
            const int page = loaded.Load(bytes, &ok);
            ASSERT_TRUE(ok) << "stopped after " << stop << " calls";
            if (page == 3) {
                EXPECT_EQ(bytes, old) << stop;
                ++olds;
            } else {
                ASSERT_EQ(page, 9) << stop;
                EXPECT_TRUE(bytes.starts_with(fresh)) << stop;
                EXPECT_EQ(loaded.Q<TFFtext>("ort").Text, "Ulm") << stop;
                ++news;
            }
            if (finished) {
                EXPECT_EQ(bytes, fresh);
            }
        }
        EXPECT_TRUE(finished);
        EXPECT_GT(olds, 0);
        EXPECT_GT(news, 1);
        for (const std::string& entry : Entries())
            if (entry.starts_with(".quovena-")) std::filesystem::remove(dir.path() / entry);
    }
}

TEST_F(FullDiskTest, ANewFileThatCannotTakeTheOldPermissionsIsNotPutInItsPlace) {
    const std::string name = dir.file("privat.bto");
    ASSERT_TRUE(WriteSaveFile(name, p.catalogue, p.context, PagePlace{3, 33, 46}));
    ASSERT_EQ(::chmod(name.c_str(), 0600), 0);
    p.Answer(8);
    gFailFchmod = true;
    const bool saved = WriteSaveFile(name, p.catalogue, p.context, PagePlace{7, 33, 46});
    gFailFchmod = false;
    // The old file is written in place instead, so it stays private.
    EXPECT_TRUE(saved);
    struct stat st {};
    ASSERT_EQ(::stat(name.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"privat.bto"}));
    SaveProgram fresh;
    int shown = -1;
    EXPECT_TRUE(
        ReadSaveFile(name, fresh.catalogue, fresh.context, 83, [&](std::int16_t n) { shown = n; }));
    EXPECT_EQ(shown, 7);
}
#endif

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
