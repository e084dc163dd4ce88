/*
 * Keeps a window's components, its size and its life from showing to release. owned_ holds the
 * components while order_ and byName_ point to the same objects, so adding, renaming and freeing
 * must keep them in step. Size changes convert between client area and outer frame. Showing,
 * closing and modal runs set the form's flags, then inform the application, its view or its loop.
 */
#include "ui/form.h"

#include <algorithm>

#include "ui/application.h"

namespace ui {

Form::Form(Application& app) : Control(nullptr, nullptr), app_(app) {
    visible_ = false;
    font_ = Font{};
}

Form::~Form() {
    // OnDestroy runs while the components still exist. After that, destroying_ turns
    // DestroyComponent into a no-op, so nothing edits owned_ through it during the loop.
    Destroying();
    destroying_ = true;
    // Children were created after their parents: free in reverse creation order.
    while (!owned_.empty()) {
        std::unique_ptr<Component> c = std::move(owned_.back());
        owned_.pop_back();
        if (!order_.empty() && order_.back() == c.get())
            order_.pop_back();
        else
            order_.erase(std::remove(order_.begin(), order_.end(), c.get()), order_.end());
        c.reset();
    }
}

void Form::Destroying() {
    if (destroyRaised_) return;
    destroyRaised_ = true;
    if (OnDestroy) OnDestroy(this);
}

void Form::Adopt(std::unique_ptr<Component> c) {
    if (!c || c->owner_ != this || c->adopted_)
        throw std::logic_error("form " + Name() + ": a component made for another owner");
    Component* raw = c.get();
    if (!raw->Name().empty()) {
        // Checked before anything is stored, so a throw leaves the lists as they were. Case is
        // ignored, so Label1 and LABEL1 clash, while any number of components may be unnamed.
        if (FindComponent(raw->Name()))
            throw std::invalid_argument("A component named " + raw->Name() + " already exists on " +
                                        Name());
        byName_.emplace(raw->Name(), raw);
    }
    raw->adopted_ = true;
    order_.push_back(raw);
    owned_.push_back(std::move(c));
    raw->Changed();
}

void Form::Unregister(Component* c) {
    order_.erase(std::remove(order_.begin(), order_.end(), c), order_.end());
    Renamed(c, c->Name(), String());
}

// Unregister passes an empty new name to remove only. An entry goes only if it still points to c:
// when B is renamed to A's name it takes over the entry, and freeing A later must leave it.
void Form::Renamed(Component* c, const String& oldName, const String& newName) {
    if (!oldName.empty()) {
        auto it = byName_.find(oldName);
        if (it != byName_.end() && it->second == c) byName_.erase(it);
    }
    if (!newName.empty()) byName_.insert_or_assign(newName, c);
}

Component* Form::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

void Form::DestroyComponent(Component* c) {
    if (!c || destroying_) return;
    if (auto* ctl = dynamic_cast<Control*>(c)) {
        // Children first; copy because destruction edits the list.
        std::vector<Control*> kids = ctl->Children();
        for (Control* k : kids) DestroyComponent(k);
    }
    if (auto* item = dynamic_cast<MenuItem*>(c)) {
        std::vector<MenuItem*> kids = item->Items();
        for (MenuItem* k : kids) DestroyComponent(k);
    }
    Unregister(c);
    auto it = std::find_if(owned_.begin(), owned_.end(), [c](auto& p) { return p.get() == c; });
    if (it != owned_.end()) {
        // Taken out of the vector before it is freed, so a destructor that reaches back into the
        // form finds owned_ whole.
        std::unique_ptr<Component> keep = std::move(*it);
        owned_.erase(it);
        keep.reset();
    }
}

int Form::FrameWidth() const {
    return border_ == BorderStyle::None ? 0 : 8;
}

int Form::FrameHeight() const {
    if (border_ == BorderStyle::None) return 0;
    // A client area of 638 by 434 with a border becomes 646 by 461 outside, or 480 high with a
    // menu.
    return 8 + 19 + (menu_ ? 19 : 0);
}

// The frame's size follows the border and the menu; the client size stays.
void Form::SetBorder(BorderStyle b) {
    border_ = b;
    SetClientSize(clientW_, clientH_);
}

void Form::SetSystemMenu(bool v) {
    systemMenu_ = v;
    Changed();
}

void Form::SetMinimizeBox(bool v) {
    minimizeBox_ = v;
    Changed();
}

void Form::SetCenterOnScreen(bool v) {
    centerOnScreen_ = v;
    Changed();
}

void Form::SetMenu(MainMenu* m) {
    menu_ = m;
    SetClientSize(clientW_, clientH_);
}

void Form::SetIcon(const String& name) {
    icon_ = name;
    Changed();
}

void Form::SetModalResult(int r) {
    modalResult_ = r;
    if (modal_ && app_.Loop) app_.Loop->ModalStateChanged(*this);
}

void Form::SetClientSize(int w, int h) {
    clientW_ = w;
    clientH_ = h;
    Control::SetBounds(left_, top_, w + FrameWidth(), h + FrameHeight());
}

void Form::SetBounds(int left, int top, int width, int height) {
    // An outer width of 5 with a frame of 8 gives a client width of 0, not -3.
    clientW_ = std::max(0, width - FrameWidth());
    clientH_ = std::max(0, height - FrameHeight());
    // Compared before the fields are overwritten; a mere move does not realign the children.
    bool resized = width != width_ || height != height_;
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    if (resized) RealignChildren();
    Changed();
}

void Form::Created() {
    if (OnCreate) OnCreate(this);
}

void Form::ShowForm() {
    if (!visible_) {
        // Set before the handlers run, so ShowForm called again from OnShow only raises the form
        // instead of raising OnShow twice.
        visible_ = true;
        app_.FormVisibility(*this, true);
        if (OnShow) OnShow(this);
        if (app_.View) app_.View->FormShown(*this);
    } else {
        BringToFront();
    }
    app_.Activated(*this);
    if (OnActivate) OnActivate(this);
}

void Form::HideForm() {
    if (!visible_) return;
    visible_ = false;
    app_.FormVisibility(*this, false);
    if (OnHide) OnHide(this);
    if (app_.View) app_.View->FormHidden(*this);
}

bool Form::Close() {
    if (released_) return false;
    bool canClose = true;
    if (OnCloseQuery) OnCloseQuery(this, canClose);
    if (!canClose) return false;
    CloseAction action = CloseAction::Hide;
    if (OnClose) OnClose(this, action);
    if (action == CloseAction::None) return false;
    // A modal form closed without a choice counts as cancelled; a result already set, such as
    // mrOk, stays.
    if (modal_ && modalResult_ == mrNone) SetModalResult(mrCancel);
    if (action == CloseAction::Free) {
        HideForm();
        Release();
    } else if (action == CloseAction::Hide) {
        if (this == app_.MainForm() && !modal_) {
            HideForm();
            app_.Terminate();
        } else {
            HideForm();
        }
    }
    return true;
}

void Form::Release() {
    if (released_) return;
    released_ = true;
    app_.QueueRelease(this);
}

void Form::BringToFront() {
    app_.FormVisibility(*this, true);
    Changed();
}

int Form::ShowModal() {
    modalResult_ = mrNone;
    modal_ = true;
    ShowForm();
    if (app_.Loop) app_.Loop->RunModal(app_, *this);
    // A missing loop, or one that ends without a result, counts as Cancel.
    if (modalResult_ == mrNone) modalResult_ = mrCancel;
    // Cleared before hiding, so a result set in OnHide no longer notifies the loop but is still
    // returned.
    modal_ = false;
    HideForm();
    return modalResult_;
}

}  // namespace ui
