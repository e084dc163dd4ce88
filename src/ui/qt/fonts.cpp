#include "ui/qt/fonts.h"

#include <algorithm>
#include <cmath>

#include "ui/qt/text.h"

namespace ui::qt {

namespace {

struct Face {
    const char* family;
    QFont::StyleHint hint;
};

Face FaceFor(const ui::String& family) {
    static const std::pair<const char*, Face> kFaces[] = {
        {"MS Sans Serif", {"DejaVu Sans", QFont::SansSerif}},
        {"Microsoft Sans Serif", {"DejaVu Sans", QFont::SansSerif}},
        {"MS Shell Dlg", {"DejaVu Sans", QFont::SansSerif}},
        {"Arial", {"DejaVu Sans", QFont::SansSerif}},
        {"Helvetica", {"DejaVu Sans", QFont::SansSerif}},
        {"Tahoma", {"DejaVu Sans", QFont::SansSerif}},
        {"Verdana", {"DejaVu Sans", QFont::SansSerif}},
        {"System", {"DejaVu Sans", QFont::SansSerif}},
        {"MS Serif", {"DejaVu Serif", QFont::Serif}},
        {"Times New Roman", {"DejaVu Serif", QFont::Serif}},
        {"Courier", {"DejaVu Sans Mono", QFont::Monospace}},
        {"Courier New", {"DejaVu Sans Mono", QFont::Monospace}},
    };
    for (const auto& [name, face] : kFaces)
        if (ui::SameTextAZ(family, name)) return face;
    return {nullptr, QFont::SansSerif};
}

}  // namespace

QFont ToQFont(const ui::Font& font) {
    using Key = std::tuple<ui::String, int, bool, bool, bool>;
    static std::map<Key, QFont> cache;
    Key key{font.family, font.height, font.bold, font.italic, font.underline};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;

    Face face = FaceFor(font.family);
    QFont f(face.family ? QString::fromLatin1(face.family) : ToQString(font.family));
    f.setStyleHint(face.hint);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setKerning(false);
    const int height = std::max(1, font.height);
    int px = height;
    f.setPixelSize(px);
    while (px > 1 && QFontMetrics(f).height() > height) f.setPixelSize(--px);
    return cache.emplace(key, f).first->second;
}

const QtMetrics::Face& QtMetrics::FaceFor(const ui::Font& font) const {
    Key key{font.family, font.height, font.bold, font.italic, font.underline};
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    const QFont f = ToQFont(font);
    const QFontMetricsF metrics(f);
    Face face;
    face.height = QFontMetrics(f).height();
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        face.advance[static_cast<std::size_t>(b)] = metrics.horizontalAdvance(ToQString(std::string_view(&c, 1)).at(0));
    }
    return cache_.emplace(key, face).first->second;
}

int QtMetrics::TextWidth(const ui::Font& font, std::string_view text) const {
    const Face& face = FaceFor(font);
    qreal width = 0;
    for (char c : text) width += face.advance[static_cast<unsigned char>(c)];
    // A hair under a whole pixel is the rounding of the advances, not a pixel more.
    return static_cast<int>(std::ceil(width - 1e-6));
}

int QtMetrics::LineHeight(const ui::Font& font) const { return FaceFor(font).height; }

}  // namespace ui::qt
