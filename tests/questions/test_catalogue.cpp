// The question catalogue: its questions in answer-file order, lookup by name, the editions,
// and the field counts that the research institute reads by position.

#include <numeric>
#include <type_traits>
#include <typeinfo>

#include "questions/catalogue.h"
#include "test_question_support.h"

using namespace questions;
using question_tests::Fields;
using question_tests::QuestionTest;

namespace {

// The fields each question adds to the answer file, in catalogue order.
std::vector<int> ExpectedFieldCounts() {
    // These are the 22 questions before the product groups, 390 fields together. A single-choice
    // list writes one field however many options it has (compinter: 5 options, 1 field), while a
    // multiple-choice list writes one per option (abt: 10, bperiph: 15). A grid writes rows times
    // columns: entschphas 9 * 6 = 54, prodqal1 16 * 6 = 96, prodqal4 16 * 5 = 80.
    std::vector<int> counts = {7,  2,  1,  1, 1, 1, 10, 3, 1, 1,  54,
                               96, 96, 80, 1, 1, 1, 1,  1, 1, 15, 15};
    // The number of products in each group, in the order of kProductGroups. CatalogueRows repeats
    // this list, so a change to a group's products has to be made in both places.
    const int products[] = {14, 4, 5, 4, 11, 13, 12, 7, 6, 15, 15, 11, 8, 9, 21, 26, 17};
    for (int p : products) {
        // The product question of a group grows with its products, the six questions after it do
        // not. The first group has 14 products: 12 * 14 + 1 = 169 fields, and 175 with its six
        // followers. Over all 17 groups there are 198 products, which gives 12 * 198 + 17 + 102 =
        // 2495.
        counts.push_back(12 * p + 1);
        for (int k = 0; k < 6; ++k) counts.push_back(1);
    }
    // The eight zeros belong to the cr_ entries, which hold a position in the catalogue but write
    // nothing to the file. The 147 is ztschrNormal, whose 21 scale items take 7 fields each.
    const int tail[] = {0, 1, 1, 1, 1, 1, 1, 0, 1, 1, 147, 1, 1,
                        0, 1, 0, 1, 0, 1, 0, 1, 1, 0, 1,   0, 1};
    counts.insert(counts.end(), std::begin(tail), std::end(tail));
    return counts;
}

// Adds two ways to look at a whole catalogue on paper: split into fields, for counting, or as the
// unsplit text, for comparing two catalogues.
class Catalogue : public QuestionTest {
  protected:
    // The fields that the first n questions of c write, in order.
    std::vector<std::string> FieldsOf(TFrageliste& c, size_t n) {
        // Write sets open through the pointer and Fields needs the result, so the two calls stay
        // separate statements. Nested in one call, the arguments could be evaluated in either
        // order and Fields might get the old value.
        bool open = false;
        const std::string plain = Write(
            [&](AnswerFile& f) {
                for (size_t i = 0; i < n; ++i) c.QuestionAt(i).WriteAnswer(f);
            },
            &open);
        return Fields(plain, open);
    }
    // Writes the questions in catalogue order, the order in which ReadAnswer has to be called to
    // get the same answers back.
    std::string PlainOf(TFrageliste& c) {
        return Write([&](AnswerFile& f) {
            for (size_t i = 0; i < c.QuestionCount(); ++i) c.QuestionAt(i).WriteAnswer(f);
        });
    }
};

TEST_F(Catalogue, HoldsTheQuestionsInAnswerFileOrder) {
    TFrageliste c(texts, 0);
    // An assertion, not an expectation, because the loops below index the catalogue by position
    // and must not run past its end. The number is 22 questions before the groups, 17 * 7 = 119 in
    // them and 26 after.
    ASSERT_EQ(c.QuestionCount(), 167u);
    EXPECT_EQ(c.Ausgabe, 0);

    // Names are stored with one byte per character. The literal is split before the last letter
    // because a hex escape takes in every hex digit that follows, and e is one of them.
    const std::vector<std::string> head = {"pcwo",
                                           "pcjahre",
                                           "wochstd",
                                           "compinter",
                                           "beschft",
                                           "stellg",
                                           "abt",
                                           "branche",
                                           "fagr\xF6\xDF"
                                           "e",
                                           "entscheb",
                                           "entschphas",
                                           "prodqal1",
                                           "prodqal3",
                                           "prodqal4",
                                           "bmarke",
                                           "pmarke",
                                           "bmhz",
                                           "pmhz",
                                           "bram",
                                           "pram",
                                           "bperiph",
                                           "pperiph"};
    const std::vector<std::string> tail = {
        "cr_vorsoz",  "browser", "berat",   "mw",           "alter",   "schul",   "geld",
        "cr_vorland", "land",    "einw",    "ztschrNormal", "btoabo",  "wieder",  "cr_adr0",
        "nachname",   "cr_adr1", "vorname", "cr_adr2",      "haus",    "cr_adr3", "plz",
        "ort",        "cr_adr4", "email",   "cr_adr5",      "umfragen"};
    std::vector<std::string> names = head;
    // Each group contributes seven consecutive questions in this prefix order, for example p140,
    // pg140 up to pl140. The entries of groupClasses below follow the same order.
    for (int g : kProductGroups)
        for (const char* prefix : {"p", "pg", "ph", "pi", "pj", "pk", "pl"})
            names.push_back(prefix + std::to_string(g));
    names.insert(names.end(), tail.begin(), tail.end());
    ASSERT_EQ(names.size(), 167u);
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(c.QuestionAt(i).Name, names[i]) << i;

    // The class of every question, by position.
    const std::vector<const std::type_info*> headClasses = {
        &typeid(TFFSOrt),    &typeid(TFFqt),      &typeid(TFFzboxmax),    &typeid(TFFrfeld),
        &typeid(TFFrfeld),   &typeid(TFFrfeld),   &typeid(TFFqfeld),      &typeid(TFFkrsonst),
        &typeid(TFFzbox),    &typeid(TFFrmulti),  &typeid(TFFqrechtmuss), &typeid(TFFqrecht),
        &typeid(TFFqrecht),  &typeid(TFFqrecht),  &typeid(TFFrfeld),      &typeid(TFFrfeld),
        &typeid(TFFzboxmax), &typeid(TFFzboxmax), &typeid(TFFzbox),       &typeid(TFFzbox),
        &typeid(TFFqfeld),   &typeid(TFFqfeld)};
    const std::vector<const std::type_info*> groupClasses = {
        &typeid(TFFprod), &typeid(TFFq),    &typeid(TFFq), &typeid(TFFzbox),
        &typeid(TFFq),    &typeid(TFFzbox), &typeid(TFFjn)};
    const std::vector<const std::type_info*> tailClasses = {
        &typeid(TFFknickdummy), &typeid(TFFrfeld),      &typeid(TFFjn),
        &typeid(TFFjn),         &typeid(TFFzboxmax),    &typeid(TFFrfeld),
        &typeid(TFFrfeld),      &typeid(TFFknickdummy), &typeid(TFFrfeld),
        &typeid(TFFzbox),       &typeid(TFFspruch),     &typeid(TFFjn),
        &typeid(TFFjn),         &typeid(TFFknickdummy), &typeid(TFFtext),
        &typeid(TFFknickdummy), &typeid(TFFtext),       &typeid(TFFknickdummy),
        &typeid(TFFtext),       &typeid(TFFknickdummy), &typeid(TFFtext),
        &typeid(TFFtext),       &typeid(TFFknickdummy), &typeid(TFFtext),
        &typeid(TFFknickdummy), &typeid(TFFq)};
    std::vector<const std::type_info*> classes = headClasses;
    // 17 groups of 7 classes bring the list to the same 167 entries as the names, so each position
    // is checked for both.
    for (int g = 0; g < 17; ++g)
        classes.insert(classes.end(), groupClasses.begin(), groupClasses.end());
    classes.insert(classes.end(), tailClasses.begin(), tailClasses.end());
    // typeid on a reference to a polymorphic object gives its actual class. It has to match
    // exactly, so a derived class in place of its base fails here, which a dynamic_cast would let
    // through.
    for (size_t i = 0; i < classes.size(); ++i)
        EXPECT_EQ(typeid(c.QuestionAt(i)), *classes[i]) << c.QuestionAt(i).Name;
}

TEST_F(Catalogue, QuestionsCarryTheirArguments) {
    TFrageliste c(texts, 0);
    // The cast to a reference throws std::bad_cast when the question has another class, so a wrong
    // class fails the test before any member is read.
    auto& wochstd = dynamic_cast<TFFzboxmax&>(*c.Frage("wochstd"));
    EXPECT_EQ(wochstd.Maximum, 168);
    EXPECT_EQ(wochstd.MissingMessage, texts.LoadQuestionText(31));
    EXPECT_EQ(wochstd.TooLargeMessage, texts.LoadQuestionText(32));
    EXPECT_EQ(dynamic_cast<TFFzboxmax&>(*c.Frage("bmhz")).Maximum, 1500);
    EXPECT_EQ(dynamic_cast<TFFzboxmax&>(*c.Frage("bmhz")).MissingMessage, "");
    EXPECT_EQ(dynamic_cast<TFFzboxmax&>(*c.Frage("alter")).Maximum, 156);
    EXPECT_EQ(dynamic_cast<TFFzboxmax&>(*c.Frage("alter")).TooLargeMessage,
              texts.LoadQuestionText(521));
    auto& pcwo = dynamic_cast<TFFSOrt&>(*c.Frage("pcwo"));
    EXPECT_EQ(pcwo.AtLeastOneMessage, texts.LoadQuestionText(11));
    EXPECT_EQ(pcwo.OtherPlaceMessage, texts.LoadQuestionText(12));
    EXPECT_EQ(dynamic_cast<TFFqt&>(*c.Frage("pcjahre")).NumberBox->MissingMessage,
              texts.LoadQuestionText(21));
    EXPECT_EQ(dynamic_cast<TFFrfeld&>(*c.Frage("pmarke")).Message, texts.LoadQuestionText(132));
    EXPECT_EQ(dynamic_cast<TFFrfeld&>(*c.Frage("land")).OptionCount, 16);
    EXPECT_EQ(dynamic_cast<TFFqfeld&>(*c.Frage("abt")).OptionCount, 10);
    EXPECT_EQ(dynamic_cast<TFFqrechtmuss&>(*c.Frage("entschphas")).Message,
              texts.LoadQuestionText(111));
    EXPECT_EQ(dynamic_cast<TFFqrecht&>(*c.Frage("prodqal4")).ColumnCount, 5);
    EXPECT_EQ(dynamic_cast<TFFjn&>(*c.Frage("berat")).Message, texts.LoadQuestionText(221));
    EXPECT_EQ(dynamic_cast<TFFrmulti&>(*c.Frage("entscheb")).Message, texts.LoadQuestionText(102));
    for (size_t i = 0; i < c.QuestionCount(); ++i)
        if (auto* p = dynamic_cast<TFFprod*>(&c.QuestionAt(i))) {
            EXPECT_EQ(p->Name, "p" + std::to_string(p->Group));
            EXPECT_EQ(p->LastStage(), 12) << p->Name;  // no property of these texts is left out
        }
    // Frage shows a warning box for a name it does not find, so no boxes means that every lookup
    // above succeeded and that building the catalogue reported nothing.
    EXPECT_TRUE(BoxTexts().empty());
}

// The constructor values of one question: message numbers, the first text of its list or
// grid, and its counts. What a field means depends on the class (see Check below).
struct Row {
    const char* name;
    int m = 0;          // message; TFFSOrt: at least one box
    int m2 = 0;         // TFFSOrt: other place; TFFzboxmax: too large; TFFkrsonst: other text
    int first = 0;      // lists: f of the texts 10000 + f on; grids: the first row text
    int count = 0;      // options, rows or products
    int32_t extra = 0;  // TFFzboxmax: maximum; grids: columns; TFFprod: group
};

// The rows stand in catalogue order. Values left out of a row are zero, and zero is itself
// checked: a message number of 0 stands for an empty message, so a question that gains an
// unexpected message fails too.
std::vector<Row> CatalogueRows() {
    std::vector<Row> rows = {
        {"pcwo", 11, 12},
        {"pcjahre", 21},
        {"wochstd", 31, 32, 0, 0, 168},
        {"compinter", 41, 0, 400, 5},
        {"beschft", 51, 0, 500, 6},
        {"stellg", 61, 0, 600, 4},
        {"abt", 71, 0, 701, 10},
        {"branche", 81, 82, 800, 19},
        {"fagr\xF6\xDF"
         "e",
         91},
        {"entscheb", 102},
        {"entschphas", 111, 0, 11110, 9, 6},
        {"prodqal1", 0, 0, 5700, 16, 6},
        {"prodqal3", 0, 0, 5700, 16, 6},
        {"prodqal4", 0, 0, 5700, 16, 5},
        {"bmarke", 131, 0, 1300, 36},
        {"pmarke", 132, 0, 1300, 36},
        {"bmhz", 0, 151, 0, 0, 1500},
        {"pmhz", 0, 151, 0, 0, 1500},
        {"bram"},
        {"pram"},
        {"bperiph", 0, 0, 1370, 15},
        {"pperiph", 0, 0, 1370, 15},
    };
    // Row keeps only a pointer to its name. The strings are static so that the pointers taken with
    // c_str below stay valid after this function has returned its rows.
    static const std::vector<std::string> groupNames = [] {
        std::vector<std::string> out;
        for (int g : kProductGroups)
            for (const char* prefix : {"p", "pg", "ph", "pi", "pj", "pk", "pl"})
                out.push_back(prefix + std::to_string(g));
        return out;
    }();
    const int products[] = {14, 4, 5, 4, 11, 13, 12, 7, 6, 15, 15, 11, 8, 9, 21, 26, 17};
    // k / 7 is the group and k % 7 the question within it: k = 0 is the product question of the
    // first group, k = 7 that of the second, k = 8 the pg question of the second.
    for (size_t k = 0; k < groupNames.size(); ++k) {
        const int g = kProductGroups[k / 7];
        Row r{groupNames[k].c_str()};
        // Only the product question of a group has values to check. Its product names start at
        // text 10000 + 10 * g, so those of group 140 start at 11400.
        if (k % 7 == 0) {
            r.first = 10 * g;
            r.count = products[k / 7];
            r.extra = g;
        }
        rows.push_back(r);
    }
    const std::vector<Row> tail = {{"cr_vorsoz"},
                                   {"browser", 0, 0, 4000, 11},
                                   {"berat", 221},
                                   {"mw"},
                                   {"alter", 0, 521, 0, 0, 156},
                                   {"schul", 0, 0, 5300, 5},
                                   {"geld", 0, 0, 5400, 10},
                                   {"cr_vorland"},
                                   {"land", 0, 0, 5500, 16},
                                   {"einw"},
                                   {"ztschrNormal", 571},
                                   {"btoabo", 581},
                                   {"wieder", 591},
                                   {"cr_adr0"},
                                   {"nachname"},
                                   {"cr_adr1"},
                                   {"vorname"},
                                   {"cr_adr2"},
                                   {"haus"},
                                   {"cr_adr3"},
                                   {"plz"},
                                   {"ort"},
                                   {"cr_adr4"},
                                   {"email"},
                                   {"cr_adr5"},
                                   {"umfragen"}};
    rows.insert(rows.end(), tail.begin(), tail.end());
    return rows;
}

TEST_F(Catalogue, EveryQuestionCarriesTheValuesOfItsRow) {
    TFrageliste c(texts, 0);
    const std::vector<Row> rows = CatalogueRows();
    ASSERT_EQ(rows.size(), c.QuestionCount());
    // Loads the expected message and also checks the table itself. Without the check, a wrong
    // number could load an empty text and match a question that has no message.
    auto message = [&](int m) {
        const String t = texts.LoadQuestionText(m);
        EXPECT_EQ(t.empty(), m == 0) << m;  // every message of the table has a text of its own
        return t;
    };
    // The options of a list loaded from f: every text up to the first empty one, no separators.
    auto optionsOf = [&](int f) {
        // For compinter f is 400, so the texts from 10400 on are read. A text of "-" is a
        // separator, which is skipped but does not end the list, so the text numbers can run
        // further than the number of options.
        std::vector<String> out;
        for (int k = 10000 + f; !texts.LoadText(k).empty(); ++k)
            if (texts.LoadText(k) != "-") out.push_back(texts.LoadText(k));
        return out;
    };
    auto textsOf = [](const auto& entries) {
        std::vector<String> out;
        for (const auto& e : entries) out.push_back(e.Text);
        return out;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& r = rows[i];
        TFrage& q = c.QuestionAt(i);
        SCOPED_TRACE(std::to_string(i + 1) + " " + r.name);
        ASSERT_EQ(q.Name, r.name);
        // The order of the branches matters, because dynamic_cast also accepts a class derived
        // from the one asked for. A class has to come before its base, or the base's branch would
        // take the question and its additional values would go unchecked.
        if (auto* p = dynamic_cast<TFFSOrt*>(&q)) {
            EXPECT_EQ(p->AtLeastOneMessage, message(r.m));
            EXPECT_EQ(p->OtherPlaceMessage, message(r.m2));
            EXPECT_EQ(p->OtherPlace->Name, "");
        } else if (auto* p = dynamic_cast<TFFqt*>(&q)) {
            EXPECT_EQ(p->Message, message(r.m));
            EXPECT_EQ(p->NumberBox->MissingMessage, message(r.m));
            EXPECT_EQ(p->NumberBox->Name, "");
        } else if (auto* p = dynamic_cast<TFFzboxmax*>(&q)) {
            EXPECT_EQ(p->MissingMessage, message(r.m));
            EXPECT_EQ(p->TooLargeMessage, message(r.m2));
            EXPECT_EQ(p->Maximum, r.extra);
        } else if (auto* p = dynamic_cast<TFFzbox*>(&q)) {
            EXPECT_EQ(p->MissingMessage, message(r.m));
        } else if (auto* p = dynamic_cast<TFFqfeld*>(&q)) {
            EXPECT_EQ(p->Message, message(r.m));
            EXPECT_FALSE(p->ConfirmOnly);
            EXPECT_EQ(p->OptionCount, r.count);
            EXPECT_EQ(textsOf(p->Options), optionsOf(r.first));
        } else if (auto* p = dynamic_cast<TFFrfeld*>(&q)) {
            EXPECT_EQ(p->Message, message(r.m));
            EXPECT_EQ(p->OptionCount, r.count);
            EXPECT_EQ(textsOf(p->Options), optionsOf(r.first));
        } else if (auto* p = dynamic_cast<TFFkrsonst*>(&q)) {
            EXPECT_EQ(p->Single->Message, message(r.m));
            EXPECT_EQ(p->Message, message(r.m2));
            EXPECT_EQ(p->Single->OptionCount, r.count);
            EXPECT_EQ(textsOf(p->Single->Options), optionsOf(r.first));
        } else if (auto* p = dynamic_cast<TFFrmulti*>(&q)) {
            EXPECT_EQ(p->Message, message(r.m));
            EXPECT_EQ(p->ButtonCount, 0);
        } else if (auto* p = dynamic_cast<TFFqrecht*>(&q)) {
            EXPECT_EQ(p->ColumnCount, r.extra);
            ASSERT_EQ(p->RowCount, r.count);
            // Grid rows are plain text numbers without the 10000 that optionsOf adds: the nine
            // rows of entschphas are the texts 11110 to 11118.
            for (int k = 0; k < r.count; ++k)
                EXPECT_EQ(p->RowTexts[k].Text, texts.LoadText(r.first + k)) << k;
            // TFFqrechtmuss is a grid with a message of its own. For the other grids the table
            // must not name a message, as there would be nothing to compare it with.
            if (auto* must = dynamic_cast<TFFqrechtmuss*>(&q))
                EXPECT_EQ(must->Message, message(r.m));
            else
                EXPECT_EQ(r.m, 0);
        } else if (auto* p = dynamic_cast<TFFjn*>(&q)) {
            EXPECT_EQ(p->Message, message(r.m));
        } else if (auto* p = dynamic_cast<TFFspruch*>(&q)) {
            EXPECT_EQ(p->Message, message(r.m));
            EXPECT_EQ(p->ScaleItems(), 21);
        } else if (auto* p = dynamic_cast<TFFprod*>(&q)) {
            EXPECT_EQ(p->Group, r.extra);
            EXPECT_EQ(p->ProductCount, r.count);
            EXPECT_EQ(p->Products, optionsOf(r.first));
            EXPECT_EQ(p->Stage, 0);
        } else {
            // Free texts, flags and paragraph marks take no values beyond the name.
            EXPECT_EQ(r.m + r.m2 + r.first + r.count + r.extra, 0);
        }
    }
}

TEST_F(Catalogue, EveryQuestionWritesItsNumberOfFields) {
    TFrageliste c(texts, 0);
    const std::vector<int> expected = ExpectedFieldCounts();
    ASSERT_EQ(expected.size(), c.QuestionCount());
    size_t before = 0;
    // The number of fields of one question is the growth from writing i questions to writing i +
    // 1. The first question gives 7 fields, the first two give 9, so the second has 2. A question
    // that writes nothing leaves the total unchanged.
    for (size_t i = 0; i < c.QuestionCount(); ++i) {
        const size_t now = FieldsOf(c, i + 1).size();
        EXPECT_EQ(static_cast<int>(now - before), expected[i]) << c.QuestionAt(i).Name;
        before = now;
    }
    // The subtotals for the questions before, in and after the product groups pin the expected
    // table as well: 390 + 2495 + 164 = 3049.
    EXPECT_EQ(std::accumulate(expected.begin(), expected.begin() + 22, 0), 390);
    EXPECT_EQ(std::accumulate(expected.begin() + 22, expected.begin() + 141, 0), 2495);
    EXPECT_EQ(std::accumulate(expected.begin() + 141, expected.end(), 0), 164);
    EXPECT_EQ(before, 3049u);
    // The count the reader checks a file against is the same, also for the other edition.
    EXPECT_EQ(c.AnswerFieldCount(), 3049u);
    TFrageliste ludora(texts, 1);
    EXPECT_EQ(ludora.AnswerFieldCount(), 3049u);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Catalogue, AConstCatalogueHandsOutConstQuestions) {
    TFrageliste c(texts, 0);
    const TFrageliste& seen = c;
    // is_const is false for any reference type, even one to a const object, so the reference has
    // to be removed before asking.
    EXPECT_TRUE(std::is_const_v<std::remove_reference_t<decltype(seen.QuestionAt(0))>>);
    EXPECT_FALSE(std::is_const_v<std::remove_reference_t<decltype(c.QuestionAt(0))>>);
    // Both overloads must give the same object, not a copy.
    EXPECT_EQ(&seen.QuestionAt(3), &c.QuestionAt(3));
}

TEST_F(Catalogue, FieldCountDoesNotDependOnTheAnswers) {
    TFrageliste c(texts, 0);
    // The tab and the letters outside ASCII are typed text and must not add or split fields. The
    // literal is broken before the d because that is a hex digit and would extend the escape.
    dynamic_cast<TFFtext&>(*c.Frage("nachname")).Text =
        "M\xFCller\tL\xFC"
        "denscheid";
    dynamic_cast<TFFtext&>(*c.Frage("email")).Text = std::string(255, 'e');
    dynamic_cast<TFFSOrt&>(*c.Frage("pcwo")).OtherPlace->Text = "\t";
    dynamic_cast<TFFspruch&>(*c.Frage("ztschrNormal")).Items[4] = 6;
    dynamic_cast<TFFjn&>(*c.Frage("pl320")).Answer = TFFjn::kNo;
    EXPECT_EQ(FieldsOf(c, c.QuestionCount()).size(), 3049u);
}

// Puts an answer into every class of question, different from the one they are made with.
void AnswerEverything(TFrageliste& c) {
    auto& pcwo = dynamic_cast<TFFSOrt&>(*c.Frage("pcwo"));
    pcwo.Flags = {false, true, false, false, true, true, false};
    pcwo.OtherPlace->Text = "Caf\xE9 am Markt";
    auto& years = dynamic_cast<TFFqt&>(*c.Frage("pcjahre"));
    // Text and Value are separate members, so both are set here. The round trip below expects
    // Value to be 12 again after reading.
    years.NumberBox->Text = "12";
    years.NumberBox->Value = 12;
    dynamic_cast<TFFzboxmax&>(*c.Frage("wochstd")).Text = "40";
    // Choices count from 1 and ticks from 0: choice 5 is the last of five options here, and
    // Ticks[9] the last of ten in the next line.
    dynamic_cast<TFFrfeld&>(*c.Frage("compinter")).Choice = 5;
    dynamic_cast<TFFqfeld&>(*c.Frage("abt")).Ticks[9] = true;
    auto& branche = dynamic_cast<TFFkrsonst&>(*c.Frage("branche"));
    branche.OtherBox->Ticked = true;
    branche.OtherText->Text = "Imkerei";
    dynamic_cast<TFFrmulti&>(*c.Frage("entscheb")).Choice = 2;
    // Rows and columns of Cells count from 1, so this is the last cell of the 9 by 6 grid. The
    // cell set in prodqal4 is the last of its 16 by 5 grid.
    dynamic_cast<TFFqrechtmuss&>(*c.Frage("entschphas")).Cells[9][6] = true;
    dynamic_cast<TFFqrecht&>(*c.Frage("prodqal4")).Cells[16][5] = true;
    auto& p320 = dynamic_cast<TFFprod&>(*c.Frage("p320"));
    // Ticks in stages 0 and 12 cover both ends of the stages, since LastStage is 12.
    p320.MultipleStage(0).Ticks[16] = true;
    p320.ChoiceStage().Choice = 17;
    p320.MultipleStage(12).Ticks[0] = true;
    dynamic_cast<TFFq&>(*c.Frage("pg140")).Ticked = true;
    dynamic_cast<TFFzbox&>(*c.Frage("pk260")).Text = "5000";
    dynamic_cast<TFFjn&>(*c.Frage("pl190")).Answer = TFFjn::kNo;
    dynamic_cast<TFFjn&>(*c.Frage("berat")).Answer = TFFjn::kYes;
    // Scale items count from 1 as well; this is the last of the 21.
    dynamic_cast<TFFspruch&>(*c.Frage("ztschrNormal")).Items[21] = 7;
    dynamic_cast<TFFtext&>(*c.Frage("email")).Text = "anna@example.org";
    dynamic_cast<TFFq&>(*c.Frage("umfragen")).Ticked = true;
}

TEST_F(Catalogue, AnswersOfEveryClassSurviveWritingAndReading) {
    TFrageliste first(texts, 0);
    AnswerEverything(first);
    const std::string plain = PlainOf(first);

    // A newly built catalogue, so an answer that reading misses keeps its initial value and shows
    // up as a difference.
    TFrageliste second(texts, 0);
    Read(plain + "\t", [&](AnswerFile& f) {
        for (size_t i = 0; i < second.QuestionCount(); ++i) second.QuestionAt(i).ReadAnswer(f);
    });
    // Writing the second catalogue again compares all fields at once. The checks after it look at
    // members directly, since the text alone does not show that they were restored.
    EXPECT_EQ(PlainOf(second), plain);
    EXPECT_EQ(dynamic_cast<TFFqt&>(*second.Frage("pcjahre")).NumberBox->Value, 12);
    EXPECT_EQ(dynamic_cast<TFFjn&>(*second.Frage("pl190")).Answer, TFFjn::kNo);
    EXPECT_TRUE(BoxTexts().empty());
}

TEST_F(Catalogue, FrageComparesOnlyAToZWithoutCase) {
    TFrageliste c(texts, 0);
    // 22 questions before the groups and 119 in them put the last block at position 141, and email
    // is its entry 23, counted from 0: 141 + 23 = 164.
    EXPECT_EQ(c.Frage("EMAIL"), &c.QuestionAt(164));
    EXPECT_EQ(c.Frage("P140"), &c.QuestionAt(22));
    EXPECT_EQ(c.Frage("ZtschrNORMAL")->Name, "ztschrNormal");
    EXPECT_EQ(c.Frage("fagr\xF6\xDF"
                      "e"),
              &c.QuestionAt(8));
    // Only the final E differs in case here. The two bytes outside A to Z are the same as in the
    // stored name.
    EXPECT_EQ(c.Frage("FAGR\xF6\xDF"
                      "E"),
              &c.QuestionAt(8));
    EXPECT_TRUE(BoxTexts().empty());

    // These must all fail: a capital letter outside A to Z, which is not folded, the mere
    // beginning of a name, an empty name and a trailing space. The inner questions with empty
    // names, such as the number box of pcjahre, are not found by the lookup either.
    for (const char* name : {"FAGR\xD6\xDF"
                             "E",
                             "ztschr", "", "email "}) {
        // Removes the box of the previous name, so that exactly one box can be expected for this
        // one.
        run.platform.Boxes.clear();
        EXPECT_EQ(c.Frage(name), nullptr) << name;
        ASSERT_EQ(BoxTexts().size(), 1u);
        EXPECT_EQ(BoxTexts()[0], std::string("Programmfehler: Frage liefert NIL zu ") + name);
        EXPECT_EQ(BoxIcons()[0], ui::BoxIcon::Warning);
    }
}

TEST_F(Catalogue, EditionsDifferOnlyInTheMagazineMessage) {
    TFrageliste bitora(texts, 0);
    TFrageliste ludora(texts, 1);
    EXPECT_EQ(ludora.Ausgabe, 1);
    ASSERT_EQ(ludora.QuestionCount(), bitora.QuestionCount());
    for (size_t i = 0; i < bitora.QuestionCount(); ++i) {
        EXPECT_EQ(ludora.QuestionAt(i).Name, bitora.QuestionAt(i).Name);
        EXPECT_EQ(typeid(ludora.QuestionAt(i)), typeid(bitora.QuestionAt(i)));
    }
    EXPECT_EQ(dynamic_cast<TFFspruch&>(*bitora.Frage("ztschrNormal")).Message,
              texts.LoadQuestionText(571));
    EXPECT_EQ(dynamic_cast<TFFspruch&>(*ludora.Frage("ztschrNormal")).Message,
              texts.LoadQuestionText(572));
    // Neither catalogue has been answered, so this compares the initial answers as they are
    // written.
    EXPECT_EQ(PlainOf(ludora), PlainOf(bitora));
}

TEST_F(Catalogue, OtherEditionsGiveAnEmptyCatalogue) {
    // 2 is the first number after the two valid editions, 255 the largest a uint8_t can hold.
    for (uint8_t edition : {2, 255}) {
        run.platform.Boxes.clear();
        // Set beforehand so that the check below proves the constructor clears it, even when it
        // adds no questions.
        flags.EndReached = true;
        TFrageliste c(texts, edition);
        EXPECT_EQ(c.QuestionCount(), 0u);
        EXPECT_EQ(c.Ausgabe, edition);
        EXPECT_FALSE(flags.EndReached);
        // Building the empty catalogue gives no warning. The single box expected further down
        // comes from the lookup alone, so this check has to stand before it.
        EXPECT_TRUE(BoxTexts().empty());
        EXPECT_EQ(c.Frage("pcwo"), nullptr);
        EXPECT_EQ(BoxTexts(),
                  std::vector<std::string>{"Programmfehler: Frage liefert NIL zu pcwo"});
    }
}

TEST_F(Catalogue, ClearsEndReachedAndNotesWhenItWasBuilt) {
    ui::DateTime t;
    t.year = 1998;
    t.month = 10;
    t.day = 12;
    t.hour = 14;
    t.minute = 5;
    t.second = 33;
    // The clock must be set before the catalogue is built, because the constructor takes its start
    // time from it.
    run.platform.SetNow(t);
    flags.EndReached = true;
    TFrageliste c(texts, 0);
    EXPECT_FALSE(flags.EndReached);
    EXPECT_DOUBLE_EQ(c.StartTime, ui::ToSerial(t));
}

}  // namespace
