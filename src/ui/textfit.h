#pragma once
// Rules that keep every text legible and inside its control, shared by all views: the smallest
// font a text is drawn with, the layout of column headings over a grid, labels that grow
// downward when their text needs more lines than their design size holds, and the check that
// finds a text that does not fit. Views only measure (TextMetrics) and draw what these give.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/components.h"
#include "ui/metrics.h"

namespace ui {

// No text is drawn with a line under this many pixels.
inline constexpr int kMinLineHeight = 12;
// The standard face of the pages: a design font far below the minimum (a slip of the design,
// such as 5 pixels) takes this one.
inline constexpr int kStandardFontHeight = 13;

// The height a view draws a font of this design height with: heights under half the standard
// take the standard face, others under the minimum are raised to it.
int LegibleFontHeight(int designHeight);
Font LegibleFont(const Font& design);

// Breaks a column heading into lines no wider than width: at blanks (dropped), after "/" and
// "-" (kept); a word still too wide is broken with a hyphen where the most of it fits.
std::vector<String> WrapHeading(const TextMetrics& m, const Font& font, std::string_view text,
                                int width);

// Lays out column headings: heading k centred on centres[k], as wide as the column pitch
// leaves beside its neighbours (pitch - gap), wrapped as WrapHeading does, all standing on one
// bottom line. Returns the height the tallest heading takes. Hidden headings are left alone.
struct HeadingRow {
    int pitch = 0;
    int bottom = 0;  // bottom edge of every heading, in the headings' parent
    int gap = 4;     // pixels kept free between neighbouring headings
};
int PlaceHeadings(std::span<Label* const> headings, std::span<const int> centres,
                  const HeadingRow& row);

// The metrics the control's program measures with (the headless ones when it has none).
const TextMetrics& MetricsFor(const Control& c);
// Whether the layout rules below make room for real fonts: not under the design metrics, which
// keep every form exactly as designed.
bool MendsLayout(const Control& c);

// PlaceHeadings on the line just above grid (gap pixels above its top edge). Headings taller
// than the room down from minTop move the grid, and everything below it in its parent, down by
// as much (MoveSiblingsBelow). Returns how far the grid moved.
int PlaceHeadingsAbove(std::span<Label* const> headings, std::span<const int> centres, int pitch,
                       Control& grid, int minTop, int gap = 4);

// A label of fixed size whose wrapped text needs more lines than its height holds grows
// downward to hold them, and every sibling below it moves down by as much; a parent that no
// longer holds its children grows too and moves its own siblings below, up to the form, which
// never grows here (its size is the window's). Returns how much the label grew.
int GrowToText(Label& label);
// A check box or radio button whose caption is wider than the control: the caption goes to a
// word-wrapped label beside the indicator (named after the button with "Text" appended, a click
// on it clicks the button), the button keeps its caption for its name and narrows to its
// indicator, and what is below moves down when the label needs more lines than the button's
// height. A panel whose one-line caption is wider than the panel: the same with a label inside
// the panel, which grows to hold it. Both only where the layout is mended (MendsLayout); they
// return the label made, or null.
Label* WrapButtonCaption(Control& button);
Label* WrapPanelCaption(Panel& panel);

// The design bounds of a form's controls, kept so that a page whose texts change while it is
// open (the product-group stages) can go back to them before its labels grow again.
class DesignBounds {
  public:
    void Capture(const Form& form);
    void Restore() const;

  private:
    struct Entry {
        Control* control;
        int left, top, width, height;
    };
    std::vector<Entry> entries_;
};

// GrowToText for every visible fixed-size word-wrapped label of the form, in component order.
void GrowLabelsToText(Form& form);
// Moves every sibling of c whose top edge is at or below `from` down by delta, and grows the
// parents as GrowToText does.
void MoveSiblingsBelow(Control& c, int from, int delta);

// One control whose text does not fit: what it needs against where it stands (form client
// coordinates), with the font height it is drawn with.
struct Unfit {
    const Control* control = nullptr;
    int fontHeight = 0;
    int needW = 0, needH = 0;
    int x = 0, y = 0, w = 0, h = 0;
    std::string why;  // "size", "outside" or "overlaps NAME"
};
struct FitReport {
    int checked = 0;
    int smallestFont = 0;  // line height of the smallest face drawn, 0 when nothing was checked
    std::vector<Unfit> unfit;
};
// Checks every showing control with a caption on the form: its text, as the view draws it with
// the metrics, fits inside the control and inside its parent, and no captioned sibling covers
// it.
FitReport CheckFit(const Form& form, const TextMetrics& m);
// The report's lines: "unfit CLASS NAME font=PX need=WxH at=X,Y,W,H" for each control that
// does not fit, then "fit N checked, K unfit, smallest font PX".
std::vector<std::string> FitLines(const FitReport& r);

}  // namespace ui
