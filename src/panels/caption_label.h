#pragma once
// The caption labels of the builders: automatically sized, word-wrapped at a given width,
// centred on a row.

#include "ui/components.h"

namespace panels {

// Gives label the caption, wrapped at width, with its left edge at left and its middle on the
// row centre centreY (top = centreY - height div 2). Automatic sizing and word wrap stay on,
// so the height is that of the wrapped caption.
void PlaceCaptionLabel(ui::Label& label, int left, int width, int centreY,
                       const ui::String& caption);

}  // namespace panels
