#include "ui/accessible.h"

#include <typeinfo>

#include "ui/form.h"

namespace ui {

String SpokenCaption(const String& caption) {
    String out;
    bool blank = false;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        char ch = caption[i];
        if (ch == '&' && i + 1 < caption.size()) ch = caption[++i];
        const bool space =
            ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
        if (space) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += ch;
    }
    return out;
}

namespace {

bool SameLine(const Control& a, const Control& b) {
    return a.Top() < b.Top() + b.Height() && b.Top() < a.Top() + a.Height();
}

bool ShowsText(const Control* l) {
    return dynamic_cast<const Label*>(l) && l->Visible() && !SpokenCaption(l->Caption()).empty();
}

// The label, check box or radio button that stands before the control on its line, else the
// nearest one above it, among the control's siblings.
const Control* LabelBefore(const Control& c) {
    const Control* parent = c.Parent();
    if (!parent) return nullptr;
    const Control* best = nullptr;
    int bestDistance = 0;
    for (const Control* l : parent->Children()) {
        if (!dynamic_cast<const Label*>(l) && !dynamic_cast<const CheckBox*>(l) &&
            !dynamic_cast<const RadioButton*>(l))
            continue;
        if (l == &c || !l->Visible() || SpokenCaption(l->Caption()).empty()) continue;
        // A check box's own area may reach under its free text.
        const bool before = l->Left() < c.Left();
        const bool above = l->Top() + l->Height() <= c.Top() + 4 &&
                           l->Left() < c.Left() + c.Width() && c.Left() < l->Left() + l->Width();
        int distance = 0;
        if (SameLine(*l, c) && before)
            distance = c.Left() - l->Left();
        else if (above)
            distance = 1000 + c.Top() - (l->Top() + l->Height());
        else
            continue;
        if (!best || distance < bestDistance) {
            best = l;
            bestDistance = distance;
        }
    }
    return best;
}

// The nearest label after the control on its line, among its siblings.
const Control* LabelAfter(const Control& c) {
    const Control* parent = c.Parent();
    if (!parent) return nullptr;
    const Control* best = nullptr;
    for (const Control* l : parent->Children()) {
        if (!ShowsText(l)) continue;
        if (SameLine(*l, c) && l->Left() >= c.Left() + c.Width() &&
            (!best || l->Left() < best->Left()))
            best = l;
    }
    return best;
}

// The nearest label on the control's line, on either side, among its siblings.
const Control* RowLabel(const Control& c) {
    const Control* row = nullptr;
    int rowGap = 0;
    for (const Control* l : c.Parent()->Children()) {
        if (l == &c || !ShowsText(l) || !SameLine(*l, c)) continue;
        int gap = 0;
        if (l->Left() >= c.Left() + c.Width())
            gap = l->Left() - (c.Left() + c.Width());
        else if (l->Left() + l->Width() <= c.Left())
            gap = c.Left() - (l->Left() + l->Width());
        if (!row || gap < rowGap) {
            row = l;
            rowGap = gap;
        }
    }
    return row;
}

struct Place {
    int x = 0, y = 0;
};

// A control's place in its form's client area.
Place ClientPlace(const Control& c) {
    Place p{c.Left(), c.Top()};
    for (const Control* up = c.Parent(); up && !dynamic_cast<const Form*>(up); up = up->Parent()) {
        p.x += up->Left();
        p.y += up->Top();
    }
    return p;
}

}  // namespace

String LabelledName(const Control& c) {
    const Control* best = LabelBefore(c);
    if (!best) best = LabelAfter(c);
    if (!best && c.Parent() && c.Parent()->Parent()) best = LabelBefore(*c.Parent());
    return best ? SpokenCaption(best->Caption()) : String();
}

String AnswerBoxName(const Control& c) {
    const Control* parent = c.Parent();
    if (!SpokenCaption(c.Caption()).empty() || !parent) return {};
    const Control* row = RowLabel(c);
    // A grid's cell shares its row's label with other boxes on its line; in a list of several
    // columns every box has a label of its own.
    bool grid = false;
    if (row)
        for (const Control* o : parent->Children())
            if (o != &c && typeid(*o) == typeid(c) && o->Caption().empty() && o->Visible() &&
                SameLine(*o, c) && RowLabel(*o) == row) {
                grid = true;
                break;
            }
    String name = row ? SpokenCaption(row->Caption()) : String();
    if (!grid || !c.Owner()) return name;
    // The column: the nearest label above the box that spans its centre, anywhere on the form
    // (the headings stay put while the grid scrolls under them).
    const Place at = ClientPlace(c);
    const int centre = at.x + c.Width() / 2;
    const Control* heading = nullptr;
    int headingGap = 0;
    for (Component* k : c.Owner()->Components()) {
        auto* l = dynamic_cast<const Control*>(k);
        if (!l || l == row || !ShowsText(l) || !l->Showing()) continue;
        const Place lp = ClientPlace(*l);
        if (lp.y + l->Height() > at.y || lp.x > centre || centre >= lp.x + l->Width()) continue;
        const int gap = at.y - (lp.y + l->Height());
        if (!heading || gap < headingGap) {
            heading = l;
            headingGap = gap;
        }
    }
    if (heading) {
        const String column = SpokenCaption(heading->Caption());
        name = name.empty() ? column : name + ", " + column;
    }
    return name;
}

}  // namespace ui
