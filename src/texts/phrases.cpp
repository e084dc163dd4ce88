// Product-group phrases: templates whose "#00".."#09" markers take the group's word forms,
// split at a word boundary when the first line would grow too long.
#include <cstddef>
#include <string>
#include <string_view>

#include "texts/guard.h"
#include "texts/texts.h"
#include "ui/str.h"

namespace texts {

namespace {

constexpr std::size_t kLineLimit = 220;
constexpr std::size_t kPropertyLineLimit = 210;

// The word form that the marker at index p of s selects, "" when there is none: form 8, a
// missing form, or two characters that are not a digit pair.
std::string_view WordForm(const RawLookup& raw, int group, const String& s, std::size_t p) {
    if (p + 2 >= s.size()) return {};
    char a = s[p + 1], b = s[p + 2];
    if (a < '0' || a > '9' || b < '0' || b > '9') return {};
    return raw(20000 + 10 * group + 10 * (a - '0') + (b - '0'));
}

// The 1-based position of the last space of s that keeps within room characters, found as
// the first space and then each next space that still lies within room; 0 for no space.
std::size_t LastFittingSpace(const String& s, long room) {
    std::size_t next = s.find(' ');
    std::size_t q = next == String::npos ? 0 : next + 1;
    for (;;) {
        long look = room - static_cast<long>(q);
        if (look <= 0 || q >= s.size()) return q;
        std::size_t j = s.find(' ', q);
        if (j == String::npos || j >= q + static_cast<std::size_t>(look)) return q;
        q = j + 1;
    }
}

// Moves a piece, followed by its separator, in front of the rest. An empty piece still
// brings its separator, as every piece moved by a split does.
void PutInFront(String& rest, const String& piece, const char* separator) {
    rest.insert(0, piece + separator);
}

String GuardMessage(const char* what, const String& state, int templateNumber) {
    return String("Endlosschleife bei produktgruppenbezogenem ") + what + " \"" + state +
           "\"; i1=" + ui::IntToStr(templateNumber) + "\r" + kGuardTail;
}

}  // namespace

int GroupTemplateNumber(int group, int item) {
    if (item == 2 && group == 310) return 400;
    if (item >= 1 && item <= 5) return 20000 + item - 1;
    if (item >= 6 && item <= 13) return 20005;
    switch (item) {
        case 14:
            return 20020;
        case 15:
            return 20021;
        case 16:
            return 20022;
        case 17:
            return 20023;
        case 18:
            return 20025;
        case 19:
            return 20026;
        case 20:
            return 20028;
        case 21:
            return 20029;
        case 215:
            return 6921;
        case 216:
            return 6922;
        case 217:
            return 6923;
        case 218:
            return 6925;
        case 219:
            return 6926;
        case 220:
            return 6928;
        default:
            break;
    }
    if (item >= 201 && item <= 205) return 6900 + item - 201;
    if (item >= 206 && item <= 213) return 6905;
    return 0;
}

GroupPhrase ComposeGroupPhrase(const RawLookup& raw, int group, int item) {
    GroupPhrase out;
    out.templateNumber = GroupTemplateNumber(group, item);
    if (out.templateNumber == 0) return out;

    String& t = out.text;
    String& rest = out.rest;
    std::size_t limit = kLineLimit;
    t = ui::Cut(raw(out.templateNumber));
    if (item >= 6 && item <= 13) {
        // The group's own property if it has one, else the general one.
        String property = ui::Cut(raw(10 * group + 24994 + item));
        if (property.empty()) property = ui::Cut(raw(20004 + item));
        std::size_t e = t.find("#e");
        if (e != String::npos) t = ui::Cut(t.substr(0, e) + property + t.substr(e + 2));
        limit = kPropertyLineLimit;
    }

    // First part. Each pass must find its marker strictly further right than the one before.
    std::size_t last = String::npos;
    for (;;) {
        std::size_t p = t.find('#');
        if (p == String::npos || p + 1 >= t.size()) break;
        if (last != String::npos && p <= last) {
            out.guardMessage = GuardMessage("String", t, out.templateNumber);
            return out;
        }
        last = p;
        String w(WordForm(raw, group, t, p));
        if (w.empty()) continue;  // the same marker is found again and trips the guard
        t.erase(p, 3);
        if (w.size() + t.size() <= limit) {
            t.insert(p, w);
            continue;
        }
        // Split at the last space that leaves room for the word form. Positions below are
        // 1-based as in the rule: a space at position q is t[q - 1].
        const std::size_t pos = p + 1;
        const std::size_t q =
            LastFittingSpace(t, static_cast<long>(limit) - static_cast<long>(w.size()));
        bool wordMovedWhole = false;
        if (q >= pos) {
            PutInFront(rest, t.substr(q), " ");
            t.resize(q - 1);
        } else {
            PutInFront(rest, t.substr(p), " ");
            t.resize(p);
            const std::size_t qw =
                LastFittingSpace(w, static_cast<long>(limit) - static_cast<long>(pos));
            // Without a space the word form cannot be split and moves whole.
            PutInFront(rest, qw == 0 ? w : w.substr(qw), " ");
            wordMovedWhole = qw == 0;
            w.resize(qw == 0 ? 0 : qw - 1);
        }
        t = ui::Cut(t.insert(p, w));
        // A split at a space keeps every word whole, even where the first part then runs past
        // the limit. A text without any space has no such boundary: what lies beyond the limit
        // moves to the rest, so that the first part fits and nothing is lost.
        if (q == 0 && t.size() > limit) {
            PutInFront(rest, t.substr(limit), wordMovedWhole ? "" : " ");
            t.resize(limit);
        }
    }
    rest = ui::Cut(rest);

    // The rest expands its own markers; only the short-string length limits it.
    last = String::npos;
    for (;;) {
        std::size_t p = rest.find('#');
        if (p == String::npos || p + 1 >= rest.size()) break;
        if (last != String::npos && p <= last) {
            out.guardMessage = GuardMessage(
                "String-Schlu\xDF"
                "teil",
                rest, out.templateNumber);
            return out;
        }
        last = p;
        std::string_view w = WordForm(raw, group, rest, p);
        if (!w.empty()) rest = ui::Cut(rest.substr(0, p) + String(w) + rest.substr(p + 3));
    }
    return out;
}

String Texts::LoadGroupText(int group, int item) {
    phraseRest_.clear();
    if (item >= 100 && item <= 199) {
        String number = LoadText(240 + group / 10);
        String letter;
        if (item <= 105)
            letter = Raw(189 + item);  // item 100 finds no text and has no letter
        else if (item <= 113)
            letter = Raw(295);
        else
            letter = Raw(296);
        return ui::Cut(number + letter);
    }
    GroupPhrase r = ComposeGroupPhrase(RawText, group, item);
    phraseRest_ = r.rest;
    if (r.GuardTripped()) TripLoopGuard(app_, flags_, *boxes_, r.guardMessage);
    return r.text;
}

}  // namespace texts
