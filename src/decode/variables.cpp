/*
 * Turns the question catalogue into a flat list of output variables, and later reads the answers
 * held by the question objects into rows. The constructor walks the catalogue once; for each
 * variable it also records a step with an operation code, the question and up to two indices.
 * Extract replays these steps, so the answers of one respondent must be loaded into the same
 * catalogue before each call. The steps keep pointers to the questions, so the catalogue must
 * outlive this object. Names and slots do not depend on whether labels were asked for.
 */
#include "decode/variables.h"

#include <map>

#include "questions/answerfile.h"
#include "questions/question.h"
#include "ui/str.h"

namespace decode {

using namespace questions;

namespace {

// The code tells Extract which class to cast the question to and how to read the indices A and B.
// Add takes it as a plain int, so the compiler does not notice a code without a case in Extract,
// and the variable would then not be filled.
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
};

// The question texts that stand on the pages above the answers, by question name. The second
// number is the word that a "#90" of the text stands for (70 beruflich, 71 privat).
struct QuestionText {
    const char* Name;
    int Number;
    int Word;
};

// The names are compared with the catalogue's own, which are Windows-1252, hence the two escaped
// bytes. That literal is split before its last letter because "e" is a hexadecimal digit and would
// be read as part of the escape. A question that is in neither this table nor the fixed labels
// gets an empty label.
const QuestionText kQuestionTexts[] = {
    {"pcwo", 9010, 0},
    {"pcjahre", 9020, 0},
    {"wochstd", 9030, 0},
    {"compinter", 9040, 0},
    {"beschft", 9050, 0},
    {"stellg", 9060, 0},
    {"abt", 9070, 0},
    {"branche", 9080, 0},
    {"fagr\xF6\xDF"
     "e",
     9090, 0},
    {"entscheb", 9103, 0},
    {"entschphas", 9110, 0},
    {"prodqal1", 9120, 0},
    {"prodqal3", 9120, 0},
    {"prodqal4", 9120, 0},
    {"bmarke", 9130, 70},
    {"pmarke", 9130, 71},
    {"bmhz", 9150, 70},
    {"pmhz", 9150, 71},
    {"bram", 9160, 70},
    {"pram", 9160, 71},
    {"bperiph", 9170, 70},
    {"pperiph", 9170, 71},
    {"browser", 9210, 0},
    {"berat", 9220, 0},
    {"mw", 9510, 0},
    {"alter", 9520, 0},
    {"schul", 9530, 0},
    {"geld", 9540, 0},
    {"land", 9550, 0},
    {"einw", 15600, 0},
    {"ztschrNormal", 9570, 0},
    {"btoabo", 9580, 0},
    {"wieder", 9590, 0},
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
    // Add marks a variable as personal by this test alone, so a new address field must be named
    // here, and in the field list of WriteAddresses if it is to be written there.
    return name == "nachname" || name == "vorname" || name == "haus" || name == "plz" ||
           name == "ort" || name == "email";
}

// The column headings of the grids, as the grid pages set them.
std::vector<int> GridColumns(const std::string& name) {
    // Column c takes the entry at c - 1. The numbers are listed one by one because they are not
    // all consecutive: the first grid leaves out 11103. For another name the empty list makes the
    // caller number the columns instead.
    if (name == "entschphas") return {11100, 11101, 11102, 11104, 11105, 11106};
    if (name == "prodqal1") return {11200, 11201, 11202, 11203, 11204, 11205};
    if (name == "prodqal3") return {12000, 12001, 12002, 12003, 12004, 12005};
    if (name == "prodqal4") return {12050, 12051, 12052, 12053, 12054};
    return {};
}

// The purchase-plan questions of a product group: prefix and phrase item.
struct PlanQuestion {
    const char* Prefix;
    int Item;
};
// The items are phrases of the product group. Item 20 is absent because it is the heading
// belonging to "pl", whose item 21 is the text of its first button; PlanLabels puts the two
// together.
const PlanQuestion kPlanQuestions[] = {{"pg", 15}, {"ph", 16}, {"pi", 17},
                                       {"pj", 18}, {"pk", 19}, {"pl", 21}};

// One line of UTF-8 for a label: line breaks become blanks, runs of blanks one blank.
std::string Tidy(const String& cp1252) {
    // A blank is only remembered and is written when another character follows, so blanks at the
    // end vanish, and those at the start are dropped while the output is empty: "  a \r\n b "
    // gives "a b". Comparing single bytes works after the conversion, as no byte of a longer UTF-8
    // character equals an ASCII one.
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

// The colon appears only between two non-empty parts, so a missing question label leaves the part
// label alone.
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + ": " + b;
}

}  // namespace

