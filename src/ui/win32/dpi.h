#pragma once
// The model lays every form out in the pixels of a 96-DPI screen; the Win32 view draws in the
// device's pixels. Every position, size and font height crosses between the two through one
// Scale, so a form at 125 %, 150 % or 200 % is the same form, larger, never blurred or cut.

#include <windows.h>

namespace ui::win32 {

constexpr int kModelDpi = 96;

class Scale {
  public:
    explicit Scale(int dpi = kModelDpi) : dpi_(dpi > 0 ? dpi : kModelDpi) {}
    int Dpi() const { return dpi_; }
    // A model position or length in device pixels, rounded to the nearest.
    int ToDevice(int model) const { return MulDiv(model, dpi_, kModelDpi); }
    // A device position in model pixels, rounded to the nearest.
    int ToModel(int device) const { return MulDiv(device, kModelDpi, dpi_); }
    // A measured device length as the smallest model length that is drawn at least as long, so
    // that a text the model finds room for has that room on the screen.
    int ToModelUp(int device) const;
    // A model rectangle in device pixels. Its edges are scaled, not its size, so controls that
    // touch in the model touch on the screen.
    RECT ToDevice(int left, int top, int width, int height) const;

  private:
    int dpi_;
};

// The DPI of the screen the window is on: GetDpiForWindow where the system has it (it is
// looked up at run time, so the program still starts on a system without it), else the
// screen's LOGPIXELSY.
int WindowDpi(HWND w);
// The screen's DPI before any window exists.
int SystemDpi();

}  // namespace ui::win32
