#include "ui/metrics.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace ui {

// A negative height means the same size as the positive one, as the classic fonts take it.
static long long PixelHeight(const Font& font) {
    return std::llabs(static_cast<long long>(font.height));
}

int HeadlessMetrics::TextWidth(const Font& font, std::string_view text) const {
    // 6 pixels a character at 13 pixels, scaled and rounded for other heights; signed all
    // through, so no height can wrap around.
    const long long chars = static_cast<long long>(text.size());
    return static_cast<int>(std::min<long long>((chars * 6 * PixelHeight(font) + 6) / 13, INT_MAX));
}

int HeadlessMetrics::LineHeight(const Font& font) const {
    return static_cast<int>(std::min<long long>(PixelHeight(font), INT_MAX));
}

std::vector<String> WrapText(const TextMetrics& m, const Font& font, std::string_view text,
                             int width) {
    std::vector<String> lines;
    ForEachWrappedLine(m, font, text, width, [&](std::string_view l) { lines.emplace_back(l); });
    return lines;
}

void ForEachWrappedLine(const TextMetrics& m, const Font& font, std::string_view text, int width,
                        const std::function<void(std::string_view)>& fn) {
    std::size_t i = 0;
    while (true) {
        std::size_t end = text.find_first_of("\r\n", i);
        std::string_view para = text.substr(i, end == std::string_view::npos ? text.npos : end - i);
        // Greedy wrap of one paragraph: a line runs from lineStart to the end of its last word,
        // with the blanks between its words as they stand; the blank at a break is dropped.
        std::size_t lineStart = 0, lineEnd = 0, p = 0;
        bool any = false;
        while (true) {
            std::size_t sp = para.find(' ', p);
            std::size_t wordEnd = sp == para.npos ? para.size() : sp;
            if (any && m.TextWidth(font, para.substr(lineStart, wordEnd - lineStart)) > width) {
                fn(para.substr(lineStart, lineEnd - lineStart));
                lineStart = p;
            }
            lineEnd = wordEnd;
            any = true;
            if (sp == para.npos) break;
            p = sp + 1;
        }
        fn(para.substr(lineStart, lineEnd - lineStart));
        if (end == std::string_view::npos) break;
        i = end + 1;
        if (text[end] == '\r' && i < text.size() && text[i] == '\n') ++i;
    }
}

}  // namespace ui
