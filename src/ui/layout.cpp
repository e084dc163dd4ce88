#include "ui/layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "ui/application.h"
#include "ui/components.h"

namespace ui {

namespace {

struct Line {
    int number = 0;
    int indent = 0;
    std::string kind, name;
    struct Prop {
        std::string first, second;     // key, value (UTF-8)
        int priority = 3;              // order of application, see Priority
        std::array<int, 4> numbers{};  // a list of numbers, read once
        std::size_t count = 0;         // how many numbers it held; 0 when it is no list
        std::uint32_t code = 0;        // Key(first); 0 for an unknown key
        String text;                   // the value in Windows-1252, for the text keys
    };
    std::vector<Prop> props;
};

[[noreturn]] void Fail(std::string_view src, int line, const std::string& what) {
    throw LayoutError(std::string(src) + ":" + std::to_string(line) + ": " + what);
}

// Property keys are compared by a hash worked out when the layout is read.
constexpr std::uint32_t Key(std::string_view k) {
    std::uint32_t h = 2166136261u;
    for (char c : k) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return h;
}

constexpr std::string_view kKnownKeys[] = {
    "alignment", "at",        "autosize",    "bevelinner",  "bevelouter", "bevelwidth",
    "bold",      "border",    "borderline",  "cancel",      "caption",    "center",
    "checked",   "class",     "client",      "color",       "default",    "defaultext",
    "disabled",  "dock",      "enabled",     "filter",      "fontcolor",  "fontname",
    "fontsize",  "hidden",    "hint",        "icon",        "increment",  "interval",
    "italic",    "maxlength", "minimizebox", "modalresult", "options",    "picture",
    "pos",       "position",  "shape",       "stretch",     "style",      "systemmenu",
    "tag",       "text",      "title",       "transparent", "underline",  "visible",
    "wordwrap"};

bool KnownKey(std::string_view k) {
    for (std::string_view known : kKnownKeys)
        if (k == known) return true;
    return false;
}

// Sizing switches and fonts go first, so that bounds and captions land on a label that
// already knows whether it sizes itself.
int Priority(const std::string& key) {
    if (key == "autosize" || key == "wordwrap") return 0;
    if (key.rfind("font", 0) == 0 || key == "bold" || key == "underline" || key == "italic")
        return 1;
    if (key == "at" || key == "client" || key == "border") return 2;
    return 3;
}

bool IsTextKey(const std::string& key) {
    return key == "caption" || key == "text" || key == "hint" || key == "title" ||
           key == "fontname";
}

String Text(std::string_view src, int line, const std::string& utf8);
int ToInt(std::string_view src, int line, std::string_view v);
std::array<int, 4> ToInts(std::string_view src, int line, const std::string& v, std::size_t n);

Line ParseLine(std::string_view src, int number, std::string_view text) {
    Line l;
    l.number = number;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    if (i % 2) Fail(src, number, "indentation must be a multiple of two spaces");
    l.indent = static_cast<int>(i / 2);
    auto word = [&]() {
        std::size_t s = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '=') ++i;
        return std::string(text.substr(s, i - s));
    };
    l.kind = word();
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && text.find('=', i) != i + text.substr(i).find_first_of(" =")) {
    }
    // The name is the second word unless it is already a key=value.
    std::size_t save = i;
    std::string maybe = word();
    if (i < text.size() && text[i] == '=') {
        i = save;
    } else {
        l.name = maybe;
    }
    while (true) {
        while (i < text.size() && text[i] == ' ') ++i;
        if (i >= text.size()) break;
        std::string key = word();
        if (key.empty()) Fail(src, number, "expected key=value");
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            if (i < text.size() && text[i] == '"') {
                ++i;
                bool closed = false;
                while (i < text.size()) {
                    char c = text[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    if (c == '\\' && i < text.size()) {
                        char e = text[i++];
                        value += e == 'n' ? '\n' : e == 'r' ? '\r' : e;
                    } else {
                        value += c;
                    }
                }
                if (!closed) Fail(src, number, "unterminated string");
            } else {
                std::size_t s = i;
                while (i < text.size() && text[i] != ' ') ++i;
                value = std::string(text.substr(s, i - s));
            }
        } else {
            value = "1";  // a bare flag
        }
        Line::Prop p;
        p.first = key;
        p.second = value;
        p.priority = Priority(key);
        p.code = KnownKey(key) ? Key(key) : 0;
        // Texts are converted once, when the layout is read.
        if (IsTextKey(key)) p.text = Text(src, number, value);
        if (key == "at") {
            p.numbers = ToInts(src, number, value, 4);
            p.count = 4;
        } else if (key == "tag") {
            p.numbers[0] = ToInt(src, number, value);
            p.count = 1;
        }
        l.props.push_back(std::move(p));
    }
    return l;
}

