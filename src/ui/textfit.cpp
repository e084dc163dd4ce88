#include "ui/textfit.h"

#include <algorithm>

#include "ui/application.h"
#include "ui/form.h"

namespace ui {

namespace {

// Room the views' controls take around their text.
constexpr int kIndicator = 18;   // a check box's or radio button's box and the gap after it
constexpr int kButtonFrame = 8;  // a push button's frame and padding, both sides together
constexpr int kGroupTitle = 16;  // a group box's title indent and padding
constexpr int kEditFrame = 4;    // an edit's frame, top and bottom together

}  // namespace

int LegibleFontHeight(int designHeight) {
    const int h = designHeight < 0 ? -designHeight : designHeight;
    if (h < kStandardFontHeight / 2) return kStandardFontHeight;
    return std::max(h, kMinLineHeight);
}

Font LegibleFont(const Font& design) {
    Font f = design;
    f.height = LegibleFontHeight(design.height);
    return f;
}

namespace {

// The pieces a heading may break after: up to and including a blank, "/" or "-".
std::vector<std::string_view> BreakPieces(std::string_view text) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (text[i] == ' ' || text[i] == '/' || text[i] == '-') {
            pieces.push_back(text.substr(start, i + 1 - start));
            start = i + 1;
        }
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

// A letter that is no vowel (Windows-1252: the umlauts count as vowels).
bool Consonant(char c) {
    const auto u = static_cast<unsigned char>(c);
    if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || u == 0xDF)) return false;
    static constexpr std::string_view kVowels = "aeiouyAEIOUY";
    return kVowels.find(c) == std::string_view::npos;
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

}  // namespace

std::vector<String> WrapHeading(const TextMetrics& m, const Font& font, std::string_view text,
                                int width) {
    std::vector<String> lines;
    String line;
    auto flush = [&] {
        const std::string_view t = TrimBlanks(line);
        if (!t.empty()) lines.emplace_back(t);
        line.clear();
    };
    for (std::string_view piece : BreakPieces(text)) {
        const String candidate = line + String(piece);
        if (m.TextWidth(font, TrimBlanks(candidate)) <= width) {
            line = candidate;
            continue;
        }
        flush();
        // A piece wider than the heading: as much of it as fits with a hyphen, line by line,
        // broken between two consonants where that keeps at least half of the line
        // ("Betriebs-systeme", not "Betriebssy-steme").
        std::string_view rest = piece;
        while (m.TextWidth(font, TrimBlanks(rest)) > width && TrimBlanks(rest).size() > 1) {
            std::size_t n = rest.size() - 1;
            while (n > 1 && m.TextWidth(font, String(rest.substr(0, n)) + "-") > width) --n;
            for (std::size_t k = n; k >= 2 && k * 2 >= n; --k)
                if (Consonant(rest[k - 1]) && Consonant(rest[k])) {
                    n = k;
                    break;
                }
            // A break right after a blank or a mark of its own needs no hyphen.
            const char last = rest[n - 1];
            lines.push_back(last == '-' || last == '/' ? String(rest.substr(0, n))
                                                       : String(rest.substr(0, n)) + "-");
            rest.remove_prefix(n);
        }
        line = String(rest);
    }
    flush();
    return lines;
}

int PlaceHeadings(std::span<Label* const> headings, std::span<const int> centres,
                  const HeadingRow& row) {
    const int width = std::max(1, row.pitch - row.gap);
    int tallest = 0;
    for (std::size_t k = 0; k < headings.size() && k < centres.size(); ++k) {
        Label* h = headings[k];
        if (!h || !h->Visible()) continue;
        h->SetAutoSize(true);
        h->SetWordWrap(true);
        h->SetHeadingWrap(true);
        h->SetBounds(centres[k] - width / 2, h->Top(), width, h->Height());
        h->SetBounds(h->Left(), row.bottom - h->Height(), h->Width(), h->Height());
        tallest = std::max(tallest, h->Height());
    }
    return tallest;
}

const TextMetrics& MetricsFor(const Control& c) {
    static const HeadlessMetrics fallback;
    const Form* f = c.Owner() ? c.Owner() : dynamic_cast<const Form*>(&c);
    return f && f->App().Metrics ? *f->App().Metrics : fallback;
}

bool MendsLayout(const Control& c) {
    return !MetricsFor(c).DesignMetrics();
}

