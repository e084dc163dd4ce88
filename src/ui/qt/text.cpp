/*
 * Translates text between the program's one-byte strings and QString, and rewrites file filters,
 * date patterns and captions from one notation to another. Both byte directions rest on a single
 * 256-entry table, built on first use; the map for the way back is derived from it. The filter and
 * date functions do their work on QStrings and convert only at the program's edge.
 */
#include "ui/qt/text.h"

#include <QHash>
#include <QStringList>
#include <array>

namespace ui::qt {

namespace {

// The 256 characters of Windows-1252, taken from the program's own conversion so that both
// edges agree.
const std::array<char16_t, 256>& Table() {
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int b = 0; b < 256; ++b) {
            char c = static_cast<char>(b);
            QString s = QString::fromUtf8(ui::ToUtf8(std::string_view(&c, 1)));
            // A byte whose conversion comes back empty still needs an entry, so it shows as '?'.
            t[b] = s.isEmpty() ? u'?' : s.at(0).unicode();
        }
        return t;
    }();
    return table;
}

const QHash<char16_t, char>& Reverse() {
    static const QHash<char16_t, char> reverse = [] {
        QHash<char16_t, char> r;
        const auto& t = Table();
        // Inserting an existing key replaces its value, so of several bytes with the same
        // character the highest wins.
        for (int b = 0; b < 256; ++b) r.insert(t[b], static_cast<char>(b));
        return r;
    }();
    return reverse;
}

}  // namespace

QString ToQString(std::string_view s) {
    const auto& t = Table();
    QString r(static_cast<qsizetype>(s.size()), Qt::Uninitialized);
    QChar* out = r.data();
    // Without the unsigned cast, a byte such as 0xE4 could index at -28 where char is signed.
    for (std::size_t i = 0; i < s.size(); ++i) out[i] = QChar(t[static_cast<unsigned char>(s[i])]);
    return r;
}

char Cp1252Byte(QChar c) {
    // ASCII bypasses the map, so a real '?' stays '?' even if a higher byte fell back to that
    // character in the table.
    if (c.unicode() < 0x80) return static_cast<char>(c.unicode());
    auto it = Reverse().constFind(c.unicode());
    return it == Reverse().constEnd() ? 0 : *it;
}

ui::String FromQString(const QString& s) {
    ui::String r;
    r.reserve(static_cast<std::size_t>(s.size()));
    for (QChar c : s) {
        char b = Cp1252Byte(c);
        // Cp1252Byte gives 0 both for a NUL and for no match; only the second becomes '?'. A
        // character stored as a surrogate pair yields two.
        r += (b == 0 && c.unicode() != 0) ? '?' : b;
    }
    return r;
}

QString QtFileFilter(std::string_view classic, const std::map<QString, QString>& names) {
    QStringList parts = ToQString(classic).split(QLatin1Char('|'));
    QStringList entries;
    // Description and patterns come in pairs; a last piece without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i].trimmed();
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) p = p.trimmed();
        QString list = patterns.join(QLatin1Char(' '));
        if (list.isEmpty()) list = QStringLiteral("*");
        if (desc == list)
            if (auto it = names.find(list); it != names.end()) desc = it->second;
        // Qt reads the patterns from the last parentheses: keep a description that already
        // shows them, else add them.
        QString shown = QLatin1Char('(') + list + QLatin1Char(')');
        // "Alle Dateien" with "*.*" becomes "Alle Dateien (*.*)"; an empty description leaves just
        // "(*.*)".
        if (!desc.endsWith(shown)) desc = desc.isEmpty() ? shown : desc + QLatin1Char(' ') + shown;
        entries << desc;
    }
    return entries.join(QStringLiteral(";;"));
}

ui::String ClassicDateTimePattern(const QString& p) {
    QString out;
    for (qsizetype i = 0; i < p.size();) {
        QChar c = p[i];
        if (c == QLatin1Char('\'')) {
            // A quoted literal: its letters would read as fields, so only the rest is kept.
            qsizetype e = i + 1;
            while (e < p.size() && p[e] != QLatin1Char('\'')) ++e;
            for (qsizetype k = i + 1; k < e; ++k)
                if (!p[k].isLetter()) out += p[k];
            // With no closing quote, e is the pattern's length, so this ends the loop.
            i = e + 1;
            continue;
        }
        qsizetype n = 1;
        while (i + n < p.size() && p[i + n] == c) ++n;
        // A character outside Latin-1 gives 0 here and is kept by the default case.
        const char l = c.toLatin1();
        switch (l) {
            case 'd':
                if (n <= 2) out += QString(n, c);
                break;  // day names are left out
            case 'M':
                out += QString(n >= 2 ? 2 : 1, c);
                break;
            case 'y':
                out += n >= 3 ? QStringLiteral("yyyy") : QStringLiteral("yy");
                break;
            case 'h':
            case 'H':
            case 'm':
            case 's':
                out += QString(n >= 2 ? 2 : 1, c);
                break;
            case 'z':
            case 'A':
            case 'a':
            case 'P':
            case 'p':
            case 't':
                break;
            default:
                out += QString(n, c);
        }
        i += n;
    }
    // Removing fields leaves their separators: drop leading, trailing and doubled blanks and
    // a comma left at the start.
    out = out.simplified();
    // "dddd, d. MMMM yyyy" arrives as ", d. MM yyyy" and leaves as "d. MM yyyy".
    while (!out.isEmpty() && (out.front() == QLatin1Char(',') || out.front() == QLatin1Char(' ')))
        out.remove(0, 1);
    while (!out.isEmpty() && (out.back() == QLatin1Char(',') || out.back() == QLatin1Char(' ')))
        out.chop(1);
    return FromQString(out);
}

QString PlainCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // The character after a mark is copied unexamined, so "&&" keeps one '&'; a mark at the
        // very end stays.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) ++i;
        out += caption[i];
    }
    // Line breaks of a wrapped question read as blanks.
    return out.simplified();
}

}  // namespace ui::qt
