/*
 * Runs the program from a script: each line is split into words, looked up on the active window
 * and carried out through the Actor, while message boxes, file dialogs, window changes and mail or
 * folder requests come back to the Driver and are written as transcript lines. Install must come
 * first, as it puts the Driver between the application and its services; RunScript then starts the
 * application's loop, which hands control to Pump. Main and modal loops share one position in the
 * script, so a command that opens a modal window lets the following lines run inside it. Replies,
 * file names and launch results are queued ahead and used up in order. A bad line sets a flag that
 * ends every pump and makes the exit status 1.
 */
#include "app/script/driver.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <mutex>
#include <ostream>

#include "app/startup.h"
#include "ui/describe.h"
#include "ui/dispatch.h"
#include "ui/form.h"
#include "ui/textfit.h"

namespace script {

namespace {

// The respondent's mail program and file manager are never started from a script: the
// transcript says what would have opened, and "launch fail" lets the next request fail.
class TranscriptDispatch : public ui::DispatchService {
  public:
    // Set by Driver::Install to the driver's Print, so these lines keep their order with the rest
    // of the transcript.
    std::function<void(const std::string&)> print;
    // Outcomes queued by "launch", the oldest first; mail and folder requests draw on the same
    // queue.
    std::deque<bool> answers;

    bool ComposeMail(const ui::MailRequest& r) override {
        const bool opened = Answer();
        print("mail " + ui::Quote(ui::ToUtf8(r.recipient)) + " " +
              ui::Quote(ui::ToUtf8(r.subject)) + " " + ui::Quote(r.attachment) + " -> " +
              (opened ? "opened" : "failed"));
        return opened;
    }
    bool ShowInFolder(const std::string& file) override {
        const bool shown = Answer();
        print("folder " + ui::Quote(file) + " -> " + (shown ? "opened" : "failed"));
        return shown;
    }

  private:
    // Uses up one queued outcome for each request. With nothing queued the request succeeds, so a
    // script needs "launch" only to make one fail, or "launch ok" to let one pass before a later
    // failure.
    bool Answer() {
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

// One for each driver, made anew when it installs itself (drivers may run on several threads).
TranscriptDispatch& DesktopOf(const void* driver) {
    static std::mutex lock;
    static std::map<const void*, TranscriptDispatch> desktops;
    std::lock_guard<std::mutex> hold(lock);
    // The first lookup creates the entry. A std::map does not move its entries when others are
    // added, so the address stored in the application stays valid after the lock is released; the
    // lock covers the lookup only.
    return desktops[driver];
}

}  // namespace

// ---- Headless actions ----

void HeadlessActor::Click(ui::Component& c) {
    // A component that is neither a menu item nor a control is passed over silently here; Execute
    // has already refused it with an error.
    if (auto* m = dynamic_cast<ui::MenuItem*>(&c))
        m->Click();
    else if (auto* ctl = dynamic_cast<ui::Control*>(&c))
        ctl->Click();
}

void HeadlessActor::Type(ui::Edit& e, const std::string& keys) {
    e.TypeText(keys);
}
void HeadlessActor::Clear(ui::Edit& e) {
    e.SetText("");
}
void HeadlessActor::Scroll(ui::ScrollBox& s, int position) {
    s.SetScrollPosition(position);
}
void HeadlessActor::Hover(ui::Control& c) {
    c.Owner()->App().HoverControl(&c);
}
void HeadlessActor::Close(ui::Form& f) {
    f.CloseByTitleBar();
}

// ---- Parsing ----

bool ParseDateTime(const std::string& s, ui::DateTime& t) {
    // sscanf returns how many fields it converted, and all six are needed. The fields are written
    // as they are read, so t may be partly changed when the result is false.
    int n = std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d", &t.year, &t.month, &t.day, &t.hour,
                        &t.minute, &t.second);
    t.msec = 0;
    return n == 6 && t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 &&
           t.hour < 24 && t.minute >= 0 && t.minute < 60 && t.second >= 0 && t.second < 60;
}

// Turns type Edit1 "a b" into three words. An empty pair of quotes gives an empty word, and a
// quote inside an unquoted word is an ordinary character. A closing quote ends the word even
// without a blank after it. When a quote is not closed the result is false and words holds only
// those before it.
bool SplitLine(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    std::size_t i = 0;
    while (true) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i >= line.size()) return true;
        std::string w;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // Only a quote or a backslash can be escaped; before any other character the
                // backslash stays in the word. This is what lets \b pass through to Keys, which
                // turns it into a backspace.
                if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\'))
                    c = line[i++];
                w += c;
            }
            if (!closed) return false;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') w += line[i++];
        }
        words.push_back(w);
    }
}

