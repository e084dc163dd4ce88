/*
 * Builds save files in memory together with the values that a reader of them must find. Make seeds
 * the generator, walks the catalogue and has Fill set each question while noting the expected
 * value under its variable name; WriteSaveFile then turns the catalogue into bytes. Handmade goes
 * past the catalogue and writes given fields in their order. One object can make many files, but
 * its catalogue, save values and clock keep what the last call to Make set.
 */
#pragma once
// Answer files made by the program's own writer from random answers, with the value that
// every variable of the data set must show for them, worked out from the answers as given.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "questions/answerfile.h"
#include "questions/catalogue.h"
#include "questions/question.h"
#include "questions/savefile.h"
#include "texts/texts.h"
#include "ui/headless.h"

namespace decode_test {

using namespace questions;

// What a variable must hold: a number (nullopt: missing) or a text in Windows-1252.
struct Expected {
    std::optional<std::int32_t> Number;
    std::string Text;
    // Needed to tell an empty text from a missing number, since both have no Number and an empty
    // Text.
    bool IsText = false;
};
using Answers = std::map<std::string, Expected>;

struct Identity {
    std::string Last, First, Plz, Email;
};

class AnswerMaker {
  public:
    AnswerMaker()
        : texts_(app_, flags_, 0),
          catalogue_(texts_, 0),
          context_{app_, texts_.Boxes(), tables_, values_} {
        // The platform and the Base64 tables must be ready before the first file is written, so
        // both are set up here and not in Make.
        platform_.Install(app_);
        tables_.Fill();
    }

    // A whole file of random answers. The identity, when given, replaces the random address.
    std::string Make(std::uint32_t seed, Answers& expected, const Identity* who = nullptr,
                     std::int16_t page = -1) {
        // Reseeding makes the result independent of earlier calls' draws. The same seed repeats a
        // file only with the same standard library, because the standard fixes the generator but
        // not the distribution.
        rng_.seed(seed);
        expected.clear();
        for (std::size_t i = 0; i < catalogue_.QuestionCount(); ++i)
            Fill(catalogue_.QuestionAt(i), expected);
        // This comes after the random fill and overwrites both answer and expectation. The random
        // draws have been made anyway, so the other answers are the same as without an identity.
        if (who) {
            SetText("nachname", who->Last, expected);
            SetText("vorname", who->First, expected);
            SetText("plz", who->Plz, expected);
            SetText("email", who->Email, expected);
        }
        PagePlace place;
        // Any negative page means a random one. A given page saves a draw, so the resume point and
        // elapsed time differ from those of the same seed without it.
        place.Current = page >= 0 ? page : static_cast<std::int16_t>(Pick(0, 83));
        place.Block2Index = 33;
        place.Block3Index = 46;
        // About one file in four has no resume point of its own; the expected value is then
        // derived from the page place.
        values_.ResumePoint = Pick(0, 3) == 0 ? -1 : Pick(1, 33000);
        const std::int32_t elapsed = Pick(0, 200000);
        // The clock is set first, then the start time is put back by the elapsed seconds as a
        // fraction of a day: 43200 seconds are 0.5. The writer can thus arrive at exactly the
        // drawn time.
        platform_.SetNow({2026, 12, 22, 8, 0, 0, 0});
        catalogue_.StartTime = ui::ToSerial(platform_.Now()) - elapsed / 86400.0;
        expected["page"] = Num(place.Current);
        expected["resume_point"] =
            Num(values_.ResumePoint > 0 ? values_.ResumePoint : DerivedResumePoint(place));
        expected["elapsed"] = Num(elapsed);
        expected["end_file"] = Num(place.Current == 83 ? 1 : 0);
        expected["edition"] = Num(0);
        std::string bytes;
        WriteSaveFile(std::make_unique<MemoryByteFile>(&bytes), catalogue_, context_, place);
        // Read after writing, so the expectation is the level that stands in values_ once the
        // writer is done.
        expected["grid_level"] = Num(values_.ProdqalLevel);
        return bytes;
    }

