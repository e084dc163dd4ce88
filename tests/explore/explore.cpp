// quovena-explore: random respondents. Each session starts the program headless, as the
// scenarios do, and does at random what a respondent can do on the window in front: click any
// visible enabled control, type digits, letters, umlauts, the extremes of Windows-1252 and
// over-long text into edits, scroll, go on and back, save and load the file in a new run of the
// program, answer the close question No, open the about box. A respondent mostly answers a page
// and goes on, so that most sessions reach the end page and write the answer file; with
// --random every action is as likely as in the first sessions it was written for, which seldom
// get far. After every action it checks
//   - that no fault escaped and no "Programmfehler" box was shown,
//   - that the page shown is an entry of the sequence that the skip rules allow,
//   - that a save, loaded into a new run and saved again at once, gives the same bytes (the
//     same answers, stages, resume point and grid level),
// and a session that reaches the end checks the answer file it wrote in the same way.
//
// Usage: quovena-explore [--seed N] [--sessions K] [--seconds T] [--actions M] [--random]
//                        [--verbose]
// Session i runs with seed N + i; a finding prints its seed and the actions that led to it, and
// --seed S --sessions 1 (with --random where it was found so) repeats it exactly. --seconds
// starts no new session once T seconds have passed. It closes with how many sessions ran and
// how many reached the end. Exit status 0 when nothing was found, 1 with a finding, 2 on a
// usage error.

#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/Strtfnst.h"
#include "app/startup.h"
#include "navigation/frame.h"
#include "navigation/pagesequence.h"
#include "ui/application.h"
#include "ui/components.h"
#include "ui/form.h"
#include "ui/headless.h"

namespace {

namespace fs = std::filesystem;

struct Finding {
    std::string what;
};

// A program run on a headless platform with a clock that moves only when told.
struct Run {
    explicit Run(const fs::path& folder, double serialNow) {
        platform.Install(app);
        platform.SetNow(ui::FromSerial(serialNow));
        app.ExeName = (folder / "quovena").string();
        app.OnFatal = [this](int code) { fatal = code; };
        platform.OnBox = [this](const ui::BoxRecord& b) {
            if (b.request.text.rfind("Programmfehler", 0) == 0 && fault.empty())
                fault = b.request.text;
        };
        main = dynamic_cast<app::TForm1*>(app::StartProgram(app, 0));
        app.Dispatch([this] { app.Run(); });
    }
    ~Run() { app.Loop = nullptr; }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    nav::TFragefensterliste* Seq() const { return main ? main->Sequence() : nullptr; }
    double Now() const { return static_cast<double>(platform.Millis()) / 86400000.0; }