// "\b" in a typed text is a backspace.
static std::string Keys(const std::string& utf8) {
    // The text ab\bc becomes five bytes: a, b, backspace, c and nothing else would be wrong to
    // expect, so count four keys. The replacement is done on the UTF-8 text, before the conversion
    // to the program's own encoding.
    std::string s;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] == '\\' && i + 1 < utf8.size() && utf8[i + 1] == 'b') {
            s += '\b';
            ++i;
        } else {
            s += utf8[i];
        }
    }
    return ui::FromUtf8Lossy(s);
}

// ---- Driver ----

Driver::Driver(ui::Application& app, Actor& actor, std::ostream& out, std::ostream& err)
    : app_(app), actor_(actor), out_(out), err_(err) {}

// The actor's platform is installed first, so that the driver's own assignments to the
// application's services below have the last word.
void Driver::Install() {
    actor_.InstallServices(app_);
    app_.OnFatal = [this](int code) { Fatal(code); };
    // The drawing view is kept here because the driver takes its place as the application's view
    // and must pass the changes on.
    inner_ = actor_.InnerView();
    app_.Boxes = this;
    app_.Dialogs = this;
    app_.View = this;
    TranscriptDispatch& desktop = DesktopOf(this);
    // Clears outcomes left by an earlier driver that had the same address. The print function has
    // to be set after this, since the assignment wipes it too.
    desktop = TranscriptDispatch();
    desktop.print = [this](const std::string& line) { Print(line); };
    app_.AnswerDispatch = &desktop;
    actor_.SetPumps([this](ui::Application&) { Pump([this] { return app_.Terminated(); }); },
                    [this](ui::Application&, ui::Form& f) {
                        // A modal loop ends when the form has a result, when it is no longer
                        // shown, or when the whole application ends. The outer pump then goes on
                        // with the line after the last one used here.
                        Pump([this, &f] {
                            return app_.Terminated() || f.ModalResult() != ui::mrNone ||
                                   !f.IsShown();
                        });
                    });
}

// Windows still waiting are written first, so a "window" line comes before whatever happened after
// the window appeared. Flushing at each line keeps the transcript complete up to the point where a
// run stops.
void Driver::Print(const std::string& line) {
    FlushWindows();
    out_ << line << "\n";
    out_.flush();
}

// The caption is read here and not when the form was shown, so a caption set in between is the one
// reported. The list is emptied before writing.
void Driver::FlushWindows() {
    auto pending = std::move(pendingWindows_);
    pendingWindows_.clear();
    for (ui::Form* f : pending)
        out_ << "window " << f->ClassName() << " " << ui::Quote(ui::ToUtf8(f->Caption())) << "\n";
}

void Driver::PageShown(int entry, ui::Form& page) {
    // This must come before Print, which would otherwise flush the form as a "window" line and
    // report the page twice.
    std::erase(pendingWindows_, &page);
    Print("page " + std::to_string(entry) + " " + page.ClassName() + " " +
          ui::Quote(ui::ToUtf8(page.Caption())));
}

// Returns false so that a caller can report and leave in one statement. The flag is never reset,
// so it ends the nested pumps as well as the outer one.
bool Driver::Fail(int lineNo, const std::string& what) {
    err_ << "line " << lineNo << ": " << what << "\n";
    failed_ = true;
    return false;
}