int ToInt(std::string_view src, int line, std::string_view v) {
    long long r = 0;
    const char* b = v.data();
    const char* e = v.data() + v.size();
    std::from_chars_result res;
    if (!v.empty() && v[0] == '$')
        res = std::from_chars(b + 1, e, r, 16);
    else
        res = std::from_chars(b, e, r);
    if (res.ec != std::errc() || res.ptr != e || v.empty())
        Fail(src, line, "not a number: " + std::string(v));
    return static_cast<int>(r);
}

std::array<int, 4> ToInts(std::string_view src, int line, const std::string& v, std::size_t n) {
    std::array<int, 4> r{};
    std::string_view rest = v;
    std::size_t count = 0;
    while (true) {
        std::size_t c = rest.find(',');
        if (count == n) Fail(src, line, "expected " + std::to_string(n) + " numbers: " + v);
        r[count++] = ToInt(src, line, rest.substr(0, c));
        if (c == std::string_view::npos) break;
        rest.remove_prefix(c + 1);
    }
    if (count != n) Fail(src, line, "expected " + std::to_string(n) + " numbers: " + v);
    return r;
}

bool ToBool(std::string_view src, int line, const std::string& v) {
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    Fail(src, line, "not 0 or 1: " + v);
}

String Text(std::string_view src, int line, const std::string& utf8) {
    String s;
    if (!FromUtf8(utf8, s)) Fail(src, line, "text has a character without a Windows-1252 byte");
    if (s.size() > kMaxString) Fail(src, line, "text longer than 255 characters");
    return s;
}

BevelCut ToBevel(std::string_view src, int line, const std::string& v) {
    if (v == "none") return BevelCut::None;
    if (v == "raised") return BevelCut::Raised;
    if (v == "lowered") return BevelCut::Lowered;
    Fail(src, line, "bevel must be none, raised or lowered: " + v);
}

Component* CreateKind(Form& form, const Line& l, Control* parent, MenuItem* parentItem,
                      MainMenu* menu, std::string_view src) {
    const std::string& k = l.kind;
    auto needParent = [&]() {
        if (!parent) Fail(src, l.number, k + " needs a parent control");
    };
    if (k == "label") {
        needParent();
        return new Label(&form, parent);
    }
    if (k == "panel") {
        needParent();
        return new Panel(&form, parent);
    }
    if (k == "groupbox") {
        needParent();
        return new GroupBox(&form, parent);
    }
    if (k == "button") {
        needParent();
        return new Button(&form, parent);
    }
    if (k == "bitbtn") {
        needParent();
        return new BitBtn(&form, parent);
    }
    if (k == "checkbox") {
        needParent();
        return new CheckBox(&form, parent);
    }
    if (k == "radiobutton") {
        needParent();
        return new RadioButton(&form, parent);
    }
    if (k == "edit") {
        needParent();
        return new Edit(&form, parent);
    }
    if (k == "scrollbox") {
        needParent();
        return new ScrollBox(&form, parent);
    }
    if (k == "bevel") {
        needParent();
        return new Bevel(&form, parent);
    }
    if (k == "image") {
        needParent();
        return new Image(&form, parent);
    }
    if (k == "timer") return new Timer(&form);
    if (k == "opendialog") return new OpenDialog(&form);
    if (k == "savedialog") return new SaveDialog(&form);
    if (k == "mainmenu") {
        auto* m = new MainMenu(&form);
        form.Menu = m;
        // The menu bar takes room outside the client area.
        form.SetClientSize(form.ClientW(), form.ClientH());
        return m;
    }
    if (k == "menuitem") {
        if (!parentItem && !menu) Fail(src, l.number, "menuitem outside a mainmenu");
        auto* item = new MenuItem(&form, parentItem);
        if (!parentItem) menu->Items.push_back(item);
        return item;
    }
    Fail(src, l.number, "unknown kind " + k);
}

