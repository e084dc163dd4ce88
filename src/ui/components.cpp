/*
 * Keeps the state of the controls, lays them out and raises their events. A setter stores its
 * value, adjusts what depends on it and then calls Changed, which passes the component to the
 * application's view if there is one. User input enters through Click, TypeKey or FilterTyped,
 * which check that the control is enabled, while setters called by code do not. Parents and
 * children refer to each other by plain pointers without owning each other, so constructors,
 * destructors and SetParent must keep both sides in step.
 */
#include "ui/components.h"

#include <algorithm>
#include <stdexcept>

#include "ui/application.h"
#include "ui/form.h"
#include "ui/textfit.h"

namespace ui {

// ---- Component ----

Component::Component(Form* owner) : owner_(owner) {}

// A component without an owner reports nothing here; for a form, Application::DestroyForm tells
// the view.
Component::~Component() {
    if (owner_ && owner_->App().View) owner_->App().View->ComponentDestroyed(*this);
}

// For an adopted component the check comes first and the owner learns of the change while name_
// still holds the old name, so a refused name leaves everything as it was. Empty names skip the
// check, so several components may be unnamed.
void Component::SetName(const String& name) {
    if (owner_ && adopted_) {
        if (!name.empty()) {
            Component* other = owner_->FindComponent(name);
            if (other && other != this)
                throw std::invalid_argument("A component named " + name + " already exists on " +
                                            owner_->Name());
        }
        owner_->Renamed(this, name_, name);
    }
    name_ = name;
}

void Component::Changed() {
    // A form has no owner and stands for itself; a component with neither reports nothing.
    Form* f = owner_ ? owner_ : dynamic_cast<Form*>(this);
    if (f && f->App().View) f->App().View->ComponentChanged(*this);
}

// ---- Control ----

Control::Control(Form* owner, Control* parent) : Component(owner), parent_(parent) {
    // Font and colour are copied once, at construction; SetFont and SetColor on the parent do not
    // reach existing children.
    if (parent_) {
        parent_->children_.push_back(this);
        font_ = parent_->font_;
        color_ = parent_->color_;
    }
}

Control::~Control() {
    // Children are not freed with their parent, only detached, so that their own destructors do
    // not reach back into it.
    for (Control* c : children_) c->parent_ = nullptr;
    if (parent_) {
        auto& v = parent_->children_;
        // Forms free their controls last first.
        if (!v.empty() && v.back() == this)
            v.pop_back();
        else
            v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
}

void Control::SetParent(Control* p) {
    if (p == parent_) return;
    if (parent_) {
        auto& v = parent_->children_;
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
    }
    parent_ = p;
    // Appended last, which also makes it the newest child for docking. Its bounds stay as they
    // are, and neither parent is realigned here.
    if (parent_) parent_->children_.push_back(this);
    Changed();
}

void Control::SetBounds(int left, int top, int width, int height) {
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    // Children are placed relative to this control, so a mere move leaves them alone.
    if (resized) RealignChildren();
    Changed();
}

void Control::RealignChildren() {
    // Docked children in creation order, as the classic library aligns them: top and bottom
    // first, then left and right in what is left, then the client rest.
    int top = 0, bottom = ClientHeight(), left = 0, right = ClientWidth();
    // Each pass takes its share from the rectangle left by the one before. In a 300 by 200 parent,
    // a top child 20 high, a left one 50 wide and a right one 40 wide leave the client child 210
    // by 180 at (50, 20). Hidden children take no room.
    for (Control* c : children_) {
        if (!c->visible_) continue;
        if (c->align_ == Align::Top) {
            c->SetBounds(0, top, ClientWidth(), c->height_);
            // The height is read again after SetBounds, because a wrapping label that sizes itself
            // may change height at its new width.
            top += c->height_;
        }
    }
    // Backwards, so the newest child lies at the very bottom: in a height of 200, an older child
    // 20 high and a newer one 30 high get the tops 150 and 170.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Control* c = *it;
        if (!c->visible_) continue;
        if (c->align_ == Align::Bottom) {
            bottom -= c->height_;
            c->SetBounds(0, bottom, ClientWidth(), c->height_);
        }
    }
    for (Control* c : children_) {
        if (!c->visible_) continue;
        if (c->align_ == Align::Left) {
            c->SetBounds(left, top, c->width_, bottom - top);
            left += c->width_;
        }
    }
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        Control* c = *it;
        if (!c->visible_) continue;
        if (c->align_ == Align::Right) {
            right -= c->width_;
            c->SetBounds(right, top, c->width_, bottom - top);
        }
    }
    for (Control* c : children_)
        if (c->visible_ && c->align_ == Align::Client)
            c->SetBounds(left, top, right - left, bottom - top);
    for (Control* c : children_) c->ParentResized();
}

