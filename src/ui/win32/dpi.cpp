/*
 * Finds the DPI that Scale works with and does its two less direct conversions. The newer
 * per-window and per-system calls are tried first, then the screen's own figure, then kModelDpi.
 */
#include "ui/win32/dpi.h"

namespace ui::win32 {

namespace {

template <typename F>
F UserFunction(const char* name) {
    HMODULE user = GetModuleHandleW(L"user32.dll");
    if (!user) return nullptr;
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user, name)));
}

int ScreenDpi() {
    HDC dc = GetDC(nullptr);
    if (!dc) return kModelDpi;
    const int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : kModelDpi;
}

}  // namespace

// The rounded guess can draw too short, so it is corrected both ways: at 168 DPI a device length
// of 6 gives model 3, drawn as 5, so the answer is 4, drawn as 7.
int Scale::ToModelUp(int device) const {
    int model = ToModel(device);
    while (ToDevice(model - 1) >= device) --model;
    while (ToDevice(model) < device) ++model;
    return model;
}

RECT Scale::ToDevice(int left, int top, int width, int height) const {
    return RECT{ToDevice(left), ToDevice(top), ToDevice(left + width), ToDevice(top + height)};
}

int WindowDpi(HWND w) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // Looked up once per process; a null result is kept too.
    static const auto forWindow = UserFunction<GetDpiForWindowFn>("GetDpiForWindow");
    if (forWindow && w)
        if (const UINT dpi = forWindow(w); dpi > 0) return static_cast<int>(dpi);
    return ScreenDpi();
}

int SystemDpi() {
    using GetDpiForSystemFn = UINT(WINAPI*)();
    static const auto forSystem = UserFunction<GetDpiForSystemFn>("GetDpiForSystem");
    if (forSystem)
        if (const UINT dpi = forSystem(); dpi > 0) return static_cast<int>(dpi);
    return ScreenDpi();
}

}  // namespace ui::win32
