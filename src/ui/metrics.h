#pragma once
// Text measurement for labels that size themselves. The headless metrics are deterministic:
// 6 pixels a character and 13 pixels a line at the 13-pixel font, scaled for other sizes.

#include <functional>
#include <string_view>
#include <vector>

#include "ui/str.h"

namespace ui {

struct Font {
    String family = "MS Sans Serif";
    int height = 13;  // pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    unsigned color = 0x000000;  // 0xRRGGBB
    bool operator==(const Font&) const = default;
};

class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    virtual int TextWidth(const Font& font, std::string_view text) const = 0;
    virtual int LineHeight(const Font& font) const = 0;
    // The metrics the form layouts were designed with: under them every text takes the room
    // its layout gives it, so the layout rules that make room for real fonts leave the design
    // as it is (textfit.h).
    virtual bool DesignMetrics() const { return false; }
};

class HeadlessMetrics : public TextMetrics {
  public:
    int TextWidth(const Font& font, std::string_view text) const override;
    int LineHeight(const Font& font) const override;
    bool DesignMetrics() const override { return true; }
};

// Breaks text into lines no wider than width, at blanks where possible; CR LF, LF and CR
// break a line. A word wider than the width stands on a line of its own.
std::vector<String> WrapText(const TextMetrics& m, const Font& font, std::string_view text,
                             int width);
// The same breaks, each line handed to fn as a view into text, without copies.
void ForEachWrappedLine(const TextMetrics& m, const Font& font, std::string_view text, int width,
                        const std::function<void(std::string_view)>& fn);

}  // namespace ui
