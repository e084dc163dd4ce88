#include "questions/savefile.h"

#include <cmath>
#include <vector>

#include "texts/texts.h"
#include "ui/application.h"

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

// Everything a load replaces, kept so that a load that fails can put it back. The answers are
// kept in the answer file's own coding, which reads back to the same flags, choices and
// numbers. Free texts are kept as they are besides, because the coding may change them: a
// text of 255 characters after an open field loses its last one, and a tab becomes a blank.
class CatalogueState {
  public:
    CatalogueState(TFrageliste& catalogue, const SaveContext& context)
        : catalogue_(catalogue),
          context_(context),
          values_(context.Values),
          startTime_(catalogue.StartTime) {
        AnswerFile f(context.Boxes, context.Tables);
        f.OpenForWriting(std::make_unique<MemoryByteFile>(&answers_));
        for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i) {
            TFrage& q = catalogue.QuestionAt(i);
            q.WriteAnswer(f);
            if (auto* prod = dynamic_cast<TFFprod*>(&q)) stages_.push_back(prod->Stage);
            KeepTexts(q);
        }
        f.absatzIfPending();
        f.CloseFile();
    }

    void Restore() {
        AnswerFile f(context_.Boxes, context_.Tables);
        f.OpenForReading(std::make_unique<MemoryByteFile>(&answers_));
        std::size_t s = 0;
        for (std::size_t i = 0; i < catalogue_.QuestionCount(); ++i) {
            TFrage& q = catalogue_.QuestionAt(i);
            q.ReadAnswer(f);
            if (auto* prod = dynamic_cast<TFFprod*>(&q)) prod->Stage = stages_[s++];
        }
        f.CloseFile();
        for (const KeptText& t : texts_) {
            t.Question->Text = t.Text;
            if (auto* box = dynamic_cast<TFFzbox*>(t.Question)) box->Value = t.Value;
        }
        context_.Values = values_;
        catalogue_.StartTime = startTime_;
    }

  private:
    struct KeptText {
        TFFtext* Question;
        String Text;
        std::int32_t Value;  // the number of a number box
    };

    void Keep(TFFtext* t) {
        if (!t) return;
        auto* box = dynamic_cast<TFFzbox*>(t);
        texts_.push_back({t, t->Text, box ? box->Value : 0});
    }

    // The free texts of a question, those of its parts included.
    void KeepTexts(TFrage& q) {
        Keep(dynamic_cast<TFFtext*>(&q));
        if (auto* s = dynamic_cast<TFFSOrt*>(&q)) Keep(s->OtherPlace.get());
        if (auto* s = dynamic_cast<TFFqt*>(&q)) Keep(s->NumberBox.get());
        if (auto* s = dynamic_cast<TFFkrsonst*>(&q)) Keep(s->OtherText.get());
    }

    TFrageliste& catalogue_;
    const SaveContext& context_;
    SaveValues values_;
    double startTime_;
    std::string answers_;
    std::vector<std::int16_t> stages_;
    std::vector<KeptText> texts_;
};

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
    values.ProdqalLevel = GridLevel(catalogue);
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
    AnswerFile f(context.Boxes, context.Tables);
    if (!f.OpenForReading(std::move(file))) return false;

    // The header touches nothing until the file has proved to be a whole save file. Its
    // numbers are converted only then, so that a file of another kind gets no warnings about
    // malformed numbers before the caller says that it cannot be loaded.
    const String pageText = f.ReadField();
    const String resumeText = f.ReadField();
    const String levelText = f.ReadField();
    const String start = f.ReadField();
    f.ReadField();  // the edition code, which any edition may load
    const double now = Now(context.App, catalogue.StartTime);
    const String elapsedText = f.ReadField();
    if (f.Failed() || !start.ends_with(kStartMark)) {
        f.CloseFile();
        return false;
    }
    const auto page = static_cast<std::int16_t>(f.ToNumber(pageText));
    const std::int32_t resumePoint = f.ToNumber(resumeText);
    const auto level = static_cast<std::int16_t>(f.ToNumber(levelText));
    const std::int32_t elapsed = f.ToNumber(elapsedText);
    if (page < 0 || page > lastPage) {
        f.CloseFile();
        return false;
    }

    CatalogueState before(catalogue, context);
    f.ResumePoint = resumePoint;
    for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i)
        catalogue.QuestionAt(i).ReadAnswer(f);
    if (!f.CloseFile()) {
        before.Restore();
        return false;
    }
    context.Values.ResumePoint = resumePoint;
    context.Values.ProdqalLevel = level;
    catalogue.StartTime = now - elapsed / 86400.0;
    if (showPage) showPage(page);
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