// Each box uses up one queued reply, even a box that has only an OK button. With "reply no"
// queued, an OK box takes the "no" and is answered ok, and a yes/no box after it gets its default
// button. A queued "ok" also leaves a yes/no box at its default.
ui::BoxResult Driver::Show(const ui::MessageBoxRequest& r) {
    ui::BoxResult answer = r.defaultButton;
    if (!replies_.empty()) {
        ui::BoxResult q = replies_.front();
        replies_.pop_front();
        if (r.buttons == ui::BoxButtons::Ok)
            answer = ui::BoxResult::Ok;
        else if (q == ui::BoxResult::Yes || q == ui::BoxResult::No)
            answer = q;
    }
    // Covers the case of an empty queue, where the answer would otherwise be whatever default
    // button the request carries.
    if (r.buttons == ui::BoxButtons::Ok) answer = ui::BoxResult::Ok;
    // The transcript line is written after the box has closed and names what the actor returned,
    // which need not be the answer asked for.
    ui::BoxResult result = actor_.ShowBox(r, answer);
    const char* kind = r.buttons == ui::BoxButtons::YesNo
                           ? (r.defaultButton == ui::BoxResult::No ? "ask-no-default" : "ask")
                           : (r.icon == ui::BoxIcon::Warning ? "warn" : "inform");
    const char* said = result == ui::BoxResult::Yes  ? "yes"
                       : result == ui::BoxResult::No ? "no"
                       : result == ui::BoxResult::Ok ? "ok"
                                                     : "failed";
    Print(std::string("box ") + kind + " " + ui::Quote(ui::ToUtf8(r.title)) + " " +
          ui::Quote(ui::ToUtf8(r.text)) + " -> " + said);
    return result;
}

// An empty queue and a queued "cancel" both give no file, and both are written as "cancel". The
// name is handed over as the script gave it, without checking that the file exists.
std::optional<std::string> Driver::Run(const ui::FileDialogRequest& r) {
    std::optional<std::string> result;
    if (!files_.empty()) {
        result = files_.front();
        files_.pop_front();
    }
    Print(std::string("dialog ") + (r.save ? "save" : "open") + " " +
          ui::Quote(ui::ToUtf8(r.title)) + " -> " + (result ? *result : std::string("cancel")));
    return result;
}

void Driver::ComponentChanged(ui::Component& c) {
    if (inner_) inner_->ComponentChanged(c);
}

void Driver::ComponentDestroyed(ui::Component& c) {
    // A form destroyed before its line was written has to leave the list, because FlushWindows
    // reads its class name and caption through the pointer.
    if (auto* f = dynamic_cast<ui::Form*>(&c)) std::erase(pendingWindows_, f);
    if (inner_) inner_->ComponentDestroyed(c);
}

void Driver::FormShown(ui::Form& f) {
    // A page reports itself right after; anything else is printed as a window.
    pendingWindows_.push_back(&f);
    if (inner_) inner_->FormShown(f);
}

void Driver::FormHidden(ui::Form& f) {
    // A form shown and hidden again before the next flush leaves no "window" line.
    std::erase(pendingWindows_, &f);
    if (inner_) inner_->FormHidden(f);
}

void Driver::CursorChanged(ui::Cursor c) {
    if (inner_) inner_->CursorChanged(c);
}

void Driver::HintChanged(const ui::String& h) {
    Print("hint " + ui::Quote(ui::ToUtf8(h)));
    if (inner_) inner_->HintChanged(h);
}

void Driver::FocusRequested(ui::Control& c) {
    if (inner_) inner_->FocusRequested(c);
}

// Installed as the application's fatal handler. It does not end the process: the flag makes the
// pumps return, and RunScript then leaves out the "end" line.
void Driver::Fatal(int code) {
    Print("fatal " + std::to_string(code));
    stopped_ = true;
}

// For Grid[2,3] the parent is Grid, the row 2 and the column 3. The parent's name must not be
// empty, and an address without a "[" is refused before its last character is looked at, which
// also covers the empty string. On a false result row and column may already have been written.
bool ParseCellAddress(const std::string& address, CellAddress& out) {
    const std::size_t open = address.find('[');
    if (open == std::string::npos || open == 0 || address.back() != ']') return false;
    const std::size_t comma = address.find(',', open);
    if (comma == std::string::npos) return false;
    const char* end = address.data() + address.size() - 1;
    auto number = [](const char* first, const char* last, int& n) {
        auto r = std::from_chars(first, last, n);
        // The number must fill the whole range and be at least 1, so Grid[0,1], Grid[2x,1] and
        // Grid[ 2,1] are not cell addresses.
        return r.ec == std::errc() && r.ptr == last && n >= 1;
    };
    if (!number(address.data() + open + 1, address.data() + comma, out.row) ||
        !number(address.data() + comma + 1, end, out.column))
        return false;
    out.parent = address.substr(0, open);
    return true;
}