void Control::SetVisible(bool v) {
    if (v == visible_) return;
    visible_ = v;
    // A docked control gives up or claims its room when it is hidden or shown, so its siblings
    // must be laid out again.
    if (align_ != Align::None && parent_) parent_->RealignChildren();
    Changed();
}

void Control::SetEnabled(bool v) {
    if (v == enabled_) return;
    enabled_ = v;
    Changed();
}

bool Control::EffectivelyEnabled() const {
    for (const Control* c = this; c; c = c->parent_)
        if (!c->enabled_) return false;
    return true;
}

// The walk ends at the form before looking at the form's own flag, so controls of a hidden form
// can still count as showing.
bool Control::Showing() const {
    for (const Control* c = this; c; c = c->parent_) {
        if (dynamic_cast<const Form*>(c)) return true;
        if (!c->visible_) return false;
    }
    return true;
}

void Control::SetCaption(const String& s) {
    caption_ = Cut(s);
    Changed();
}

void Control::SetHint(const String& s) {
    hint_ = Cut(s);
    Changed();
}

void Control::SetFont(const Font& f) {
    font_ = f;
    Changed();
}

void Control::SetAlignment(Alignment a) {
    alignment_ = a;
    Changed();
}

void Control::SetAlign(Align a) {
    align_ = a;
    if (parent_) parent_->RealignChildren();
    Changed();
}

void Control::SetColor(unsigned c) {
    color_ = c;
    // An explicit colour ends the tie to the parent's, even if both are equal.
    parentColor_ = false;
    Changed();
}

void Control::Click() {
    if (EffectivelyEnabled()) DoClick();
}

void Control::DoClick() {
    if (OnClick) OnClick(this);
}

// ---- Label ----

static const TextMetrics& MetricsOf(const Component& c) {
    // Shared by all components that have no owner or whose application has no metrics, so text can
    // be measured in either case.
    static HeadlessMetrics fallback;
    Form* f = c.Owner();
    if (f && f->App().Metrics) return *f->App().Metrics;
    return fallback;
}

void Label::SetAutoSize(bool v) {
    autoSize_ = v;
    AdjustBounds();
    Changed();
}

void Label::SetWordWrap(bool v) {
    wordWrap_ = v;
    AdjustBounds();
    Changed();
}

void Label::SetHeadingWrap(bool v) {
    if (v == headingWrap_) return;
    headingWrap_ = v;
    AdjustBounds();
    Changed();
}

void Label::SetCaption(const String& s) {
    caption_ = Cut(s);
    AdjustBounds();
    Changed();
}

void Label::SetFont(const Font& f) {
    font_ = f;
    AdjustBounds();
    Changed();
}

// With AutoSize on, a height given here does not last: AdjustBounds sets it from the number of
// lines, and the width as well unless the text wraps.
void Label::SetBounds(int left, int top, int width, int height) {
    bool resized = width != width_ || height != height_;
    Control::SetBounds(left, top, width, height);
    // A move alone keeps the wrapped text as it is.
    if (resized && !adjusting_) AdjustBounds();
}

