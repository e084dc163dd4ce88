/*
 * Builds the list of output variables from the questionnaire's catalogue and turns each answer
 * record into one row of numbers and strings. The constructor walks the questions through Builder,
 * which appends a variable and a matching step at the same index of two parallel lists.
 * PlaceFields then ties variables to positions in the answer file, Extract runs the steps to copy
 * the questions' current answers into a row, and Validate checks the raw fields and replaces bad
 * numbers by the missing value. Validate has to follow Extract, which sizes the row and empties
 * the "_raw" strings that Validate fills. The steps keep pointers to the catalogue's questions, so
 * the catalogue must outlive the Variables object.
 */
#include "decode/variables.h"

#include <algorithm>
#include <map>

#include "questions/answerfile.h"
#include "questions/question.h"
#include "ui/str.h"

namespace decode {

using namespace questions;

namespace {

// Tells Extract which member of a question to read; A and B are the indexes stored with the step.
// A new value needs a case in Extract, and Builder must pair it with a question of the class that
// the case casts to.
enum Op {
    kPlaceFlag,    // TFFSOrt box A
    kPlaceText,    // TFFSOrt typed place
    kBoxFlag,      // TFFqt box
    kBoxNumber,    // TFFqt number
    kNumber,       // TFFzbox
    kText,         // TFFtext
    kFlag,         // TFFq
    kYesNo,        // TFFjn
    kButtons,      // TFFrmulti
    kChoice,       // TFFrfeld
    kTick,         // TFFqfeld option position A
    kZero,         // a separator field of a list, always 0
    kOtherChoice,  // TFFkrsonst list
    kOtherFlag,    // TFFkrsonst box
    kOtherText,    // TFFkrsonst text
    kCell,         // TFFqrecht row A, column B
    kScaleItem,    // TFFspruch scale item A
    kPlainItem,    // TFFspruch number A
    kProductTick,  // TFFprod stage A, option position B
    kProductChoice,
    kRaw,  // the "_raw" companion of a number box, filled by Validate
};

// The question texts that stand on the pages above the answers, by question name, with the
// question's number as its page shows it. The third number is the word that a "#90" of the
// text stands for (70 beruflich, 71 privat).
struct QuestionText {
    // Compared as raw bytes with the question's name, so umlauts are written as cp1252 codes.
    const char* Name;
    const char* Number;
    int Text;
    // 0 means no word belongs to the question; Text then puts "beruflich/privat" where a "#90"
    // stands.
    int Word;
};

// One text can serve several questions: 9120 is asked as F12, F20 and F27, and 9130 once with word
// 70 and once with 71. The literal with \xDF is split before its "e" because a hex escape takes in
// all hex digits that follow and would swallow the letter.
const QuestionText kQuestionTexts[] = {
    {"pcwo", "F1", 9010, 0},
    {"pcjahre", "F2", 9020, 0},
    {"wochstd", "F3", 9030, 0},
    {"compinter", "F4", 9040, 0},
    {"beschft", "F5", 9050, 0},
    {"stellg", "F6", 9060, 0},
    {"abt", "F7", 9070, 0},
    {"branche", "F8", 9080, 0},
    {"fagr\xF6\xDF"
     "e",
     "F9", 9090, 0},
    {"entscheb", "F10", 9103, 0},
    {"entschphas", "F11", 9110, 0},
    {"prodqal1", "F12", 9120, 0},
    {"prodqal3", "F20", 9120, 0},
    {"prodqal4", "F27", 9120, 0},
    {"bmarke", "F13a", 9130, 70},
    {"pmarke", "F13a", 9130, 71},
    {"bmhz", "F13b", 9150, 70},
    {"pmhz", "F13b", 9150, 71},
    {"bram", "F13c", 9160, 70},
    {"pram", "F13c", 9160, 71},
    {"bperiph", "F13d", 9170, 70},
    {"pperiph", "F13d", 9170, 71},
    {"browser", "F33", 9210, 0},
    {"berat", "F34", 9220, 0},
    {"mw", "S1", 9510, 0},
    {"alter", "S2", 9520, 0},
    {"schul", "S3", 9530, 0},
    {"geld", "S4", 9540, 0},
    {"land", "S5", 9550, 0},
    {"einw", "S6", 15600, 0},
    {"ztschrNormal", "S7", 9570, 0},
    {"btoabo", "S8", 9580, 0},
    {"wieder", "S9", 9590, 0},
};

// Labels of the questions whose texts are captions of the page rather than of the table.
const std::map<std::string, std::string> kFixedLabels = {
    {"nachname", "Nachname"},
    {"vorname", "Vorname"},
    {"haus", "Straße und Hausnummer"},
    {"plz", "Postleitzahl"},
    {"ort", "Ort"},
    {"email", "E-Mail-Adresse"},
    {"umfragen", "Bereit zur Teilnahme an weiteren Umfragen"},
};

// The prize-draw fields: name, address and e-mail.
bool PersonalField(const std::string& name) {
    // Takes the question's own name, not the column name made by AsciiName. The consent question
    // "umfragen" has a fixed label too but does not count as personal.
    return name == "nachname" || name == "vorname" || name == "haus" || name == "plz" ||
           name == "ort" || name == "email";
}

// The column headings of the grids, as the grid pages set them.
std::vector<int> GridColumns(const std::string& name) {
    // The numbers are listed singly because they have gaps: 11102 is followed by 11104. Their
    // order is that of the grid's columns, so the first entry heads column 1.
    if (name == "entschphas") return {11100, 11101, 11102, 11104, 11105, 11106};
    if (name == "prodqal1") return {11200, 11201, 11202, 11203, 11204, 11205};
    if (name == "prodqal3") return {12000, 12001, 12002, 12003, 12004, 12005};
    if (name == "prodqal4") return {12050, 12051, 12052, 12053, 12054};
    // With an empty list the caller names the columns "Spalte 1", "Spalte 2" and so on.
    return {};
}

// The purchase-plan questions of a product group: prefix and phrase item.
// Each has its letter after the group's question number ("F14g") and a short form.
struct PlanQuestion {
    const char* Prefix;
    int Item;
    const char* Letter;
    const char* Short;
};
// Item 20 has no row of its own: PlanLabels uses it as the question text of "pl", while item 21
// becomes the label of the first button.
const PlanQuestion kPlanQuestions[] = {
    {"pg", 15, "g", "Anschaffung im Unternehmen geplant"},
    {"ph", 16, "h", "an der Anschaffung beteiligt"},
    {"pi", 17, "i", "Investition im Unternehmen (DM)"},
    {"pj", 18, "j", "private Anschaffung geplant"},
    {"pk", 19, "k", "private Investition (DM)"},
    {"pl", 21, "l", "Marke oder Preis"},
};

// The stages of a product group before its properties, in short; their letters follow the
// group's question number.
const char* const kStageShort[] = {"bekannt", "verfügbar", "früher verfügbar", "engere Wahl",
                                   "Nr. 1"};

// One line of UTF-8 for a label: line breaks become blanks, runs of blanks one blank.
std::string Tidy(const String& cp1252) {
    // A blank is remembered and written only before the next visible character, so leading and
    // trailing blanks vanish: " a \r\n b " becomes "a b". The characters tested are ASCII, so no
    // multi-byte UTF-8 sequence is torn apart.
    std::string out;
    bool blank = false;
    for (char c : ui::ToUtf8(cp1252)) {
        if (c == '\r' || c == '\n' || c == '\t' || c == ' ') {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// The colon appears only between two non-empty texts, so a question without a text yields just the
// name of its option.
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + ": " + b;
}

}  // namespace

// Empty parts are skipped, so callers may pass a missing word or text as it is. {"a", "", "b"}
// with "F3" gives "a, b (F3)"; without any part the number stands alone as "F3".
std::string ComposeLabel(const std::vector<std::string>& parts, const std::string& number) {
    std::string out;
    for (const std::string& p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out += ", ";
        out += p;
    }
    if (!number.empty()) out += out.empty() ? number : " (" + number + ")";
    return out;
}

std::string AsciiName(const std::string& cp1252) {
    std::string out;
    // The loop variable must be unsigned: where char is signed, a byte such as 0xE4 would be
    // negative and match none of the umlaut cases. "fagröße" in cp1252 becomes "fagroesse".
    for (unsigned char c : cp1252) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')
            out += static_cast<char>(c);
        else if (c == 0xE4)
            out += "ae";
        else if (c == 0xF6)
            out += "oe";
        else if (c == 0xFC)
            out += "ue";
        else if (c == 0xC4)
            out += "Ae";
        else if (c == 0xD6)
            out += "Oe";
        else if (c == 0xDC)
            out += "Ue";
        else if (c == 0xDF)
            out += "ss";
        else
            out += '_';
    }
    // A name must begin with a letter, so an empty result becomes "v" and "1a" becomes "v1a".
    if (out.empty() || !((out[0] >= 'a' && out[0] <= 'z') || (out[0] >= 'A' && out[0] <= 'Z')))
        out.insert(0, "v");
    return out;
}

// Fills the lists of a Variables object during its constructor. With labels off it creates the
// same variables, names and slots but reads no texts and registers no value sets, so rows have the
// same layout either way.
class Variables::Builder {
  public:
    Builder(Variables& v, texts::Texts& texts, bool labels)
        : v_(v), texts_(texts), labels_(labels) {}

