#include "ui/win32/fonts.h"

#include <algorithm>

#include "ui/str.h"
#include "ui/textfit.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace {

int CALLBACK FaceFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FaceExists(const std::wstring& face) {
    if (face.empty() || face.size() >= LF_FACESIZE) return false;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    face.copy(lf.lfFaceName, face.size());
    bool found = false;
    HDC dc = GetDC(nullptr);
    if (!dc) return false;
    EnumFontFamiliesExW(dc, &lf, FaceFound, reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

}  // namespace

Fonts::Fonts() {
    NONCLIENTMETRICSW m{};
    m.cbSize = sizeof m;
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0))
        messageFace_ = m.lfMessageFont.lfFaceName;
    if (messageFace_.empty()) messageFace_ = L"Tahoma";
}

Fonts::~Fonts() {
    for (auto& [key, font] : fonts_) DeleteObject(font);
}

std::wstring Fonts::FaceFor(const ui::String& family) {
    auto it = faces_.find(family);
    if (it != faces_.end()) return it->second;
    std::wstring face;
    if (SameTextAZ(family, "MS Sans Serif") && FaceExists(L"Microsoft Sans Serif"))
        face = L"Microsoft Sans Serif";
    else if (!SameTextAZ(family, "MS Sans Serif") && FaceExists(Wide(family)))
        face = Wide(family);
    else
        face = messageFace_;
    faces_[family] = face;
    return face;
}

HFONT Fonts::Get(const ui::Font& design) {
    // Every text is drawn at least at the legible minimum, and measured as drawn.
    const ui::Font font = ui::LegibleFont(design);
    const Key key{font.family, font.height, font.bold, font.italic, font.underline, scale_.Dpi()};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::wstring face = FaceFor(font.family);
    auto make = [&](int height) {
        return CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic,
                           font.underline, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           face.c_str());
    };
    const int wanted = std::max(1, scale_.ToDevice(font.height));
    // GDI rounds a face's ascent and descent each on its own, so the line a size asks for may
    // come out a pixel taller or shorter. The font taken is the first whose line is the height
    // wanted, asked as a cell height or as a character height; else the one whose line is
    // closest above it, so that no text is drawn under the legible minimum and none is cut by
    // the control laid out for its line.
    HDC dc = CreateCompatibleDC(nullptr);
    auto lineOf = [dc](HFONT candidate) {
        if (!dc) return -1;
        HGDIOBJ old = SelectObject(dc, candidate);
        TEXTMETRICW tm{};
        const bool measured = GetTextMetricsW(dc, &tm);
        SelectObject(dc, old);
        return measured ? static_cast<int>(tm.tmHeight) : -1;
    };
    HFONT f = nullptr;
    int line = -1;
    auto consider = [&](int height) {
        HFONT candidate = make(height);
        if (!candidate) return;
        const int l = lineOf(candidate);
        const bool better =
            !f || (l >= wanted && (line < wanted || l < line)) || (line < wanted && l > line);
        if (better) {
            if (f) DeleteObject(f);
            f = candidate;
            line = l;
        } else {
            DeleteObject(candidate);
        }
    };
    consider(wanted);
    if (line != wanted && dc) {
        for (int h : {wanted - 1, wanted + 1})
            if (line != wanted && h > 0) consider(h);
        for (int em = wanted; line != wanted && em > wanted / 2; --em) consider(-em);
        for (int h = wanted + 2; line >= 0 && line < wanted && h < 4 * wanted; ++h) consider(h);
    }
    if (dc) DeleteDC(dc);
    if (!f) {
        error_ = LastError("CreateFontW " + Utf8FromWide(face));
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

Win32Metrics::Win32Metrics(Fonts& fonts) : fonts_(fonts), dc_(CreateCompatibleDC(nullptr)) {}

Win32Metrics::~Win32Metrics() {
    if (dc_) DeleteDC(dc_);
}

HFONT Win32Metrics::Select(const ui::Font& font) const {
    HFONT f = fonts_.Get(font);
    if (f && f != selected_ && dc_) {
        SelectObject(dc_, f);
        selected_ = f;
    }
    return f;
}

int Win32Metrics::TextWidth(const ui::Font& font, std::string_view text) const {
    if (text.empty()) return 0;
    // Without a font or a device context the headless figures stand in, so a label still
    // gets a size.
    if (!dc_ || !Select(font)) return HeadlessMetrics().TextWidth(font, text);
    const std::wstring w = Wide(text);
    SIZE size{};
    if (!GetTextExtentPoint32W(dc_, w.c_str(), static_cast<int>(w.size()), &size))
        return HeadlessMetrics().TextWidth(font, text);
    return fonts_.DeviceScale().ToModelUp(size.cx);
}

int Win32Metrics::LineHeight(const ui::Font& font) const {
    if (!dc_ || !Select(font)) return HeadlessMetrics().LineHeight(font);
    TEXTMETRICW tm{};
    if (!GetTextMetricsW(dc_, &tm)) return HeadlessMetrics().LineHeight(font);
    return fonts_.DeviceScale().ToModelUp(tm.tmHeight);
}

}  // namespace ui::win32
