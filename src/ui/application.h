#pragma once
// The application object: title, main form, message loop, program path, hints, cursor, the
// deferred-release queue and the platform services.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/dispatch.h"
#include "ui/form.h"
#include "ui/metrics.h"
#include "ui/services.h"

namespace ui {

class Timer;

// What drives events: the Qt event loop, or headless the test or the scenario driver.
class EventLoop {
  public:
    virtual ~EventLoop() = default;
    // Runs until Terminate.
    virtual void Run(Application& app) = 0;
    // Runs a nested loop until the form's ModalResult is set, the form is hidden, or the program
    // ends.
    virtual void RunModal(Application& app, Form& form) = 0;
    // A modal form's result was set: its loop may end.
    virtual void ModalStateChanged(Form&) {}
    virtual void Terminated(Application&) {}
    // Timers: the loop fires due timers through Timer::Fire.
    virtual void TimerChanged(Timer&) {}
    virtual void TimerDestroyed(Timer&) {}
};

// Told of every model change so that a view can follow.
class ViewObserver {
  public:
    virtual ~ViewObserver() = default;
    virtual void ComponentChanged(Component&) {}
    virtual void ComponentDestroyed(Component&) {}
    virtual void FormShown(Form&) {}
    virtual void FormHidden(Form&) {}
    virtual void CursorChanged(Cursor) {}
    virtual void HintChanged(const String&) {}
    // The program asks for the keyboard focus on c (after a check message, its question).
    virtual void FocusRequested(Control&) {}
};

// The separator that joins a folder and a name on this system, and every character that ends a
// folder in a path: on Windows a path may also use "/" and name a drive ("C:quovena.exe").
#ifdef _WIN32
inline constexpr char kFolderSeparator = '\\';
inline constexpr std::string_view kFolderEnds = "\\/:";
#else
inline constexpr char kFolderSeparator = '/';
inline constexpr std::string_view kFolderEnds = "/";
#endif

// The full path of the running program file (native, UTF-8); empty when the system cannot say.
std::string RunningProgramFile();

class Application {
  public:
    Application();
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    String Title;
    std::string ExeName;  // full path of the program file (native, UTF-8)
    // The respondent's documents folder (native, UTF-8), where a file goes whose own folder
    // cannot be written; empty when the platform names none.
    std::string DocumentsDir;
    // The program file's folder, ending without a separator unless it is a root ("/", "C:\\");
    // "." when unknown.
    std::string ExeDir() const;

    Form* MainForm() const { return mainForm_; }
    // The first form created through CreateForm becomes the main form.
    template <class T, class... A>
    T* CreateForm(A&&... args) {
        auto f = std::make_unique<T>(*this, std::forward<A>(args)...);
        T* raw = f.get();
        Adopt(std::move(f));
        if (!mainForm_) mainForm_ = raw;
        return raw;
    }
    void Adopt(std::unique_ptr<Form> f);
    const std::vector<Form*>& Forms() const { return formOrder_; }
    // The visible forms in the order they were last shown (front last).
    std::vector<Form*> VisibleForms() const;
    // The modal form while one is up, else the most recently shown visible form.
    Form* ActiveForm() const;
    void Activated(Form& f);

    // Message loop.
    void Run();
    void Terminate();
    bool Terminated() const { return terminated_; }
    // The fatal stop of a run-time error: ends the program at once.
    void Fatal(int code);
    // The one place where a fault of the program (an exception out of an event handler: a
    // layout and the code that uses it disagree) is caught. The fault is reported as a
    // "Programmfehler" warning; when no window is left to go on with, the fatal stop follows.
    // Returns false when f failed.
    bool Dispatch(const std::function<void()>& f);
    static constexpr int kFaultExitCode = 3;
    // Shows the fault's warning; the program shows it as its own warning boxes.
    std::function<void(const String& text)> OnFault;
    bool FatalStopped() const { return fatalCode_ >= 0; }
    int FatalCode() const { return fatalCode_; }
    std::function<void(int code)> OnFatal;  // the real program exits here

    // Hints.
    const String& CurrentHint() const { return hint_; }
    // The hint of a control: its own, else its parent's, else the form's.
    static String HintOf(const Control& c);
    // The mouse is over c (nullptr: over nothing with a hint).
    void HoverControl(const Control* c);
    // The keyboard focus went to c: its hint shows as it does when the mouse is over it.
    void FocusControl(const Control* c);
    // Asks the view to put the keyboard focus on c (nothing happens headless).
    void RequestFocus(Control* c);
    void SetHint(const String& h);
    NotifyEvent OnHint;

    // Screen cursor.
    Cursor ScreenCursor() const { return cursor_; }
    void SetScreenCursor(Cursor c);

    // Deferred release: forms released during an event are destroyed afterwards.
    void QueueRelease(Form* f);
    void ProcessDeferred();
    bool HasPendingRelease() const { return !releaseQueue_.empty(); }
    void DestroyForm(Form* f);

    // Services.
    MessageBoxService* Boxes = nullptr;
    FileDialogService* Dialogs = nullptr;
    ClockService* Clock = nullptr;
    DispatchService* AnswerDispatch = nullptr;  // the mail program and the file manager
    EventLoop* Loop = nullptr;
    const TextMetrics* Metrics = nullptr;
    ViewObserver* View = nullptr;

    BoxResult MessageBox(const MessageBoxRequest& r);

    // Timers owned by forms of this application.
    void RegisterTimer(Timer* t);
    void UnregisterTimer(Timer* t);
    const std::vector<Timer*>& Timers() const { return timers_; }

  private:
    Form* mainForm_ = nullptr;
    std::vector<std::unique_ptr<Form>> forms_;
    std::vector<Form*> formOrder_;
    std::vector<Form*> shownOrder_;
    std::vector<Form*> releaseQueue_;
    std::vector<Timer*> timers_;
    String hint_;
    Cursor cursor_ = Cursor::Default;
    bool terminated_ = false;
    int fatalCode_ = -1;
    HeadlessMetrics defaultMetrics_;

    friend class Form;
    void FormVisibility(Form& f, bool shown);
};

}  // namespace ui
