/*
 * Decodes embedded PNG pictures once through GDI+, then draws them, turns them into icons and also
 * saves screenshots as PNG. Size, Draw and Icon go through Bitmap, whose cache holds failures as
 * well as decoded pictures. The GDI+ token gates that work: when it is zero, Bitmap gives nullptr
 * and a screenshot is captured but not saved.
 */
#include "ui/win32/pictures.h"

#include <objidl.h>
#include <shlwapi.h>
// GDI+ is used through its flat interface, whose C++ wrappers need min and max.
#include <algorithm>
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "ui/layout.h"
#include "ui/win32/text.h"

namespace ui::win32 {

namespace flat = Gdiplus::DllExports;

Pictures::Pictures() {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token_, &input, nullptr) != Gdiplus::Ok) token_ = 0;
}

Pictures::~Pictures() {
    for (auto& [name, icon] : icons_) DestroyIcon(icon);
    // The images must go before GdiplusShutdown, since GDI+ calls are not allowed after it. A null
    // entry stands for a picture that failed.
    for (auto& [name, bitmap] : bitmaps_)
        if (bitmap) flat::GdipDisposeImage(static_cast<Gdiplus::GpImage*>(bitmap));
    if (token_) Gdiplus::GdiplusShutdown(token_);
}

void* Pictures::Bitmap(const ui::String& name) {
    if (!token_ || name.empty()) return nullptr;
    if (auto it = bitmaps_.find(name); it != bitmaps_.end()) return it->second;
    Gdiplus::GpBitmap* bitmap = nullptr;
    const std::string_view png = ui::FindPicture(name);
    if (!png.empty()) {
        IStream* stream = SHCreateMemStream(reinterpret_cast<const BYTE*>(png.data()),
                                            static_cast<UINT>(png.size()));
        if (stream) {
            if (flat::GdipCreateBitmapFromStream(stream, &bitmap) != Gdiplus::Ok) bitmap = nullptr;
            // GDI+ keeps its own reference to the stream for as long as the bitmap needs it, so
            // ours can go at once.
            stream->Release();
        }
    }
    // A null result is stored too, so a missing or broken picture is not tried again at each
    // paint.
    bitmaps_[name] = bitmap;
    return bitmap;
}

bool Pictures::Size(const ui::String& name, int& width, int& height) {
    auto* b = static_cast<Gdiplus::GpImage*>(Bitmap(name));
    UINT w = 0, h = 0;
    if (!b || flat::GdipGetImageWidth(b, &w) != Gdiplus::Ok ||
        flat::GdipGetImageHeight(b, &h) != Gdiplus::Ok)
        return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

void Pictures::Draw(HDC dc, const ui::String& name, const RECT& r, bool stretch, bool center,
                    int dpi) {
    auto* b = static_cast<Gdiplus::GpImage*>(Bitmap(name));
    int w = 0, h = 0;
    if (!b || !Size(name, w, h)) return;
    Gdiplus::GpGraphics* g = nullptr;
    if (flat::GdipCreateFromHDC(dc, &g) != Gdiplus::Ok) return;
    int x = r.left, y = r.top;
    // A picture 32 pixels wide is drawn 40 wide at 120 DPI. Stretching then replaces this size,
    // while centring uses it: in a rectangle 100 wide, x moves by 30.
    w = MulDiv(w, dpi, 96);
    h = MulDiv(h, dpi, 96);
    if (stretch) {
        w = r.right - r.left;
        h = r.bottom - r.top;
    } else if (center) {
        x += (r.right - r.left - w) / 2;
        y += (r.bottom - r.top - h) / 2;
    }
    flat::GdipDrawImageRectI(g, b, x, y, w, h);
    flat::GdipDeleteGraphics(g);
}

HICON Pictures::Icon(const ui::String& name) {
    if (auto it = icons_.find(name); it != icons_.end()) return it->second;
    auto* b = static_cast<Gdiplus::GpBitmap*>(Bitmap(name));
    HICON icon = nullptr;
    if (b && flat::GdipCreateHICONFromBitmap(b, &icon) != Gdiplus::Ok) icon = nullptr;
    icons_[name] = icon;
    return icon;
}

bool Pictures::SaveClientShot(HWND window, const std::wstring& path, std::string& error) {
    RECT r{};
    if (!GetClientRect(window, &r)) {
        error = LastError("GetClientRect");
        return false;
    }
    // The copy is made from the screen's device context, so the client area's corner is needed in
    // screen coordinates.
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    const int w = r.right, h = r.bottom;
    HDC screen = GetDC(nullptr);
    if (!screen) {
        error = LastError("GetDC");
        return false;
    }
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP shot = CreateCompatibleBitmap(screen, w, h);
    bool ok = false;
    if (mem && shot) {
        HGDIOBJ old = SelectObject(mem, shot);
        ok = BitBlt(mem, 0, 0, w, h, screen, origin.x, origin.y, SRCCOPY);
        if (!ok) error = LastError("BitBlt");
        // The bitmap must be out of the device context before GDI+ reads it below.
        SelectObject(mem, old);
    } else {
        error = LastError("CreateCompatibleBitmap");
    }
    if (ok) {
        Gdiplus::GpBitmap* b = nullptr;
        // The PNG encoder of GDI+.
        const CLSID png{
            0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
        ok = token_ && flat::GdipCreateBitmapFromHBITMAP(shot, nullptr, &b) == Gdiplus::Ok &&
             flat::GdipSaveImageToFile(b, path.c_str(), &png, nullptr) == Gdiplus::Ok;
        // b stays null when the token is zero or the conversion fails, and is freed here even when
        // only the saving failed.
        if (b) flat::GdipDisposeImage(b);
        if (!ok) error = "cannot save a screenshot to " + Utf8FromWide(path);
    }
    if (shot) DeleteObject(shot);
    if (mem) DeleteDC(mem);
    ReleaseDC(nullptr, screen);
    return ok;
}

}  // namespace ui::win32
