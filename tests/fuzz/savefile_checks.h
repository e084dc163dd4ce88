#pragma once
// What must hold after any load, whatever the bytes: a failed load shows no page and changes
// nothing, a successful one shows a page of the sequence, and no text holds more than 255
// characters. Shared by the fuzz target and the regression test of its findings.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "questions/catalogue.h"
#include "questions/savefile.h"

namespace savefile_checks {

constexpr std::int16_t kLastPage = 83;

// Every answer, stage, the two save values and the start time as one comparable text.
inline std::string State(questions::TFrageliste& catalogue, const questions::SaveContext& context) {
    using namespace questions;
    std::string bytes;
    AnswerFile f(context.Boxes, context.Tables);
    f.OpenForWriting(std::make_unique<MemoryByteFile>(&bytes));
    for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i) {
        TFrage& q = catalogue.QuestionAt(i);
        q.WriteAnswer(f);
        if (auto* p = dynamic_cast<TFFprod*>(&q)) f.WriteNumber(p->Stage);
    }
    f.WriteNumber(context.Values.ResumePoint);
    f.WriteNumber(context.Values.ProdqalLevel);
    char start[64];
    std::snprintf(start, sizeof start, "%.17g", catalogue.StartTime);
    f.WriteField(start);
    f.CloseFile();
    return bytes;
}

// The longest free text of the catalogue, sub-questions included.
inline std::size_t LongestText(questions::TFrageliste& catalogue) {
    using namespace questions;
    std::size_t longest = 0;
    auto see = [&](const TFFtext* t) {
        if (t && t->Text.size() > longest) longest = t->Text.size();
    };
    for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i) {
        TFrage* q = &catalogue.QuestionAt(i);
        see(dynamic_cast<TFFtext*>(q));
        if (auto* s = dynamic_cast<TFFSOrt*>(q)) see(s->OtherPlace.get());
        if (auto* s = dynamic_cast<TFFqt*>(q)) see(s->NumberBox.get());
        if (auto* s = dynamic_cast<TFFkrsonst*>(q)) see(s->OtherText.get());
    }
    return longest;
}

struct Outcome {
    bool loaded = false;
    bool sound = true;
    const char* fault = nullptr;  // what went wrong when not sound
};

// Loads bytes as a save file and checks what must hold.
inline Outcome LoadAndCheck(const std::string& bytes, questions::TFrageliste& catalogue,
                            const questions::SaveContext& context) {
    Outcome o;
    const std::string before = State(catalogue, context);
    std::string source = bytes;
    int shown = -1, shows = 0;
    o.loaded = questions::ReadSaveFile(std::make_unique<questions::MemoryByteFile>(&source),
                                       catalogue, context, kLastPage, [&](std::int16_t n) {
                                           shown = n;
                                           ++shows;
                                       });
    auto fault = [&](const char* what) {
        o.sound = false;
        if (!o.fault) o.fault = what;
    };
    if (o.loaded) {
        if (shows != 1) fault("a load showed no page or more than one");
        if (shown < 0 || shown > kLastPage) fault("a page outside the sequence was shown");
    } else {
        if (shows != 0) fault("a failed load showed a page");
        if (State(catalogue, context) != before) fault("a failed load changed the answers");
    }
    if (LongestText(catalogue) > 255) fault("a text holds more than 255 characters");
    return o;
}

}  // namespace savefile_checks
