#pragma once
// The layouts' fonts as GDI fonts, and text measured with them (GetTextExtentPoint32W).
// The layouts name the classic faces: "MS Sans Serif" is drawn with its TrueType successor
// "Microsoft Sans Serif" where the system has it, any other face as named where it exists,
// and everything else with the system's message font. A layout's height is the font's line
// height in pixels (13 for the standard 8-point face) on a 96-DPI screen, which is what a
// positive height asks GDI for; on another screen the height is scaled to its DPI, and the
// metrics give their figures back in the model's 96-DPI pixels.

#include <windows.h>

#include <array>
#include <map>
#include <string>
#include <tuple>

#include "ui/metrics.h"
#include "ui/win32/dpi.h"

namespace ui::win32 {

class Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    // The font for a layout font at the current DPI, made once; nullptr (and Error() says why)
    // when GDI refuses. Fonts made for another DPI stay valid until the cache goes, so a
    // control keeps a live font while a DPI change goes through the view.
    HFONT Get(const ui::Font& font);
    void SetDpi(int dpi) { scale_ = Scale(dpi); }
    const Scale& DeviceScale() const { return scale_; }
    // The face a layout family is drawn with.
    std::wstring FaceFor(const ui::String& family);
    const std::string& Error() const { return error_; }

  private:
    using Key = std::tuple<ui::String, int, bool, bool, bool, int>;
    Scale scale_{SystemDpi()};
    std::map<Key, HFONT> fonts_;
    std::map<ui::String, std::wstring> faces_;
    std::wstring messageFace_;
    std::string error_;
};

class Win32Metrics : public ui::TextMetrics {
  public:
    explicit Win32Metrics(Fonts& fonts);
    ~Win32Metrics() override;
    Win32Metrics(const Win32Metrics&) = delete;
    Win32Metrics& operator=(const Win32Metrics&) = delete;
    int TextWidth(const ui::Font& font, std::string_view text) const override;
    int LineHeight(const ui::Font& font) const override;

  private:
    HFONT Select(const ui::Font& font) const;
    Fonts& fonts_;
    HDC dc_;
    mutable HFONT selected_ = nullptr;
};

}  // namespace ui::win32
