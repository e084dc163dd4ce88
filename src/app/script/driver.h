#pragma once
// The scenario driver: runs the program logic from a script of respondent actions and writes a
// transcript of what the respondent would see. The same script gives the same transcript
// headless and on the Qt view; only the Actor differs.

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "ui/application.h"
#include "ui/headless.h"

namespace script {

// How a command reaches the program: headless on the model, or on the real widgets. The actor
// also brings the platform: its services, the clock that moves only by "wait", and the loop
// that hands control to the driver's pumps.
class Actor {
  public:
    virtual ~Actor() = default;
    using MainPump = std::function<void(ui::Application&)>;
    using ModalPump = std::function<void(ui::Application&, ui::Form&)>;
    virtual void InstallServices(ui::Application& app) = 0;
    virtual void SetPumps(MainPump main, ModalPump modal) = 0;
    virtual void SetNow(const ui::DateTime& t) = 0;
    virtual void Advance(long long ms) = 0;
    // The view that draws, which the driver's observer passes every change on to.
    virtual ui::ViewObserver* InnerView() { return nullptr; }
    virtual void Click(ui::Component& c) = 0;
    virtual void Type(ui::Edit& e, const std::string& keysCp1252) = 0;
    virtual void Clear(ui::Edit& e) = 0;
    virtual void Scroll(ui::ScrollBox& s, int position) = 0;
    virtual void Hover(ui::Control& c) = 0;
    virtual void Close(ui::Form& f) = 0;
    // Shows a message box that is answered with answer; returns what the box returned.
    virtual ui::BoxResult ShowBox(const ui::MessageBoxRequest& r, ui::BoxResult answer) = 0;
    virtual bool Screenshot(ui::Form& f, const std::string& path, std::string& error) = 0;
    // A key of the keyboard on the form ("Tab", "Backtab", "Enter", "Space", "Up", "Down",
    // "Left", "Right", "Home", "End", "Ctrl+Home", "Ctrl+End"), and the control that has the
    // keyboard focus: only where there is a keyboard (the Qt view).
    virtual bool Key(ui::Form&, const std::string&, std::string& error) {
        error = "key needs --qt";
        return false;
    }
    virtual ui::Component* Focused() { return nullptr; }
    // Lets pending work finish after a command (Qt: process events).
    virtual void Settle() {}
};

// Acts on the model directly, on the headless platform.
class HeadlessActor : public Actor {
  public:
    void InstallServices(ui::Application& app) override { platform.Install(app); }
    void SetPumps(MainPump main, ModalPump modal) override {
        platform.MainPump = std::move(main);
        platform.ModalPump = std::move(modal);
    }
    void SetNow(const ui::DateTime& t) override { platform.SetNow(t); }
    void Advance(long long ms) override { platform.Advance(ms); }
    void Click(ui::Component& c) override;
    void Type(ui::Edit& e, const std::string& keys) override;
    void Clear(ui::Edit& e) override;
    void Scroll(ui::ScrollBox& s, int position) override;
    void Hover(ui::Control& c) override;
    void Close(ui::Form& f) override;
    ui::BoxResult ShowBox(const ui::MessageBoxRequest&, ui::BoxResult answer) override {
        return answer;
    }
    bool Screenshot(ui::Form&, const std::string&, std::string& error) override {
        error = "screenshot needs --qt";
        return false;
    }
    ui::HeadlessPlatform platform;
};

struct Options {
    bool qt = false;
    // On the Qt view: the fonts' own metrics instead of the headless ones (what a respondent
    // sees; sizes in the transcript may then differ from a headless run's).
    bool realMetrics = false;
    int edition = 0;
    std::string exeDir = ".";
    ui::DateTime now{1998, 9, 1, 10, 0, 0, 0};
};

// Parses "YYYY-MM-DD HH:MM:SS".
bool ParseDateTime(const std::string& s, ui::DateTime& out);

// A grid cell named by its parent: "PARENT[ROW,COLUMN]", both counted from 1.
struct CellAddress {
    std::string parent;
    int row = 0, column = 0;
};
bool ParseCellAddress(const std::string& address, CellAddress& out);

// The check box in row `row` and column `column` of the grid of check boxes that are children
// of parent: rows are the boxes' distinct top edges from the top, columns their left edges
// within the row from the left. Null when there is no such cell.
ui::CheckBox* GridCell(const ui::Control& parent, int row, int column);

// How a transcript names the control with the keyboard focus: its name, a grid cell as
// PARENT[ROW,COLUMN], "-" for none.
std::string FocusName(const ui::Component* c);

// Whether the control's centre lies in the visible area of every scroll box around it.
bool InView(const ui::Control& c);

// Splits a script line into words; double quotes group, \" and \\ escape inside them.
bool SplitLine(const std::string& line, std::vector<std::string>& words);

class Driver : public ui::MessageBoxService, public ui::FileDialogService, public ui::ViewObserver {
  public:
    Driver(ui::Application& app, Actor& actor, std::ostream& out, std::ostream& err);

    // Installs the actor's platform and puts the driver between the application and its
    // boxes, dialogs and view.
    void Install();

    // The program's page sequence reports each shown entry here.
    void PageShown(int entry, ui::Form& page);

    // Runs the script; returns the exit status (0 every line ran, 1 a bad line).
    int RunScript(const std::vector<std::string>& lines);

    // Services.
    ui::BoxResult Show(const ui::MessageBoxRequest& request) override;
    std::optional<std::string> Run(const ui::FileDialogRequest& request) override;

    // Observer.
    void ComponentChanged(ui::Component& c) override;
    void ComponentDestroyed(ui::Component& c) override;
    void FormShown(ui::Form& f) override;
    void FormHidden(ui::Form& f) override;
    void CursorChanged(ui::Cursor c) override;
    void HintChanged(const ui::String& h) override;
    void FocusRequested(ui::Control& c) override;

    void Fatal(int code);

  private:
    // Runs lines until stop() is true or the script ends; false when a line failed.
    bool Pump(const std::function<bool()>& stop);
    bool Execute(const std::vector<std::string>& words, int lineNo);
    ui::Component* FindInActive(const std::string& nameUtf8, int lineNo);
    void FlushWindows();
    void Print(const std::string& line);
    bool Fail(int lineNo, const std::string& what);

    ui::Application& app_;
    Actor& actor_;
    std::ostream& out_;
    std::ostream& err_;
    ui::ViewObserver* inner_ = nullptr;

    std::vector<std::string> lines_;
    std::size_t next_ = 0;
    bool failed_ = false;
    bool stopped_ = false;  // the program ended (loop ended or fatal stop)
    bool endPrinted_ = false;
    std::deque<ui::BoxResult> replies_;
    std::deque<std::optional<std::string>> files_;
    std::vector<ui::Form*> pendingWindows_;
};

// Runs a whole scenario: starts the program as its start-up does, with the actor's platform,
// and acts on it line by line. Returns the exit status.
int RunScenario(const Options& options, const std::vector<std::string>& lines, Actor& actor,
                ui::Application& app, std::ostream& out, std::ostream& err);

}  // namespace script
