/*
 * Works out from the places and states of controls where the keyboard focus starts, where an arrow
 * key takes it and how far a scroll box must move to show it. ReadingOrder flattens the control
 * tree into one list, and both FirstFocus and FirstInReadingOrder take the first fitting entry
 * from it. Arrow moves look only at the children of one parent. Nothing here changes a control:
 * each function returns its answer and leaves acting on it to the caller.
 */
#include "ui/focus.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "ui/form.h"

namespace ui {

bool IsAnswerControl(const Control& c) {
    return dynamic_cast<const CheckBox*>(&c) || dynamic_cast<const RadioButton*>(&c) ||
           dynamic_cast<const Edit*>(&c);
}

bool TakesFocus(const Control& c) {
    return IsAnswerControl(c) || dynamic_cast<const Button*>(&c);
}

namespace {

bool Usable(const Control& c) {
    return c.Showing() && c.EffectivelyEnabled();
}

// The children of parent in reading order: rows by vertical middle, each row left to right.
std::vector<Control*> ByRows(const std::vector<Control*>& children) {
    std::vector<Control*> v = children;
    // Sorting by middle first brings the controls of a row next to each other, so the loop below
    // can cut the list into consecutive runs.
    std::stable_sort(v.begin(), v.end(), [](const Control* a, const Control* b) {
        return a->Top() + a->Height() / 2 < b->Top() + b->Height() / 2;
    });
    std::vector<Control*> out;
    std::size_t i = 0;
    while (i < v.size()) {
        const Control* first = v[i];
        std::size_t j = i + 1;
        while (j < v.size()) {
            const int middle = v[j]->Top() + v[j]->Height() / 2;
            // The row's extent comes from its first control alone, so a tall control further along
            // cannot stretch it. With a first control at top 10 and height 20, a middle of 26
            // joins the row and one of 30 starts the next. The minimum of 1 keeps a control of no
            // height in a row with others on its middle.
            if (middle >= first->Top() + std::max(first->Height(), 1)) break;
            ++j;
        }
        std::stable_sort(v.begin() + static_cast<std::ptrdiff_t>(i),
                         v.begin() + static_cast<std::ptrdiff_t>(j),
                         [](const Control* a, const Control* b) { return a->Left() < b->Left(); });
        out.insert(out.end(), v.begin() + static_cast<std::ptrdiff_t>(i),
                   v.begin() + static_cast<std::ptrdiff_t>(j));
        i = j;
    }
    return out;
}

// True for a container as soon as anything inside it takes the focus, at whatever depth. Collect
// uses this to drop labels and the like before sorting, so that they cannot start a row and shift
// its limits.
bool HasReachable(const Control& c) {
    if (TakesFocus(c)) return true;
    for (const Control* k : c.Children())
        if (HasReachable(*k)) return true;
    return false;
}

void Collect(const Control& parent, std::vector<Control*>& out) {
    std::vector<Control*> kids;
    for (Control* k : parent.Children())
        if (k->Visible() && HasReachable(*k)) kids.push_back(k);
    // A container is sorted by its own bounds and then expanded in place, which keeps its controls
    // together even where their rows line up with those of a neighbouring container.
    for (Control* k : ByRows(kids)) {
        if (TakesFocus(*k))
            out.push_back(k);
        else
            Collect(*k, out);
    }
}

}  // namespace

std::vector<Control*> ReadingOrder(const Form& form) {
    std::vector<Control*> all;
    Collect(form, all);
    // The page's own push buttons come after the answers.
    std::vector<Control*> out, buttons;
    for (Control* c : all) {
        // Only a button directly on the form counts; one inside a container stays among that
        // container's controls.
        const bool pageButton = dynamic_cast<Button*>(c) && c->Parent() == &form;
        (pageButton ? buttons : out).push_back(c);
    }
    out.insert(out.end(), buttons.begin(), buttons.end());
    return out;
}

Control* FirstFocus(const Form& form) {
    Control* fallback = nullptr;
    for (Control* c : ReadingOrder(form)) {
        if (!Usable(*c)) continue;
        if (IsAnswerControl(*c)) {
            // In a group of radio buttons, the checked one takes the focus.
            if (auto* r = dynamic_cast<RadioButton*>(c); r && !r->Checked() && c->Parent())
                for (Control* k : c->Parent()->Children())
                    if (auto* o = dynamic_cast<RadioButton*>(k); o && o->Checked() && Usable(*o))
                        return o;
            return c;
        }
        // The default button is just remembered, because an answer control later in the order
        // still wins over it.
        if (auto* b = dynamic_cast<Button*>(c); b && b->Default() && !fallback) fallback = c;
    }
    return fallback;
}

Control* FirstInReadingOrder(const std::vector<Control*>& controls) {
    // The form is taken from the first control, so the whole set is expected to belong to that one
    // form.
    if (controls.empty() || !controls.front()) return nullptr;
    const Form* form = controls.front()->Owner();
    if (!form) return nullptr;
    for (Control* c : ReadingOrder(*form))
        if (Usable(*c) && std::find(controls.begin(), controls.end(), c) != controls.end())
            return c;
    return nullptr;
}

namespace {

// A control's place in its form's client area.
void Place(const Control& c, int& x, int& y) {
    x = c.Left();
    y = c.Top();
    // Stops at the form, so the form's own position on the screen is not added in.
    for (const Control* p = c.Parent(); p && !dynamic_cast<const Form*>(p); p = p->Parent()) {
        x += p->Left();
        y += p->Top();
    }
}

}  // namespace

Control* ArrowTarget(const Control& c, Arrow a) {
    const Control* parent = c.Parent();
    if (!parent) return nullptr;
    if (dynamic_cast<const RadioButton*>(&c)) {
        // The options in their order: down each column, the columns from the left.
        std::vector<Control*> group;
        // The starting control is kept even when it is not usable itself, as the step below needs
        // its index in the group.
        for (Control* k : parent->Children())
            if ((dynamic_cast<RadioButton*>(k) && Usable(*k)) || k == &c) group.push_back(k);
        std::stable_sort(group.begin(), group.end(), [](const Control* x, const Control* y) {
            return x->Left() != y->Left() ? x->Left() < y->Left() : x->Top() < y->Top();
        });
        const auto it = std::find(group.begin(), group.end(), &c);
        if (group.size() < 2 || it == group.end()) return nullptr;
        // Left and Right go to the option beside it in the next column where there is one.
        if (a == Arrow::Left || a == Arrow::Right) {
            Control* beside = nullptr;
            for (Control* k : group) {
                // Beside means tops less than half this button's height apart: for a height of 20,
                // less than 10 pixels. Of several such options the nearest column wins.
                if (k == &c || std::abs(k->Top() - c.Top()) >= std::max(1, c.Height() / 2))
                    continue;
                const bool ahead = a == Arrow::Right ? k->Left() > c.Left() : k->Left() < c.Left();
                if (ahead && (!beside ||
                              std::abs(k->Left() - c.Left()) < std::abs(beside->Left() - c.Left())))
                    beside = k;
            }
            if (beside) return beside;
        }
        const std::size_t i = static_cast<std::size_t>(it - group.begin());
        const bool forward = a == Arrow::Right || a == Arrow::Down;
        // Going back adds size - 1 rather than subtracting 1, which keeps the unsigned index from
        // wrapping below zero. In a group of four, back from index 0 gives (0 + 3) % 4 = 3, and
        // forward from 3 gives 0.
        return group[(i + (forward ? 1 : group.size() - 1)) % group.size()];
    }
    if (!dynamic_cast<const CheckBox*>(&c)) return nullptr;
    // The nearest usable box of the same parent in the arrow's direction: in the same column
    // (Up, Down) or the same row (Left, Right), by the places the respondent sees.
    int cx = 0, cy = 0;
    Place(c, cx, cy);
    Control* best = nullptr;
    int bestDistance = INT_MAX;
    for (Control* k : parent->Children()) {
        if (k == &c || !dynamic_cast<CheckBox*>(k) || !Usable(*k)) continue;
        int kx = 0, ky = 0;
        Place(*k, kx, ky);
        // Both tolerances come from the size of the box being left, so boxes a few pixels out of
        // line still count as one row or column.
        const bool sameRow = std::abs(ky - cy) < std::max(1, c.Height() / 2);
        const bool sameColumn = std::abs(kx - cx) < std::max(1, c.Width() / 2);
        int distance = INT_MAX;
        if (a == Arrow::Right && sameRow && kx > cx) distance = kx - cx;
        if (a == Arrow::Left && sameRow && kx < cx) distance = cx - kx;
        if (a == Arrow::Down && sameColumn && ky > cy) distance = ky - cy;
        if (a == Arrow::Up && sameColumn && ky < cy) distance = cy - ky;
        // A box that does not lie in the arrow's direction keeps INT_MAX and can never pass this
        // test; at equal distances the earlier child stays.
        if (distance < bestDistance) {
            best = k;
            bestDistance = distance;
        }
    }
    return best;
}

namespace {

// The control's place in the scroll box's content (its children stand in view coordinates).
bool ContentPlace(const ScrollBox& box, const Control& c, int& y) {
    // Adding the scroll position turns a view coordinate into a content one: a top of -30 at
    // position 100 is 70 in the content. The result is false when the walk up the parents does not
    // meet the box, and y is then of no use.
    y = c.Top() + box.VertScrollBar().Position;
    for (const Control* p = c.Parent(); p; p = p->Parent()) {
        if (p == &box) return true;
        y += p->Top();
    }
    return false;
}

void Reachable(const Control& parent, std::vector<const Control*>& out) {
    for (const Control* k : parent.Children()) {
        if (!k->Visible()) continue;
        if (TakesFocus(*k)) out.push_back(k);
        Reachable(*k, out);
    }
}

}  // namespace

int ScrollPositionFor(const ScrollBox& box, const Control& c) {
    const int pos = box.VertScrollBar().Position;
    int top = 0;
    if (!ContentPlace(box, c, top)) return pos;
    const int bottom = top + c.Height();
    std::vector<const Control*> all;
    Reachable(box, all);
    bool below = false;
    for (const Control* k : all) {
        int y = 0;
        // Only a control starting at or beneath the bottom edge of c counts as below, so others on
        // its row do not stop it from being on the last one. Disabled controls count too, since
        // Reachable tests visibility alone.
        if (k != &c && ContentPlace(box, *k, y) && y >= bottom) below = true;
    }
    if (!below) return box.MaxPosition();
    const int height = box.ClientHeight();
    if (top < pos) return top;
    // At position 100 with a view height of 200, a control from 290 to 320 needs position 120. For
    // one taller than the view, the minimum picks its top, so that its beginning is what shows.
    if (bottom > pos + height) return std::min(top, bottom - height);
    return pos;
}

const Label* TextLabelOf(const Control& box) {
    if (!dynamic_cast<const CheckBox*>(&box) && !dynamic_cast<const RadioButton*>(&box))
        return nullptr;
    if (!box.Caption().empty() || !box.Parent()) return nullptr;
    constexpr int kNear = 8;
    const int right = box.Left() + box.Width();
    for (const Control* k : box.Parent()->Children()) {
        auto* l = dynamic_cast<const Label*>(k);
        if (!l || !l->Visible() || l->Caption().empty()) continue;
        const bool sameLine =
            l->Top() < box.Top() + box.Height() && box.Top() < l->Top() + l->Height();
        // The label may overlap the box by one pixel or start up to eight past it: with the box's
        // right edge at 23, from 22 to 31.
        if (sameLine && l->Left() >= right - 1 && l->Left() <= right + kNear) return l;
    }
    return nullptr;
}

ScreenFit FitOnScreen(int width, int height, int areaWidth, int areaHeight) {
    // At least one pixel of room is kept, however small the area is.
    const int roomW = std::max(1, areaWidth - kFrameAllowanceX);
    const int roomH = std::max(1, areaHeight - kFrameAllowanceY);
    if (width <= roomW && height <= roomH) return {width, height, false};
    // Scrolling one way takes a scroll bar's room the other way.
    int w = std::min(width + (height > roomH ? kScrollBarAllowance : 0), roomW);
    // A window of 800 by 700 on an area of 1000 by 600 has room for 984 by 560. Only the height is
    // short, so the width grows to 818 for the vertical bar and the height is cut to 560.
    int h = std::min(height + (width > roomW ? kScrollBarAllowance : 0), roomH);
    return {w, h, true};
}

}  // namespace ui