// With boxes at (left 50, top 10), (left 20, top 10) and (left 20, top 40), row 1 column 1 is the
// second box, row 1 column 2 the first, and row 2 has one column. Tops are compared exactly, so a
// box one pixel lower starts a row of its own.
ui::CheckBox* GridCell(const ui::Control& parent, int row, int column) {
    // Rows by top edge, columns by left edge: the grid as the respondent sees it, whatever order
    // the boxes were made in. Hidden boxes keep their places.
    std::vector<ui::CheckBox*> boxes;
    for (ui::Control* c : parent.Children())
        if (auto* b = dynamic_cast<ui::CheckBox*>(c)) boxes.push_back(b);
    std::vector<int> tops;
    for (ui::CheckBox* b : boxes) tops.push_back(b->Top());
    std::sort(tops.begin(), tops.end());
    tops.erase(std::unique(tops.begin(), tops.end()), tops.end());
    if (row < 1 || row > static_cast<int>(tops.size())) return nullptr;
    std::vector<ui::CheckBox*> inRow;
    for (ui::CheckBox* b : boxes)
        if (b->Top() == tops[static_cast<std::size_t>(row - 1)]) inRow.push_back(b);
    // Boxes with the same left edge keep the order of the parent's children, so an address names
    // the same box on every call.
    std::stable_sort(inRow.begin(), inRow.end(), [](const ui::CheckBox* a, const ui::CheckBox* b) {
        return a->Left() < b->Left();
    });
    if (column < 1 || column > static_cast<int>(inRow.size())) return nullptr;
    return inRow[static_cast<std::size_t>(column - 1)];
}

// A control of left 10, top 300, width 100 and height 20 has its centre at (60, 310); directly in
// a scroll box with a client height of 200 it is out of view. Without a scroll box around it the
// result is true.
bool InView(const ui::Control& c) {
    for (const ui::Control* box = c.Parent(); box; box = box->Parent()) {
        if (!dynamic_cast<const ui::ScrollBox*>(box)) continue;
        // The control's centre in the scroll box's client area.
        int x = c.Left() + c.Width() / 2, y = c.Top() + c.Height() / 2;
        // Adds the offsets of the containers between the control and this scroll box, since each
        // position is relative to its own parent.
        for (const ui::Control* p = c.Parent(); p != box; p = p->Parent()) {
            x += p->Left();
            y += p->Top();
        }
        if (x < 0 || y < 0 || x >= box->ClientWidth() || y >= box->ClientHeight()) return false;
    }
    return true;
}

// Tries the most telling name first: the component's own name, the label beside an option, the
// grid cell, and last the class name. The label has to start exactly 18 to the right of the option
// and overlap it in height.
std::string FocusName(const ui::Component* c) {
    if (!c) return "-";
    if (!c->Name().empty()) return ui::ToUtf8(c->Name());
    auto* ctl = dynamic_cast<const ui::Control*>(c);
    const ui::Control* parent = ctl ? ctl->Parent() : nullptr;
    // A built option by the label beside it, which carries its question and option.
    if (parent && (dynamic_cast<const ui::CheckBox*>(c) || dynamic_cast<const ui::RadioButton*>(c)))
        for (const ui::Control* l : parent->Children())
            if (dynamic_cast<const ui::Label*>(l) && !l->Name().empty() &&
                l->Left() == ctl->Left() + 18 && l->Top() <= ctl->Top() + ctl->Height() &&
                ctl->Top() <= l->Top() + l->Height())
                return ui::ToUtf8(l->Name());
    // An unnamed cell of a grid by its parent, row and column.
    auto* box = dynamic_cast<const ui::CheckBox*>(c);
    // The loops need no counts, as GridCell returns null past the last row or column. The result
    // has the form ParseCellAddress reads, so it can be used again in a command.
    if (box && parent)
        for (int r = 1; GridCell(*parent, r, 1); ++r)
            for (int col = 1; ui::CheckBox* cell = GridCell(*parent, r, col); ++col)
                if (cell == box)
                    return ui::ToUtf8(parent->Name()) + "[" + std::to_string(r) + "," +
                           std::to_string(col) + "]";
    return std::string(c->ClassName());
}

