#pragma once
// The embedded pictures (PNG) drawn with GDI+, window icons made from them, and window
// screenshots saved as PNG.

#include <windows.h>

#include <map>
#include <string>

#include "ui/str.h"

namespace ui::win32 {

class Pictures {
  public:
    Pictures();
    ~Pictures();
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;
    bool Ready() const { return token_ != 0; }
    // The picture's size; false when there is no such picture or it cannot be decoded.
    bool Size(const ui::String& name, int& width, int& height);
    // Draws the picture into the rectangle (stretched to it) or at its top left corner, at its
    // size scaled from 96 DPI to the screen's.
    void Draw(HDC dc, const ui::String& name, const RECT& r, bool stretch, bool center,
              int dpi = 96);
    // An icon of the picture, owned by this object; nullptr without one.
    HICON Icon(const ui::String& name);
    // Saves the screen's pixels under the window's client area as a PNG file.
    bool SaveClientShot(HWND window, const std::wstring& path, std::string& error);

  private:
    void* Bitmap(const ui::String& name);
    ULONG_PTR token_ = 0;
    std::map<ui::String, void*> bitmaps_;
    std::map<ui::String, HICON> icons_;
};

}  // namespace ui::win32