    ui::HeadlessPlatform platform;  // outlives the application's forms
    ui::Application app;
    app::TForm1* main = nullptr;
    int fatal = -1;
    std::string fault;  // the first "Programmfehler" box
};

std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The fields of a file: its coded lines decoded one by one (a line that is not BASE64, the
// plain note, is taken as it stands) and the whole split at tabs and line ends.
std::vector<std::string> Fields(const std::string& file) {
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string plain;
    std::istringstream lines(file);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string bytes;
        unsigned bits = 0;
        int have = 0;
        bool coded = !line.empty();
        for (char c : line) {
            if (c == '=') break;
            const int v = value(c);
            if (v < 0) {
                coded = false;
                break;
            }
            bits = (bits << 6) | static_cast<unsigned>(v);
            have += 6;
            if (have >= 8) {
                have -= 8;
                bytes += static_cast<char>((bits >> have) & 0xFF);
            }
        }
        plain += coded ? bytes : line + "\n";
    }
    std::vector<std::string> fields(1);
    for (char c : plain) {
        if (c == '\t' || c == '\n' || c == '\r')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    return fields;
}

// A number box keeps what was typed and shows it again as the number it is ("053" comes back
// as "53"): two fields that are the same whole number are the same answer. The marks are
// filled with "_" to the end of their line, so their fill follows the length of what precedes.
bool SameAnswer(const std::string& a, const std::string& b) {
    if (a == b) return true;
    const std::size_t fa = a.find_first_not_of('_'), fb = b.find_first_not_of('_');
    if ((fa != 0 || fb != 0) && fa != std::string::npos && fb != std::string::npos &&
        a.substr(fa) == b.substr(fb))
        return true;
    auto number = [](const std::string& s, long long& v) {
        std::size_t i = 0;
        while (i < s.size() && s[i] == ' ') ++i;
        if (i == s.size()) return false;
        char* end = nullptr;
        v = std::strtoll(s.c_str() + i, &end, 10);
        return end && *end == '\0';
    };
    long long x = 0, y = 0;
    return number(a, x) && number(b, y) && x == y;
}

class Session {
  public:
    // random: every action as likely as in the first sessions; else answers and going on first.
    Session(std::uint64_t seed, int actions, fs::path folder, bool random)
        : seed_(seed), actions_(actions), folder_(std::move(folder)), rng_(seed), random_(random) {}

    std::optional<Finding> Go();
    const std::vector<std::string>& Log() const { return log_; }
    bool ReachedEnd() const { return reachedEnd_; }

  private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool Chance(int percent) { return Pick(100) < percent; }
    std::string RandomText();
    // What a respondent types into a box: mostly a small number or a short word.
    std::string LikelyText();
    // One action on the window in front; false when there is nothing to do.
    bool Act(Run& run);
    // Clicks, types into or scrolls a control of f picked at random.
    bool ActOnControl(Run& run, ui::Form& f);
    std::optional<Finding> Check(Run& run);
    std::optional<Finding> SaveAndReload(Run& run);
    std::optional<Finding> LoadAndSaveAgain(const fs::path& file, double now,
                                            const std::string& what);
    std::optional<Finding> CheckAnswerFile(Run& run);
    void Settle(Run& run) {
        run.app.ProcessDeferred();
        run.platform.Advance(Pick(400));
        run.app.ProcessDeferred();
    }

    std::uint64_t seed_;
    int actions_;
    fs::path folder_;
    std::mt19937_64 rng_;
    std::vector<std::string> log_;
    bool random_;
    int saves_ = 0;
    int reloads_ = 0;
    bool reachedEnd_ = false;
};

std::string Session::RandomText() {
    static const std::vector<std::string> kinds = {
        "0123456789", "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ",
        "\xE4\xF6\xFC\xC4\xD6\xDC\xDF", "\x80\x81\x9F\xA0\xFF\x01\x7F\x09", " .,;-/\\\"'"};
    std::string s;
    const int length = Chance(10) ? 200 + Pick(200) : 1 + Pick(12);
    for (int i = 0; i < length; ++i) {
        const std::string& k =
            kinds[static_cast<std::size_t>(Pick(static_cast<int>(kinds.size())))];
        s += k[static_cast<std::size_t>(Pick(static_cast<int>(k.size())))];
    }
    if (Chance(10)) s += '\b';
    return s;
}

// What a respondent can reach on a form: shown, enabled controls and menu items.
std::vector<ui::Component*> Reachable(ui::Form& f) {
    std::vector<ui::Component*> r;
    for (ui::Component* c : f.Components()) {
        if (auto* ctl = dynamic_cast<ui::Control*>(c)) {
            if (!ctl->Showing() || !ctl->EffectivelyEnabled()) continue;
            if (dynamic_cast<ui::Button*>(c) || dynamic_cast<ui::CheckBox*>(c) ||
                dynamic_cast<ui::RadioButton*>(c) || dynamic_cast<ui::Edit*>(c) ||
                dynamic_cast<ui::ScrollBox*>(c) || (ctl->OnClick && !dynamic_cast<ui::Form*>(c)))
                r.push_back(c);
        } else if (auto* item = dynamic_cast<ui::MenuItem*>(c)) {
            bool open = item->Enabled() && item->Visible() && item->Items().empty();
            for (ui::MenuItem* p = item->ParentItem(); p; p = p->ParentItem())
                open = open && p->Enabled() && p->Visible();
            if (open) r.push_back(c);
        }
    }
    return r;
}

std::string Session::LikelyText() {
    const int roll = Pick(100);
    if (roll < 60) return std::to_string(Pick(Chance(50) ? 10 : 100));
    if (roll < 85) {
        std::string s;
        for (int i = 1 + Pick(8); i > 0; --i) s += static_cast<char>('a' + Pick(26));
        return s;
    }
    return RandomText();
}

bool Session::Act(Run& run) {
    ui::Form* f = run.app.ActiveForm();
    if (!f) return false;
    auto* page = dynamic_cast<nav::TBr*>(f);
    // Going on and back more often than anything else, so sessions get far: at random three in
    // ten actions; otherwise nearly half of them, with answers in between, and seldom a save
    // or the close question, which end a session now and then. Out of a thousand where not at
    // random, so that the rolls of the random sessions stay as they were.
    const int roll = random_ ? Pick(100) : Pick(1000);
    const int next = random_ ? 30 : 450, back = random_ ? 6 : 30, save = random_ ? 2 : 5,
              close = random_ ? 2 : 10;
    if (page && roll < next) {
        log_.push_back("click KWeiter");
        run.app.Dispatch([&] { page->KWeiter->Click(); });
        return true;
    }
    if (page && roll < next + back) {
        log_.push_back("click KVorige");
        run.app.Dispatch([&] { page->KVorige->Click(); });
        return true;
    }
    if (page && roll < next + back + save) {
        ++saves_;
        const fs::path file = folder_ / ("save" + std::to_string(saves_) + ".bto");
        // Mostly the respondent goes on after saving; now and then the program is to end.
        const bool goOn = !Chance(random_ ? 5 : 2);
        log_.push_back("save " + file.filename().string() + (goOn ? " and go on" : " and stop"));
        run.platform.DialogAnswers.push_back(file.string());
        run.platform.BoxAnswers.push_back(goOn ? ui::BoxResult::Yes : ui::BoxResult::No);
        run.app.Dispatch([&] { page->KSpeichern->Click(); });
        run.platform.BoxAnswers.clear();
        return true;
    }
    if (roll < next + back + save + close) {
        log_.push_back("close, answered No");
        run.platform.BoxAnswers.push_back(ui::BoxResult::No);
        run.app.Dispatch([&] { f->CloseByTitleBar(); });
        run.platform.BoxAnswers.clear();
        return true;
    }
    return ActOnControl(run, *f);
}

bool Session::ActOnControl(Run& run, ui::Form& form) {
    ui::Form* f = &form;
    std::vector<ui::Component*> reachable = Reachable(*f);
    if (reachable.empty()) return false;
    if (!random_ && Chance(10)) {
        // A respondent reads a long grid to its end, which its page asks before going on.
        for (ui::Component* c : reachable) {
            if (auto* s = dynamic_cast<ui::ScrollBox*>(c)) {
                log_.push_back("scroll " + c->Name() + " to its end");
                run.app.Dispatch([&] { s->SetScrollPosition(s->MaxPosition()); });
                return true;
            }
        }
    }
    ui::Component* c =
        reachable[static_cast<std::size_t>(Pick(static_cast<int>(reachable.size())))];
    const std::string name = c->Name().empty() ? c->ClassName() : c->Name();
    // A respondent without a computer goes straight to the end page, where Ende writes no
    // answer file; a few do so.
    if (!random_ && name == "CheckBoxX" && f->ClassName() == std::string("TFF1") && !Chance(3))
        return true;
    if (auto* e = dynamic_cast<ui::Edit*>(c)) {
        const std::string text = random_ ? RandomText() : LikelyText();
        if (Chance(20)) {
            log_.push_back("clear " + name);
            run.app.Dispatch([&] { e->SetText(""); });
        } else if (!random_ && Chance(70)) {
            // A respondent mostly puts a new answer in the place of the old one.
            log_.push_back("retype " + name + " (" + std::to_string(text.size()) + " keys)");
            run.app.Dispatch([&] {
                e->SetText("");
                e->TypeText(text);
            });
        } else {
            log_.push_back("type " + name + " (" + std::to_string(text.size()) + " keys)");
            run.app.Dispatch([&] { e->TypeText(text); });
        }
    } else if (auto* s = dynamic_cast<ui::ScrollBox*>(c)) {
        const int pos = Pick(s->MaxPosition() + 1);
        log_.push_back("scroll " + name + " " + std::to_string(pos));
        run.app.Dispatch([&] { s->SetScrollPosition(pos); });
    } else if (auto* item = dynamic_cast<ui::MenuItem*>(c)) {
        if (item->Name() == "Ladn1" || item->Name() == "Finis1") return true;  // see below
        log_.push_back("click " + name);
        run.app.Dispatch([&] { item->Click(); });
    } else if (auto* ctl = dynamic_cast<ui::Control*>(c)) {
        // Save goes through its own action (it needs a file and an answer).
        if (ctl->Name() == "KSpeichern") return true;
        log_.push_back("click " + name);
        run.app.Dispatch([&] { ctl->Click(); });
    }
    return true;
}

std::optional<Finding> Session::Check(Run& run) {
    if (!run.fault.empty()) return Finding{"a program error was shown: " + run.fault};
    if (run.fatal >= 0)
        return Finding{"the program stopped with code " + std::to_string(run.fatal)};
    nav::TFragefensterliste* seq = run.Seq();
    if (seq && seq->Page) {
        const int k = seq->Current;
        if (k < 0 || k > seq->Last) return Finding{"page entry " + std::to_string(k) + " shown"};
        if (!seq->IsEntryShown(k))
            return Finding{"entry " + std::to_string(k) + " shown, which the answers skip"};
        if (seq->Entry(k).FormClass != seq->Page->ClassName())
            return Finding{"entry " + std::to_string(k) + " shows " + seq->Page->ClassName()};
    }
    return std::nullopt;
}

// The last save, loaded into a new run of the program and saved again at once with the clock
// standing, gives the same bytes.
std::optional<Finding> Session::SaveAndReload(Run& run) {
    const fs::path file = folder_ / ("save" + std::to_string(saves_) + ".bto");
    std::error_code ec;
    if (!fs::exists(file, ec)) return Finding{"a save wrote no file"};
    return LoadAndSaveAgain(file, run.Now(), "the save");
}

// A file loaded into a new run of the program and saved again at once with the clock standing
// holds the same answers field by field.
std::optional<Finding> Session::LoadAndSaveAgain(const fs::path& file, double now,
                                                 const std::string& what) {
    std::error_code ec;
    const fs::path again = folder_ / ("again" + std::to_string(++reloads_) + ".bto");
    Run other(folder_, now);
    other.platform.DialogAnswers.push_back(file.string());
    other.app.Dispatch([&] { other.main->Get<ui::MenuItem>("Ladn1").Click(); });
    other.app.ProcessDeferred();
    if (auto f = Check(other)) return Finding{"loading " + what + ": " + f->what};
    nav::TFragefensterliste* seq = other.Seq();
    auto* page = seq ? dynamic_cast<nav::TBr*>(seq->Page) : nullptr;
    if (!page || other.main->IsShown()) return Finding{what + " did not load"};
    // Saved again as the respondent saves: Speichern on the page, then go on.
    other.platform.DialogAnswers.push_back(again.string());
    other.platform.BoxAnswers.push_back(ui::BoxResult::Yes);
    other.app.Dispatch([&] { page->KSpeichern->Click(); });
    other.app.ProcessDeferred();
    if (auto f = Check(other)) return Finding{"saving the loaded " + what + ": " + f->what};
    if (!fs::exists(again, ec)) return Finding{"the loaded " + what + " cannot be saved"};
    const std::vector<std::string> a = Fields(ReadBytes(file)), b = Fields(ReadBytes(again));
    for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
        const std::string x = i < a.size() ? a[i] : "(none)", y = i < b.size() ? b[i] : "(none)";
        if (!SameAnswer(x, y))
            return Finding{what + " saved again after loading, field " + std::to_string(i) +
                           " is \"" + y + "\" instead of \"" + x + "\""};
    }
    return std::nullopt;
}

std::optional<Finding> Session::CheckAnswerFile(Run& run) {
    const fs::path file = folder_ / "quovena.dat";
    std::error_code ec;
    if (!fs::exists(file, ec)) return Finding{"the end was reached but no answer file written"};
    return LoadAndSaveAgain(file, run.Now(), "the answer file");
}

std::optional<Finding> Session::Go() {
    Run run(folder_, ui::ToSerial(ui::DateTime{1998, 9, 1, 10, 0, 0, 0}));
    if (auto f = Check(run)) return f;
    log_.push_back("click Noi1");
    run.app.Dispatch([&] { run.main->Get<ui::MenuItem>("Noi1").Click(); });
    Settle(run);
    for (int i = 0; i < actions_ && !run.app.Terminated(); ++i) {
        const int savesBefore = saves_;
        if (!Act(run)) break;
        Settle(run);
        if (auto f = Check(run)) return f;
        if (saves_ != savesBefore)
            if (auto f = SaveAndReload(run)) return f;
        if (nav::TFragefensterliste* seq = run.Seq(); seq && run.app.Terminated()) {
            const auto& flags = *run.main->Run().Flags;
            reachedEnd_ = flags.EndReached && seq->Current == seq->Last;
        }
    }
    if (reachedEnd_)
        if (auto f = CheckAnswerFile(run)) return f;
    return std::nullopt;
}

bool ParseNumber(const char* s, long long& v) {
    char* end = nullptr;
    v = std::strtoll(s, &end, 10);
    return end && *end == '\0' && end != s;
}

}  // namespace