// Reports the failure itself before returning null, so the caller only has to stop. A name that
// reads as a cell address is looked up as a cell and never as a component name.
ui::Component* Driver::FindInActive(const std::string& nameUtf8, int lineNo) {
    ui::Form* f = app_.ActiveForm();
    if (!f) {
        Fail(lineNo, "no active window");
        return nullptr;
    }
    CellAddress cell;
    if (ParseCellAddress(nameUtf8, cell)) {
        auto* parent = dynamic_cast<ui::Control*>(f->FindComponent(ui::FromUtf8Lossy(cell.parent)));
        if (!parent) {
            Fail(lineNo, "no control " + cell.parent + " on " + f->Name());
            return nullptr;
        }
        ui::CheckBox* box = GridCell(*parent, cell.row, cell.column);
        if (!box)
            Fail(lineNo, "no check box in row " + std::to_string(cell.row) + ", column " +
                             std::to_string(cell.column) + " of " + cell.parent);
        return box;
    }
    ui::Component* c = f->FindComponent(ui::FromUtf8Lossy(nameUtf8));
    if (!c) Fail(lineNo, "no component " + nameUtf8 + " on " + f->Name());
    return c;
}

// Needs at least one word, which Pump ensures by skipping blank lines. False means that the line
// was bad and the script stops; an action the respondent could not have done gives an "ignored"
// line and still counts as success.
bool Driver::Execute(const std::vector<std::string>& w, int lineNo) {
    const std::string& cmd = w[0];
    auto args = [&](std::size_t n) {
        if (w.size() != n + 1) {
            Fail(lineNo, cmd + " takes " + std::to_string(n) + " argument(s)");
            return false;
        }
        return true;
    };
    // A reply has to be queued before the command that opens the box, because that command does
    // not return until the box is answered. The same goes for "file" and "launch".
    if (cmd == "reply") {
        if (!args(1)) return false;
        if (w[1] == "yes")
            replies_.push_back(ui::BoxResult::Yes);
        else if (w[1] == "no")
            replies_.push_back(ui::BoxResult::No);
        else if (w[1] == "ok")
            replies_.push_back(ui::BoxResult::Ok);
        else
            return Fail(lineNo, "reply yes, no or ok");
        return true;
    }
    if (cmd == "launch") {
        if (!args(1)) return false;
        if (w[1] != "ok" && w[1] != "fail") return Fail(lineNo, "launch ok or fail");
        DesktopOf(this).answers.push_back(w[1] == "ok");
        return true;
    }
    if (cmd == "file") {
        if (!args(1)) return false;
        if (w[1] == "cancel")
            files_.push_back(std::nullopt);
        else
            files_.push_back(w[1]);
        return true;
    }
    if (cmd == "wait") {
        if (!args(1)) return false;
        long long ms = 0;
        auto r = std::from_chars(w[1].data(), w[1].data() + w[1].size(), ms);
        // The whole word must be a number, so "10s" is refused.
        if (r.ec != std::errc() || r.ptr != w[1].data() + w[1].size() || ms < 0)
            return Fail(lineNo, "wait takes milliseconds");
        actor_.Advance(ms);
        return true;
    }
    if (cmd == "close") {
        if (!args(0)) return false;
        ui::Form* f = app_.ActiveForm();
        if (!f) return Fail(lineNo, "no active window");
        actor_.Close(*f);
        return true;
    }
    if (cmd == "dump") {
        if (!args(0)) return false;
        ui::Form* f = app_.ActiveForm();
        if (!f) return Fail(lineNo, "no active window");
        for (ui::Component* c : f->Components()) Print(ui::StateLine(*c));
        return true;
    }
    if (cmd == "fit") {
        if (!args(0)) return false;
        // Every form on the screen, with the metrics the program measures with.
        static const ui::HeadlessMetrics headless;
        const ui::TextMetrics& m = app_.Metrics ? *app_.Metrics : headless;
        ui::FitReport all;
        for (ui::Form* f : app_.VisibleForms()) {
            ui::FitReport r = ui::CheckFit(*f, m);
            all.checked += r.checked;
            // A smallest font of 0 means that none was found and must not win the comparison:
            // forms reporting 0, 12 and 9 give 9.
            if (r.smallestFont && (!all.smallestFont || r.smallestFont < all.smallestFont))
                all.smallestFont = r.smallestFont;
            all.unfit.insert(all.unfit.end(), r.unfit.begin(), r.unfit.end());
        }
        if (all.checked == 0 && !app_.ActiveForm()) return Fail(lineNo, "no active window");
        for (const std::string& l : ui::FitLines(all)) Print(l);
        return true;
    }
    if (cmd == "key") {
        if (!args(1)) return false;
        ui::Form* f = app_.ActiveForm();
        if (!f) return Fail(lineNo, "no active window");
        std::string error;
        if (!actor_.Key(*f, w[1], error)) return Fail(lineNo, error);
        return true;
    }
    if (cmd == "focus") {
        if (!args(0)) return false;
        Print("focus " + FocusName(actor_.Focused()));
        return true;
    }
    if (cmd == "screenshot") {
        if (!args(1)) return false;
        ui::Form* f = app_.ActiveForm();
        if (!f) return Fail(lineNo, "no active window");
        std::string error;
        if (!actor_.Screenshot(*f, w[1], error)) {
            // Headless there is nothing to grab; the transcript stays the same.
            err_ << "line " << lineNo << ": " << error << "\n";
            // The text has to match the one HeadlessActor::Screenshot sets, or headless runs would
            // fail here. With any other error the command still returns true, but the flag stops
            // the pump before the next line.
            if (error != "screenshot needs --qt") failed_ = true;
        }
        return true;
    }
    if (cmd == "click" || cmd == "type" || cmd == "clear" || cmd == "scroll" || cmd == "hover" ||
        cmd == "show") {
        std::size_t n = cmd == "type" || cmd == "scroll" ? 2 : 1;
        if (!args(n)) return false;
        ui::Component* c = FindInActive(w[1], lineNo);
        if (!c) return false;
        if (cmd == "show") {
            Print(ui::StateLine(*c));
            return true;
        }
        auto* ctl = dynamic_cast<ui::Control*>(c);
        auto* item = dynamic_cast<ui::MenuItem*>(c);
        // "show" and "hover" skip these checks, so a script can look at a component that is hidden
        // or disabled.
        if (cmd == "click" || cmd == "type" || cmd == "clear" || cmd == "scroll") {
            bool hidden = ctl ? !ctl->Showing() : item ? !item->Visible() : false;
            bool disabled = ctl ? !ctl->EffectivelyEnabled() : item ? !item->Enabled() : false;
            // An item can be reached only through the menus above it, so one hidden or disabled
            // parent is enough to block it.
            if (item)
                for (ui::MenuItem* p = item->ParentItem(); p; p = p->ParentItem()) {
                    hidden = hidden || !p->Visible();
                    disabled = disabled || !p->Enabled();
                }
            if (hidden || disabled) {
                // Hidden is named first when both apply.
                Print("ignored " + w[1] + (hidden ? " hidden" : " disabled"));
                return true;
            }
            // Inside a scroll box only what is scrolled into view can be reached.
            if (ctl && !InView(*ctl)) {
                Print("ignored " + w[1] + " out of view");
                return true;
            }
        }
        if (cmd == "click") {
            if (!ctl && !item) return Fail(lineNo, w[1] + " cannot be clicked");
            actor_.Click(*c);
        } else if (cmd == "hover") {
            if (!ctl) return Fail(lineNo, w[1] + " is not a control");
            actor_.Hover(*ctl);
        } else if (cmd == "scroll") {
            auto* sb = dynamic_cast<ui::ScrollBox*>(c);
            if (!sb) return Fail(lineNo, w[1] + " is not a scroll box");
            int pos = 0;
            auto r = std::from_chars(w[2].data(), w[2].data() + w[2].size(), pos);
            if (r.ec != std::errc() || r.ptr != w[2].data() + w[2].size())
                return Fail(lineNo, "scroll takes a position");
            actor_.Scroll(*sb, pos);
        } else {
            auto* e = dynamic_cast<ui::Edit*>(c);
            if (!e) return Fail(lineNo, w[1] + " is not an edit");
            if (cmd == "type")
                actor_.Type(*e, Keys(w[2]));
            else
                actor_.Clear(*e);
        }
        return true;
    }
    return Fail(lineNo, "unknown command " + cmd);
}

