/*
 * Converts text between one-byte Windows-1252 strings and UTF-8, and offers cutting, A-Z case
 * folding and number printing. Both directions share a table of 32 code points for the bytes 0x80
 * to 0x9F; outside that range a byte equals its code point. Going back, a sequence is decoded
 * first and its code point is then searched for in the table. No state is kept between calls.
 */
#include "ui/str.h"

#include <cstdint>

namespace ui {

namespace {

// Code points of the bytes 0x80..0x9F in Windows-1252.
constexpr char32_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Gives -1 when no byte exists, so callers must test before casting. U+20AC is found at index 0
// and gives 0x80, while U+0080 is in neither the direct ranges nor the table.
int ByteFor(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

// Decodes one UTF-8 sequence at s[i]; returns false on malformed input.
bool Decode(std::string_view s, std::size_t& i, char32_t& c) {
    auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A lone
    // continuation byte such as 0xA4 fits no case and gets 0.
    int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) return false;
    c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto t = static_cast<unsigned char>(s[i + k]);
        if ((t & 0xC0) != 0x80) return false;
        c = (c << 6) | (t & 0x3F);
    }
    // i moves only on success, so after a failure the caller must step on itself.
    i += len;
    return true;
}

}  // namespace

String Cut(std::string_view s, std::size_t max) {
    return String(s.substr(0, s.size() < max ? s.size() : max));
}

String UpperAZ(std::string_view s) {
    String r(s);
    for (char& ch : r)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    return r;
}

bool SameTextAZ(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

std::string ToUtf8(std::string_view cp1252) {
    std::string out;
    out.reserve(cp1252.size() + 8);
    for (char ch : cp1252) {
        // Where char is signed, 0xE4 would be negative and miss the range test below.
        auto b = static_cast<unsigned char>(ch);
        char32_t c = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : b;
        AppendUtf8(out, c);
    }
    return out;
}

bool FromUtf8(std::string_view utf8, String& out) {
    out.clear();
    bool ok = true;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c;
        if (!Decode(utf8, i, c)) {
            ok = false;
            // Skipping one byte lets decoding pick up at the next lead byte and keeps the loop
            // moving.
            ++i;
            continue;
        }
        int b = ByteFor(c);
        if (b < 0) {
            ok = false;
            continue;
        }
        out += static_cast<char>(b);
    }
    return ok;
}

String FromUtf8Lossy(std::string_view utf8) {
    String out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t c;
        if (!Decode(utf8, i, c)) {
            // One '?' is written per skipped byte, so a broken sequence can yield several.
            out += '?';
            ++i;
            continue;
        }
        int b = ByteFor(c);
        out += b < 0 ? '?' : static_cast<char>(b);
    }
    return out;
}

String IntToStr(long long v) {
    return std::to_string(v);
}

}  // namespace ui
