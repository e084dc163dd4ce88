#pragma once
// What must hold after any load, whatever the bytes: a failed load shows no page and changes
// nothing; a successful one shows a page of the sequence, saving at once and loading that file
// again shows the same page with the same answers, stages, resume point and grid level, and
// saving once more writes the same bytes; no text holds more than 255 characters. Shared by the
// fuzz target and the regression test of its findings.

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "questions/answerfile.h"
#include "questions/catalogue.h"
#include "questions/fieldtext.h"
#include "questions/savefile.h"
#include "ui/headless.h"

namespace savefile_checks {

constexpr std::int16_t kLastPage = 83;
// Where the checks save from: the entry shown and the two blocks of the page sequence.
constexpr std::int16_t kBlock2 = 33, kBlock3 = 46;

struct Outcome {
    bool loaded = false;
    bool sound = true;
    const char* fault = nullptr;  // what went wrong when not sound
    std::string where;            // the question it concerns, when one
};

// Loads inputs one after another into one catalogue and checks each. The answers are compared
// as the questions' own members, taken without the writer, so that a refused input costs no
// encoding; only an accepted one is saved and loaded again.
class Checker {
  public:
    // Every answer a load may change, the stages, the two save values and the start time.
    struct Snapshot {
        std::string members;                   // flags, choices, cells and items, as bytes
        std::vector<questions::String> texts;  // free texts, the typed numbers too
        std::vector<std::int32_t> numbers;     // the values of the number boxes
        std::vector<std::int16_t> stages;      // one a product group
        std::int32_t resumePoint = 0;
        std::int16_t level = 0;
        double start = 0;
    };

    // The boxes the program showed, when the checks may see them.
    const std::vector<ui::BoxRecord>* Boxes = nullptr;

    Checker(questions::TFrageliste& catalogue, const questions::SaveContext& context)
        : catalogue_(catalogue), context_(context) {
        for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i) Find(catalogue.QuestionAt(i));
        Take(state_);
    }

    // What the catalogue and the save values hold now.
    void Take(Snapshot& s) const {
        s.members.resize(memberBytes_);
        char* out = s.members.data();
        for (const Member& m : members_) {
            std::memcpy(out, m.at, m.size);
            out += m.size;
        }
        s.texts.resize(texts_.size());
        for (std::size_t i = 0; i < texts_.size(); ++i) s.texts[i] = *texts_[i].at;
        s.numbers.resize(numbers_.size());
        for (std::size_t i = 0; i < numbers_.size(); ++i) s.numbers[i] = *numbers_[i].at;
        s.stages.resize(groups_.size());
        for (std::size_t i = 0; i < groups_.size(); ++i) s.stages[i] = groups_[i]->Stage;
        s.resumePoint = context_.Values.ResumePoint;
        s.level = context_.Values.ProdqalLevel;
        s.start = catalogue_.StartTime;
    }

    // The question whose answer differs from s now, or "" when none does; compared in place.
    std::string Changed(const Snapshot& s) const {
        const char* at = s.members.data();
        for (const Member& m : members_) {
            if (!SameBytes(at, m.at, m.size)) return m.name;
            at += m.size;
        }
        for (std::size_t i = 0; i < texts_.size(); ++i)
            if (*texts_[i].at != s.texts[i]) return texts_[i].name;
        for (std::size_t i = 0; i < numbers_.size(); ++i)
            if (*numbers_[i].at != s.numbers[i]) return numbers_[i].name;
        return "";
    }

    // The longest free text of the catalogue, sub-questions included.
    std::size_t LongestText() const {
        std::size_t longest = 0;
        for (const auto& t : texts_) longest = std::max(longest, t.at->size());
        return longest;
    }