int PlaceHeadingsAbove(std::span<Label* const> headings, std::span<const int> centres, int pitch,
                       Control& grid, int minTop, int gap) {
    if (!MendsLayout(grid)) return 0;
    HeadingRow row;
    row.pitch = pitch;
    row.bottom = grid.Top() - gap;
    const int tallest = PlaceHeadings(headings, centres, row);
    const int excess = minTop - (row.bottom - tallest);
    if (excess <= 0) return 0;
    const int oldBottom = grid.Top() + grid.Height();
    grid.SetTop(grid.Top() + excess);
    MoveSiblingsBelow(grid, oldBottom, excess);
    row.bottom += excess;
    PlaceHeadings(headings, centres, row);
    return excess;
}

namespace {

bool Docked(const Control& c) {
    return c.GetAlign() != Align::None;
}

int LowestBottom(const Control& parent) {
    int bottom = 0;
    for (const Control* k : parent.Children())
        if (k->Visible() && !Docked(*k)) bottom = std::max(bottom, k->Top() + k->Height());
    return bottom;
}

}  // namespace

void MoveSiblingsBelow(Control& c, int from, int delta) {
    Control* parent = c.Parent();
    if (!parent || delta <= 0) return;
    // The lowest bottom edge before the move: c's own was `from`.
    int before = c.Visible() && !Docked(c) ? from : 0;
    for (const Control* s : parent->Children())
        if (s != &c && s->Visible() && !Docked(*s))
            before = std::max(before, s->Top() + s->Height());
    // Free room below the old edge (beyond a few pixels of air) takes part of the growth.
    constexpr int kAir = 4;
    int nearest = -1;
    for (const Control* s : parent->Children())
        if (s != &c && s->Visible() && !Docked(*s) && s->Top() >= from &&
            (nearest < 0 || s->Top() < nearest))
            nearest = s->Top();
    if (nearest >= 0) {
        const int gap = nearest - from;
        delta -= std::max(0, gap - std::min(gap, kAir));
    }
    if (delta > 0)
        for (Control* s : parent->Children())
            if (s != &c && !Docked(*s) && s->Top() >= from) s->SetTop(s->Top() + delta);
    if (auto* box = dynamic_cast<ScrollBox*>(parent)) {
        box->UpdateScrollRange();
        return;
    }
    // The form keeps its size: the window's size is the page sequence's.
    if (dynamic_cast<Form*>(parent)) return;
    // A container keeps the margin it had below its lowest child, at most a frame's.
    constexpr int kMaxMargin = 8;
    const int margin = std::clamp(parent->ClientHeight() - before, 0, kMaxMargin);
    const int need = LowestBottom(*parent) + margin;
    if (need <= parent->Height()) return;
    const int grow = need - parent->Height();
    const int oldBottom = parent->Top() + parent->Height();
    parent->SetHeight(need);
    MoveSiblingsBelow(*parent, oldBottom, grow);
}

int GrowToText(Label& label) {
    if (label.AutoSize() || !label.WordWrap() || label.Caption().empty() || !MendsLayout(label))
        return 0;
    const TextMetrics& m = MetricsFor(label);
    const int need = static_cast<int>(label.Lines().size()) * m.LineHeight(label.GetFont());
    if (need <= label.Height()) return 0;
    const int delta = need - label.Height();
    const int oldBottom = label.Top() + label.Height();
    label.SetHeight(need);
    MoveSiblingsBelow(label, oldBottom, delta);
    return delta;
}

namespace {

constexpr int kIndicatorWidth = 13;  // the box of a check box or radio button
constexpr int kTextGap = 3;          // between the box and its text

// The room a caption's text takes on one line.
int CaptionWidth(const Control& c) {
    String plain;
    for (std::size_t i = 0; i < c.Caption().size(); ++i)
        if (c.Caption()[i] != '&' || (i + 1 < c.Caption().size() && c.Caption()[++i] == '&'))
            plain += c.Caption()[i];
    return MetricsFor(c).TextWidth(c.GetFont(), plain);
}

Label* CarrierLabel(Control& owner, Control& parent, const String& name) {
    Form* form = owner.Owner();
    if (!form) return nullptr;
    if (auto* existing = dynamic_cast<Label*>(form->FindComponent(name))) return existing;
    auto* l = form->Create<Label>(&parent);
    l->SetName(name);
    l->SetAutoSize(true);
    l->SetWordWrap(true);
    return l;
}

}  // namespace

