/*
 * Owns the forms and carries the program from its first window to its end. forms_ holds the
 * ownership, while formOrder_, shownOrder_ and releaseQueue_ hold plain pointers into it. Forms
 * come in through Adopt, move to the front of shownOrder_ when shown, and leave through
 * DestroyForm, which ProcessDeferred calls for queued ones. Loop, View and Boxes may be null, so
 * calls to them are guarded.
 */
#include "ui/application.h"

#include <algorithm>

#include "ui/components.h"

namespace ui {

Application::Application() {
    Metrics = &defaultMetrics_;
}

Application::~Application() {
    // The services may already be gone (they often live beside the application): forget them
    // before the forms and their timers are freed.
    View = nullptr;
    Loop = nullptr;
    Boxes = nullptr;
    Dialogs = nullptr;
    Clock = nullptr;
    AnswerDispatch = nullptr;
    releaseQueue_.clear();
    for (auto& f : forms_) f->Destroying();
    // Emptied by hand while timers_ still lives: it is declared after forms_ and would go first,
    // yet a timer's destructor calls UnregisterTimer.
    while (!forms_.empty()) {
        auto f = std::move(forms_.back());
        forms_.pop_back();
        f.reset();
    }
}

std::string Application::ExeDir() const {
    auto p = ExeName.find_last_of(kFolderEnds);
    if (p == std::string::npos) return ".";
    // A root folder keeps its separator ("/", "C:\\"), and so does a drive alone ("C:").
    bool root = p == 0;
#ifdef _WIN32
    // "C:\\quovena.exe" has its last separator at 2 and gives "C:\\"; "C:quovena.exe" ends its
    // folder at 1 and gives "C:"; "C:\\a\\b.exe" gives "C:\\a".
    root = root || ExeName[p] == ':' || (p == 2 && ExeName[1] == ':');
#endif
    return ExeName.substr(0, root ? p + 1 : p);
}

void Application::Adopt(std::unique_ptr<Form> f) {
    formOrder_.push_back(f.get());
    forms_.push_back(std::move(f));
}

std::vector<Form*> Application::VisibleForms() const {
    std::vector<Form*> r;
    for (Form* f : shownOrder_)
        if (f->IsShown() && !f->Released()) r.push_back(f);
    return r;
}

// Searches from the most recently shown form back; a modal form wins even over a plain form shown
// after it.
Form* Application::ActiveForm() const {
    for (auto it = shownOrder_.rbegin(); it != shownOrder_.rend(); ++it)
        if ((*it)->InModal() && (*it)->IsShown()) return *it;
    for (auto it = shownOrder_.rbegin(); it != shownOrder_.rend(); ++it)
        if ((*it)->IsShown() && !(*it)->Released()) return *it;
    return nullptr;
}

void Application::Activated(Form&) {}

void Application::FormVisibility(Form& f, bool shown) {
    // Erasing first moves a form shown again to the front and keeps it from being listed twice.
    shownOrder_.erase(std::remove(shownOrder_.begin(), shownOrder_.end(), &f), shownOrder_.end());
    if (shown) shownOrder_.push_back(&f);
}

void Application::Run() {
    if (mainForm_ && !terminated_) mainForm_->ShowForm();
    ProcessDeferred();
    if (Loop && !terminated_) Loop->Run(*this);
}

void Application::Terminate() {
    if (terminated_) return;
    // Set before the loop is told, so a nested call returns at once.
    terminated_ = true;
    if (Loop) Loop->Terminated(*this);
}

void Application::Fatal(int code) {
    fatalCode_ = code;
    if (OnFatal) OnFatal(code);
    Terminate();
}

bool Application::Dispatch(const std::function<void()>& f) {
    String what;
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        what = Cut(e.what());
    } catch (...) {
        what = "unbekannter Fehler";
    }
    const String text = Cut("Programmfehler: " + what);
    if (OnFault) {
        OnFault(text);
    } else {
        MessageBoxRequest r;
        r.title = "Achtung!";
        r.text = text;
        r.buttons = BoxButtons::Ok;
        r.icon = BoxIcon::Warning;
        MessageBox(r);
    }
    // Checked after the warning: with a window still visible the program goes on.
    if (!Terminated() && VisibleForms().empty()) Fatal(kFaultExitCode);
    return false;
}

String Application::HintOf(const Control& c) {
    for (const Control* p = &c; p; p = p->Parent())
        if (!p->Hint().empty()) return p->Hint();
    return String();
}

void Application::HoverControl(const Control* c) {
    SetHint(c ? HintOf(*c) : String());
}

// Unlike HoverControl, a null control leaves the current hint standing.
void Application::FocusControl(const Control* c) {
    if (c) SetHint(HintOf(*c));
}

void Application::RequestFocus(Control* c) {
    if (c && View) View->FocusRequested(*c);
}

void Application::SetHint(const String& h) {
    if (h == hint_) return;
    // Stored before the callbacks, so they read the new text from CurrentHint.
    hint_ = h;
    if (View) View->HintChanged(hint_);
    if (OnHint) OnHint(nullptr);
}

void Application::SetScreenCursor(Cursor c) {
    cursor_ = c;
    if (View) View->CursorChanged(c);
}

void Application::QueueRelease(Form* f) {
    if (std::find(releaseQueue_.begin(), releaseQueue_.end(), f) == releaseQueue_.end())
        releaseQueue_.push_back(f);
}

void Application::ProcessDeferred() {
    while (!releaseQueue_.empty()) {
        Form* f = releaseQueue_.front();
        // Taken off before the form is destroyed; the loop looks again, so forms queued meanwhile
        // are destroyed too.
        releaseQueue_.erase(releaseQueue_.begin());
        DestroyForm(f);
    }
}

void Application::DestroyForm(Form* f) {
    shownOrder_.erase(std::remove(shownOrder_.begin(), shownOrder_.end(), f), shownOrder_.end());
    formOrder_.erase(std::remove(formOrder_.begin(), formOrder_.end(), f), formOrder_.end());
    if (f == mainForm_) mainForm_ = nullptr;
    auto it = std::find_if(forms_.begin(), forms_.end(), [f](auto& p) { return p.get() == f; });
    if (it != forms_.end()) {
        (*it)->Destroying();
        // Held here so that the form is out of forms_ but still alive when the view is told.
        std::unique_ptr<Form> keep = std::move(*it);
        forms_.erase(it);
        if (View) View->ComponentDestroyed(*keep);
        keep.reset();
    }
}

BoxResult Application::MessageBox(const MessageBoxRequest& r) {
    if (!Boxes) return BoxResult::Failed;
    return Boxes->Show(r);
}

void Application::RegisterTimer(Timer* t) {
    timers_.push_back(t);
}

void Application::UnregisterTimer(Timer* t) {
    timers_.erase(std::remove(timers_.begin(), timers_.end(), t), timers_.end());
    if (Loop) Loop->TimerDestroyed(*t);
}

}  // namespace ui