    // Loads bytes as a save file and checks what must hold.
    Outcome Check(const std::string& bytes) {
        Outcome o;
        auto fault = [&](const char* what, const std::string& where = "") {
            o.sound = false;
            if (!o.fault) {
                o.fault = what;
                o.where = where;
            }
        };
        int shown = -1;
        const int shows = Load(bytes, shown, o.loaded);
        if (o.loaded) {
            if (shows != 1) fault("a load showed no page or more than one");
            if (shown < 0 || shown > kLastPage) fault("a page outside the sequence was shown");
            if (o.sound) RoundTrip(static_cast<std::int16_t>(shown), fault);
        } else {
            if (shows != 0) fault("a failed load showed a page");
            const std::string changed = Changed(state_);
            if (!changed.empty()) fault("a failed load changed the answers", changed);
            for (std::size_t i = 0; i < groups_.size(); ++i)
                if (groups_[i]->Stage != state_.stages[i])
                    fault("a failed load changed a stage", groups_[i]->Name);
            if (context_.Values.ResumePoint != state_.resumePoint ||
                context_.Values.ProdqalLevel != state_.level)
                fault("a failed load changed the resume point or the grid level");
            if (std::memcmp(&catalogue_.StartTime, &state_.start, sizeof state_.start) != 0)
                fault("a failed load changed the start time");
        }
        if (LongestText() > 255) fault("a text holds more than 255 characters");
        return o;
    }

  private:
    // Bytes of one question's members.
    struct Member {
        const void* at;
        std::size_t size;
        std::string name;
    };
    template <class T>
    struct Field {
        const T* at;
        std::string name;
    };

    // memcmp without a library call, with its address checks, for each of the many small
    // members.
    static bool SameBytes(const void* a, const void* b, std::size_t n) {
        const auto* x = static_cast<const unsigned char*>(a);
        const auto* y = static_cast<const unsigned char*>(b);
        std::size_t i = 0;
        for (; i + 8 <= n; i += 8) {
            std::uint64_t u, v;
            std::memcpy(&u, x + i, 8);
            std::memcpy(&v, y + i, 8);
            if (u != v) return false;
        }
        for (; i < n; ++i)
            if (x[i] != y[i]) return false;
        return true;
    }

    template <class T>
    void Add(const T& member, const std::string& name) {
        members_.push_back({&member, sizeof member, name});
        memberBytes_ += sizeof member;
    }
    void AddText(const questions::TFFtext& t, const std::string& name) {
        texts_.push_back({&t.Text, name});
    }
    void AddNumber(const questions::TFFzbox& z, const std::string& name) {
        numberTexts_.push_back(texts_.size());
        AddText(z, name);
        numbers_.push_back({&z.Value, name});
    }

    // Notes where question q keeps what its ReadAnswer sets. A class that is not known here
    // stops the checks at once, so that no answer goes unchecked.
    void Find(questions::TFrage& q) {
        using namespace questions;
        const std::type_info& type = typeid(q);
        const std::string& name = q.Name;
        if (type == typeid(TFFknickdummy)) return;
        if (type == typeid(TFFtext)) {
            AddText(static_cast<TFFtext&>(q), name);
        } else if (type == typeid(TFFzbox) || type == typeid(TFFzboxmax)) {
            AddNumber(static_cast<TFFzbox&>(q), name);
        } else if (type == typeid(TFFq)) {
            Add(static_cast<TFFq&>(q).Ticked, name);
        } else if (type == typeid(TFFjn)) {
            Add(static_cast<TFFjn&>(q).Answer, name);
        } else if (type == typeid(TFFrmulti)) {
            Add(static_cast<TFFrmulti&>(q).Choice, name);
        } else if (type == typeid(TFFqt)) {
            auto& t = static_cast<TFFqt&>(q);
            Add(t.BoxTicked, name);
            AddNumber(*t.NumberBox, name);
        } else if (type == typeid(TFFSOrt)) {
            auto& s = static_cast<TFFSOrt&>(q);
            Add(s.Flags, name);
            AddText(*s.OtherPlace, name);
        } else if (type == typeid(TFFqfeld)) {
            Add(static_cast<TFFqfeld&>(q).Ticks, name);
        } else if (type == typeid(TFFrfeld)) {
            Add(static_cast<TFFrfeld&>(q).Choice, name);
        } else if (type == typeid(TFFkrsonst)) {
            auto& k = static_cast<TFFkrsonst&>(q);
            Add(k.Single->Choice, name);
            Add(k.OtherBox->Ticked, name);
            AddText(*k.OtherText, name);
        } else if (type == typeid(TFFqrecht) || type == typeid(TFFqrechtmuss)) {
            Add(static_cast<TFFqrecht&>(q).Cells, name);
        } else if (type == typeid(TFFspruch)) {
            Add(static_cast<TFFspruch&>(q).Items, name);
        } else if (type == typeid(TFFprod)) {
            auto& p = static_cast<TFFprod&>(q);
            groups_.push_back(&p);
            for (std::size_t s = 0; s < p.Stages.size(); ++s) {
                const std::string stage = name + " stage " + std::to_string(s);
                TOptionList* list = p.Stages[s].get();
                if (auto* m = dynamic_cast<TFFqfeld*>(list))
                    Add(m->Ticks, stage);
                else if (auto* c = dynamic_cast<TFFrfeld*>(list))
                    Add(c->Choice, stage);
                else if (list)
                    throw std::logic_error("the save-file checks do not know " + stage);
            }
        } else {
            throw std::logic_error("the save-file checks do not know the class of " + name);
        }
    }