// Returns when the caller's condition holds, the lines run out, a line fails or a fatal stop
// occurs. It can be entered again from inside Execute, when a command opens a modal window; each
// call has its own words, so the outer command's arguments stay intact.
bool Driver::Pump(const std::function<bool()>& stop) {
    std::vector<std::string> words;
    while (!failed_ && !stopped_ && !stop() && next_ < lines_.size()) {
        // A window shown by the last command is on the screen before the next one acts.
        FlushWindows();
        // The position moves on before the command runs, so a pump nested inside it starts with
        // the next line instead of repeating this one.
        std::size_t index = next_++;
        const std::string& line = lines_[index];
        int lineNo = static_cast<int>(index) + 1;
        std::size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string text = line;
        // Lines ending in CR LF keep the CR, which SplitLine would take as part of the last word.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (!SplitLine(text, words)) {
            Fail(lineNo, "unterminated quote");
            break;
        }
        // A fault of the program inside the command is reported as the program reports it (a
        // box, and the fatal stop when no window is left), never thrown past the driver.
        bool ok = true;
        // If the command throws, ok stays true: the fault is reported by the application and the
        // script goes on unless that report was fatal.
        app_.Dispatch([&] { ok = Execute(words, lineNo); });
        if (!ok) break;
        // Deferred work and the actor's pending events are finished first, so that windows they
        // open are still written as part of this command.
        app_.ProcessDeferred();
        actor_.Settle();
        FlushWindows();
    }
    return !failed_;
}

