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
    const Key key{font.family, font.height, font.bold, font.italic, font.underline};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::wstring face = FaceFor(font.family);
    auto make = [&](int height) {
        return CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, font.italic,
                           font.underline, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS,
                           face.c_str());
    };
    HFONT f = make(std::max(1, font.height));
    if (!f) {
        error_ = LastError("CreateFontW " + Utf8FromWide(face));
        return nullptr;
    }
    // A face whose lines come out shorter than asked takes the next size up, so no text is
    // drawn under the legible minimum.
    if (HDC dc = CreateCompatibleDC(nullptr)) {
        for (int height = std::max(1, font.height); height < 4 * font.height; ++height) {
            HGDIOBJ old = SelectObject(dc, f);
            TEXTMETRICW tm{};
            const bool measured = GetTextMetricsW(dc, &tm);
            SelectObject(dc, old);
            if (!measured || tm.tmHeight >= font.height) break;
            HFONT bigger = make(height + 1);
            if (!bigger) break;
            DeleteObject(f);
            f = bigger;
        }
        DeleteDC(dc);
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
    return size.cx;
}

int Win32Metrics::LineHeight(const ui::Font& font) const {
    if (!dc_ || !Select(font)) return HeadlessMetrics().LineHeight(font);
    TEXTMETRICW tm{};
    if (!GetTextMetricsW(dc_, &tm)) return HeadlessMetrics().LineHeight(font);
    return tm.tmHeight;
}

}  // namespace ui::win32
