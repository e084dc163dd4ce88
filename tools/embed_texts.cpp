// Build tool: converts the text table (UTF-8, one "number<TAB>text" line per text, ascending
// numbers) into a C++ source holding the texts as Windows-1252 bytes.
// Usage: embed_texts TABLE.tsv OUT.cpp
// Any fault in the table stops the build with the line number, so a broken table never ships.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kMaxText = 255;
// The product groups whose lists the table holds, and the most products a group can have.
constexpr int kProductGroups[] = {140, 150, 160, 170, 180, 190, 210, 220, 230,
                                  240, 250, 260, 280, 290, 300, 310, 320};
constexpr int kMaxProducts = 55;

// The characters of 0x80..0x9F in Windows-1252; 0 where the code page has none.
constexpr unsigned kHighTable[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// The Windows-1252 byte of a code point, or -1 when it has none. Control characters count as
// having none: a text of the table never holds one.
int ToCp1252(unsigned cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<int>(cp);
    if (cp >= 0xA0 && cp <= 0xFF) return static_cast<int>(cp);
    for (int i = 0; i < 32; ++i)
        if (kHighTable[i] != 0 && kHighTable[i] == cp) return 0x80 + i;
    return -1;
}

struct Fault {
    std::string message;
};

// Decodes UTF-8 and converts it to Windows-1252; sets fault on the first bad character.
std::string Convert(const std::string& utf8, Fault& fault) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        unsigned char c = static_cast<unsigned char>(utf8[i]);
        unsigned cp = 0;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1F;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0F;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07;
            extra = 3;
        } else {
            fault.message = "invalid UTF-8 at byte " + std::to_string(i + 1) + " of the text";
            return out;
        }
        if (i + static_cast<std::size_t>(extra) >= utf8.size() && extra > 0) {
            fault.message = "truncated UTF-8 sequence at byte " + std::to_string(i + 1);
            return out;
        }
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(utf8[i + k]);
            if ((d & 0xC0) != 0x80) {
                fault.message = "invalid UTF-8 at byte " + std::to_string(i + 1) + " of the text";
                return out;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        static constexpr unsigned kMinOf[4] = {0, 0x80, 0x800, 0x10000};
        if (cp < kMinOf[extra]) {
            fault.message = "overlong UTF-8 sequence at byte " + std::to_string(i + 1);
            return out;
        }
        int b = ToCp1252(cp);
        if (b < 0) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "U+%04X", cp);
            fault.message = std::string("character ") + buf + " has no Windows-1252 byte";
            return out;
        }
        out += static_cast<char>(b);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

bool ParseNumber(const std::string& s, int& n) {
    if (s.empty() || s.size() > 9) return false;
    n = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return true;
}

void Literal(std::ostream& out, const std::string& bytes) {
    out << '"';
    for (unsigned char c : bytes) {
        if (c == '"' || c == '\\' || c == '?' || c >= 0x80) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\%03o", c);
            out << buf;
        } else {
            out << static_cast<char>(c);
        }
    }
    out << '"';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: embed_texts TABLE.tsv OUT.cpp\n";
        return 2;
    }
    const std::string tablePath = argv[1];
    std::ifstream in(tablePath, std::ios::binary);
    if (!in) {
        std::cerr << tablePath << ": error: cannot read the text table\n";
        return 1;
    }
    std::vector<std::pair<int, std::string>> texts;
    std::vector<int> lines;  // the line of each text
    std::string line;
    int lineNo = 0;
    auto fail = [&](const std::string& what) {
        std::cerr << tablePath << ":" << lineNo << ": error: " << what << "\n";
        return 1;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (lineNo == 1 && line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        auto tab = line.find('\t');
        if (tab == std::string::npos) return fail("malformed line: expected number<TAB>text");
        int number = 0;
        if (!ParseNumber(line.substr(0, tab), number))
            return fail("malformed line: \"" + line.substr(0, tab) + "\" is no text number");
        std::string utf8 = line.substr(tab + 1);
        if (utf8.empty()) return fail("text " + std::to_string(number) + " is empty");
        Fault fault;
        std::string bytes = Convert(utf8, fault);
        if (!fault.message.empty())
            return fail("text " + std::to_string(number) + ": " + fault.message);
        if (bytes.size() > kMaxText)
            return fail("text " + std::to_string(number) + " has " + std::to_string(bytes.size()) +
                        " characters, more than " + std::to_string(kMaxText));
        if (!texts.empty()) {
            if (texts.back().first == number)
                return fail("duplicate text number " + std::to_string(number));
            if (texts.back().first > number)
                return fail("text number " + std::to_string(number) + " follows " +
                            std::to_string(texts.back().first) + ": numbers must ascend");
        }
        texts.emplace_back(number, std::move(bytes));
        lines.push_back(lineNo);
    }
    if (texts.empty()) {
        lineNo = 0;
        return fail("the text table holds no text");
    }
    // A product group's list runs from text 10000 + 10 x G to the first missing number; its
    // answers are held in arrays of 55, so a longer list cannot be asked.
    for (int group : kProductGroups) {
        auto at = [&](int number) {
            auto it = std::lower_bound(texts.begin(), texts.end(), number,
                                       [](const auto& t, int n) { return t.first < n; });
            return it != texts.end() && it->first == number ? it - texts.begin() : -1;
        };
        int products = 0;
        for (int number = 10000 + 10 * group;; ++number) {
            const auto i = at(number);
            if (i < 0) break;
            if (texts[i].second == "-") continue;
            if (++products > kMaxProducts) {
                lineNo = lines[i];
                return fail("product group " + std::to_string(group) + " has more than " +
                            std::to_string(kMaxProducts) + " products (text " +
                            std::to_string(number) + " is product " + std::to_string(products) +
                            ")");
            }
        }
    }

    std::ostringstream out;
    out << "// Generated by embed_texts from the text table. Do not edit.\n"
           "#include <algorithm>\n#include <string_view>\n#include <vector>\n"
           "#include \"texts/texts.h\"\n"
           "namespace texts {\nnamespace {\n"
           "struct Entry { int number; unsigned char length; const char* text; };\n"
           "constexpr Entry kTexts[] = {\n";
    for (auto& [number, bytes] : texts) {
        out << "  {" << number << ", " << bytes.size() << ", ";
        Literal(out, bytes);
        out << "},\n";
    }
    out << "};\n}  // namespace\n\n"
           "std::string_view RawText(int number) {\n"
           "  auto it = std::lower_bound(std::begin(kTexts), std::end(kTexts), number,\n"
           "      [](const Entry& e, int n) { return e.number < n; });\n"
           "  if (it == std::end(kTexts) || it->number != number) return {};\n"
           "  return {it->text, it->length};\n}\n\n"
           "const std::vector<int>& TextNumbers() {\n"
           "  static const std::vector<int> numbers = [] {\n"
           "    std::vector<int> v;\n    v.reserve(std::size(kTexts));\n"
           "    for (const Entry& e : kTexts) v.push_back(e.number);\n    return v;\n  }();\n"
           "  return numbers;\n}\n}  // namespace texts\n";

    std::ofstream f(argv[2], std::ios::binary);
    f << out.str();
    f.close();
    if (!f) {
        std::cerr << argv[2] << ": error: cannot write the generated source\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
