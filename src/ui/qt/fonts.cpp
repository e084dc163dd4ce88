#include "ui/qt/fonts.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

#include "ui/qt/text.h"
#include "ui/textfit.h"

namespace ui::qt {

namespace {

struct Face {
    QStringList families;
    QFont::StyleHint hint;
};

Face FaceFor(const ui::String& family) {
    // The classic sans-serif faces are narrow: the condensed cut takes the widths the layouts
    // were drawn for, the normal cut stands in where it is not installed.
    static const QStringList sans{QStringLiteral("DejaVu Sans Condensed"),
                                  QStringLiteral("DejaVu Sans")};
    static const QStringList serif{QStringLiteral("DejaVu Serif Condensed"),
                                   QStringLiteral("DejaVu Serif")};
    static const QStringList mono{QStringLiteral("DejaVu Sans Mono")};
    static const std::pair<const char*, const QStringList*> kFaces[] = {
        {"MS Sans Serif", &sans}, {"Microsoft Sans Serif", &sans},
        {"MS Shell Dlg", &sans},  {"Arial", &sans},
        {"Helvetica", &sans},     {"Tahoma", &sans},
        {"Verdana", &sans},       {"System", &sans},
        {"MS Serif", &serif},     {"Times New Roman", &serif},
        {"Courier", &mono},       {"Courier New", &mono},
    };
    for (const auto& [name, families] : kFaces)
        if (ui::SameTextAZ(family, name))
            return {*families, families == &serif  ? QFont::Serif
                               : families == &mono ? QFont::Monospace
                                                   : QFont::SansSerif};
    return {QStringList{ToQString(family)}, QFont::SansSerif};
}

}  // namespace

QFont ToQFont(const ui::Font& design) {
    // Every text is drawn at least at the legible minimum, and measured as drawn.
    const ui::Font font = ui::LegibleFont(design);
    using Key = std::tuple<ui::String, int, bool, bool, bool>;
    static std::map<Key, QFont> cache;
    Key key{font.family, font.height, font.bold, font.italic, font.underline};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;

    Face face = FaceFor(font.family);
    QFont f;
    f.setFamilies(face.families);
    f.setStyleHint(face.hint);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setKerning(false);
    // The largest pixel size whose line height stays within the font's height. Each size tried
    // loads a font, so the search starts at the usual ratio of the sans-serif faces (a line
    // about 1.17 times the pixel size) instead of at the full height.
    const int height = std::max(1, font.height);
    auto fits = [&f, height](int size) {
        f.setPixelSize(size);
        return QFontMetrics(f).height() <= height;
    };
    int px = std::clamp(height * 100 / 117, 1, height);
    if (fits(px)) {
        while (px < height && fits(px + 1)) ++px;
    } else {
        while (px > 1 && !fits(px - 1)) --px;
        if (px > 1) --px;
    }
    f.setPixelSize(px);
    // A face whose lines come out under the legible minimum takes the next size up.
    while (px < 4 * height && QFontMetrics(f).height() < ui::kMinLineHeight) f.setPixelSize(++px);
    return cache.emplace(key, f).first->second;
}

QtMetrics::Face& QtMetrics::FaceFor(const ui::Font& font) const {
    Key key{font.family, font.height, font.bold, font.italic, font.underline};
    auto it = cache_.find(key);
    if (it != cache_.end()) return it->second;
    const QFont f = ToQFont(font);
    Face face(f);
    face.height = QFontMetrics(f).height();
    face.advance.fill(-1);
    return cache_.emplace(key, std::move(face)).first->second;
}

int QtMetrics::TextWidth(const ui::Font& font, std::string_view text) const {
    Face& face = FaceFor(font);
    qreal width = 0;
    for (char c : text) {
        qreal& advance = face.advance[static_cast<unsigned char>(c)];
        if (advance < 0)
            advance = face.metrics.horizontalAdvance(ToQString(std::string_view(&c, 1)).at(0));
        width += advance;
    }
    // A hair under a whole pixel is the rounding of the advances, not a pixel more.
    return static_cast<int>(std::ceil(width - 1e-6));
}

int QtMetrics::LineHeight(const ui::Font& font) const {
    return FaceFor(font).height;
}

}  // namespace ui::qt