// The text as a label draws it, for measuring: "&&" shows one "&", a single "&" marks the
// next letter and takes no room.
static String WithoutAccelMarks(const String& s) {
    if (s.find('&') == String::npos) return s;
    String r;
    // "A && B &C" becomes "A & B C"; a lone "&" at the end is dropped.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&')
                r += '&';
            else
                continue;
            ++i;
            continue;
        }
        r += s[i];
    }
    return r;
}

std::vector<String> Label::Lines() const {
    const TextMetrics& m = MetricsOf(*this);
    if (wordWrap_ && headingWrap_) return WrapHeading(m, font_, caption_, width_);
    if (wordWrap_) return WrapText(m, font_, caption_, width_);
    // A width that no text reaches, so no line is broken for being too long.
    return WrapText(m, font_, caption_, 1 << 30);
}

// Height is the number of lines times the line height: three lines of 16 pixels give 48. Wrapped
// text keeps the current width; otherwise the widest line sets it.
void Label::AdjustBounds() {
    if (!autoSize_ || adjusting_) return;
    const TextMetrics& m = MetricsOf(*this);
    int count = 0, w = 0;
    // Found once for the whole caption, so that lines without marks are measured without building
    // a copy.
    const bool marks = caption_.find('&') != String::npos;
    if (wordWrap_ && headingWrap_)
        count = static_cast<int>(WrapHeading(m, font_, caption_, width_).size());
    else
        ForEachWrappedLine(
            m, font_, caption_, wordWrap_ ? width_ : 1 << 30, [&](std::string_view l) {
                ++count;
                if (!wordWrap_)
                    w = std::max(w, marks ? m.TextWidth(font_, WithoutAccelMarks(String(l)))
                                          : m.TextWidth(font_, l));
            });
    int h = count * m.LineHeight(font_);
    if (wordWrap_) w = width_;
    // Set while the new size is applied, so that a call arriving in the meantime does not start
    // another adjustment.
    adjusting_ = true;
    Control::SetBounds(left_, top_, w, h);
    adjusting_ = false;
}

// ---- Panel ----

void Panel::SetBevelOuter(BevelCut b) {
    bevelOuter_ = b;
    Changed();
}

void Panel::SetBevelInner(BevelCut b) {
    bevelInner_ = b;
    Changed();
}

void Panel::SetBevelWidth(int w) {
    bevelWidth_ = std::max(0, w);
    Changed();
}

void Panel::SetBorder(bool b) {
    border_ = b;
    Changed();
}

// ---- Buttons ----

void Button::SetDefault(bool v) {
    default_ = v;
    Changed();
}

void Button::SetCancel(bool v) {
    cancel_ = v;
    Changed();
}

void Button::Click() {
    if (!EffectivelyEnabled()) return;
    DoClick();
    // Runs after the handler, so a result the handler sets on the button counts. The handler must
    // not free the form directly, as members are still read here; Application::QueueRelease puts
    // that off.
    if (modalResult_ != 0 && owner_) owner_->SetModalResult(modalResult_);
}

// Setting the same state raises nothing. A real change raises OnClick even on a disabled box,
// since DoClick does not check; only Click does.
void CheckBox::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    Changed();
    DoClick();
}

void CheckBox::Click() {
    if (EffectivelyEnabled()) SetChecked(!checked_);
}

void RadioButton::SetChecked(bool v) {
    if (v == checked_) return;
    checked_ = v;
    if (v && parent_) {
        // Only direct children of the same parent form a group. They are cleared before OnClick is
        // raised, so the handler finds this button as the only one checked, and the cleared ones
        // raise no OnClick.
        for (Control* s : parent_->Children()) {
            auto* r = dynamic_cast<RadioButton*>(s);
            if (r && r != this && r->checked_) {
                r->checked_ = false;
                r->Changed();
            }
        }
    }
    Changed();
    if (v) DoClick();
}

void RadioButton::Click() {
    if (!EffectivelyEnabled()) return;
    if (checked_)
        DoClick();  // a click on a checked button still reports itself
    else
        SetChecked(true);
}

// ---- Edit ----

