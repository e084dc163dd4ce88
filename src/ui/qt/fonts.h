#pragma once
// The layouts' fonts on this machine, and text measurement with them.

#include <QFont>
#include <QFontMetrics>
#include <array>
#include <map>
#include <tuple>

#include "ui/metrics.h"

namespace ui::qt {

// The Qt font for a layout font. The layouts name the classic Windows faces ("MS Sans Serif"
// and its like); they map to the DejaVu families (the condensed cut first, whose widths are
// close to the classic faces') with a style hint, so another face of the kind stands in where
// DejaVu is missing. A layout's height is the font's line height in pixels, as
// the classic library counts it (13 for the standard 8-point face): the pixel size chosen is the
// largest whose line height is no taller, so text takes the room the layouts were drawn for.
// Kerning is off, as in the classic library's text, which keeps measuring simple (below).
// The colour is not part of a QFont; the view sets it on the palette.
QFont ToQFont(const ui::Font& font);

// Text measurement with the fonts ToQFont gives. A width is the sum of the characters' own
// advances, rounded up: without kerning that is the drawn width, or a pixel more where the
// shaper joins letters into a ligature, so measured text always fits where it is drawn. The
// advance of each Windows-1252 character is looked up once a font, when it is first measured,
// which makes measuring cheap enough for the label wrapping that measures every line candidate,
// and leaves the characters no text uses (control characters, say, for which the font system
// would search every installed font) unlooked-up.
class QtMetrics : public ui::TextMetrics {
  public:
    int TextWidth(const ui::Font& font, std::string_view text) const override;
    int LineHeight(const ui::Font& font) const override;

  private:
    struct Face {
        explicit Face(const QFont& f) : metrics(f) {}
        QFontMetricsF metrics;
        int height = 0;
        std::array<qreal, 256> advance{};  // below zero: not looked up yet
    };
    Face& FaceFor(const ui::Font& font) const;
    using Key = std::tuple<ui::String, int, bool, bool, bool>;
    mutable std::map<Key, Face> cache_;
};

}  // namespace ui::qt