    // A text of the table as the program shows it, with the "#90" word put in first.
    std::string Text(int number, int word = 0) {
        if (!labels_) return {};
        String t = texts_.Raw(number);
        // The position is taken before the replacement and tested again below: it tells whether
        // the text had a place for the word.
        const std::size_t at = t.find("#90");
        if (at != String::npos)
            t.replace(at, 3, word ? texts_.Raw(word) : String("beruflich/privat"));
        texts_.Expand(t);
        std::string s = Tidy(t);
        // A text without "#90" gets the word appended, as in "... (beruflich)"; otherwise the
        // professional and the private question sharing that text would read the same.
        if (word && at == String::npos) s += " (" + Tidy(texts_.Raw(word)) + ")";
        return s;
    }

    std::string GroupText(int group, int item) {
        if (!labels_) return {};
        String t = texts_.LoadGroupText(group, item);
        // PhraseRest takes no group or item, so it is read directly after the load it belongs to.
        const String& rest = texts_.PhraseRest();
        if (!rest.empty()) t += " " + rest;
        return Tidy(t);
    }

    // The page's question text, its number and the word of "#90" ("beruflich"), if any.
    struct QuestionInfo {
        std::string Text, Number, Word;
    };
    // A name found in neither table gives three empty strings. That is normal for the
    // purchase-plan questions, whose labels PlanLabels sets later.
    QuestionInfo Info(const std::string& name) {
        QuestionInfo info;
        auto fixed = kFixedLabels.find(name);
        if (fixed != kFixedLabels.end()) {
            info.Text = fixed->second;
            info.Number = "Adresse";
            return info;
        }
        for (const QuestionText& q : kQuestionTexts)
            if (name == q.Name) {
                info.Text = Text(q.Text, q.Word);
                info.Number = q.Number;
                if (q.Word && labels_) info.Word = Tidy(texts_.Raw(q.Word));
            }
        return info;
    }

