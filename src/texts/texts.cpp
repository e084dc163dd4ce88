// Text loaders, the placeholder code table, the expansion with its loop guard, and the
// message-box object.
#include "texts/texts.h"

#include "texts/guard.h"

namespace texts {

namespace {

constexpr std::size_t kTitleMax = 50;
constexpr std::size_t kEntryMax = 50;
constexpr std::size_t kBoxBuffer = 1024;
constexpr int kFirstDefinition = 90;

const String kNoEntry;

}  // namespace

// The closing line of every loop-guard warning; the fatal stop follows the box.
const char* const kGuardTail =
    "(Bitte OK dr\xFC"
    "cken und auf Systemfehler warten)";

void TripLoopGuard(ui::Application& app, RunFlags& flags, TStandardMessidschbox& boxes,
                   const String& message) {
    boxes.Warn(message);
    // No close question may interfere with the stop.
    flags.ClosingByProgram = true;
    app.Fatal(0);
}

// ---- TStandardMessidschbox ----

TStandardMessidschbox::TStandardMessidschbox(ui::Application& app, int questionTitle, int infoTitle,
                                             int warnTitle)
    : app_(app),
      questionTitle_(ui::Cut(RawText(questionTitle), kTitleMax)),
      infoTitle_(ui::Cut(RawText(infoTitle), kTitleMax)),
      warnTitle_(ui::Cut(RawText(warnTitle), kTitleMax)) {}

namespace {

ui::BoxResult ShowBox(ui::Application& app, const String& title, const String& text,
                      ui::BoxButtons buttons, ui::BoxIcon icon, ui::BoxResult defaultButton) {
    ui::MessageBoxRequest r;
    r.title = title;
    r.text = ui::Cut(text, kBoxBuffer);
    r.buttons = buttons;
    r.icon = icon;
    r.defaultButton = defaultButton;
    return app.MessageBox(r);
}

}  // namespace

bool TStandardMessidschbox::Ask(const String& text) {
    return ShowBox(app_, questionTitle_, text, ui::BoxButtons::YesNo, ui::BoxIcon::Question,
                   ui::BoxResult::Yes) == ui::BoxResult::Yes;
}

bool TStandardMessidschbox::AskNoDefault(const String& text) {
    return ShowBox(app_, questionTitle_, text, ui::BoxButtons::YesNo, ui::BoxIcon::Question,
                   ui::BoxResult::No) == ui::BoxResult::Yes;
}

void TStandardMessidschbox::Inform(const String& text) {
    ShowBox(app_, infoTitle_, text, ui::BoxButtons::Ok, ui::BoxIcon::Information,
            ui::BoxResult::Ok);
}

void TStandardMessidschbox::Warn(const String& text) {
    ShowBox(app_, warnTitle_, text, ui::BoxButtons::Ok, ui::BoxIcon::Warning, ui::BoxResult::Ok);
}

// ---- Teinzeichencode ----

Teinzeichencode::Teinzeichencode(int edition) {
    auto set = [this](unsigned char code, std::string_view value) {
        if (code >= 32 && code <= 126) entries_[code - 32] = ui::Cut(value, kEntryMax);
    };
    set('n', "\r\n");
    if (edition == 0) set('~', "Bitora");
    if (edition == 1) set('~', "Ludora");
    // The definitions run from text 90 up to the first missing number; later ones win.
    for (int k = kFirstDefinition;; ++k) {
        std::string_view def = RawText(k);
        if (def.empty()) break;
        set(static_cast<unsigned char>(def[0]), def.substr(1));
    }
}

const String& Teinzeichencode::Entry(unsigned char code) const {
    if (code < 32 || code > 126) return kNoEntry;
    return entries_[code - 32];
}

// ---- Texts ----

Texts::Texts(ui::Application& app, RunFlags& flags, int edition)
    : app_(app),
      flags_(flags),
      edition_(edition),
      boxes_(std::make_unique<TStandardMessidschbox>(app)),
      codes_(std::make_unique<Teinzeichencode>(edition)) {}

String Texts::Raw(int n) const {
    return ui::Cut(RawText(n));
}

bool Texts::Expand(String& text, std::size_t max) {
    const char escape = codes_->Escape();
    if (text.size() > max) text.resize(max);
    // Each pass must find its escape strictly further right than the one before; a pass
    // that does not is a replacement that makes no progress, which would never end.
    std::size_t last = String::npos;
    for (;;) {
        std::size_t p = text.find(escape);
        // An escape as the very last character stays as it is.
        if (p == String::npos || p + 1 >= text.size()) return true;
        if (last != String::npos && p <= last) {
            TripLoopGuard(app_, flags_, *boxes_,
                          "Endlosschleife bei String \"" + text + "\"\r" + kGuardTail);
            return false;
        }
        last = p;
        const String& r = codes_->Entry(static_cast<unsigned char>(text[p + 1]));
        if (!r.empty()) {
            text.replace(p, 2, r);
            if (text.size() > max) text.resize(max);
        }
    }
}

String Texts::LoadText(int n) {
    String s = Raw(n);
    Expand(s, ui::kMaxString);
    return s;
}

String Texts::LoadMessage(int n) {
    return LoadText(300 + n);
}

String Texts::LoadHint(int n) const {
    return Raw(6000 + n);
}

String Texts::LoadHintExpanded(int n) {
    return LoadText(6000 + n);
}

String Texts::LoadQuestionText(int n) const {
    return n == 0 ? String() : Raw(9000 + n);
}

}  // namespace texts