// Works on Windows-1252 bytes, one per character, so it must get the name before any conversion to
// UTF-8. The bytes of "fagröße" give "fagroesse"; a byte outside the listed ones becomes an
// underscore.
std::string AsciiName(const std::string& cp1252) {
    std::string out;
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
    // A name has to start with a letter: "1a" becomes "v1a", "_x" becomes "v_x" and an empty name
    // becomes "v".
    if (out.empty() || !((out[0] >= 'a' && out[0] <= 'z') || (out[0] >= 'A' && out[0] <= 'Z')))
        out.insert(0, "v");
    return out;
}

// Fills the private lists of the Variables object under construction. It holds only references and
// lives no longer than the constructor.
class Variables::Builder {
  public:
    Builder(Variables& v, texts::Texts& texts, bool labels)
        : v_(v), texts_(texts), labels_(labels) {}

    // A text of the table as the program shows it, with the "#90" word put in first.
    std::string Text(int number, int word = 0) {
        // With labels off the text table is not touched, and the callers work on with empty
        // strings.
        if (!labels_) return {};
        String t = texts_.Raw(number);
        // The position is kept because it is needed twice. With a word given and the mark present,
        // the word replaces it; with a word but no mark, the word follows in brackets, as in
        // "Marke (beruflich)". Without a word the mark becomes "beruflich/privat". Putting the
        // word in before Expand lets Expand treat marks inside it too.
        const std::size_t at = t.find("#90");
        if (at != String::npos)
            t.replace(at, 3, word ? texts_.Raw(word) : String("beruflich/privat"));
        texts_.Expand(t);
        std::string s = Tidy(t);
        if (word && at == String::npos) s += " (" + Tidy(texts_.Raw(word)) + ")";
        return s;
    }

    std::string GroupText(int group, int item) {
        if (!labels_) return {};
        String t = texts_.LoadGroupText(group, item);
        // PhraseRest takes no argument, so it is read directly after the phrase it completes has
        // been loaded; another load in between could change what it returns.
        const String& rest = texts_.PhraseRest();
        if (!rest.empty()) t += " " + rest;
        return Tidy(t);
    }

    std::string QuestionLabel(const std::string& name) {
        // The fixed labels come first and need no text table, so these questions have a label even
        // with labels off.
        auto fixed = kFixedLabels.find(name);
        if (fixed != kFixedLabels.end()) return fixed->second;
        for (const QuestionText& q : kQuestionTexts)
            if (name == q.Name) return Text(q.Number, q.Word);
        return {};
    }

    // Sets are shared by content, not by name: a second set with equal pairs in the same order
    // returns the index of the first, and the new name is dropped. Sets are only appended, so an
    // index handed out stays valid. With labels off the result is -1, which the writers take as no
    // set.
    int Set(const std::string& name, std::vector<std::pair<std::int32_t, std::string>> labels) {
        if (!labels_) return -1;
        for (std::size_t i = 0; i < v_.sets_.size(); ++i)
            if (v_.sets_[i].Labels == labels) return static_cast<int>(i);
        v_.sets_.push_back({name, std::move(labels)});
        return static_cast<int>(v_.sets_.size() - 1);
    }

    int FlagSet() { return Set("flag", {{0, "nicht angekreuzt"}, {1, "angekreuzt"}}); }
    int YesNoSet() { return Set("janein", {{0, "keine Angabe"}, {1, "ja"}, {2, "nein"}}); }
    // Option texts lie from index 0 while the codes start at 1, because 0 means no answer: the
    // first option has code 1.
    int OptionSet(const std::string& name, const std::vector<OptionEntry>& options) {
        std::vector<std::pair<std::int32_t, std::string>> l = {{0, "keine Angabe"}};
        for (std::size_t i = 0; i < options.size(); ++i)
            l.push_back({static_cast<std::int32_t>(i + 1), Tidy(options[i].Text)});
        return Set(name, std::move(l));
    }
    // The texts must stand under consecutive numbers in the table: first 15100 and count 2 label
    // code 1 with text 15100 and code 2 with text 15101.
    int TextSet(const std::string& name, int first, int count) {
        std::vector<std::pair<std::int32_t, std::string>> l = {{0, "keine Angabe"}};
        for (int i = 0; i < count; ++i) l.push_back({i + 1, Text(first + i)});
        return Set(name, std::move(l));
    }