    // Returns the index of a value set, or -1 with labels off. Sets are compared by their labels
    // alone: a second question with the same labels shares the first one's set, and its own name
    // is dropped. Sets are only appended, so indexes handed out earlier stay valid.
    int Set(const std::string& name, std::vector<std::pair<std::int32_t, std::string>> labels) {
        if (!labels_) return -1;
        for (std::size_t i = 0; i < v_.sets_.size(); ++i)
            if (v_.sets_[i].Labels == labels) return static_cast<int>(i);
        v_.sets_.push_back({name, std::move(labels)});
        return static_cast<int>(v_.sets_.size() - 1);
    }

    int FlagSet() { return Set("flag", {{0, "nicht angekreuzt"}, {1, "angekreuzt"}}); }
    // The order of 1 and 2 must agree with Extract, which turns the answer TFFjn::kNo into 2.
    int YesNoSet() { return Set("janein", {{0, "keine Angabe"}, {1, "ja"}, {2, "nein"}}); }
    int OptionSet(const std::string& name, const std::vector<OptionEntry>& options) {
        // Value 0 is no answer and option i of the list gets i + 1. Extract passes the stored
        // choice on unchanged, so these values have to count as Choice does.
        std::vector<std::pair<std::int32_t, std::string>> l = {{0, "keine Angabe"}};
        for (std::size_t i = 0; i < options.size(); ++i)
            l.push_back({static_cast<std::int32_t>(i + 1), Tidy(options[i].Text)});
        return Set(name, std::move(l));
    }
    int TextSet(const std::string& name, int first, int count) {
        std::vector<std::pair<std::int32_t, std::string>> l = {{0, "keine Angabe"}};
        // Consecutive texts become the values 1 to count: first 15100 with count 2 labels value 1
        // with text 15100 and value 2 with text 15101.
        for (int i = 0; i < count; ++i) l.push_back({i + 1, Text(first + i)});
        return Set(name, std::move(l));
    }

    // A variable of question q: parts tell it apart, text is the full question.
    void Add(const TFrage& q, int op, std::string name, std::vector<std::string> parts,
             const std::string& number, std::string text, Kind kind, int set, int a = 0,
             int b = 0) {
        Variable var;
        var.Name = std::move(name);
        if (labels_) {
            var.Parts = std::move(parts);
            var.Number = number;
            var.Label = ComposeLabel(var.Parts, var.Number);
            var.Text = std::move(text);
        }
        // The boxes of one question, or of one product stage, form a multiple-response set under a
        // common name; stage 2 adds "_2" to it. Separators and the "other" box stay outside.
        // setText_ must already hold the text of the current question or stage.
        if (op == kPlaceFlag || op == kTick || op == kProductTick) {
            var.ResponseSet = AsciiName(q.Name);
            if (op == kProductTick) var.ResponseSet += "_" + std::to_string(a);
            var.ResponseSetText = setText_;
        }
        var.Type = kind;
        var.LabelSet = set;
        var.Question = ui::ToUtf8(q.Name);
        var.Personal = PersonalField(q.Name);
        // Strings and numbers are counted apart, since a row keeps them in two arrays. The slot is
        // therefore no column number: a text variable and a number variable can both have slot 0.
        var.Slot = kind == Kind::Text ? v_.strings_++ : v_.numbers_++;
        v_.vars_.push_back(std::move(var));
        // The step must be appended together with its variable: PlaceFields and Validate use one
        // index for both lists.
        v_.steps_.push_back({op, &q, a, b, v_.vars_.back().Slot});
    }

