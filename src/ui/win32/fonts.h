#pragma once
// The layouts' fonts as GDI fonts, and text measured with them (GetTextExtentPoint32W).
// The layouts name the classic faces: "MS Sans Serif" is drawn with its TrueType successor
// "Microsoft Sans Serif" where the system has it, any other face as named where it exists,
// and everything else with the system's message font. A layout's height is the font's line
// height in pixels (13 for the standard 8-point face), which is what a positive height asks
// GDI for.

#include <windows.h>

#include <array>
#include <map>
#include <string>
#include <tuple>

#include "ui/metrics.h"

namespace ui::win32 {

class Fonts {
  public:
    Fonts();
    ~Fonts();
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    // The font for a layout font, made once; nullptr (and Error() says why) when GDI refuses.
    HFONT Get(const ui::Font& font);
    // The face a layout family is drawn with.
    std::wstring FaceFor(const ui::String& family);
    const std::string& Error() const { return error_; }

  private:
    using Key = std::tuple<ui::String, int, bool, bool, bool>;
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
