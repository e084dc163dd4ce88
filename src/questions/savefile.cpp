#include "questions/savefile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "texts/texts.h"
#include "ui/application.h"
#include "ui/components.h"
#include "ui/services.h"

namespace questions {

namespace {

// Shows the hourglass while it lives.
class HourGlass {
  public:
    explicit HourGlass(ui::Application& app) : app_(app) {
        app_.SetScreenCursor(ui::Cursor::HourGlass);
    }
    ~HourGlass() { app_.SetScreenCursor(ui::Cursor::Default); }
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;

  private:
    ui::Application& app_;
};

double Now(ui::Application& app, double fallback) {
    return app.Clock ? ui::ToSerial(app.Clock->Now()) : fallback;
}

bool ReadsToEnd(TFrageliste& catalogue, const char* name) {
    auto* grid = dynamic_cast<TFFqrecht*>(catalogue.Frage(name));
    return grid && grid->ReadToEnd;
}

// The largest file a load reads. A save file holds a few kilobytes; even one whose every field
// were 255 characters long stays far below this.
constexpr std::size_t kMaxFileBytes = 4 << 20;

// Reads all of file into bytes. False on a read error or when the file is larger than a save
// file can be.
bool ReadWhole(ByteFile& file, std::string& bytes) {
    char buffer[16384];
    for (;;) {
        const long got = file.Read(buffer, sizeof buffer);
        if (got < 0) return false;
        if (got == 0) return true;
        if (bytes.size() + static_cast<std::size_t>(got) > kMaxFileBytes) return false;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

// Moves pos behind the next n fields; false when the data end first.
bool SkipFields(std::string_view plain, std::size_t& pos, std::size_t n) {
    if (plain.find('\n', pos) == std::string_view::npos) {
        // Without a line feed every field ends at a tab, and tabs can be counted a block at a
        // time.
        constexpr std::ptrdiff_t kBlock = 64;
        const char* c = plain.data() + pos;
        const char* const end = plain.data() + plain.size();
        while (n > 0) {
            if (end - c >= kBlock) {
                // Counted in a byte, which a block cannot overflow, so that the compiler counts
                // many bytes at once.
                std::uint8_t count = 0;
                for (std::ptrdiff_t i = 0; i < kBlock; ++i) count += c[i] == '\t';
                const std::size_t tabs = count;
                if (tabs < n) {
                    n -= tabs;
                    c += kBlock;
                    continue;
                }
            }
            if (c == end) return false;
            if (*c++ == '\t') --n;
        }
        pos = static_cast<std::size_t>(c - plain.data());
        return true;
    }
    std::string_view field;
    for (std::size_t i = 0; i < n; ++i)
        if (!NextField(plain, pos, field)) return false;
    return true;
}

// A mark field: up to two "_" that complete a line, then the mark.
bool IsMarkField(std::string_view field, std::string_view mark) {
    if (!field.ends_with(mark)) return false;
    field.remove_suffix(mark.size());
    return field.size() <= 2 && field.find_first_not_of('_') == std::string_view::npos;
}

}  // namespace

std::int32_t DerivedResumePoint(const PagePlace& place) {
    if (place.Current > place.Block3Index) return 33000;
    if (place.Current == place.Block3Index) return 27000;
    if (place.Current == place.Block2Index) return 20000;
    return 1000;
}

std::int16_t GridLevel(TFrageliste& catalogue) {
    if (ReadsToEnd(catalogue, "prodqal4")) return 4;
    if (ReadsToEnd(catalogue, "prodqal3")) return 3;
    if (ReadsToEnd(catalogue, "prodqal1")) return 1;
    return 0;
}

std::int32_t ElapsedSeconds(double start, double now) {
    double seconds = std::nearbyint((now - start) * 86400.0);
    if (!(seconds >= -2147483648.0)) return INT32_MIN;  // also when not a number
    if (seconds > 2147483647.0) return INT32_MAX;
    return static_cast<std::int32_t>(seconds);
}

String EditionCode(std::uint8_t ausgabe) {
    if (ausgabe == 0) return "213";
    if (ausgabe == 1) return "014";
    return String();
}

namespace {

bool Write(std::unique_ptr<ByteFile> file, TFrageliste& catalogue, const SaveContext& context,
           const PagePlace& place) {
    AnswerFile f(context.Boxes, context.Tables);
    if (!f.OpenForWriting(std::move(file))) return false;
    SaveValues& values = context.Values;
    f.WriteNumber(place.Current);
    if (values.ResumePoint <= 0) values.ResumePoint = DerivedResumePoint(place);
    f.WriteNumber(values.ResumePoint);
    values.ResumePoint = -1;
    // A grid that a load marked as read counts until the respondent reads one further; its
    // page restores the grid's flag only when it is shown again.
    values.ProdqalLevel = std::max(values.ProdqalLevel, GridLevel(catalogue));
    f.WriteNumber(values.ProdqalLevel);
    f.absatz();
    f.WriteStartMarker();
    String edition = EditionCode(catalogue.Ausgabe);
    if (!edition.empty()) f.WriteField(edition);
    f.WriteNumber(ElapsedSeconds(catalogue.StartTime, Now(context.App, catalogue.StartTime)));
    for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i)
        catalogue.QuestionAt(i).WriteAnswer(f);
    f.absatzIfPending();
    f.WriteEndMarker();
    f.WriteUncoded("\r\n" + String(kUncodedNote));
    return f.CloseFile();
}

bool Read(std::unique_ptr<ByteFile> file, TFrageliste& catalogue, const SaveContext& context,
          std::int16_t lastPage, const ShowPageFn& showPage) {
    if (!file) return false;
    std::string bytes;
    const bool read = ReadWhole(*file, bytes);
    if (!file->Finish(false) || !read) return false;

    // The whole file is checked before anything is taken from it: the coded lines, the start
    // field, exactly as many fields as the catalogue reads, the end mark after them, and a page
    // of the sequence. A damaged file is refused without a word about its numbers.
    std::string plain = DecodeCodedLines(bytes, context.Tables);
    std::size_t pos = 0;
    std::string_view header[6];
    for (std::string_view& field : header)
        if (!NextField(plain, pos, field)) return false;
    if (!IsMarkField(header[3], kStartMark)) return false;
    std::int32_t page = 0;
    if (ParseNumber(header[0], page) && (page < 0 || page > lastPage)) return false;
    if (!SkipFields(plain, pos, catalogue.AnswerFieldCount())) return false;
    const std::size_t mark = plain.find_first_not_of('_', pos);
    if (mark == std::string::npos || mark - pos > 2 ||
        std::string_view(plain).substr(mark, kEndMark.size()) != kEndMark)
        return false;

    // The file is whole: its fields go into the questions, which can no longer fail. A malformed
    // number reads as 0, and the first one of the file is shown.
    plain.resize(pos);
    AnswerFile f(context.Boxes, context.Tables);
    f.OpenDecodedForReading(std::move(plain));
    page = f.ReadNumber();
    const std::int32_t resumePoint = f.ReadNumber();
    const auto level = static_cast<std::int16_t>(f.ReadNumber());
    f.ReadField();  // the start field
    f.ReadField();  // the edition code, which any edition may load
    const double now = Now(context.App, catalogue.StartTime);
    const std::int32_t elapsed = f.ReadNumber();
    f.ResumePoint = resumePoint;
    for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i)
        catalogue.QuestionAt(i).ReadAnswer(f);
    f.CloseFile();
    context.Values.ResumePoint = resumePoint;
    context.Values.ProdqalLevel = level;
    catalogue.StartTime = now - elapsed / 86400.0;
    if (showPage) showPage(static_cast<std::int16_t>(page));
    return true;
}

}  // namespace

bool WriteSaveFile(const std::string& fileName, TFrageliste& catalogue, const SaveContext& context,
                   const PagePlace& place) {
    HourGlass busy(context.App);
    return Write(CreateFileForWriting(fileName), catalogue, context, place);
}

bool WriteSaveFile(std::unique_ptr<ByteFile> file, TFrageliste& catalogue,
                   const SaveContext& context, const PagePlace& place) {
    HourGlass busy(context.App);
    return Write(std::move(file), catalogue, context, place);
}

bool ReadSaveFile(const std::string& fileName, TFrageliste& catalogue, const SaveContext& context,
                  std::int16_t lastPage, const ShowPageFn& showPage) {
    HourGlass busy(context.App);
    return Read(OpenFileForReading(fileName), catalogue, context, lastPage, showPage);
}

bool ReadSaveFile(std::unique_ptr<ByteFile> file, TFrageliste& catalogue,
                  const SaveContext& context, std::int16_t lastPage, const ShowPageFn& showPage) {
    HourGlass busy(context.App);
    return Read(std::move(file), catalogue, context, lastPage, showPage);
}

}  // namespace questions