    // Chooses the variables by the question's class. A dynamic_cast also matches derived classes,
    // so a derived class has to be tested before its base. The order of the Add calls is part of
    // the result too, because PlaceFields hands out the answer fields in that order.
    void Question(const TFrage& q) {
        const std::string base = AsciiName(q.Name);
        // These get no variable, and PlaceFields passes over any fields reported for them.
        if (dynamic_cast<const TFFknickdummy*>(&q)) return;
        const QuestionInfo info = Info(q.Name);
        const std::string& qtext = info.Text;
        const std::string& num = info.Number;
        setText_ = qtext;
        // A variable of one of the question's options: the option, then the "#90" word.
        auto option = [&](const TFrage& of, int op, std::string name, const std::string& what,
                          Kind kind, int set, int a = 0, int b = 0) {
            Add(of, op, std::move(name), {what, info.Word}, num, Join(qtext, what), kind, set, a,
                b);
        };
        // The question's only variable: the question is what tells it apart.
        auto single = [&](int op, Kind kind, int set) {
            Add(q, op, base, {qtext}, num, qtext, kind, set);
        };
        if (dynamic_cast<const TFFSOrt*>(&q)) {
            for (int i = 1; i <= 5; ++i)
                option(q, kPlaceFlag, base + "_" + std::to_string(i), Text(10100 + i), Kind::Flag,
                       FlagSet(), i);
            // The typed place stands between box 5 and the last box; moving it would shift the
            // fields that PlaceFields gives to both.
            option(q, kPlaceText, base + "_other", "anderer Ort (Text)", Kind::Text, -1);
            option(q, kPlaceFlag, base + "_6", Text(10106), Kind::Flag, FlagSet(),
                   TFFSOrt::kNoPcBox);
            return;
        }
        if (dynamic_cast<const TFFqt*>(&q)) {
            option(q, kBoxFlag, base + "_box", Text(10200), Kind::Flag, FlagSet());
            // The number takes the plain question name and the box the suffix. The label joins the
            // texts before and after the entry field with dots.
            option(q, kBoxNumber, base, Text(10201) + " ... " + Text(10202), Kind::Number, -1);
            RawCompanion(q);
            return;
        }
        if (auto* z = dynamic_cast<const TFFzbox*>(&q)) {
            single(kNumber, Kind::Number, -1);
            // Has to come before RawCompanion, after which the last variable is the text companion
            // and no longer the number.
            if (auto* m = dynamic_cast<const TFFzboxmax*>(z)) v_.vars_.back().MaxValue = m->Maximum;
            RawCompanion(q);
            return;
        }
        if (dynamic_cast<const TFFtext*>(&q)) {
            single(kText, Kind::Text, -1);
            return;
        }
        if (dynamic_cast<const TFFq*>(&q)) {
            single(kFlag, Kind::Flag, FlagSet());
            return;
        }
        if (dynamic_cast<const TFFjn*>(&q)) {
            int set = YesNoSet();
            // This question uses the two-way answer for something other than yes and no, so its
            // values 1 and 2 take their labels from the texts 15100 and 15101.
            if (q.Name == "mw") set = TextSet("mw", 15100, 2);
            single(kYesNo, Kind::YesNo, set);
            // Validate accepts 0 to MaxValue for this kind, so the limit must cover the 2 that
            // stands for no.
            v_.vars_.back().MaxValue = 2;
            return;
        }
        if (dynamic_cast<const TFFrmulti*>(&q)) {
            single(kButtons, Kind::Choice, TextSet(base, 11000, 7));
            v_.vars_.back().MaxValue = 7;
            return;
        }
        if (auto* f = dynamic_cast<const TFFqfeld*>(&q)) {
            int sep = 0;
            // Positions gives the order of the list, and a negative entry is a separator.
            // Positions {2, -1, 0} yield the suffixes "_3", "_sep1" and "_1": names follow the
            // option, not its place in the list. The separator gets a variable because it takes up
            // a field, and without it the later ticks would be matched to the wrong fields.
            for (int16_t p : f->Positions) {
                if (p < 0) {
                    ++sep;
                    option(q, kZero, base + "_sep" + std::to_string(sep),
                           "Trennlinie " + std::to_string(sep), Kind::Flag, FlagSet());
                } else {
                    option(q, kTick, base + "_" + std::to_string(p + 1),
                           Tidy(f->Options[static_cast<std::size_t>(p)].Text), Kind::Flag,
                           FlagSet(), p);
                }
            }
            return;
        }
        if (auto* r = dynamic_cast<const TFFrfeld*>(&q)) {
            single(kChoice, Kind::Choice, OptionSet(base, r->Options));
            v_.vars_.back().MaxValue = static_cast<std::int32_t>(r->Options.size());
            return;
        }
        if (auto* k = dynamic_cast<const TFFkrsonst*>(&q)) {
            single(kOtherChoice, Kind::Choice, OptionSet(base, k->Single->Options));
            v_.vars_.back().MaxValue = static_cast<std::int32_t>(k->Single->Options.size());
            option(q, kOtherFlag, base + "_otherbox", "andere (angekreuzt)", Kind::Flag, FlagSet());
            option(q, kOtherText, base + "_other", "andere (Text)", Kind::Text, -1);
            return;
        }
        if (auto* g = dynamic_cast<const TFFqrecht*>(&q)) {
            const std::vector<int> columns = GridColumns(q.Name);
            // Walks column by column, and the name has the column first while the step has the row
            // first. Column 2, row 3 is named "_2_3" and read from Cells[3][2]; both indexes start
            // at 1.
            for (int c = 1; c <= g->ColumnCount; ++c) {
                const std::string column = c <= static_cast<int>(columns.size())
                                               ? Text(columns[static_cast<std::size_t>(c - 1)])
                                               : "Spalte " + std::to_string(c);
                for (int r = 1; r <= g->RowCount; ++r) {
                    const std::string row = Tidy(g->RowTexts[static_cast<std::size_t>(r - 1)].Text);
                    Add(q, kCell, base + "_" + std::to_string(c) + "_" + std::to_string(r),
                        {row, column}, num, Join(qtext, row + " / " + column), Kind::Flag,
                        FlagSet(), r, c);
                }
            }
            return;
        }
        if (auto* s = dynamic_cast<const TFFspruch*>(&q)) {
            const int n = s->ScaleItems();
            // Without scale items the question is written as a fixed number of plain values, whose
            // steps read the same Items array.
            if (n == 0) {
                for (int i = 1; i <= TFFspruch::kMaxItems; ++i)
                    option(q, kPlainItem, base + "_" + std::to_string(i),
                           "Eintrag " + std::to_string(i), Kind::Number, -1, i);
                return;
            }
            const int set = TextSet("scale", 15700, TFFspruch::kPoints);
            for (int i = 1; i <= n; ++i) {
                std::string item = Text(5600 + i);
                // Keeps the label from being empty when the text table has no title for the item.
                if (item.empty()) item = "Zeitschrift " + std::to_string(i);
                option(q, kScaleItem, base + "_" + std::to_string(i), item, Kind::Scale, set, i);
                v_.vars_.back().MaxValue = TFFspruch::kPoints;
            }
            return;
        }
        if (auto* p = dynamic_cast<const TFFprod*>(&q)) {
            Product(*p, base);
            return;
        }
    }

