#include "panels/caption_label.h"

namespace panels {

void PlaceCaptionLabel(ui::Label& label, int left, int width, int centreY,
                       const ui::String& caption) {
    if (!label.AutoSize()) label.SetAutoSize(true);
    // Word wrap goes on before the width is set, so that the width stays as given and the
    // height follows the wrapped caption.
    label.SetWordWrap(true);
    // Moving or widening an empty label changes nothing that wrapping would compute, and the
    // caption below wraps the text once at this width; the base class's bounds setter skips
    // the label's re-wrap for these two steps. Panels with many options are built and
    // released at every stage of the product-group page, so the saving matters.
    label.ui::Control::SetBounds(left, 0, width, label.Height());
    label.SetCaption(caption);
    label.ui::Control::SetBounds(left, centreY - label.Height() / 2, label.Width(), label.Height());
}

}  // namespace panels