    // Loads bytes; the number of pages shown, the last in shown.
    int Load(const std::string& bytes, int& shown, bool& loaded) {
        source_ = bytes;
        int shows = 0;
        loaded = questions::ReadSaveFile(std::make_unique<questions::MemoryByteFile>(&source_),
                                         catalogue_, context_, kLastPage, [&](std::int16_t n) {
                                             shown = n;
                                             ++shows;
                                         });
        return shows;
    }

    // The answers of s as a save writes them: no text keeps a byte that no field may carry, and
    // each number box holds the value of its text.
    void AsSaved(Snapshot& s) const {
        for (questions::String& t : s.texts) t = questions::AsFieldText(t);
        for (std::size_t i = 0; i < numberTexts_.size(); ++i)
            if (!questions::ParseNumber(s.texts[numberTexts_[i]], s.numbers[i])) s.numbers[i] = 0;
    }

    // Saves at once after the load that showed page, loads the file again, and saves again.
    template <class Fault>
    void RoundTrip(std::int16_t page, Fault& fault) {
        Take(state_);
        const questions::PagePlace place{page, kBlock2, kBlock3};
        // A file holds a resume point and a grid level of its own making when it brings none.
        const std::int32_t resumePoint =
            state_.resumePoint > 0 ? state_.resumePoint : questions::DerivedResumePoint(place);
        const std::int16_t level = std::max(state_.level, questions::GridLevel(catalogue_));
        AsSaved(state_);
        const std::size_t boxes = Boxes ? Boxes->size() : 0;
        if (!Save(saved_, place)) {
            fault("a loaded file could not be saved again");
            return;
        }
        int shown = -1;
        bool loaded = false;
        const int shows = Load(saved_, shown, loaded);
        if (!loaded) {
            fault("a file saved after a load was refused");
        } else {
            if (shows != 1 || shown != page) fault("loading a saved file showed another page");
            const std::string changed = Changed(state_);
            if (!changed.empty()) fault("saving and loading again changed the answers", changed);
            if (context_.Values.ResumePoint != resumePoint)
                fault("saving and loading again changed the resume point");
            // The stages follow from the resume point, which a file without one now has.
            if (resumePoint == state_.resumePoint)
                for (std::size_t i = 0; i < groups_.size(); ++i)
                    if (groups_[i]->Stage != state_.stages[i])
                        fault("saving and loading again changed a stage", groups_[i]->Name);
            if (context_.Values.ProdqalLevel != level)
                fault("saving and loading again changed the grid level");
            // Saved again at once, the file is the same to the byte (the clock stands still).
            if (!Save(again_, place))
                fault("a loaded file could not be saved again");
            else if (again_ != saved_)
                fault("saving a loaded save file again gave another file");
        }
        if (Boxes && Boxes->size() != boxes) fault("saving and loading again showed a box");
        Take(state_);
    }

    bool Save(std::string& bytes, const questions::PagePlace& place) {
        bytes.clear();
        return questions::WriteSaveFile(std::make_unique<questions::MemoryByteFile>(&bytes),
                                        catalogue_, context_, place);
    }

    questions::TFrageliste& catalogue_;
    const questions::SaveContext& context_;
    std::vector<Member> members_;
    std::size_t memberBytes_ = 0;
    std::vector<Field<questions::String>> texts_;  // every free text, sub-questions included
    std::vector<Field<std::int32_t>> numbers_;
    std::vector<std::size_t> numberTexts_;  // the text of each number box, by index in texts_
    std::vector<const questions::TFFprod*> groups_;
    Snapshot state_;  // what the last load left (or the start)
    std::string source_, saved_, again_;
};

// One input on its own.
inline Outcome LoadAndCheck(const std::string& bytes, questions::TFrageliste& catalogue,
                            const questions::SaveContext& context) {
    return Checker(catalogue, context).Check(bytes);
}

}  // namespace savefile_checks