Label* WrapButtonCaption(Control& button) {
    if (!dynamic_cast<CheckBox*>(&button) && !dynamic_cast<RadioButton*>(&button)) return nullptr;
    if (!MendsLayout(button) || !button.Parent() || button.Caption().empty()) return nullptr;
    // A button no wider than its box has its text in a label of the design's own.
    if (button.Width() <= kIndicator || kIndicator + CaptionWidth(button) <= button.Width())
        return nullptr;
    Label* l = CarrierLabel(button, *button.Parent(), button.Name() + "Text");
    if (!l) return nullptr;
    const int left = button.Left() + kIndicatorWidth + kTextGap;
    l->SetFont(button.GetFont());
    l->SetBounds(left, button.Top(), button.Left() + button.Width() - left, l->Height());
    l->SetCaption(button.Caption());
    l->SetEnabled(button.Enabled());
    l->SetHint(button.Hint());
    Control* target = &button;
    l->OnClick = [target](Component*) { target->Click(); };
    const int oldBottom = button.Top() + button.Height();
    button.SetWidth(kIndicatorWidth);
    const int grow = l->Top() + l->Height() - oldBottom;
    if (grow > 0) {
        button.SetHeight(button.Height() + grow);
        MoveSiblingsBelow(button, oldBottom, grow);
    }
    return l;
}

Label* WrapPanelCaption(Panel& panel) {
    if (!MendsLayout(panel) || panel.Caption().empty()) return nullptr;
    const int bevel = (panel.BevelOuter() != BevelCut::None ? panel.BevelWidth() : 0) +
                      (panel.BevelInner() != BevelCut::None ? panel.BevelWidth() : 0);
    if (CaptionWidth(panel) + 2 * bevel + 2 <= panel.Width()) return nullptr;
    Label* l = CarrierLabel(panel, panel, panel.Name() + "Text");
    if (!l) return nullptr;
    l->SetFont(panel.GetFont());
    l->SetBounds(bevel + 1, bevel, panel.Width() - 2 * (bevel + 1), l->Height());
    l->SetCaption(panel.Caption());
    panel.SetCaption("");
    const int need = l->Height() + 2 * bevel;
    if (need > panel.Height()) {
        const int oldBottom = panel.Top() + panel.Height();
        const int grow = need - panel.Height();
        panel.SetHeight(need);
        MoveSiblingsBelow(panel, oldBottom, grow);
    }
    return l;
}

void DesignBounds::Capture(const Form& form) {
    entries_.clear();
    for (Component* c : form.Components()) {
        auto* ctl = dynamic_cast<Control*>(c);
        if (!ctl || ctl == &form) continue;
        // Docked controls follow the window's size, not the design's.
        bool docked = false;
        for (const Control* p = ctl; p && p != &form; p = p->Parent()) docked |= Docked(*p);
        if (!docked)
            entries_.push_back({ctl, ctl->Left(), ctl->Top(), ctl->Width(), ctl->Height()});
    }
}

void DesignBounds::Restore() const {
    for (const Entry& e : entries_)
        if (e.control->Left() != e.left || e.control->Top() != e.top ||
            e.control->Width() != e.width || e.control->Height() != e.height)
            e.control->SetBounds(e.left, e.top, e.width, e.height);
}

void GrowLabelsToText(Form& form) {
    for (Component* c : form.Components())
        if (auto* l = dynamic_cast<Label*>(c); l && l->Showing()) GrowToText(*l);
}

// ---- The fit check ----

namespace {

String Plain(const String& s) {
    String r;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') r += '&', ++i;
            continue;
        }
        r += s[i];
    }
    return r;
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Intersects(const Rect& o) const {
        return w > 0 && h > 0 && o.w > 0 && o.h > 0 && x < o.x + o.w && o.x < x + w &&
               y < o.y + o.h && o.y < y + h;
    }
};

// What a control's text needs, and the part of the control its text covers (the ink), in
// its parent's coordinates.
struct Need {
    bool text = false;
    int w = 0, h = 0;
    Rect ink;
};