void Edit::SetMaxLength(int n) {
    maxLength_ = std::max(0, n);
    Changed();
    // Setting the text again applies the new limit: ten characters under a limit of 4 become four,
    // and OnChange is raised.
    if (maxLength_ > 0 && caption_.size() > static_cast<std::size_t>(maxLength_))
        SetCaption(caption_);
}

void Edit::SetReadOnly(bool v) {
    readOnly_ = v;
    Changed();
}

void Edit::SetCaption(const String& s) {
    String v = Cut(s);
    if (maxLength_ > 0 && v.size() > static_cast<std::size_t>(maxLength_)) v.resize(maxLength_);
    // Compared after cutting: with a limit of 3 and the text "abc", setting "abcd" changes nothing
    // and raises no OnChange.
    if (v == caption_) return;
    caption_ = v;
    Changed();
    if (OnChange) OnChange(this);
}

void Edit::TypeKey(char key) {
    if (!EffectivelyEnabled() || readOnly_) return;
    // The key goes by reference, so the handler can replace it as well as drop it; the steps below
    // see what it left.
    if (OnKeyPress) OnKeyPress(this, key);
    if (key == 0) return;
    // Must come before the test for control keys, which would swallow it.
    if (key == 8) {
        if (!caption_.empty()) SetCaption(caption_.substr(0, caption_.size() - 1));
        return;
    }
    // Without the cast, characters above 127 would be negative where char is signed and would be
    // dropped as control keys.
    if (static_cast<unsigned char>(key) < 32) return;
    std::size_t limit = maxLength_ > 0 ? static_cast<std::size_t>(maxLength_) : kMaxString;
    if (caption_.size() >= limit) return;
    SetCaption(caption_ + key);
}

void Edit::TypeText(std::string_view keys) {
    for (char k : keys) TypeKey(k);
}

String Edit::FilterTyped(std::string_view keys, std::size_t replacing) {
    String kept;
    if (!EffectivelyEnabled() || readOnly_) return kept;
    const std::size_t limit = maxLength_ > 0 ? static_cast<std::size_t>(maxLength_) : kMaxString;
    // With a limit of 5, a full text and 2 characters selected, 3 remain; typing "abc" then keeps
    // "ab". A selection longer than the text counts as the whole text.
    const std::size_t left = caption_.size() - std::min(replacing, caption_.size());
    std::size_t added = 0;
    for (char k : keys) {
        // Each key reaches the handler, even beyond the limit. The text itself does not change
        // here, so the handler sees the old one throughout.
        if (OnKeyPress) OnKeyPress(this, k);
        // A kept Backspace is not counted as added; the next test skips it together with dropped
        // keys, which are 0.
        if (k == 8) kept += k;
        if (static_cast<unsigned char>(k) < 32) continue;
        if (left + added >= limit) continue;
        kept += k;
        ++added;
    }
    return kept;
}

// ---- ScrollBox ----

int ScrollBox::ContentHeight() const {
    int h = 0;
    // Tops are in view coordinates, so the scroll position is added back: a child 40 high at top
    // 300, scrolled by 200, ends at 540. Hidden children do not count, and an empty box has height
    // 0.
    for (Control* c : children_)
        if (c->Visible()) h = std::max(h, c->Top() + bar_.Position + c->Height());
    return h;
}

int ScrollBox::MaxPosition() const {
    return std::max(0, bar_.Range - height_);
}

void ScrollBox::SetIncrement(int pixels) {
    // At least 1, so that a scroll line is never an empty or reversed step.
    bar_.Increment = std::max(1, pixels);
    Changed();
}

void ScrollBox::SetBorderSingle(bool v) {
    borderSingle_ = v;
    Changed();
}

void ScrollBox::UpdateScrollRange() {
    // The range must be renewed before MaxPosition is used, which depends on it. In a box 400 high
    // at position 140, content shrinking from 540 to 450 pulls the position back to 50. Call this
    // after adding, moving or hiding children, as scrolling does not renew the range.
    bar_.Range = ContentHeight();
    bar_.Visible = bar_.Range > height_;
    if (bar_.Position > MaxPosition()) SetScrollPosition(MaxPosition());
    Changed();
}

