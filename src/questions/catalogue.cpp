// The catalogue of the questionnaire. Construction order is the order of the answer file,
// so the list below must never be sorted or reordered.

#include "questions/catalogue.h"

#include <memory>
#include <string>
#include <utility>

#include "questions/answerfile.h"
#include "ui/application.h"
#include "ui/services.h"
#include "ui/str.h"

namespace questions {

// Builds the questions once, during construction, into one owning list that the lookup by name and
// the field count both walk from front to back. Any Ausgabe other than 0 or 1 leaves that list
// empty and StartTime unset here, although EndReached has been cleared by then. StartTime is also
// left alone when the application has no clock service.
TFrageliste::TFrageliste(texts::Texts& texts, uint8_t ausgabe) : Ausgabe(ausgabe), texts_(texts) {
    texts.Flags().EndReached = false;
    if (Ausgabe != 0 && Ausgabe != 1) return;
    Build();
    if (ui::ClockService* clock = texts.App().Clock) StartTime = ui::ToSerial(clock->Now());
}

// Takes ownership. The pointers Frage hands out stay valid while the list grows, because only the
// owning pointers move, not the questions.
void TFrageliste::Add(std::unique_ptr<TFrage> q) {
    questions_.push_back(std::move(q));
}

// Linear search in which the first match wins, so a second question of the same name could not be
// reached. An unknown name brings up a warning and gives null, which callers must check.
TFrage* TFrageliste::Frage(std::string_view name) {
    for (const auto& q : questions_)
        if (ui::SameTextAZ(q->Name, name)) return q.get();
    texts_.Boxes().Warn("Programmfehler: Frage liefert NIL zu " + String(name));
    return nullptr;
}

// Counts on the first call and keeps the result, with 0 standing for "not counted yet". The kept
// number stays right only as long as the questions write the same number of fields whatever their
// answers are.
std::size_t TFrageliste::AnswerFieldCount() {
    if (answerFields_ == 0 && !questions_.empty()) {
        // Writing every answer once counts the fields: each one ends with a tab, the last one
        // with the paragraph end that closes the answers.
        Base64Tables tables;
        tables.Fill();
        std::string sink;
        AnswerFile f(texts_.Boxes(), tables);
        f.OpenForWriting(std::make_unique<MemoryByteFile>(&sink));
        for (const auto& q : questions_) q->WriteAnswer(f);
        f.absatzIfPending();
        // Read after the closing paragraph end, so that the last field is counted too.
        answerFields_ = f.TabsWritten();
        f.CloseFile();
    }
    return answerFields_;
}

// Needs Ausgabe and texts_ set beforehand. It does not clear the list, so a second call would
// append every question again.
void TFrageliste::Build() {
    texts::Texts& t = texts_;
    auto add = [this](std::unique_ptr<TFrage> q) { Add(std::move(q)); };

    add(std::make_unique<TFFSOrt>(t, "pcwo", 11, 12));
    add(std::make_unique<TFFqt>(t, "pcjahre", 21));
    add(std::make_unique<TFFzboxmax>(t, "wochstd", 31, 168, 32));
    add(std::make_unique<TFFrfeld>(t, "compinter", 41, 400));
    add(std::make_unique<TFFrfeld>(t, "beschft", 51, 500));
    add(std::make_unique<TFFrfeld>(t, "stellg", 61, 600));
    add(std::make_unique<TFFqfeld>(t, "abt", 71, 701));
    add(std::make_unique<TFFkrsonst>(t, "branche", 81, 82, 800));
    // The literal is split because a hexadecimal escape takes every hex digit after it: the "e"
    // would otherwise be read as part of \xDF.
    add(std::make_unique<TFFzbox>(t,
                                  "fagr\xF6\xDF"
                                  "e",
                                  91));
    add(std::make_unique<TFFrmulti>(t, "entscheb", 102));
    add(std::make_unique<TFFqrechtmuss>(t, "entschphas", 6, 11110, 111));
    add(std::make_unique<TFFqrecht>(t, "prodqal1", 6, 5700));
    add(std::make_unique<TFFqrecht>(t, "prodqal3", 6, 5700));
    add(std::make_unique<TFFqrecht>(t, "prodqal4", 5, 5700));
    add(std::make_unique<TFFrfeld>(t, "bmarke", 131, 1300));
    add(std::make_unique<TFFrfeld>(t, "pmarke", 132, 1300));
    add(std::make_unique<TFFzboxmax>(t, "bmhz", 0, 1500, 151));
    add(std::make_unique<TFFzboxmax>(t, "pmhz", 0, 1500, 151));
    add(std::make_unique<TFFzbox>(t, "bram", 0));
    add(std::make_unique<TFFzbox>(t, "pram", 0));
    add(std::make_unique<TFFqfeld>(t, "bperiph", 0, 1370));
    add(std::make_unique<TFFqfeld>(t, "pperiph", 0, 1370));

    // Each group adds seven questions named by prefix and number, so a group 12 gives p12, pg12,
    // ph12 and on to pl12. A new entry in kProductGroups therefore shifts whatever the questions
    // behind it write.
    for (int16_t g : kProductGroups) {
        const String n = ui::IntToStr(g);
        add(std::make_unique<TFFprod>(t, "p" + n, g));
        add(std::make_unique<TFFq>(t, "pg" + n));
        add(std::make_unique<TFFq>(t, "ph" + n));
        add(std::make_unique<TFFzbox>(t, "pi" + n, 0));
        add(std::make_unique<TFFq>(t, "pj" + n));
        add(std::make_unique<TFFzbox>(t, "pk" + n, 0));
        add(std::make_unique<TFFjn>(t, "pl" + n, 0));
    }

    // The cr_ entries are full members of the list: their WriteAnswer is called like that of the
    // others, so they must keep their places too.
    add(std::make_unique<TFFknickdummy>(t, "cr_vorsoz"));
    add(std::make_unique<TFFrfeld>(t, "browser", 0, 4000));
    add(std::make_unique<TFFjn>(t, "berat", 221));
    add(std::make_unique<TFFjn>(t, "mw", 0));
    add(std::make_unique<TFFzboxmax>(t, "alter", 0, 156, 521));
    add(std::make_unique<TFFrfeld>(t, "schul", 0, 5300));
    add(std::make_unique<TFFrfeld>(t, "geld", 0, 5400));
    add(std::make_unique<TFFknickdummy>(t, "cr_vorland"));
    add(std::make_unique<TFFrfeld>(t, "land", 0, 5500));
    add(std::make_unique<TFFzbox>(t, "einw", 0));
    // The one entry that depends on Ausgabe: 0 gives 571 and 1 gives 572, while name and position
    // stay the same.
    add(std::make_unique<TFFspruch>(t, "ztschrNormal", Ausgabe == 0 ? 571 : 572));
    add(std::make_unique<TFFjn>(t, "btoabo", 581));
    add(std::make_unique<TFFjn>(t, "wieder", 591));
    add(std::make_unique<TFFknickdummy>(t, "cr_adr0"));
    add(std::make_unique<TFFtext>(t, "nachname"));
    add(std::make_unique<TFFknickdummy>(t, "cr_adr1"));
    add(std::make_unique<TFFtext>(t, "vorname"));
    add(std::make_unique<TFFknickdummy>(t, "cr_adr2"));
    add(std::make_unique<TFFtext>(t, "haus"));
    add(std::make_unique<TFFknickdummy>(t, "cr_adr3"));
    add(std::make_unique<TFFtext>(t, "plz"));
    add(std::make_unique<TFFtext>(t, "ort"));
    add(std::make_unique<TFFknickdummy>(t, "cr_adr4"));
    add(std::make_unique<TFFtext>(t, "email"));
    add(std::make_unique<TFFknickdummy>(t, "cr_adr5"));
    add(std::make_unique<TFFq>(t, "umfragen"));
}

}  // namespace questions