    // The order of calls is the order of the variables. Texts and numbers have counters of their
    // own, so a number, a text and a number get slots 0, 0 and 1; a slot means something only
    // together with the kind. The meaning of a and b depends on op.
    void Add(const TFrage& q, int op, std::string name, std::string label, Kind kind, int set,
             int a = 0, int b = 0) {
        Variable var;
        var.Name = std::move(name);
        var.Label = std::move(label);
        var.Type = kind;
        var.LabelSet = set;
        var.Question = ui::ToUtf8(q.Name);
        var.Personal = PersonalField(q.Name);
        var.Slot = kind == Kind::Text ? v_.strings_++ : v_.numbers_++;
        v_.vars_.push_back(std::move(var));
        // The slot is read back from the stored variable, as the local one has been moved from.
        v_.steps_.push_back({op, &q, a, b, v_.vars_.back().Slot});
    }

    // The casts are tried from top to bottom and the first that fits decides, so a class derived
    // from another one tested here must come before it. A question that fits none adds no
    // variable.
    void Question(const TFrage& q) {
        const std::string base = AsciiName(q.Name);
        const std::string qlabel = QuestionLabel(q.Name);
        if (dynamic_cast<const TFFknickdummy*>(&q)) return;
        if (auto* s = dynamic_cast<const TFFSOrt*>(&q)) {
            // The five places are numbered from 1, and the same number is the index into Flags.
            // The typed place follows them, then the last box under the suffix "_6", whose index
            // in Flags comes from kNoPcBox rather than from its name.
            for (int i = 1; i <= 5; ++i)
                Add(q, kPlaceFlag, base + "_" + std::to_string(i), Join(qlabel, Text(10100 + i)),
                    Kind::Flag, FlagSet(), i);
            Add(q, kPlaceText, base + "_other", Join(qlabel, "anderer Ort (Text)"), Kind::Text, -1);
            Add(q, kPlaceFlag, base + "_6", Join(qlabel, Text(10106)), Kind::Flag, FlagSet(),
                TFFSOrt::kNoPcBox);
            (void)s;
            return;
        }
        if (dynamic_cast<const TFFqt*>(&q)) {
            // The number takes the plain question name and the box beside it the suffix. The label
            // of the number joins the texts before and after the box with dots where the number
            // stands.
            Add(q, kBoxFlag, base + "_box", Join(qlabel, Text(10200)), Kind::Flag, FlagSet());
            Add(q, kBoxNumber, base, Join(qlabel, Text(10201) + " ... " + Text(10202)),
                Kind::Number, -1);
            return;
        }
        if (dynamic_cast<const TFFzbox*>(&q)) {
            Add(q, kNumber, base, qlabel, Kind::Number, -1);
            return;
        }
        if (dynamic_cast<const TFFtext*>(&q)) {
            Add(q, kText, base, qlabel, Kind::Text, -1);
            return;
        }
        if (dynamic_cast<const TFFq*>(&q)) {
            Add(q, kFlag, base, qlabel, Kind::Flag, FlagSet());
            return;
        }
        if (dynamic_cast<const TFFjn*>(&q)) {
            int set = YesNoSet();
            // This question has the codes of a yes/no question, but 1 and 2 stand for the texts
            // 15100 and 15101. The comparison uses the question's own name, not the converted one.
            if (q.Name == "mw") set = TextSet("mw", 15100, 2);
            Add(q, kYesNo, base, qlabel, Kind::YesNo, set);
            return;
        }
        if (dynamic_cast<const TFFrmulti*>(&q)) {
            // The seven buttons have the texts 11000 to 11006 for the codes 1 to 7.
            Add(q, kButtons, base, qlabel, Kind::Choice, TextSet(base, 11000, 7));
            return;
        }
        if (auto* f = dynamic_cast<const TFFqfeld*>(&q)) {
            // Positions lists the rows of the list: a negative entry is a separator, any other an
            // index into Options. The name follows the option, not the row, and separators have
            // their own count: the positions 0, 1, -1, 2 give "_1", "_2", "_sep1" and "_3". The
            // index passed on stays zero-based.
            int sep = 0;
            for (int16_t p : f->Positions) {
                if (p < 0)
                    Add(q, kZero, base + "_sep" + std::to_string(++sep), Join(qlabel, "Trennlinie"),
                        Kind::Flag, FlagSet());
                else
                    Add(q, kTick, base + "_" + std::to_string(p + 1),
                        Join(qlabel, Tidy(f->Options[static_cast<std::size_t>(p)].Text)),
                        Kind::Flag, FlagSet(), p);
            }
            return;
        }
        if (auto* r = dynamic_cast<const TFFrfeld*>(&q)) {
            Add(q, kChoice, base, qlabel, Kind::Choice, OptionSet(base, r->Options));
            return;
        }
        if (auto* k = dynamic_cast<const TFFkrsonst*>(&q)) {
            // The list, the box and the text become three variables, since each is stored in an
            // object of its own. The choice codes cover only the options of the list; a typed
            // answer shows in the other two.
            Add(q, kOtherChoice, base, qlabel, Kind::Choice, OptionSet(base, k->Single->Options));
            Add(q, kOtherFlag, base + "_otherbox", Join(qlabel, "andere (angekreuzt)"), Kind::Flag,
                FlagSet());
            Add(q, kOtherText, base + "_other", Join(qlabel, "andere (Text)"), Kind::Text, -1);
            return;
        }
        if (auto* g = dynamic_cast<const TFFqrecht*>(&q)) {
            const std::vector<int> columns = GridColumns(q.Name);
            for (int c = 1; c <= g->ColumnCount; ++c) {
                // A grid with more columns than headings, or with none, gets numbered ones such as
                // "Spalte 4".
                const std::string column = c <= static_cast<int>(columns.size())
                                               ? Text(columns[static_cast<std::size_t>(c - 1)])
                                               : "Spalte " + std::to_string(c);
                // The name puts the column first, but the indices are passed as row and column,
                // the order in which Extract reads Cells. Row 2 of column 3 is named with "_3_2"
                // and read from Cells[2][3]. Both count from 1 there, while RowTexts counts from
                // 0.
                for (int r = 1; r <= g->RowCount; ++r)
                    Add(q, kCell, base + "_" + std::to_string(c) + "_" + std::to_string(r),
                        Join(qlabel, Tidy(g->RowTexts[static_cast<std::size_t>(r - 1)].Text) +
                                         " / " + column),
                        Kind::Flag, FlagSet(), r, c);
            }
            return;
        }
        if (auto* s = dynamic_cast<const TFFspruch*>(&q)) {
            const int n = s->ScaleItems();
            // Without scale items the question holds plain numbers, so all kMaxItems places become
            // unlabelled number variables.
            if (n == 0) {
                for (int i = 1; i <= TFFspruch::kMaxItems; ++i)
                    Add(q, kPlainItem, base + "_" + std::to_string(i), qlabel, Kind::Number, -1, i);
                return;
            }
            const int set = TextSet("scale", 15700, TFFspruch::kPoints);
            for (int i = 1; i <= n; ++i) {
                std::string item = Text(5600 + i);
                // An empty text, which is also what comes back when labels are off, is replaced by
                // a numbered name, so each item can still be told apart.
                if (item.empty()) item = "Zeitschrift " + std::to_string(i);
                Add(q, kScaleItem, base + "_" + std::to_string(i), Join(qlabel, item), Kind::Scale,
                    set, i);
            }
            return;
        }
        if (auto* p = dynamic_cast<const TFFprod*>(&q)) {
            Product(*p, base);
            return;
        }
    }