void ScrollBox::SetScrollPosition(int pos) {
    // Clamped before comparing, so scrolling on at either end moves nothing and raises no
    // OnScroll.
    pos = std::clamp(pos, 0, MaxPosition());
    int delta = pos - bar_.Position;
    if (delta == 0) return;
    bar_.Position = pos;
    // Children are kept in view coordinates, as the classic library does.
    for (Control* c : children_) c->SetBounds(c->Left(), c->Top() - delta, c->Width(), c->Height());
    Changed();
    if (OnScroll) OnScroll(this);
}

void ScrollBox::ScrollBy(int lines) {
    SetScrollPosition(bar_.Position + lines * bar_.Increment);
}

// ---- Bevel and image ----

void Bevel::SetShape(Shape s) {
    shape_ = s;
    Changed();
}

void Bevel::SetRaised(bool v) {
    raised_ = v;
    Changed();
}

void Image::SetPicture(const String& name) {
    picture_ = name;
    Changed();
}

void Image::SetStretch(bool v) {
    stretch_ = v;
    Changed();
}

void Image::SetCenter(bool v) {
    center_ = v;
    Changed();
}

// ---- Menu ----

MenuItem::MenuItem(Form* owner, MenuItem* parentItem) : NonVisual(owner), parentItem_(parentItem) {
    // Children keep their creation order. A top-level item passes a null parent and enters the
    // menu through MainMenu::Add.
    if (parentItem_) parentItem_->items_.push_back(this);
}

void MenuItem::SetCaption(const String& s) {
    caption_ = Cut(s);
    Changed();
}

void MenuItem::SetEnabled(bool v) {
    enabled_ = v;
    Changed();
}

void MenuItem::SetVisible(bool v) {
    visible_ = v;
    Changed();
}

void MenuItem::Click() {
    if (!enabled_ || !visible_) return;
    if (OnClick) OnClick(this);
}

void MainMenu::Add(MenuItem* item) {
    items_.push_back(item);
    Changed();
}

// ---- Timer ----

Timer::Timer(Form* owner) : NonVisual(owner) {
    // A timer starts enabled with an interval of 1000 ms, so the loop is told of it at once.
    if (owner_) {
        owner_->App().RegisterTimer(this);
        if (owner_->App().Loop) owner_->App().Loop->TimerChanged(*this);
    }
}

Timer::~Timer() {
    if (owner_) owner_->App().UnregisterTimer(this);
}

void Timer::SetInterval(int ms) {
    interval_ = ms;
    if (owner_ && owner_->App().Loop) owner_->App().Loop->TimerChanged(*this);
}

void Timer::SetEnabled(bool v) {
    enabled_ = v;
    if (owner_ && owner_->App().Loop) owner_->App().Loop->TimerChanged(*this);
}

void Timer::Fire() {
    // Tested again at firing time, so a timer switched off or set to 0 raises nothing even if the
    // loop still fires it.
    if (enabled_ && interval_ > 0 && OnTimer) OnTimer(this);
}

// ---- File dialogs ----

bool OpenDialog::Execute() {
    Application* app = owner_ ? &owner_->App() : nullptr;
    // Without an owner or a dialog service the result is the same as when cancelled.
    if (!app || !app->Dialogs) return false;
    FileDialogRequest r;
    r.save = IsSave();
    r.title = Title;
    r.defaultExt = DefaultExt;
    r.filter = Filter;
    r.overwritePrompt = OverwritePrompt;
    r.fileMustExist = FileMustExist;
    r.pathMustExist = PathMustExist;
    r.hideReadOnly = HideReadOnly;
    auto result = app->Dialogs->Run(r);
    if (!result) return false;
    // Reached only when a file was chosen; otherwise the earlier FileName stays.
    FileName = *result;
    return true;
}

}  // namespace ui
