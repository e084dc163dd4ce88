/*
 * Describes every output column once, in a fixed order, and reads a decoded entry through those
 * descriptions. The constructor lists the file's own values first, then the answer variables, and
 * gathers the value labels that the columns refer to by index. For a given column either Number or
 * Text has the value, depending on its kind; the other returns kMissing or an empty text. The
 * remaining functions work on finished text: they shorten labels to a format's limits and prepare
 * days and fields for CSV.
 */
#include "decode/columns.h"

#include <ctime>
#include <map>

#include "texts/texts.h"
#include "ui/str.h"

namespace decode {

// sets_ starts as a copy of the variables' sets, so the LabelSet indexes that the variables carry
// stay valid; new sets may only be appended. The answer columns keep pointers to the variables, so
// vars must outlive this object.
Columns::Columns(const Variables& vars, bool withAddresses) : sets_(vars.Sets()) {
    auto meta = [this](Column::Meta m, const char* name, const char* label, Kind type,
                       int set = -1) {
        Column c;
        c.What = m;
        c.Name = name;
        c.Label = label;
        c.Type = type;
        c.LabelSet = set;
        c.Parts = {label};
        c.Text = label;
        columns_.push_back(std::move(c));
    };
    auto addSet = [this](const char* name, std::vector<std::pair<std::int32_t, std::string>> l) {
        sets_.push_back({name, std::move(l)});
        // The index of the set just added: after five sets from the variables, "edition" gets 5
        // and "filekind" 6.
        return static_cast<int>(sets_.size() - 1);
    };
    // The codes 0 and 1 must match what Number returns for the Edition and EndFile columns.
    const int edition =
        addSet("edition", {{0, ui::ToUtf8(texts::Teinzeichencode(0).Entry('~')) + " (213)"},
                           {1, ui::ToUtf8(texts::Teinzeichencode(1).Entry('~')) + " (014)"}});
    const int kind = addSet("filekind", {{0, "Sicherungsdatei"}, {1, "Antwortdatei der Endseite"}});
    meta(Column::Key, "respondent",
         "Befragtenschlüssel (verbindet mit addresses.csv und report.csv)", Kind::Text);
    meta(Column::Day, "received_day", "Eingangstag (Datum der E-Mail, sonst der Datei)",
         Kind::Text);
    meta(Column::Edition, "edition", "Ausgabe des Fragebogens", Kind::Choice, edition);
    meta(Column::Elapsed, "elapsed", "Bearbeitungszeit in Sekunden", Kind::Number);
    meta(Column::Page, "page", "Seite beim Speichern", Kind::Choice, vars.PageSet());
    meta(Column::Resume, "resume_point", "Wiedereinstieg (Gruppe x 100 + Stufe)", Kind::Number);
    meta(Column::Level, "grid_level", "Zu Ende gelesene Eigenschaftsliste", Kind::Number);
    meta(Column::EndFile, "end_file", "Art der Datei", Kind::Choice, kind);
    meta(Column::Quality, "quality",
         "Variablen mit Werten außerhalb ihres Bereichs (als fehlend gesetzt)", Kind::Text);
    for (const Variable& v : vars.All()) {
        // Personal variables get no column at all unless asked for, so no writer that goes by
        // All() can put them out by accident.
        if (v.Personal && !withAddresses) continue;
        Column c;
        c.What = Column::Answer;
        c.Name = v.Name;
        c.Label = v.Label;
        c.Parts = v.Parts;
        c.Number = v.Number;
        c.Text = v.Text;
        c.Type = v.Type;
        c.LabelSet = v.LabelSet;
        c.Var = &v;
        c.Question = v.Question;
        columns_.push_back(std::move(c));
    }
}

std::int32_t Columns::Number(const Column& c, const Entry& e) const {
    const FileValues& f = e.Result.Values;
    switch (c.What) {
        case Column::Edition:
            // Only "014" gives 1; any other text, an empty one included, counts as edition 0.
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
            // Slot indexes Numbers for a numeric variable and Strings for a text one, so the kind
            // must be checked before the slot is used.
            if (c.Var && !c.Var->IsText())
                return e.Result.Answers.Numbers[static_cast<std::size_t>(c.Var->Slot)];
            return kMissing;
        default:
            return kMissing;
    }
}

std::string Columns::Text(const Column& c, const Entry& e) const {
    switch (c.What) {
        case Column::Key:
            return e.Key;
        case Column::Day:
            return DayOf(e.From.Received);
        case Column::Quality:
            return QualityText(e.Result.Quality);
        case Column::Answer:
            if (c.Var && c.Var->IsText())
                return ui::ToUtf8(e.Result.Answers.Strings[static_cast<std::size_t>(c.Var->Slot)]);
            return {};
        default:
            return {};
    }
}

std::string QualityText(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : " ") + n;
    return out;
}