void Apply(Form& form, Component* c, const Line& l, std::string_view src) {
    auto* ctl = dynamic_cast<Control*>(c);
    int ln = l.number;
    for (int pass = 0; pass < 4; ++pass)
        for (const auto& kv : l.props) {
            if (kv.priority != pass) continue;
            // Plain references: lambdas below capture them.
            const std::string& key = kv.first;
            const std::string& v = kv.second;
            auto needCtl = [&]() -> Control& {
                if (!ctl) Fail(src, ln, key + " applies to controls only");
                return *ctl;
            };
            if (kv.code == Key("tag")) {
                c->SetTag(kv.count == 1 ? kv.numbers[0] : ToInt(src, ln, v));
            } else if (kv.code == Key("class") && c == &form) {
                form.SetClassName(v);
            } else if (kv.code == Key("at")) {
                auto& r = kv.numbers;
                if (kv.count != 4) ToInts(src, ln, v, 4);  // fails with the message
                needCtl().SetBounds(r[0], r[1], r[2], r[3]);
            } else if (kv.code == Key("client") && c == &form) {
                auto r = ToInts(src, ln, v, 2);
                form.SetClientSize(r[0], r[1]);
            } else if (kv.code == Key("pos") && c == &form) {
                auto r = ToInts(src, ln, v, 2);
                form.SetBounds(r[0], r[1], form.Width(), form.Height());
            } else if (kv.code == Key("border") && c == &form) {
                form.Border = v == "dialog"   ? BorderStyle::Dialog
                              : v == "single" ? BorderStyle::Single
                              : v == "none"   ? BorderStyle::None
                              : v == "sizeable"
                                  ? BorderStyle::Sizeable
                                  : (Fail(src, ln, "unknown border " + v), BorderStyle::None);
                form.SetClientSize(form.ClientW(), form.ClientH());
            } else if (kv.code == Key("position") && c == &form) {
                form.CenterOnScreen = v == "center";
            } else if (kv.code == Key("minimizebox") && c == &form) {
                form.MinimizeBox = ToBool(src, ln, v);
            } else if (kv.code == Key("systemmenu") && c == &form) {
                form.SystemMenu = ToBool(src, ln, v);
            } else if (kv.code == Key("icon") && c == &form) {
                form.Icon = v;
            } else if (kv.code == Key("caption") || kv.code == Key("text")) {
                if (ctl)
                    ctl->SetCaption(kv.text);
                else if (auto* m = dynamic_cast<MenuItem*>(c))
                    m->Caption = kv.text;
                else
                    needCtl();
            } else if (kv.code == Key("hint")) {
                needCtl().SetHint(kv.text);
            } else if (kv.code == Key("visible")) {
                if (auto* m = dynamic_cast<MenuItem*>(c))
                    m->Visible = ToBool(src, ln, v);
                else if (c != &form)
                    needCtl().SetVisible(ToBool(src, ln, v));
            } else if (kv.code == Key("hidden")) {
                needCtl().SetVisible(!ToBool(src, ln, v));
            } else if (kv.code == Key("enabled")) {
                if (auto* m = dynamic_cast<MenuItem*>(c))
                    m->Enabled = ToBool(src, ln, v);
                else if (auto* t = dynamic_cast<Timer*>(c))
                    t->SetEnabled(ToBool(src, ln, v));
                else
                    needCtl().SetEnabled(ToBool(src, ln, v));
            } else if (kv.code == Key("disabled")) {
                needCtl().SetEnabled(!ToBool(src, ln, v));
            } else if (kv.code == Key("alignment")) {
                needCtl().SetAlignment(
                    v == "center"  ? Alignment::Center
                    : v == "right" ? Alignment::Right
                    : v == "left"  ? Alignment::Left
                                   : (Fail(src, ln, "unknown alignment " + v), Alignment::Left));
            } else if (kv.code == Key("dock")) {
                needCtl().SetAlign(v == "top"      ? Align::Top
                                   : v == "bottom" ? Align::Bottom
                                   : v == "client" ? Align::Client
                                   : v == "left"   ? Align::Left
                                   : v == "right"  ? Align::Right
                                   : v == "none"
                                       ? Align::None
                                       : (Fail(src, ln, "unknown dock " + v), Align::None));
            } else if (kv.code == Key("fontsize") || kv.code == Key("fontname") ||
                       kv.code == Key("bold") || kv.code == Key("underline") ||
                       kv.code == Key("italic") || kv.code == Key("fontcolor")) {
                Font f = needCtl().GetFont();
                if (kv.code == Key("fontsize"))
                    f.height = ToInt(src, ln, v);
                else if (kv.code == Key("fontname"))
                    f.family = kv.text;
                else if (kv.code == Key("bold"))
                    f.bold = ToBool(src, ln, v);
                else if (kv.code == Key("underline"))
                    f.underline = ToBool(src, ln, v);
                else if (kv.code == Key("italic"))
                    f.italic = ToBool(src, ln, v);
                else
                    f.color = static_cast<unsigned>(ToInt(src, ln, v));
                needCtl().SetFont(f);
                // Children created later take the parent's font, as the library's ParentFont does.
            } else if (kv.code == Key("color")) {
                needCtl().SetColor(static_cast<unsigned>(ToInt(src, ln, v)));
            } else if (kv.code == Key("autosize")) {
                auto* lb = dynamic_cast<Label*>(c);
                if (!lb) Fail(src, ln, "autosize applies to labels only");
                lb->SetAutoSize(ToBool(src, ln, v));
            } else if (kv.code == Key("wordwrap")) {
                auto* lb = dynamic_cast<Label*>(c);
                if (!lb) Fail(src, ln, "wordwrap applies to labels only");
                lb->SetWordWrap(ToBool(src, ln, v));
            } else if (kv.code == Key("transparent")) {
                auto* lb = dynamic_cast<Label*>(c);
                if (!lb) Fail(src, ln, "transparent applies to labels only");
                lb->SetTransparent(ToBool(src, ln, v));
            } else if (kv.code == Key("maxlength")) {
                auto* e = dynamic_cast<Edit*>(c);
                if (!e) Fail(src, ln, "maxlength applies to edits only");
                e->MaxLength = ToInt(src, ln, v);
            } else if (kv.code == Key("checked")) {
                if (auto* cb = dynamic_cast<CheckBox*>(c))
                    cb->SetChecked(ToBool(src, ln, v));
                else if (auto* rb = dynamic_cast<RadioButton*>(c))
                    rb->SetChecked(ToBool(src, ln, v));
                else
                    Fail(src, ln, "checked applies to check boxes and radio buttons only");
            } else if (kv.code == Key("bevelouter") || kv.code == Key("bevelinner") ||
                       kv.code == Key("bevelwidth") || kv.code == Key("borderline")) {
                auto* p = dynamic_cast<Panel*>(c);
                if (!p) Fail(src, ln, key + " applies to panels only");
                if (kv.code == Key("bevelouter"))
                    p->BevelOuter = ToBevel(src, ln, v);
                else if (kv.code == Key("bevelinner"))
                    p->BevelInner = ToBevel(src, ln, v);
                else if (kv.code == Key("bevelwidth"))
                    p->BevelWidth = ToInt(src, ln, v);
                else
                    p->Border = ToBool(src, ln, v);
            } else if (kv.code == Key("shape") || kv.code == Key("style")) {
                auto* b = dynamic_cast<Bevel*>(c);
                if (!b) Fail(src, ln, key + " applies to bevels only");
                if (kv.code == Key("style"))
                    b->Raised = v == "raised";
                else if (v == "box")
                    b->shape = Bevel::Shape::Box;
                else if (v == "frame")
                    b->shape = Bevel::Shape::Frame;
                else if (v == "topline")
                    b->shape = Bevel::Shape::TopLine;
                else if (v == "bottomline")
                    b->shape = Bevel::Shape::BottomLine;
                else if (v == "leftline")
                    b->shape = Bevel::Shape::LeftLine;
                else if (v == "rightline")
                    b->shape = Bevel::Shape::RightLine;
                else
                    Fail(src, ln, "unknown shape " + v);
            } else if (kv.code == Key("picture") || kv.code == Key("stretch") ||
                       kv.code == Key("center")) {
                auto* im = dynamic_cast<Image*>(c);
                if (!im) Fail(src, ln, key + " applies to images only");
                if (kv.code == Key("picture"))
                    im->Picture = v;
                else if (kv.code == Key("stretch"))
                    im->Stretch = ToBool(src, ln, v);
                else
                    im->Center = ToBool(src, ln, v);
            } else if (kv.code == Key("default") || kv.code == Key("cancel") ||
                       kv.code == Key("modalresult")) {
                auto* b = dynamic_cast<Button*>(c);
                if (!b) Fail(src, ln, key + " applies to buttons only");
                if (kv.code == Key("default"))
                    b->Default = ToBool(src, ln, v);
                else if (kv.code == Key("cancel"))
                    b->Cancel = ToBool(src, ln, v);
                else
                    b->ModalResult = ToInt(src, ln, v);
            } else if (kv.code == Key("interval")) {
                auto* t = dynamic_cast<Timer*>(c);
                if (!t) Fail(src, ln, "interval applies to timers only");
                t->SetInterval(ToInt(src, ln, v));
            } else if (kv.code == Key("increment")) {
                auto* s = dynamic_cast<ScrollBox*>(c);
                if (!s) Fail(src, ln, "increment applies to scroll boxes only");
                s->VertScrollBar.Increment = ToInt(src, ln, v);
            } else if (kv.code == Key("title") || kv.code == Key("defaultext") ||
                       kv.code == Key("filter") || kv.code == Key("options")) {
                auto* d = dynamic_cast<OpenDialog*>(c);
                if (!d) Fail(src, ln, key + " applies to file dialogs only");
                if (kv.code == Key("title"))
                    d->Title = kv.text;
                else if (kv.code == Key("defaultext"))
                    d->DefaultExt = v;
                else if (kv.code == Key("filter"))
                    d->Filter = v;
                else {
                    std::size_t s = 0;
                    while (s <= v.size()) {
                        std::size_t e = v.find(',', s);
                        std::string o =
                            v.substr(s, e == std::string::npos ? std::string::npos : e - s);
                        if (o == "overwriteprompt")
                            d->OverwritePrompt = true;
                        else if (o == "filemustexist")
                            d->FileMustExist = true;
                        else if (o == "pathmustexist")
                            d->PathMustExist = true;
                        else if (o == "hidereadonly")
                            d->HideReadOnly = true;
                        else if (o == "noreadonlyreturn")
                            d->NoReadOnlyReturn = true;
                        else
                            Fail(src, ln, "unknown dialog option " + o);
                        if (e == std::string::npos) break;
                        s = e + 1;
                    }
                }
            } else {
                Fail(src, ln, "unknown property " + key + " for " + l.kind);
            }
        }
}