int Driver::RunScript(const std::vector<std::string>& lines) {
    lines_ = lines;
    next_ = 0;
    // Shows the main form and pumps the script until the loop ends.
    app_.Dispatch([this] { app_.Run(); });
    FlushWindows();
    // "end" is written only when the application itself ended, not when the script merely ran out
    // of lines.
    if (!failed_ && !stopped_ && app_.Terminated()) {
        // The loop ended: only blank lines and comments may follow.
        Print("end");
        for (; next_ < lines_.size(); ++next_) {
            std::size_t first = lines_[next_].find_first_not_of(" \t\r");
            if (first != std::string::npos && lines_[next_][first] != '#') {
                Fail(static_cast<int>(next_) + 1, "the program has ended");
                break;
            }
        }
    }
    return failed_ ? 1 : 0;
}

int RunScenario(const Options& options, const std::vector<std::string>& lines, Actor& actor,
                ui::Application& app, std::ostream& out, std::ostream& err) {
    Driver driver(app, actor, out, err);
    // Has to precede StartProgram, so that boxes and windows from the start-up already reach the
    // transcript; the clock is set before it too, so the start-up runs at the scenario's time.
    driver.Install();
    actor.SetNow(options.now);
    std::string dir = options.exeDir.empty() ? "." : options.exeDir;
    // An empty directory gives ./quovena, and one that already ends in a slash gets no second one.
    app.ExeName = dir + (dir.back() == '/' ? "" : "/") + "quovena";
    app::ProgramHooks hooks;
    hooks.PageShown = [&driver](int entry, ui::Form& page) { driver.PageShown(entry, page); };
    app.Dispatch([&] { app::StartProgram(app, options.edition, hooks); });
    int status = driver.RunScript(lines);
    // The driver ends with this function while the application lives on, so later view
    // notifications must go to the actor's view directly.
    app.View = actor.InnerView();
    return status;
}

}  // namespace script