    // Adds the variables of one product group, stage by stage in ascending order.
    void Product(const TFFprod& p, const std::string& base) {
        for (int s = 0; s < TFFprod::kStages; ++s) {
            // The stages up to and including the choice stage are taken without asking; only the
            // later ones are checked, and one that does not exist leaves a gap in the stage
            // numbers of the names.
            if (s > TFFprod::kChoiceStage && !p.StageExists(s)) continue;
            // The phrases of the group count from 1 and the stages from 0, so stage 0 is headed by
            // item 1.
            const std::string stage = GroupText(p.Group, s + 1);
            const TOptionList& list = *p.Stages[static_cast<std::size_t>(s)];
            if (s == TFFprod::kChoiceStage) {
                // This stage allows a single choice, so the whole stage is one variable with the
                // options as codes, where the other stages give one flag per option.
                Add(p, kProductChoice, base + "_" + std::to_string(s), stage, Kind::Choice,
                    OptionSet(base + "_" + std::to_string(s), list.Options), s);
                continue;
            }
            // The count starts again for each stage. An option at index 2 of stage 1 is named with
            // "_1_3", while the step keeps the pair 1 and 2 for Extract.
            int sep = 0;
            for (int16_t pos : list.Positions) {
                if (pos < 0)
                    Add(p, kZero, base + "_" + std::to_string(s) + "_sep" + std::to_string(++sep),
                        Join(stage, "Trennlinie"), Kind::Flag, FlagSet());
                else
                    Add(p, kProductTick,
                        base + "_" + std::to_string(s) + "_" + std::to_string(pos + 1),
                        Join(stage, Tidy(list.Options[static_cast<std::size_t>(pos)].Text)),
                        Kind::Flag, FlagSet(), s, pos);
            }
        }
    }