    // The text of a number box that is no valid number, beside the number's variable.
    void RawCompanion(const TFrage& q) {
        // A copy, not a reference: Add appends to the same vector, which may move its elements.
        // The number must be the last variable when this is called.
        const Variable number = v_.vars_.back();
        std::vector<std::string> parts = {"Text statt Zahl"};
        parts.insert(parts.end(), number.Parts.begin(), number.Parts.end());
        Add(q, kRaw, number.Name + "_raw", std::move(parts), number.Number,
            number.Text.empty() ? "" : number.Text + " (Text, wo keine gültige Zahl stand)",
            Kind::Text, -1);
        // Links the number, now last but one, to its companion's string slot, where Validate puts
        // the rejected text.
        v_.vars_[v_.vars_.size() - 2].RawSlot = v_.vars_.back().Slot;
    }

    // The question number of a product group without its letter: "F14".
    std::string GroupNumber(int group) {
        if (!labels_) return {};
        // Integer division: group 140 reads text 254, and so would 141. A leading "#" is dropped,
        // so "#F14" becomes "F14".
        std::string n = Tidy(texts_.Raw(240 + group / 10));
        if (!n.empty() && n[0] == '#') n.erase(0, 1);
        return n;
    }
    std::string GroupName(int group) { return labels_ ? Tidy(texts_.Raw(20000 + 10 * group)) : ""; }

    // A property stage in short: the property its question names.
    static std::string PropertyOf(const std::string& stageText, int stage) {
        static const std::string kBefore = "Eigenschaft ", kAfter = " zutrifft";
        const std::size_t at = stageText.find(kBefore);
        // Looks for the closing word only behind the opening one and passes "not found" on.
        // "Eigenschaft robust zutrifft" is cut to "Eigenschaft robust"; if either word is missing,
        // the property is numbered from the stage, starting with 1 after the choice stage.
        const std::size_t end = at == std::string::npos ? at : stageText.find(kAfter, at);
        if (end == std::string::npos)
            return "Eigenschaft " + std::to_string(stage - TFFprod::kChoiceStage);
        return stageText.substr(at, end - at);
    }