Level LevelOf(const Column& c) {
    // Two enums use the same word: a variable of Kind::Scale is ordinal, while Level::Scale is for
    // typed numbers and counts.
    if (c.Type == Kind::Scale) return Level::Ordinal;
    if (c.Type == Kind::Number) return Level::Scale;
    return Level::Nominal;
}

namespace {

std::size_t Utf8Length(std::string_view s) {
    std::size_t n = 0;
    // Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "ä", two bytes, counts as
    // one.
    for (unsigned char c : s) n += (c & 0xC0) != 0x80;
    return n;
}

bool Fits(const std::string& s, std::size_t maxChars, std::size_t maxBytes) {
    // Both limits must hold: 40 times "ä" is 40 characters but 80 bytes.
    return s.size() <= maxBytes && Utf8Length(s) <= maxChars;
}

// Cuts the longest part by one character at a time, with "…" where it was cut, until the
// label fits; the number stays whole.
std::string Fit(std::vector<std::string> parts, const std::string& number, std::size_t maxChars,
                std::size_t maxBytes) {
    // Needs at least one part, since the loop reads parts[0]; FitLabels sees to that.
    std::string label = ComposeLabel(parts, number);
    if (Fits(label, maxChars, maxBytes)) return label;
    static const std::string kCut = "\u2026";
    std::vector<bool> cut(parts.size(), false);
    while (!Fits(label, maxChars, maxBytes)) {
        std::size_t longest = 0;
        for (std::size_t i = 1; i < parts.size(); ++i)
            if (Utf8Length(parts[i]) > Utf8Length(parts[longest])) longest = i;
        std::string& p = parts[longest];
        // The ellipsis of an earlier round comes off first, or it would be the character that gets
        // cut. "Fragen" becomes "Frage…", which is no shorter in characters, and in the next round
        // "Frag…".
        if (cut[longest]) p.resize(p.size() - kCut.size());
        const std::size_t chars = Utf8Length(p);
        // When even the longest part has no more than one character, the parts have nothing left
        // to give, and the whole label is cut from its end, whatever stands there.
        if (chars <= 1) return CutUtf8(label, maxBytes, maxChars);
        p = CutUtf8(p, p.size(), chars - 1);
        while (!p.empty() && p.back() == ' ') p.pop_back();
        p += kCut;
        cut[longest] = true;
        label = ComposeLabel(parts, number);
    }
    return label;
}

}  // namespace

std::string CutUtf8(const std::string& s, std::size_t bytes, std::size_t chars) {
    // The lead byte tells the length of a character, and one that would pass the byte limit is
    // left out whole: "aäb" cut to 2 bytes gives "a", because "ä" would end at byte 3.
    std::size_t i = 0, n = 0;
    while (i < s.size() && n < chars) {
        std::size_t len = 1;
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0xF0)
            len = 4;
        else if (c >= 0xE0)
            len = 3;
        else if (c >= 0xC0)
            len = 2;
        if (i + len > bytes) break;
        i += len;
        ++n;
    }
    return s.substr(0, i);
}

std::vector<std::string> FitLabels(const std::vector<Column>& columns, std::size_t maxChars,
                                   std::size_t maxBytes) {
    std::vector<std::string> out;
    out.reserve(columns.size());
    // Groups the columns by their label after cutting, because labels that differ in full can
    // become alike once they are shortened.
    std::map<std::string, std::vector<std::size_t>> seen;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& c = columns[i];
        out.push_back(c.Parts.empty() ? CutUtf8(c.Label, maxBytes, maxChars)
                                      : Fit(c.Parts, c.Number, maxChars, maxBytes));
        seen[out.back()].push_back(i);
    }
    for (const auto& [label, which] : seen) {
        if (which.size() < 2) continue;
        // Every column of such a group is fitted again with its name, the first one too. The name
        // goes in as one more part, so Fit may shorten it like the others.
        for (std::size_t i : which) {
            const Column& c = columns[i];
            std::vector<std::string> parts = c.Parts.empty() ? std::vector{c.Label} : c.Parts;
            parts.push_back(c.Name);
            out[i] = Fit(parts, c.Number, maxChars, maxBytes);
        }
    }
    return out;
}

std::string DayOf(std::int64_t seconds) {
    // Zero and negative times stand for "no time known".
    if (seconds <= 0) return {};
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm tm{};
    // Using UTC keeps the day independent of the time zone of the machine that runs the decoding.
    if (!gmtime_r(&t, &tm)) return {};
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y-%m-%d", &tm);
    return buf;
}

// Looks at the first character only: "-5" becomes "'-5". Call it before CsvField, whose opening
// quote would hide that character.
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
        // A quote inside the field is doubled: a"b becomes "a""b".
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

}  // namespace decode