    // The purchase-plan questions carry the group's phrases rather than a text of their own.
    void PlanLabels() {
        // Runs after all questions have been added, as it only replaces labels of variables that
        // exist. It recognises them by name alone.
        if (!labels_) return;
        for (Variable& var : v_.vars_) {
            for (const PlanQuestion& pq : kPlanQuestions) {
                const std::string prefix = pq.Prefix;
                // compare gives 0 on a match, so any other result skips the variable. A name no
                // longer than the prefix has no group number and is skipped too.
                if (var.Name.size() <= prefix.size() || var.Name.compare(0, prefix.size(), prefix))
                    continue;
                const std::string rest = var.Name.substr(prefix.size());
                // Only digits may follow the prefix: "pg3" is item 15 of group 3, whereas a longer
                // word that happens to begin with "pg" keeps its label.
                if (rest.find_first_not_of("0123456789") != std::string::npos) continue;
                const int group = std::stoi(rest);
                var.Label = GroupText(group, pq.Item);
                // Brand or price: the heading of the buttons asks, the buttons answer.
                if (prefix == "pl") {
                    // The label still holds item 21 here and serves as the text of code 1, so the
                    // set must be made before the heading, item 20, takes its place. Set appends
                    // to the label sets and not to the variables, so the loop over them stays
                    // valid.
                    var.LabelSet =
                        Set(var.Name, {{0, "keine Angabe"}, {1, var.Label}, {2, Text(20030)}});
                    var.Label = GroupText(group, 20);
                }
            }
        }
    }

  private:
    Variables& v_;
    texts::Texts& texts_;
    bool labels_;
};

Variables::Variables(TFrageliste& catalogue, texts::Texts& texts, bool labels) {
    Builder b(*this, texts, labels);
    // Catalogue order decides the order of variables, steps and slots.
    for (std::size_t i = 0; i < catalogue.QuestionCount(); ++i) b.Question(catalogue.QuestionAt(i));
    b.PlanLabels();
}

// Searches from the start for the converted name, such as "fagroesse". The pointer leads into the
// list itself and is valid only as long as this object; null means there is no such variable.
const Variable* Variables::Find(const std::string& name) const {
    for (const Variable& v : vars_)
        if (v.Name == name) return &v;
    return nullptr;
}

namespace {

// Text that ParseNumber does not accept becomes kMissing, which keeps it distinct from a typed 0.
std::int32_t NumberOf(const String& text) {
    std::int32_t v = 0;
    return ParseNumber(text, v) ? v : kMissing;
}

}  // namespace

// Reads what the questions hold at the moment of the call. The casts below are not checked at run
// time; they rely on Question and Product having paired each operation with the class they found.
// Texts are copied as the questions store them, and conversion to UTF-8 is left to the reader of
// the row.
void Variables::Extract(Row& row) const {
    // Every slot belongs to exactly one step, so a row used before is overwritten completely.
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
                // No is recoded to 2, the code the label set gives it; the other stored values
                // pass unchanged.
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
                // Written rather than skipped, so that a row used again keeps no old value in this
                // slot.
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
                // A is the row and B the column, the reverse of their order in the variable's
                // name.
                num(static_cast<const TFFqrecht*>(q)
                        ->Cells[static_cast<std::size_t>(s.A)][static_cast<std::size_t>(s.B)]);
                break;
            case kScaleItem:
            case kPlainItem:
                // Scale values and plain numbers lie in the same array, counted from 1; the two
                // operations differ only in how the variable was described.
                num(static_cast<const TFFspruch*>(q)->Items[static_cast<std::size_t>(s.A)]);
                break;
            case kProductTick:
                // A selects the stage and B the option within it, counted from 0 as in Positions.
                num(static_cast<const TFFprod*>(q)
                        ->MultipleStage(s.A)
                        .Ticks[static_cast<std::size_t>(s.B)]);
                break;
            case kProductChoice:
                num(static_cast<const TFFprod*>(q)->ChoiceStage().Choice);
                break;
        }
    }
}

}  // namespace decode