    // Stages up to the choice stage are always walked, the property stages behind it only if the
    // group has them. A stage that is left out keeps its number, so the names of the others do not
    // depend on it.
    void Product(const TFFprod& p, const std::string& base) {
        const std::string number = GroupNumber(p.Group);
        const std::string group = GroupName(p.Group);
        for (int s = 0; s < TFFprod::kStages; ++s) {
            if (s > TFFprod::kChoiceStage && !p.StageExists(s)) continue;
            const std::string stage = GroupText(p.Group, s + 1);
            // Replaces the question's text set by the caller, so that the response set of each
            // stage carries that stage's own question.
            setText_ = stage;
            const std::string prefix = base + "_" + std::to_string(s);
            const std::string shortStage =
                s <= TFFprod::kChoiceStage ? std::string(kStageShort[s]) : PropertyOf(stage, s);
            // Stages 0 to 4 get the letters a to e, and all later ones share f: with "F14", stage
            // 2 is "F14c" and stage 6 is "F14f".
            const std::string num =
                number.empty() ? "" : number + static_cast<char>('a' + std::min(s, 5));
            const TOptionList& list = *p.Stages[static_cast<std::size_t>(s)];
            if (s == TFFprod::kChoiceStage) {
                Add(p, kProductChoice, prefix, {shortStage, group}, num, stage, Kind::Choice,
                    OptionSet(prefix, list.Options), s);
                v_.vars_.back().MaxValue = static_cast<std::int32_t>(list.Options.size());
                continue;
            }
            int sep = 0;
            for (int16_t pos : list.Positions) {
                if (pos < 0) {
                    ++sep;
                    const std::string what = "Trennlinie " + std::to_string(sep);
                    Add(p, kZero, prefix + "_sep" + std::to_string(sep), {what, shortStage}, num,
                        Join(stage, what), Kind::Flag, FlagSet());
                } else {
                    const std::string product =
                        Tidy(list.Options[static_cast<std::size_t>(pos)].Text);
                    // The name counts options from 1 and the step from 0: stage 1 with position 3
                    // is named "_1_4" and read from Ticks[3] of that stage.
                    Add(p, kProductTick, prefix + "_" + std::to_string(pos + 1),
                        {product, shortStage}, num, Join(stage, product), Kind::Flag, FlagSet(), s,
                        pos);
                }
            }
        }
    }

    // The purchase-plan questions carry the group's phrases rather than a text of their own.
    void PlanLabels() {
        // Runs after all questions have been added, since it finds its variables by name and
        // overwrites the labels given to them there.
        if (!labels_) return;
        for (Variable& var : v_.vars_) {
            for (const PlanQuestion& pq : kPlanQuestions) {
                const std::string prefix = pq.Prefix;
                if (var.Name.size() <= prefix.size() || var.Name.compare(0, prefix.size(), prefix))
                    continue;
                const std::string rest = var.Name.substr(prefix.size());
                // The rest must be digits alone, which also keeps std::stoi from meeting a
                // non-number. "pk140" matches with group 140, while "pk140_raw" is passed over and
                // keeps the label RawCompanion gave it.
                if (rest.find_first_not_of("0123456789") != std::string::npos) continue;
                const int group = std::stoi(rest);
                var.Text = GroupText(group, pq.Item);
                // Brand or price: the heading of the buttons asks, the buttons answer.
                if (prefix == "pl") {
                    // The text loaded above (item 21) is used here as the label of value 1 before
                    // the next statement replaces it by the heading, so the two must stay in this
                    // order.
                    var.LabelSet =
                        Set(var.Name, {{0, "keine Angabe"}, {1, var.Text}, {2, Text(20030)}});
                    var.Text = GroupText(group, 20);
                }
                var.Parts = {GroupName(group), pq.Short};
                var.Number = GroupNumber(group) + pq.Letter;
                var.Label = ComposeLabel(var.Parts, var.Number);
            }
        }
    }

