#include "decode/decoder.h"

#include <cmath>

#include "decode/decoder_internals.h"
#include "questions/answerfile.h"
#include "questions/savefile.h"

namespace decode {

namespace {

constexpr int kHeaderFields = 3;  // page, resume point, grid level

texts::Texts& WithBoxes(ui::Application& app, CountingBoxes& boxes, texts::Texts& t) {
    app.Boxes = &boxes;
    return t;
}

}  // namespace

Decoder::Internals::Internals()
    : Texts(App, Flags, 0),
      Catalogue(WithBoxes(App, Boxes, Texts), 0),
      Context{App, Texts.Boxes(), Tables, Values} {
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
    in_->Boxes.Warnings = 0;
}

Decoder::~Decoder() = default;

Decoded Decoder::Decode(const Block& block) {
    Decoded out;
    if (block.Why != Damage::None) {
        out.Why = block.Why;
        out.Detail = block.Detail;
        return out;
    }
    Internals& in = *in_;
    std::string bytes = block.Coded;

    // First the shape: the header, the start field, the edition and the number of fields up
    // to the end mark, which the reader itself does not check.
    {
        questions::AnswerFile f(in.Texts.Boxes(), in.Tables);
        f.OpenForReading(std::make_unique<questions::MemoryByteFile>(&bytes));
        int header = 0;
        bool started = false;
        while (!f.Failed() && header <= kHeaderFields) {
            const ui::String field = f.ReadField();
            if (f.Failed()) break;
            if (field.ends_with(questions::kStartMark)) {
                started = true;
                break;
            }
            ++header;
        }
        if (!started || header != kHeaderFields) {
            out.Why = started ? Damage::FieldCountWrong : Damage::DataEndEarly;
            out.Detail = started ? "header of " + std::to_string(header) + " fields"
                                 : "no fields after the header";
            return out;
        }
        out.Values.Edition = f.ReadField();
        int fields = 0;
        for (;;) {
            f.ReadField();
            if (f.Failed()) break;  // the end mark's field runs into the end of the block
            ++fields;
        }
        f.CloseFile();
        if (fields != answerFields_ + 1) {
            out.Why = Damage::FieldCountWrong;
            out.Detail = std::to_string(fields - 1) + " answer fields instead of " +
                         std::to_string(answerFields_);
            return out;
        }
        if (out.Values.Edition != questions::EditionCode(0) &&
            out.Values.Edition != questions::EditionCode(1)) {
            out.Why = Damage::EditionUnknown;
            out.Detail = "edition code " + ui::ToUtf8(ui::Cut(out.Values.Edition, 20));
            return out;
        }
    }

    // Then the answers, through the program's own loader. Without a clock the loader takes
    // the start time as now, so the elapsed seconds come back as minus the new start time.
    in.Boxes.Warnings = 0;
    in.Catalogue.StartTime = 0;
    std::int16_t page = -1;
    const bool ok =
        questions::ReadSaveFile(std::make_unique<questions::MemoryByteFile>(&bytes), in.Catalogue,
                                in.Context, kEndPage, [&page](std::int16_t p) { page = p; });
    if (in.Boxes.Warnings > 0) {
        out.Why = Damage::NotANumber;
        out.Detail = ui::ToUtf8(ui::Cut(in.Boxes.First, 120));
        return out;
    }
    if (!ok) {
        out.Why = Damage::PageOutOfRange;
        return out;
    }
    out.Values.Page = page;
    out.Values.ResumePoint = in.Values.ResumePoint;
    out.Values.GridLevel = in.Values.ProdqalLevel;
    out.Values.Elapsed = static_cast<std::int32_t>(std::llround(-in.Catalogue.StartTime * 86400.0));
    vars_->Extract(out.Answers);
    return out;
}

}  // namespace decode
