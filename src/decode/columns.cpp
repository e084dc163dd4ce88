/*
 * Builds one ordered list of columns and reads a value for a column out of an Entry. The
 * constructor puts the file's own columns first and the answer variables after them, in the order
 * vars.All() gives. Number and Text then switch on the column's What, and for answers follow Var
 * to a slot. Two free functions prepare text for spreadsheets and CSV.
 */
#include "decode/columns.h"

#include "texts/texts.h"
#include "ui/str.h"

namespace decode {

Columns::Columns(const Variables& vars, bool withAddresses) : sets_(vars.Sets()) {
    auto meta = [this](Column::Meta m, const char* name, const char* label, Kind type,
                       int set = -1) {
        Column c;
        c.What = m;
        c.Name = name;
        c.Label = label;
        c.Type = type;
        c.LabelSet = set;
        columns_.push_back(std::move(c));
    };
    // Appends a label set and returns its index. The variables' own sets were copied in first, so
    // their LabelSet indexes stay valid: after 5 copied sets, the next one gets index 5.
    auto addSet = [this](const char* name, std::vector<std::pair<std::int32_t, std::string>> l) {
        sets_.push_back({name, std::move(l)});
        return static_cast<int>(sets_.size() - 1);
    };
    const int edition =
        addSet("edition", {{0, ui::ToUtf8(texts::Teinzeichencode(0).Entry('~')) + " (213)"},
                           {1, ui::ToUtf8(texts::Teinzeichencode(1).Entry('~')) + " (014)"}});
    const int kind = addSet("filekind", {{0, "Sicherungsdatei"}, {1, "Antwortdatei der Endseite"}});
    meta(Column::Key, "respondent", "Befragtenschlüssel (zufällig, verbindet mit addresses.csv)",
         Kind::Text);
    meta(Column::File, "source_file", "Eingabedatei", Kind::Text);
    meta(Column::Message, "source_message", "Message-ID der E-Mail", Kind::Text);
    meta(Column::Date, "source_date", "Datum der E-Mail", Kind::Text);
    meta(Column::Part, "source_part", "Teil der E-Mail oder Datei", Kind::Text);
    meta(Column::Edition, "edition", "Ausgabe des Fragebogens", Kind::Choice, edition);
    meta(Column::Elapsed, "elapsed", "Bearbeitungszeit in Sekunden", Kind::Number);
    meta(Column::Page, "page", "Seite beim Speichern", Kind::Number);
    meta(Column::Resume, "resume_point", "Wiedereinstieg (Gruppe x 100 + Stufe)", Kind::Number);
    meta(Column::Level, "grid_level", "Zu Ende gelesene Eigenschaftsliste", Kind::Number);
    meta(Column::EndFile, "end_file", "Art der Datei", Kind::Choice, kind);
    for (const Variable& v : vars.All()) {
        // A skipped variable shifts no values, because answers are found by Slot and not by column
        // position.
        if (v.Personal && !withAddresses) continue;
        Column c;
        c.What = Column::Answer;
        c.Name = v.Name;
        c.Label = v.Label;
        c.Type = v.Type;
        c.LabelSet = v.LabelSet;
        // This is a pointer, not a copy, so the Variable must outlive this object.
        c.Var = &v;
        c.Question = v.Question;
        columns_.push_back(std::move(c));
    }
}

std::int32_t Columns::Number(const Column& c, const Entry& e) const {
    const FileValues& f = e.Result.Values;
    switch (c.What) {
        case Column::Edition:
            // Any text other than "014", even an empty one, counts as 0; both codes match the
            // "edition" label set.
            return f.Edition == "014" ? 1 : 0;
        case Column::Elapsed:
            return f.Elapsed;
        case Column::Page:
            return f.Page;
        case Column::Resume:
            return f.ResumePoint;
        case Column::Level:
            return f.GridLevel;
        case Column::EndFile:
            return f.EndFile() ? 1 : 0;
        case Column::Answer:
            // Slot indexes Numbers or Strings depending on the variable's type, so this check must
            // come before the lookup.
            if (c.Var && !c.Var->IsText())
                return e.Result.Answers.Numbers[static_cast<std::size_t>(c.Var->Slot)];
            return kMissing;
        default:
            return kMissing;
    }
}

// Counterpart of Number: a numeric column yields an empty string here.
std::string Columns::Text(const Column& c, const Entry& e) const {
    switch (c.What) {
        case Column::Key:
            return e.Key;
        case Column::File:
            return e.From.File;
        case Column::Message:
            return e.From.MessageId;
        case Column::Date:
            return e.From.Date;
        case Column::Part:
            return e.From.Part;
        case Column::Answer:
            if (c.Var && c.Var->IsText())
                return ui::ToUtf8(e.Result.Answers.Strings[static_cast<std::size_t>(c.Var->Slot)]);
            return {};
        default:
            return {};
    }
}

// Looks at the first character only, so "-5" becomes "'-5". Apply it before CsvField, whose
// opening quote would hide that character.
std::string DefuseFormula(std::string s) {
    if (!s.empty() &&
        (s[0] == '=' || s[0] == '+' || s[0] == '-' || s[0] == '@' || s[0] == '\t' || s[0] == '\r'))
        s.insert(0, "'");
    return s;
}

std::string CsvField(const std::string& s) {
    if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
    std::string out = "\"";
    for (char c : s) {
        // Doubles an inner quote: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace decode