    // The page entries in the order of the page sequence, each named by its window caption and
    // the questions it asks; the value of the saved page.
    void Pages() {
        if (!labels_) return;
        std::vector<std::pair<std::int32_t, std::string>> l;
        // The value of an entry is its place in the list, counted from 0. Adding, removing or
        // moving a call renumbers all the later pages and mislabels their saved values.
        auto page = [&](int caption, const std::string& what) {
            std::string name = Tidy(texts_.Raw(caption));
            if (!what.empty()) name += " (" + what + ")";
            l.push_back({static_cast<std::int32_t>(l.size()), name});
        };
        page(101, "");
        page(102, "");
        page(103, "F1");
        page(103, "F2, F3");
        page(104, "F4, F5");
        page(104, "F6, F7");
        page(105, "F8");
        page(106, "F9, F10");
        page(107, "F11");
        page(107, "F12");
        for (int sub : {11, 12, 21, 22, 23, 33, 41, 42, 53, 61, 62})
            page(108, "F13, Variante " + std::to_string(sub));
        // Two pages per product group, for the groups from "from" up to but not including "to".
        // The first six groups take the values 21 to 32, so page F20 has 33.
        auto groups = [&](int from, int to) {
            for (int i = from; i < to; ++i) {
                const int g = kProductGroups[static_cast<std::size_t>(i)];
                const std::string n = GroupNumber(g);
                page(20000 + 10 * g, n + "a-f");
                page(20000 + 10 * g, n + "g-l");
            }
        };
        groups(0, 6);
        page(107, "F20");
        groups(6, 12);
        page(107, "F27");
        groups(12, 17);
        page(131, "F33");
        page(110, "F34");
        page(111, "S1-S3");
        page(112, "S4");
        page(113, "S5, S6");
        // With 19 magazine pages at the values 62 to 80, the last entry, "Endseite", has the value
        // 83.
        for (int i = 1; i <= 19; ++i) page(114, "S7, Zeitschrift " + std::to_string(i));
        page(115, "S8, S9");
        page(116, "Adresse");
        page(117, "Endseite");
        v_.pageSet_ = Set("page", std::move(l));
    }

