#pragma once
// What must hold after any load, whatever the bytes: a failed load shows no page and changes
// nothing, a successful one shows a page of the sequence, and no text holds more than 255
// characters. Shared by the fuzz target and the regression test of its findings.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "questions/catalogue.h"
#include "questions/savefile.h"

namespace savefile_checks {

constexpr std::int16_t kLastPage = 83;

struct Outcome {
    bool loaded = false;
    bool sound = true;
    const char* fault = nullptr;  // what went wrong when not sound
};

// Loads inputs one after another into one catalogue and checks each. The classes of the
// questions are looked at once, and the state the last load left is kept, so each input costs
// one encoding of the catalogue at most.
class Checker {
  public:
    Checker(questions::TFrageliste& catalogue, const questions::SaveContext& context)
        : catalogue_(catalogue), context_(context) {
        using namespace questions;
        for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i) {
            TFrage* q = &catalogue.QuestionAt(i);
            questions_.push_back(q);
            stages_.push_back(dynamic_cast<TFFprod*>(q));
            if (auto* t = dynamic_cast<TFFtext*>(q)) texts_.push_back(t);
            if (auto* s = dynamic_cast<TFFSOrt*>(q)) texts_.push_back(s->OtherPlace.get());
            if (auto* s = dynamic_cast<TFFqt*>(q)) texts_.push_back(s->NumberBox.get());
            if (auto* s = dynamic_cast<TFFkrsonst*>(q)) texts_.push_back(s->OtherText.get());
        }
        state_ = State();
    }

    // Every answer, stage, the two save values and the start time as one comparable text.
    std::string State() const {
        using namespace questions;
        std::string bytes;
        AnswerFile f(context_.Boxes, context_.Tables);
        f.OpenForWriting(std::make_unique<MemoryByteFile>(&bytes));
        for (std::size_t i = 0; i < questions_.size(); ++i) {
            questions_[i]->WriteAnswer(f);
            if (stages_[i]) f.WriteNumber(stages_[i]->Stage);
        }
        f.WriteNumber(context_.Values.ResumePoint);
        f.WriteNumber(context_.Values.ProdqalLevel);
        char start[64];
        std::snprintf(start, sizeof start, "%.17g", catalogue_.StartTime);
        f.WriteField(start);
        f.CloseFile();
        return bytes;
    }

    // The longest free text of the catalogue, sub-questions included.
    std::size_t LongestText() const {
        std::size_t longest = 0;
        for (const questions::TFFtext* t : texts_)
            if (t && t->Text.size() > longest) longest = t->Text.size();
        return longest;
    }

    // Loads bytes as a save file and checks what must hold.
    Outcome Check(const std::string& bytes) {
        Outcome o;
        std::string source = bytes;
        int shown = -1, shows = 0;
        o.loaded = questions::ReadSaveFile(std::make_unique<questions::MemoryByteFile>(&source),
                                           catalogue_, context_, kLastPage, [&](std::int16_t n) {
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
            state_ = State();
        } else {
            if (shows != 0) fault("a failed load showed a page");
            if (State() != state_) fault("a failed load changed the answers");
        }
        if (LongestText() > 255) fault("a text holds more than 255 characters");
        return o;
    }

  private:
    questions::TFrageliste& catalogue_;
    const questions::SaveContext& context_;
    std::vector<questions::TFrage*> questions_;
    std::vector<questions::TFFprod*> stages_;  // the product-group questions, by index
    std::vector<const questions::TFFtext*> texts_;
    std::string state_;  // what the last load left (or the start)
};

// One input on its own.
inline Outcome LoadAndCheck(const std::string& bytes, questions::TFrageliste& catalogue,
                            const questions::SaveContext& context) {
    return Checker(catalogue, context).Check(bytes);
}

}  // namespace savefile_checks
