#pragma once
// What the save-file tests share: a program with its catalogue and save values, answers in
// every class of question, and ways to look inside a written file.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "questions/catalogue.h"
#include "questions/savefile.h"
#include "test_answerfile_support.h"

namespace savefile_test {

using namespace questions;

struct SaveProgram : answerfile_test::Program {
    explicit SaveProgram(std::uint8_t edition = 0)
        : catalogue(texts, edition), context{host.app, texts.Boxes(), tables, values} {}

    template <class T>
    T& Q(const char* name) {
        auto* q = dynamic_cast<T*>(catalogue.Frage(name));
        if (!q) throw std::logic_error(std::string("no question ") + name);
        return *q;
    }

    double Now() { return ui::ToSerial(host.platform.Now()); }

    // The file bytes written from entry `current` (blocks at 33 and 46).
    std::string Save(std::int16_t current = 57) {
        std::string bytes;
        EXPECT_TRUE(WriteSaveFile(std::make_unique<MemoryByteFile>(&bytes), catalogue, context,
                                  PagePlace{current, 33, 46}));
        return bytes;
    }

    // Loads bytes; the page shown, or -1 when none was.
    int Load(const std::string& bytes, bool* ok = nullptr) {
        source = bytes;
        int shown = -1;
        bool r = ReadSaveFile(std::make_unique<MemoryByteFile>(&source), catalogue, context, 83,
                              [&](std::int16_t n) { shown = n; });
        if (ok) *ok = r;
        return shown;
    }

    // Everything a load may change, in one comparable text.
    std::string State() {
        std::string bytes;
        AnswerFile f(texts.Boxes(), tables);
        f.OpenForWriting(std::make_unique<MemoryByteFile>(&bytes));
        for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i) {
            TFrage& q = catalogue.QuestionAt(i);
            q.WriteAnswer(f);
            if (auto* p = dynamic_cast<TFFprod*>(&q))
                f.WriteField("stage " + std::to_string(p->Stage));
        }
        f.WriteNumber(values.ResumePoint);
        f.WriteNumber(values.ProdqalLevel);
        char start[64];
        std::snprintf(start, sizeof start, "%.17g", catalogue.StartTime);
        f.WriteField(start);
        f.CloseFile();
        return bytes;
    }

    // Gives every class of question an answer; seed varies them.
    void Answer(int seed) {
        auto& pcwo = Q<TFFSOrt>("pcwo");
        pcwo.Flags[1] = true;
        pcwo.Flags[5] = seed % 2 == 1;
        pcwo.OtherPlace->Text = "im Zug " + std::to_string(seed);
        auto& pcjahre = Q<TFFqt>("pcjahre");
        pcjahre.BoxTicked = seed % 2 == 0;
        pcjahre.NumberBox->Text = "00" + std::to_string(seed);
        pcjahre.NumberBox->Value = seed;
        Q<TFFzboxmax>("wochstd").Text = std::to_string(40 + seed);
        Q<TFFrfeld>("compinter").Choice = static_cast<std::int16_t>(1 + seed % 5);
        Q<TFFqfeld>("abt").Ticks[static_cast<std::size_t>(seed % 10)] = true;
        auto& branche = Q<TFFkrsonst>("branche");
        branche.Single->Choice = 19;
        branche.OtherBox->Ticked = true;
        branche.OtherText->Text = "Imkerei";
        Q<TFFrmulti>("entscheb").Choice = 2;
        Q<TFFqrechtmuss>("entschphas").Cells[9][6] = true;
        Q<TFFqrecht>("prodqal1").Cells[1 + seed % 16][1 + seed % 6] = true;
        Q<TFFqrecht>("prodqal4").Cells[16][5] = true;
        for (int g : kProductGroups) {
            auto& p = Q<TFFprod>(("p" + std::to_string(g)).c_str());
            // Group 150 gets no tick in its first stage.
            if (g != 150) p.MultipleStage(0).Ticks[static_cast<std::size_t>((g + seed) % 4)] = true;
            p.MultipleStage(3).Ticks[0] = true;
            p.ChoiceStage().Choice = 1;
            p.MultipleStage(12).Ticks[1] = true;
            Q<TFFq>(("pg" + std::to_string(g)).c_str()).Ticked = true;
            Q<TFFzbox>(("pi" + std::to_string(g)).c_str()).Text = std::to_string(g * 10 + seed);
            Q<TFFjn>(("pl" + std::to_string(g)).c_str()).Answer = TFFjn::kNo;
        }
        Q<TFFjn>("berat").Answer = TFFjn::kYes;
        Q<TFFzboxmax>("alter").Text = "$2A";
        Q<TFFrfeld>("land").Choice = 16;
        auto& z = Q<TFFspruch>("ztschrNormal");
        for (int i = 1; i <= 21; ++i)
            z.Items[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i + seed) % 8);
        Q<TFFtext>("nachname").Text =
            "M\xFCller-L\xFC"
            "denscheidt";
        Q<TFFtext>("email").Text = "a.b@example.org." + std::to_string(seed);
        Q<TFFq>("umfragen").Ticked = true;
    }

    SaveValues values;
    TFrageliste catalogue;
    SaveContext context;
    std::string source;
};

// The plain stream of a written file: its coded lines decoded, the note left out.
inline std::string Plain(const std::string& file) {
    auto lines = answerfile_test::Lines(file);
    std::string plain;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        plain += testing_support::Base64Decode(lines[i]);
    return plain;
}

// A plain stream coded back into a file the reader takes.
inline std::string Recode(const std::string& plain) {
    return testing_support::Base64Lines(plain) + "\r\n" + std::string(kUncodedNote);
}

// The plain stream with field n (counted from 0) replaced.
inline std::string ReplaceField(const std::string& plain, int n, const std::string& value) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) start = plain.find('\t', start) + 1;
    std::size_t end = plain.find('\t', start);
    return plain.substr(0, start) + value + plain.substr(end);
}

}  // namespace savefile_test