  private:
    Variables& v_;
    texts::Texts& texts_;
    bool labels_;
    std::string setText_;  // of the question or stage being walked
};

// PlanLabels needs the finished list of variables, so it follows the walk over the questions.
// Builder is gone afterwards, but the steps go on pointing at the catalogue's questions.
Variables::Variables(TFrageliste& catalogue, texts::Texts& texts, bool labels) {
    Builder b(*this, texts, labels);
    for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i) b.Question(catalogue.QuestionAt(i));
    b.PlanLabels();
    b.Pages();
}

// Each entry pairs a question with its first field, counted from 1, and its number of fields.
// Until this has run, Validate has no fields to compare.
void Variables::PlaceFields(
    const std::vector<std::pair<const TFrage*, std::pair<int, int>>>& questionFields) {
    for (const auto& [q, where] : questionFields) {
        std::vector<std::size_t> of;
        for (std::size_t i = 0; i < steps_.size(); ++i)
            if (steps_[i].Question == q && steps_[i].Op != kRaw) of.push_back(i);
        if (of.empty() || where.second <= 0) continue;
        // One field each, or (a scale) the same number of fields each.
        const int each = where.second % static_cast<int>(of.size()) == 0
                             ? where.second / static_cast<int>(of.size())
                             : 0;
        for (std::size_t k = 0; k < of.size() && each > 0; ++k) {
            vars_[of[k]].FieldFirst = where.first + static_cast<int>(k) * each;
            vars_[of[k]].FieldCount = each;
        }
    }
}

// Takes the column name as made by AsciiName and returns the first match, or null if there is
// none. The pointer refers into this object's list and must not outlive it.
const Variable* Variables::Find(const std::string& name) const {
    for (const Variable& v : vars_)
        if (v.Name == name) return &v;
    return nullptr;
}

namespace {

std::int32_t NumberOf(const String& text) {
    std::int32_t v = 0;
    // Text that does not parse becomes the missing value, which keeps it apart from an entered 0.
    return ParseNumber(text, v) ? v : kMissing;
}

}  // namespace

// Reads whatever answers the questions hold at the moment, so a record must be loaded into the
// catalogue first. A row may be reused: each slot belongs to one step and is written again. The
// casts are unchecked and rest on Question having paired the operation with the right class.
void Variables::Extract(Row& row) const {
    row.Numbers.resize(static_cast<std::size_t>(numbers_));
    row.Strings.resize(static_cast<std::size_t>(strings_));
    for (const Step& s : steps_) {
        const TFrage* q = s.Question;
        auto num = [&](std::int32_t v) { row.Numbers[static_cast<std::size_t>(s.Slot)] = v; };
        auto str = [&](const String& t) { row.Strings[static_cast<std::size_t>(s.Slot)] = t; };
        switch (s.Op) {
            case kPlaceFlag:
                num(static_cast<const TFFSOrt*>(q)->Flags[static_cast<std::size_t>(s.A)]);
                break;
            case kPlaceText:
                str(static_cast<const TFFSOrt*>(q)->OtherPlace->Text);
                break;
            case kBoxFlag:
                num(static_cast<const TFFqt*>(q)->BoxTicked);
                break;
            case kBoxNumber:
                num(NumberOf(static_cast<const TFFqt*>(q)->NumberBox->Text));
                break;
            case kNumber:
                num(NumberOf(static_cast<const TFFzbox*>(q)->Text));
                break;
            case kText:
                str(static_cast<const TFFtext*>(q)->Text);
                break;
            case kFlag:
                num(static_cast<const TFFq*>(q)->Ticked);
                break;
            case kYesNo: {
                const std::uint8_t a = static_cast<const TFFjn*>(q)->Answer;
                // Stores no as 2 whatever TFFjn::kNo is, to agree with the value labels; other
                // answers pass unchanged.
                num(a == TFFjn::kNo ? 2 : a);
                break;
            }
            case kButtons:
                num(static_cast<const TFFrmulti*>(q)->Choice);
                break;
            case kChoice:
                num(static_cast<const TFFrfeld*>(q)->Choice);
                break;
            case kTick:
                num(static_cast<const TFFqfeld*>(q)->Ticks[static_cast<std::size_t>(s.A)]);
                break;
            case kZero:
                num(0);
                break;
            case kOtherChoice:
                num(static_cast<const TFFkrsonst*>(q)->Single->Choice);
                break;
            case kOtherFlag:
                num(static_cast<const TFFkrsonst*>(q)->OtherBox->Ticked);
                break;
            case kOtherText:
                str(static_cast<const TFFkrsonst*>(q)->OtherText->Text);
                break;
            case kCell:
                num(static_cast<const TFFqrecht*>(q)
                        ->Cells[static_cast<std::size_t>(s.A)][static_cast<std::size_t>(s.B)]);
                break;
            case kScaleItem:
            case kPlainItem:
                num(static_cast<const TFFspruch*>(q)->Items[static_cast<std::size_t>(s.A)]);
                break;
            case kProductTick:
                num(static_cast<const TFFprod*>(q)
                        ->MultipleStage(s.A)
                        .Ticks[static_cast<std::size_t>(s.B)]);
                break;
            case kProductChoice:
                num(static_cast<const TFFprod*>(q)->ChoiceStage().Choice);
                break;
            case kRaw:
                // Empties the text so that a reused row does not carry over a rejected entry from
                // the previous record; Validate fills it again if needed.
                row.Strings[static_cast<std::size_t>(s.Slot)].clear();
                break;
        }
    }
}

namespace {

// Exactly one character is accepted: an empty field, "01" or " 1" is no flag.
bool IsFlag(std::string_view f) {
    return f == "0" || f == "1";
}

}  // namespace

// Checks the fields as they stand in the answer file, because the questions may no longer show
// what was wrong with them. Names of rejected variables are appended to bad, which is not cleared
// here.
void Variables::Validate(const std::vector<std::string_view>& fields, Row& row,
                         std::vector<std::string>& bad) const {
    for (std::size_t i = 0; i < vars_.size(); ++i) {
        const Variable& v = vars_[i];
        const int op = steps_[i].Op;
        // Texts cannot be wrong, variables without a position have nothing to compare, and
        // separators always count as 0.
        if (v.IsText() || v.FieldFirst <= 0 || op == kZero) continue;
        const auto first = static_cast<std::size_t>(v.FieldFirst - 1);
        const auto count = static_cast<std::size_t>(v.FieldCount);
        // FieldFirst counts from 1, the vector from 0. If the record is too short for the
        // variable, the value from Extract stays and nothing is reported.
        if (first + count > fields.size()) continue;
        const std::string_view f = fields[first];
        bool ok = true;
        std::int32_t n = 0;
        switch (v.Type) {
            case Kind::Flag:
                ok = IsFlag(f);
                break;
            case Kind::Scale:
                // A scale item spans several fields, one per point; a single field that is not 0
                // or 1 rejects the whole item.
                for (std::size_t k = 0; k < count && ok; ++k) ok = IsFlag(fields[first + k]);
                break;
            case Kind::YesNo:
            case Kind::Choice:
                ok = ParseNumber(f, n) && n >= 0 && n <= v.MaxValue;
                break;
            case Kind::Number:
                // An empty box is no answer, not an error.
                if (f.find_first_not_of(' ') == std::string_view::npos) break;
                // A MaxValue of 0 or less means no upper limit. With a limit of 80, "80" passes
                // while "81", "-1" and "abc" are rejected and kept as text in the companion.
                ok = ParseNumber(f, n) && n >= 0 && (v.MaxValue <= 0 || n <= v.MaxValue);
                if (!ok && v.RawSlot >= 0)
                    row.Strings[static_cast<std::size_t>(v.RawSlot)] = ui::Cut(f);
                break;
            case Kind::Text:
                break;
        }
        if (ok) continue;
        // The slot is an index into Numbers here, as text variables were skipped at the top of the
        // loop.
        row.Numbers[static_cast<std::size_t>(v.Slot)] = kMissing;
        bad.push_back(v.Name);
    }
}

}  // namespace decode