int main(int argc, char** argv) {
    long long seed = 1, sessions = -1, seconds = -1, actions = -1;
    bool verbose = false, random = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        long long* target = a == "--seed"       ? &seed
                            : a == "--sessions" ? &sessions
                            : a == "--seconds"  ? &seconds
                            : a == "--actions"  ? &actions
                                                : nullptr;
        if (target && i + 1 < argc && ParseNumber(argv[i + 1], *target) &&
            (target == &seed || *target >= 0)) {
            ++i;
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--random") {
            random = true;
        } else {
            std::cerr << "usage: quovena-explore [--seed N] [--sessions K] [--seconds T] "
                         "[--actions M] [--random] [--verbose]\n";
            return 2;
        }
    }
    // Without a bound of time, a hundred sessions. A session that answers and goes on needs
    // more actions to reach the end than one that acts at random.
    if (sessions < 0 && seconds < 0) sessions = 100;
    if (actions < 0) actions = random ? 200 : 1500;
    const auto start = std::chrono::steady_clock::now();
    auto timeIsUp = [&] {
        return seconds >= 0 &&
               std::chrono::steady_clock::now() - start >= std::chrono::seconds(seconds);
    };
    std::error_code ec;
    // A folder of this process's own: runs side by side never share one.
    const fs::path base =
        fs::temp_directory_path(ec) /
        ("quovena-explore-" + std::to_string(::getpid()) + "-" + std::to_string(seed));
    int ended = 0;
    long long ran = 0;
    for (long long i = 0; (sessions < 0 || i < sessions) && !timeIsUp(); ++i) {
        const auto s = static_cast<std::uint64_t>(seed + i);
        const fs::path folder = base / std::to_string(s);
        fs::remove_all(folder, ec);
        fs::create_directories(folder, ec);
        Session session(s, static_cast<int>(actions), folder, random);
        const std::optional<Finding> f = session.Go();
        ++ran;
        if (f) {
            std::cout << "finding in session with seed " << s << ": " << f->what << "\n"
                      << "actions:\n";
            for (const std::string& l : session.Log()) std::cout << "  " << l << "\n";
            std::cout << "repeat: quovena-explore --seed " << s << " --sessions 1 --actions "
                      << actions << (random ? " --random" : "") << "\n";
            return 1;
        }
        ended += session.ReachedEnd();
        if (verbose)
            std::cout << "seed " << s << ": " << session.Log().size() << " actions"
                      << (session.ReachedEnd() ? ", reached the end" : "") << "\n";
        fs::remove_all(folder, ec);
    }
    fs::remove_all(base, ec);
    std::cout << ran << " sessions, " << ended << " reached the end, nothing found\n";
    return 0;
}