Need NeedOf(const Control& c, const TextMetrics& m) {
    Need n;
    const Font& font = c.GetFont();
    const int lh = m.LineHeight(font);
    const String caption = Plain(c.Caption());
    Rect ink{c.Left(), c.Top(), c.Width(), c.Height()};
    if (auto* l = dynamic_cast<const Label*>(&c)) {
        if (caption.empty()) return n;
        const std::vector<String> lines = l->Lines();
        for (const String& s : lines) n.w = std::max(n.w, m.TextWidth(font, Plain(s)));
        n.h = static_cast<int>(lines.size()) * lh;
        ink.h = std::min(ink.h, n.h);
        const int w = std::min(ink.w, n.w);
        if (l->GetAlignment() == Alignment::Center) ink.x += (ink.w - w) / 2;
        if (l->GetAlignment() == Alignment::Right) ink.x += ink.w - w;
        ink.w = w;
    } else if (dynamic_cast<const CheckBox*>(&c) || dynamic_cast<const RadioButton*>(&c)) {
        // A box no wider than its indicator shows no text (a label beside it carries it).
        if (caption.empty() || c.Width() <= kIndicator) return n;
        n.w = kIndicator + m.TextWidth(font, caption);
        n.h = lh;
        // The text line stands centred in the control's height.
        ink.w = std::min(ink.w, n.w);
        if (ink.h > lh) ink.y += (ink.h - lh) / 2;
        ink.h = std::min(ink.h, lh);
    } else if (dynamic_cast<const Button*>(&c)) {
        if (caption.empty()) return n;
        n.w = kButtonFrame + m.TextWidth(font, caption);
        n.h = lh + 4;
    } else if (dynamic_cast<const GroupBox*>(&c)) {
        if (caption.empty()) return n;
        n.w = kGroupTitle + m.TextWidth(font, caption);
        n.h = lh;
        ink.h = lh;
    } else if (auto* p = dynamic_cast<const Panel*>(&c)) {
        if (caption.empty()) return n;
        const int bevel = (p->BevelOuter() != BevelCut::None ? p->BevelWidth() : 0) +
                          (p->BevelInner() != BevelCut::None ? p->BevelWidth() : 0);
        n.w = m.TextWidth(font, caption) + 2 * bevel + 2;
        n.h = lh + 2 * bevel;
    } else if (dynamic_cast<const Edit*>(&c)) {
        n.h = lh + kEditFrame;
        n.text = true;
        n.ink = ink;
        return n;
    } else {
        return n;
    }
    n.text = true;
    n.ink = ink;
    return n;
}

Rect InForm(const Control& c, Rect r) {
    for (const Control* p = c.Parent(); p && !dynamic_cast<const Form*>(p); p = p->Parent()) {
        r.x += p->Left();
        r.y += p->Top();  // a scroll box's children stand where they are seen
    }
    return r;
}

}  // namespace

FitReport CheckFit(const Form& form, const TextMetrics& m) {
    FitReport r;
    for (const Component* comp : form.Components()) {
        auto* c = dynamic_cast<const Control*>(comp);
        if (!c || c == &form || !c->Showing() || !c->Parent()) continue;
        const Need n = NeedOf(*c, m);
        if (!n.text) continue;
        ++r.checked;
        const int px = m.LineHeight(c->GetFont());
        if (r.smallestFont == 0 || px < r.smallestFont) r.smallestFont = px;
        const Rect at = InForm(*c, {c->Left(), c->Top(), c->Width(), c->Height()});
        auto report = [&](std::string why) {
            r.unfit.push_back(Unfit{c, px, n.w, n.h, at.x, at.y, at.w, at.h, std::move(why)});
        };
        if (n.w > c->Width() || n.h > c->Height() || px < kMinLineHeight) {
            report("size");
            continue;
        }
        const Control& parent = *c->Parent();
        // Inside a scroll box the content moves; elsewhere the text stays inside its parent.
        if (!dynamic_cast<const ScrollBox*>(&parent)) {
            const Rect& k = n.ink;
            if (k.x < 0 || k.y < 0 || k.x + k.w > parent.ClientWidth() ||
                k.y + k.h > parent.ClientHeight()) {
                report("outside");
                continue;
            }
        }
        for (const Control* s : parent.Children()) {
            // Bevels are drawn under the texts, and an empty label draws nothing.
            if (s == c || !s->Showing() || dynamic_cast<const Bevel*>(s)) continue;
            if (dynamic_cast<const Label*>(s) && s->Caption().empty()) continue;
            // Another text by its ink, any other control by its whole area.
            const Need sn = NeedOf(*s, m);
            Rect other = sn.text ? sn.ink : Rect{s->Left(), s->Top(), s->Width(), s->Height()};
            // A box without text is its indicator; its area may reach under a label beside it.
            if (!sn.text &&
                (dynamic_cast<const CheckBox*>(s) || dynamic_cast<const RadioButton*>(s)))
                other.w = std::min(other.w, kIndicator - 2);
            if (n.ink.Intersects(other)) {
                report("overlaps " + ToUtf8(s->Name()));
                break;
            }
        }
    }
    return r;
}

std::vector<std::string> FitLines(const FitReport& r) {
    std::vector<std::string> lines;
    for (const Unfit& u : r.unfit)
        lines.push_back("unfit " + std::string(u.control->ClassName()) + " " +
                        ToUtf8(u.control->Name()) + " font=" + std::to_string(u.fontHeight) +
                        " need=" + std::to_string(u.needW) + "x" + std::to_string(u.needH) +
                        " at=" + std::to_string(u.x) + "," + std::to_string(u.y) + "," +
                        std::to_string(u.w) + "," + std::to_string(u.h));
    lines.push_back("fit " + std::to_string(r.checked) + " checked, " +
                    std::to_string(r.unfit.size()) + " unfit, smallest font " +
                    std::to_string(r.smallestFont));
    return lines;
}

}  // namespace ui