    // A file of fields given one by one, through the writer's field operations: the header,
    // the start mark, the edition code and the elapsed seconds, then the fields as they stand.
    std::string Handmade(const std::vector<std::string>& fields, const std::string& edition = "213",
                         const std::string& page = "5") {
        std::string bytes;
        AnswerFile f(texts_.Boxes(), tables_);
        f.OpenForWriting(std::make_unique<MemoryByteFile>(&bytes));
        f.WriteField(page);
        f.WriteNumber(1000);
        f.WriteNumber(0);
        f.absatz();
        f.WriteStartMarker();
        f.WriteField(edition);
        f.WriteNumber(60);
        // Fields go out unchecked against the catalogue, so the caller must supply them in the
        // right order and know what to expect.
        for (const std::string& field : fields) f.WriteField(field);
        f.absatzIfPending();
        f.WriteEndMarker();
        f.WriteUncoded("\r\n" + std::string(kUncodedNote));
        f.CloseFile();
        return bytes;
    }

    TFrageliste& Catalogue() { return catalogue_; }

  private:
    static Expected Num(std::int32_t v) { return {v, {}, false}; }
    static Expected Missing() { return {std::nullopt, {}, false}; }
    static Expected Txt(const std::string& t) { return {std::nullopt, t, true}; }

    int Pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    // True in one of oneIn draws on average, so Coin(5) holds for about a fifth.
    bool Coin(int oneIn = 2) { return Pick(1, oneIn) == 1; }

    // Free texts as respondents type them: umlauts, quotes, commas, formula starters.
    std::string RandomText() {
        static const std::string kChars =
            "abcdefghijklmnopqrstuvwxyzABCXYZ0123456789 "
            ",;\"'=+-@.!?()/\\&%$#\xE4\xF6\xFC\xDF\xC4\xD6\xDC\x80\xE9";
        // A quarter of the texts are empty. Of the rest, one in ten may reach 250 bytes, still
        // below the limit of 255, and the others stop at 30.
        const int len = Coin(4) ? 0 : Pick(1, Coin(10) ? 250 : 30);
        std::string t;
        for (int i = 0; i < len; ++i)
            t += kChars[static_cast<std::size_t>(Pick(0, static_cast<int>(kChars.size()) - 1))];
        return t;
    }

    // A typed number box: empty, or digits, sometimes with leading zeros.
    void Number(TFFzbox& box, const std::string& name, Answers& e, int maximum = 100000) {
        if (Coin(5)) {
            box.Text.clear();
            e[name] = Missing();
            return;
        }
        const int v = Pick(0, maximum);
        // The zeros exist only in the typed text: 7 may be entered as 007, yet the number 7 is
        // expected.
        box.Text = (Coin(8) ? "00" : "") + std::to_string(v);
        e[name] = Num(v);
    }

    void Text(TFFtext& t, const std::string& name, Answers& e) {
        t.Text = RandomText();
        e[name] = Txt(t.Text);
    }

    // The name must belong to a text question, since the cast gives null for any other kind.
    void SetText(const char* name, const std::string& text, Answers& e) {
        auto* t = dynamic_cast<TFFtext*>(catalogue_.Frage(name));
        t->Text = text;
        e[name] = Txt(text);
    }

    // Variable names are plain ASCII, so the one question name with an umlaut and a sharp s is
    // respelled; others pass unchanged.
    static std::string Ascii(const std::string& n) {
        return n == "fagr\xF6\xDF"
                    "e"
                   ? "fagroesse"
                   : n;
    }

