#include "decode/decoder.h"

#include "decode/decoder_internals.h"
#include "questions/answerfile.h"
#include "questions/savefile.h"

namespace decode {

using ui::String;

namespace {

constexpr int kHeaderFields = 3;  // page, resume point, grid level

texts::Texts& WithBoxes(ui::Application& app, CountingBoxes& boxes, texts::Texts& t) {
    app.Boxes = &boxes;
    return t;
}

}  // namespace

Decoder::Internals::Internals() : Texts(App, Flags, 0), Catalogue(WithBoxes(App, Boxes, Texts), 0) {
    App.Boxes = &Boxes;
    Tables.Fill();
}

Decoder::Decoder(bool labels) : in_(std::make_unique<Internals>()) {
    vars_ = std::make_unique<Variables>(in_->Catalogue, in_->Texts, labels);
    // The fields of the answers, as the writer puts them into a file: written and counted.
    std::string bytes;
    questions::AnswerFile w(in_->Texts.Boxes(), in_->Tables);
    w.OpenForWriting(std::make_unique<questions::MemoryByteFile>(&bytes));
    for (std::size_t i = 0; i < in_->Catalogue.QuestionCount(); ++i)
        in_->Catalogue.QuestionAt(i).WriteAnswer(w);
    w.absatzIfPending();
    w.CloseFile();
    questions::AnswerFile r(in_->Texts.Boxes(), in_->Tables);
    r.OpenForReading(std::make_unique<questions::MemoryByteFile>(&bytes));
    for (;;) {
        r.ReadField();
        if (r.Failed()) break;
        ++answerFields_;
    }
    r.CloseFile();
    PlaceFields();
    in_->Boxes.Warnings = 0;
}

namespace {

int CountFields(questions::AnswerFile& r) {
    int n = 0;
    for (;;) {
        r.ReadField();
        if (r.Failed()) return n;
        ++n;
    }
}

}  // namespace

void Decoder::PlaceFields() {
    // The fields of the questions up to each one, as the writer puts them: the differences are
    // each question's fields. The file's own six fields (header, start, edition, elapsed
    // seconds) come first.
    constexpr int kFileFields = kHeaderFields + 3;
    std::vector<std::pair<const questions::TFrage*, std::pair<int, int>>> where;
    int before = 0;
    for (std::size_t i = 0; i < in_->Catalogue.QuestionCount(); ++i) {
        std::string bytes;
        questions::AnswerFile w(in_->Texts.Boxes(), in_->Tables);
        w.OpenForWriting(std::make_unique<questions::MemoryByteFile>(&bytes));
        for (std::size_t j = 0; j <= i; ++j) in_->Catalogue.QuestionAt(j).WriteAnswer(w);
        w.absatzIfPending();
        w.CloseFile();
        questions::AnswerFile r(in_->Texts.Boxes(), in_->Tables);
        r.OpenForReading(std::make_unique<questions::MemoryByteFile>(&bytes));
        const int upTo = CountFields(r);
        r.CloseFile();
        where.push_back({&in_->Catalogue.QuestionAt(i), {kFileFields + before + 1, upTo - before}});
        before = upTo;
    }
    vars_->PlaceFields(where);
}

Decoder::~Decoder() = default;

namespace {

// The fields of a block from its start field to its end: the number after the edition code.
int FieldsAfterEdition(questions::AnswerFile& f) {
    while (!f.Failed())
        if (f.ReadField().ends_with(questions::kStartMark)) break;
    f.ReadField();
    int fields = 0;
    for (;;) {
        f.ReadField();
        if (f.Failed()) break;  // the end mark's field runs into the end of the block
        ++fields;
    }
    return fields;
}

}  // namespace

Decoded Decoder::Decode(const Block& block) {
    Decoded out;
    if (block.Why != Damage::None) {
        out.Why = block.Why;
        out.Detail = block.Detail;
        return out;
    }
    Internals& in = *in_;
    // The coded lines decoded in one pass, as the program loads a save file; the scanner has
    // found them all whole.
    const std::string plain = questions::DecodeCodedLines(block.Coded, in.Tables);
    auto fail = [&out](Damage why, std::string detail) {
        out.Why = why;
        out.Detail = std::move(detail);
        out.Answers = Row();
        return out;
    };
    // Read as the program loads a save file: the header, the start field, the edition code and
    // the elapsed seconds, then every question's answer in catalogue order. The loader itself
    // would also keep and restore the whole catalogue and show a page, which a decoder that
    // reads thousands of files needs not do.
    in.Boxes.Warnings = 0;
    questions::AnswerFile f(in.Texts.Boxes(), in.Tables);
    f.OpenDecodedForReading(plain);
    String header[kHeaderFields];
    for (String& h : header) h = f.ReadField();
    const String start = f.ReadField();
    out.Values.Edition = f.ReadField();
    const String elapsed = f.ReadField();
    if (f.Failed()) return fail(Damage::DataEndEarly, "no fields after the header");
    if (!start.ends_with(questions::kStartMark))
        return fail(Damage::FieldCountWrong,
                    "the header does not have " + std::to_string(kHeaderFields) + " fields");
    out.Values.Page = f.ToNumber(header[0]);
    out.Values.ResumePoint = f.ToNumber(header[1]);
    out.Values.GridLevel = static_cast<std::int16_t>(f.ToNumber(header[2]));
    out.Values.Elapsed = f.ToNumber(elapsed);
    // A file's own values must be numbers; an answer that is none is checked below and only
    // goes missing.
    if (in.Boxes.Warnings > 0)
        return fail(Damage::NotANumber, ui::ToUtf8(ui::Cut(in.Boxes.First, 120)));
    f.ResumePoint = out.Values.ResumePoint;
    // Once the fields have run out the rest reads as empty and the block is refused: the
    // questions after that point need not be read.
    for (std::size_t i = 0; i < in.Catalogue.QuestionCount() && !f.Failed(); ++i)
        in.Catalogue.QuestionAt(i).ReadAnswer(f);
    const bool fewer = f.Failed();
    f.ReadField();
    const bool more = !fewer && !f.Failed();
    f.CloseFile();
    if (fewer || more) {
        // Counted again only for the report.
        questions::AnswerFile c(in.Texts.Boxes(), in.Tables);
        c.OpenDecodedForReading(plain);
        const int fields = FieldsAfterEdition(c) - 1;
        return fail(Damage::FieldCountWrong, std::to_string(fields) + " answer fields instead of " +
                                                 std::to_string(answerFields_));
    }
    if (out.Values.Edition != questions::EditionCode(0) &&
        out.Values.Edition != questions::EditionCode(1))
        return fail(Damage::EditionUnknown,
                    "edition code " + ui::ToUtf8(ui::Cut(out.Values.Edition, 20)));
    // The page as the loader keeps it, in 16 bits, must be one of the questionnaire.
    const auto page = static_cast<std::int16_t>(out.Values.Page);
    if (page < 0 || page > kEndPage)
        return fail(Damage::PageOutOfRange, "page " + std::to_string(out.Values.Page));
    out.Values.Page = page;
    vars_->Extract(out.Answers);
    // Every value checked against its field as the file holds it.
    std::vector<std::string_view>& fields = in.Fields;
    fields.clear();
    std::size_t pos = 0;
    for (std::string_view field; questions::NextField(plain, pos, field);) fields.push_back(field);
    vars_->Validate(fields, out.Answers, out.Quality);
    return out;
}

}  // namespace decode