std::vector<Line> ParseLines(std::string_view text, std::string_view src) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::size_t first = raw.find_first_not_of(' ');
        if (first != std::string_view::npos && raw[first] != '#')
            lines.push_back(ParseLine(src, number, raw));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    if (lines.empty() || lines[0].kind != "form" || lines[0].indent != 0)
        Fail(src, lines.empty() ? 1 : lines[0].number, "a layout starts with a form line");
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].indent == 0) Fail(src, lines[i].number, "only one form a layout");
    return lines;
}

void Build(Form& form, const std::vector<Line>& lines, std::string_view src) {
    // Stack of (indent, component).
    std::vector<std::pair<int, Component*>> stack;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        Component* c;
        if (i == 0) {
            if (!l.name.empty()) form.SetName(l.name);
            c = &form;
        } else {
            while (!stack.empty() && stack.back().first >= l.indent) stack.pop_back();
            if (stack.empty() || l.indent != stack.back().first + 1)
                Fail(src, l.number, "indentation jumps by more than one level");
            Component* up = stack.back().second;
            // Most parents are controls: look further only when it is not one.
            Control* parent = dynamic_cast<Control*>(up);
            MenuItem* parentItem = parent ? nullptr : dynamic_cast<MenuItem*>(up);
            MainMenu* menu = parent || parentItem ? nullptr : dynamic_cast<MainMenu*>(up);
            if (l.kind == "menuitem" && !parentItem && !menu)
                Fail(src, l.number, "menuitem outside a mainmenu");
            if (l.kind != "menuitem" && !parent && l.kind != "timer" && l.kind != "opendialog" &&
                l.kind != "savedialog" && l.kind != "mainmenu")
                Fail(src, l.number, l.kind + " cannot be placed inside a " + up->ClassName());
            c = CreateKind(form, l, parent, parentItem, menu, src);
            if (l.name.empty()) Fail(src, l.number, "a component needs a name");
            try {
                c->SetName(l.name);
            } catch (const std::invalid_argument& e) {
                Fail(src, l.number, e.what());
            }
        }
        Apply(form, c, l, src);
        stack.emplace_back(l.indent, c);
    }
}

}  // namespace

struct LayoutLines {
    std::vector<Line> lines;
};

ParsedLayout::ParsedLayout(std::string_view text, std::string_view src)
    : source_(src), lines_(std::make_shared<LayoutLines>(LayoutLines{ParseLines(text, src)})) {}

void ParsedLayout::Build(Form& form) const {
    ui::Build(form, lines_->lines, source_);
}

void LoadLayout(Form& form, std::string_view text, std::string_view src) {
    Build(form, ParseLines(text, src), src);
}

void LoadFormLayout(Form& form, std::string_view name) {
    // Pages are made afresh on every move: each embedded layout is parsed once.
    static std::unordered_map<std::string, ParsedLayout> parsed;
    std::string key(name);
    auto it = parsed.find(key);
    if (it == parsed.end()) {
        std::string_view text = FindFormLayout(name);
        if (text.empty()) throw LayoutError("no embedded form layout " + key);
        it = parsed.emplace(key, ParsedLayout(text, key + ".form")).first;
    }
    it->second.Build(form);
}

}  // namespace ui