    // The first matching cast wins, and a cast also succeeds for derived classes. Moving a branch
    // can therefore send a question to a more general one and change its variables.
    void Fill(TFrage& q, Answers& e) {
        const std::string n = Ascii(q.Name);
        if (auto* s = dynamic_cast<TFFSOrt*>(&q)) {
            for (int i = 1; i <= 6; ++i) {
                s->Flags[static_cast<std::size_t>(i)] = Coin();
                e[n + "_" + std::to_string(i)] = Num(s->Flags[static_cast<std::size_t>(i)]);
            }
            Text(*s->OtherPlace, n + "_other", e);
        } else if (auto* qt = dynamic_cast<TFFqt*>(&q)) {
            qt->BoxTicked = Coin();
            e[n + "_box"] = Num(qt->BoxTicked);
            Number(*qt->NumberBox, n, e, 60);
        } else if (auto* box = dynamic_cast<TFFzbox*>(&q)) {
            auto* max = dynamic_cast<TFFzboxmax*>(&q);
            // Without a maximum of its own a box draws up to 2000000000, which still fits the
            // 32-bit expected number.
            Number(*box, n, e, max ? max->Maximum : 2000000000);
        } else if (auto* t = dynamic_cast<TFFtext*>(&q)) {
            Text(*t, n, e);
        } else if (auto* f = dynamic_cast<TFFq*>(&q)) {
            f->Ticked = Coin();
            e[n] = Num(f->Ticked);
        } else if (auto* jn = dynamic_cast<TFFjn*>(&q)) {
            const int v = Pick(0, 2);
            // The draw 2 is stored as kNo but expected as 2; 0 and 1 are stored as they are.
            jn->Answer = v == 2 ? TFFjn::kNo : static_cast<std::uint8_t>(v);
            e[n] = Num(v);
        } else if (auto* m = dynamic_cast<TFFrmulti*>(&q)) {
            m->Choice = static_cast<std::int16_t>(Pick(0, 7));
            e[n] = Num(m->Choice);
        } else if (auto* qf = dynamic_cast<TFFqfeld*>(&q)) {
            for (int16_t p : qf->Positions) {
                // Negative positions have no tick and no variable. The names count from 1, so
                // position 0 becomes _1.
                if (p < 0) continue;
                qf->Ticks[static_cast<std::size_t>(p)] = Coin(3);
                e[n + "_" + std::to_string(p + 1)] = Num(qf->Ticks[static_cast<std::size_t>(p)]);
            }
        } else if (auto* r = dynamic_cast<TFFrfeld*>(&q)) {
            r->Choice = static_cast<std::int16_t>(Pick(0, r->OptionCount));
            e[n] = Num(r->Choice);
        } else if (auto* k = dynamic_cast<TFFkrsonst*>(&q)) {
            k->Single->Choice = static_cast<std::int16_t>(Pick(0, k->Single->OptionCount));
            e[n] = Num(k->Single->Choice);
            k->OtherBox->Ticked = Coin();
            e[n + "_otherbox"] = Num(k->OtherBox->Ticked);
            Text(*k->OtherText, n + "_other", e);
        } else if (auto* g = dynamic_cast<TFFqrecht*>(&q)) {
            // ReadToEnd varies too but gets no expected variable.
            g->ReadToEnd = Coin();
            for (int c = 1; c <= g->ColumnCount; ++c)
                for (int row = 1; row <= g->RowCount; ++row) {
                    g->Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)] = Coin(3);
                    // The name puts the column first while Cells is indexed by row first: column
                    // 2, row 3 is _2_3 and comes from Cells[3][2].
                    e[n + "_" + std::to_string(c) + "_" + std::to_string(row)] =
                        Num(g->Cells[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)]);
                }
        } else if (auto* sp = dynamic_cast<TFFspruch*>(&q)) {
            for (int i = 1; i <= sp->ScaleItems(); ++i) {
                sp->Items[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(Pick(0, 7));
                e[n + "_" + std::to_string(i)] = Num(sp->Items[static_cast<std::size_t>(i)]);
            }
        } else if (auto* p = dynamic_cast<TFFprod*>(&q)) {
            for (int s = 0; s < TFFprod::kStages; ++s) {
                if (!p->StageExists(s)) continue;
                // This stage holds a single choice and gives one variable. The others give one for
                // each position, so position 0 of stage 1 becomes _1_1.
                if (s == TFFprod::kChoiceStage) {
                    p->ChoiceStage().Choice = static_cast<std::int16_t>(Pick(0, p->ProductCount));
                    e[n + "_4"] = Num(p->ChoiceStage().Choice);
                    continue;
                }
                TFFqfeld& st = p->MultipleStage(s);
                for (int16_t pos : st.Positions) {
                    if (pos < 0) continue;
                    st.Ticks[static_cast<std::size_t>(pos)] = Coin(4);
                    e[n + "_" + std::to_string(s) + "_" + std::to_string(pos + 1)] =
                        Num(st.Ticks[static_cast<std::size_t>(pos)]);
                }
            }
        }
    }

    // Members are built in this order: texts_ needs app_ and flags_, the catalogue needs texts_,
    // and context_ takes the tables and values. Reordering them would use members before they
    // exist.
    ui::HeadlessPlatform platform_;
    ui::Application app_;
    texts::RunFlags flags_;
    texts::Texts texts_;
    TFrageliste catalogue_;
    Base64Tables tables_;
    SaveValues values_;
    SaveContext context_;
    std::mt19937 rng_;
};

}  // namespace decode_test
