#include "ui/metrics.h"

namespace ui {

int HeadlessMetrics::TextWidth(const Font& font, std::string_view text) const {
    // 6 pixels a character at 13 pixels, scaled and rounded for other heights.
    return static_cast<int>((text.size() * 6 * font.height + 6) / 13);
}

int HeadlessMetrics::LineHeight(const Font& font) const { return font.height; }

std::vector<String> WrapText(const TextMetrics& m, const Font& font, std::string_view text,
                             int width) {
    std::vector<String> lines;
    std::size_t i = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", i);
        std::string_view para = text.substr(i, end == std::string_view::npos ? text.npos : end - i);
        // Greedy wrap of one paragraph.
        String line;
        std::size_t p = 0;
        bool any = false;
        while (p <= para.size()) {
            std::size_t sp = para.find(' ', p);
            std::string_view word = para.substr(p, sp == para.npos ? para.npos : sp - p);
            String candidate = line.empty() && !any ? String(word) : line + " " + String(word);
            if (any && m.TextWidth(font, candidate) > width) {
                lines.push_back(line);
                line = String(word);
            } else {
                line = candidate;
            }
            any = true;
            if (sp == para.npos) break;
            p = sp + 1;
        }
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        i = end + 1;
        if (text[end] == '\r' && i < text.size() && text[i] == '\n') ++i;
    }
    return lines;
}

}  // namespace ui
