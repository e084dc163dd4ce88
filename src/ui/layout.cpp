#include "ui/layout.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <vector>

#include "ui/application.h"
#include "ui/components.h"

namespace ui {

namespace {

struct Line {
    int number = 0;
    int indent = 0;
    std::string kind, name;
    std::vector<std::pair<std::string, std::string>> props;  // values still UTF-8
};

[[noreturn]] void Fail(std::string_view src, int line, const std::string& what) {
    throw LayoutError(std::string(src) + ":" + std::to_string(line) + ": " + what);
}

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
    if (i < text.size() && text.find('=', i) != i + text.substr(i).find_first_of(" =") ) {}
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
        l.props.emplace_back(key, value);
    }
    return l;
}

int ToInt(std::string_view src, int line, const std::string& v) {
    long long r = 0;
    const char* b = v.data();
    const char* e = v.data() + v.size();
    std::from_chars_result res;
    if (!v.empty() && v[0] == '$')
        res = std::from_chars(b + 1, e, r, 16);
    else
        res = std::from_chars(b, e, r);
    if (res.ec != std::errc() || res.ptr != e || v.empty()) Fail(src, line, "not a number: " + v);
    return static_cast<int>(r);
}

std::vector<int> ToInts(std::string_view src, int line, const std::string& v, std::size_t n) {
    std::vector<int> r;
    std::size_t s = 0;
    while (s <= v.size()) {
        std::size_t c = v.find(',', s);
        r.push_back(ToInt(src, line, v.substr(s, c == std::string::npos ? std::string::npos : c - s)));
        if (c == std::string::npos) break;
        s = c + 1;
    }
    if (r.size() != n) Fail(src, line, "expected " + std::to_string(n) + " numbers: " + v);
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
    if (k == "label") { needParent(); return new Label(&form, parent); }
    if (k == "panel") { needParent(); return new Panel(&form, parent); }
    if (k == "groupbox") { needParent(); return new GroupBox(&form, parent); }
    if (k == "button") { needParent(); return new Button(&form, parent); }
    if (k == "bitbtn") { needParent(); return new BitBtn(&form, parent); }
    if (k == "checkbox") { needParent(); return new CheckBox(&form, parent); }
    if (k == "radiobutton") { needParent(); return new RadioButton(&form, parent); }
    if (k == "edit") { needParent(); return new Edit(&form, parent); }
    if (k == "scrollbox") { needParent(); return new ScrollBox(&form, parent); }
    if (k == "bevel") { needParent(); return new Bevel(&form, parent); }
    if (k == "image") { needParent(); return new Image(&form, parent); }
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

// Sizing switches and fonts go first, so that bounds and captions land on a label that
// already knows whether it sizes itself.
int Priority(const std::string& key) {
    if (key == "autosize" || key == "wordwrap") return 0;
    if (key.rfind("font", 0) == 0 || key == "bold" || key == "underline" || key == "italic") return 1;
    if (key == "at" || key == "client" || key == "border") return 2;
    return 3;
}

void Apply(Form& form, Component* c, const Line& l, std::string_view src) {
    auto* ctl = dynamic_cast<Control*>(c);
    int ln = l.number;
    auto props = l.props;
    std::stable_sort(props.begin(), props.end(),
                     [](auto& a, auto& b) { return Priority(a.first) < Priority(b.first); });
    for (auto& kv : props) {
        // Plain references: lambdas below capture them.
        const std::string& key = kv.first;
        const std::string& v = kv.second;
        auto needCtl = [&]() -> Control& {
            if (!ctl) Fail(src, ln, key + " applies to controls only");
            return *ctl;
        };
        if (key == "tag") {
            c->SetTag(ToInt(src, ln, v));
        } else if (key == "class" && c == &form) {
            form.SetClassName(v);
        } else if (key == "at") {
            auto r = ToInts(src, ln, v, 4);
            needCtl().SetBounds(r[0], r[1], r[2], r[3]);
        } else if (key == "client" && c == &form) {
            auto r = ToInts(src, ln, v, 2);
            form.SetClientSize(r[0], r[1]);
        } else if (key == "pos" && c == &form) {
            auto r = ToInts(src, ln, v, 2);
            form.SetBounds(r[0], r[1], form.Width(), form.Height());
        } else if (key == "border" && c == &form) {
            form.Border = v == "dialog" ? BorderStyle::Dialog : v == "single" ? BorderStyle::Single
                          : v == "none" ? BorderStyle::None : v == "sizeable" ? BorderStyle::Sizeable
                          : (Fail(src, ln, "unknown border " + v), BorderStyle::None);
            form.SetClientSize(form.ClientW(), form.ClientH());
        } else if (key == "position" && c == &form) {
            form.CenterOnScreen = v == "center";
        } else if (key == "minimizebox" && c == &form) {
            form.MinimizeBox = ToBool(src, ln, v);
        } else if (key == "systemmenu" && c == &form) {
            form.SystemMenu = ToBool(src, ln, v);
        } else if (key == "icon" && c == &form) {
            form.Icon = v;
        } else if (key == "caption" || key == "text") {
            String t = Text(src, ln, v);
            if (auto* m = dynamic_cast<MenuItem*>(c)) m->Caption = t;
            else needCtl().SetCaption(t);
        } else if (key == "hint") {
            needCtl().SetHint(Text(src, ln, v));
        } else if (key == "visible") {
            if (auto* m = dynamic_cast<MenuItem*>(c)) m->Visible = ToBool(src, ln, v);
            else if (c != &form) needCtl().SetVisible(ToBool(src, ln, v));
        } else if (key == "hidden") {
            needCtl().SetVisible(!ToBool(src, ln, v));
        } else if (key == "enabled") {
            if (auto* m = dynamic_cast<MenuItem*>(c)) m->Enabled = ToBool(src, ln, v);
            else if (auto* t = dynamic_cast<Timer*>(c)) t->SetEnabled(ToBool(src, ln, v));
            else needCtl().SetEnabled(ToBool(src, ln, v));
        } else if (key == "disabled") {
            needCtl().SetEnabled(!ToBool(src, ln, v));
        } else if (key == "alignment") {
            needCtl().SetAlignment(v == "center"  ? Alignment::Center
                                   : v == "right" ? Alignment::Right
                                   : v == "left"  ? Alignment::Left
                                                  : (Fail(src, ln, "unknown alignment " + v), Alignment::Left));
        } else if (key == "dock") {
            needCtl().SetAlign(v == "top"      ? Align::Top
                               : v == "bottom" ? Align::Bottom
                               : v == "client" ? Align::Client
                               : v == "left"   ? Align::Left
                               : v == "right"  ? Align::Right
                               : v == "none"   ? Align::None
                                               : (Fail(src, ln, "unknown dock " + v), Align::None));
        } else if (key == "fontsize" || key == "fontname" || key == "bold" || key == "underline" ||
                   key == "italic" || key == "fontcolor") {
            Font f = needCtl().GetFont();
            if (key == "fontsize") f.height = ToInt(src, ln, v);
            else if (key == "fontname") f.family = Text(src, ln, v);
            else if (key == "bold") f.bold = ToBool(src, ln, v);
            else if (key == "underline") f.underline = ToBool(src, ln, v);
            else if (key == "italic") f.italic = ToBool(src, ln, v);
            else f.color = static_cast<unsigned>(ToInt(src, ln, v));
            needCtl().SetFont(f);
            // Children created later take the parent's font, as the library's ParentFont does.
        } else if (key == "color") {
            needCtl().SetColor(static_cast<unsigned>(ToInt(src, ln, v)));
        } else if (key == "autosize") {
            auto* lb = dynamic_cast<Label*>(c);
            if (!lb) Fail(src, ln, "autosize applies to labels only");
            lb->SetAutoSize(ToBool(src, ln, v));
        } else if (key == "wordwrap") {
            auto* lb = dynamic_cast<Label*>(c);
            if (!lb) Fail(src, ln, "wordwrap applies to labels only");
            lb->SetWordWrap(ToBool(src, ln, v));
        } else if (key == "transparent") {
            auto* lb = dynamic_cast<Label*>(c);
            if (!lb) Fail(src, ln, "transparent applies to labels only");
            lb->SetTransparent(ToBool(src, ln, v));
        } else if (key == "maxlength") {
            auto* e = dynamic_cast<Edit*>(c);
            if (!e) Fail(src, ln, "maxlength applies to edits only");
            e->MaxLength = ToInt(src, ln, v);
        } else if (key == "checked") {
            if (auto* cb = dynamic_cast<CheckBox*>(c)) cb->SetChecked(ToBool(src, ln, v));
            else if (auto* rb = dynamic_cast<RadioButton*>(c)) rb->SetChecked(ToBool(src, ln, v));
            else Fail(src, ln, "checked applies to check boxes and radio buttons only");
        } else if (key == "bevelouter" || key == "bevelinner" || key == "bevelwidth" ||
                   key == "borderline") {
            auto* p = dynamic_cast<Panel*>(c);
            if (!p) Fail(src, ln, key + " applies to panels only");
            if (key == "bevelouter") p->BevelOuter = ToBevel(src, ln, v);
            else if (key == "bevelinner") p->BevelInner = ToBevel(src, ln, v);
            else if (key == "bevelwidth") p->BevelWidth = ToInt(src, ln, v);
            else p->Border = ToBool(src, ln, v);
        } else if (key == "shape" || key == "style") {
            auto* b = dynamic_cast<Bevel*>(c);
            if (!b) Fail(src, ln, key + " applies to bevels only");
            if (key == "style") b->Raised = v == "raised";
            else if (v == "box") b->shape = Bevel::Shape::Box;
            else if (v == "frame") b->shape = Bevel::Shape::Frame;
            else if (v == "topline") b->shape = Bevel::Shape::TopLine;
            else if (v == "bottomline") b->shape = Bevel::Shape::BottomLine;
            else if (v == "leftline") b->shape = Bevel::Shape::LeftLine;
            else if (v == "rightline") b->shape = Bevel::Shape::RightLine;
            else Fail(src, ln, "unknown shape " + v);
        } else if (key == "picture" || key == "stretch" || key == "center") {
            auto* im = dynamic_cast<Image*>(c);
            if (!im) Fail(src, ln, key + " applies to images only");
            if (key == "picture") im->Picture = v;
            else if (key == "stretch") im->Stretch = ToBool(src, ln, v);
            else im->Center = ToBool(src, ln, v);
        } else if (key == "default" || key == "cancel" || key == "modalresult") {
            auto* b = dynamic_cast<Button*>(c);
            if (!b) Fail(src, ln, key + " applies to buttons only");
            if (key == "default") b->Default = ToBool(src, ln, v);
            else if (key == "cancel") b->Cancel = ToBool(src, ln, v);
            else b->ModalResult = ToInt(src, ln, v);
        } else if (key == "interval") {
            auto* t = dynamic_cast<Timer*>(c);
            if (!t) Fail(src, ln, "interval applies to timers only");
            t->SetInterval(ToInt(src, ln, v));
        } else if (key == "increment") {
            auto* s = dynamic_cast<ScrollBox*>(c);
            if (!s) Fail(src, ln, "increment applies to scroll boxes only");
            s->VertScrollBar.Increment = ToInt(src, ln, v);
        } else if (key == "title" || key == "defaultext" || key == "filter" || key == "options") {
            auto* d = dynamic_cast<OpenDialog*>(c);
            if (!d) Fail(src, ln, key + " applies to file dialogs only");
            if (key == "title") d->Title = Text(src, ln, v);
            else if (key == "defaultext") d->DefaultExt = v;
            else if (key == "filter") d->Filter = v;
            else {
                std::size_t s = 0;
                while (s <= v.size()) {
                    std::size_t e = v.find(',', s);
                    std::string o = v.substr(s, e == std::string::npos ? std::string::npos : e - s);
                    if (o == "overwriteprompt") d->OverwritePrompt = true;
                    else if (o == "filemustexist") d->FileMustExist = true;
                    else if (o == "pathmustexist") d->PathMustExist = true;
                    else if (o == "hidereadonly") d->HideReadOnly = true;
                    else if (o == "noreadonlyreturn") d->NoReadOnlyReturn = true;
                    else Fail(src, ln, "unknown dialog option " + o);
                    if (e == std::string::npos) break;
                    s = e + 1;
                }
            }
        } else {
            Fail(src, ln, "unknown property " + key + " for " + l.kind);
        }
    }
}

}  // namespace

void LoadLayout(Form& form, std::string_view text, std::string_view src) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view raw = text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::size_t first = raw.find_first_not_of(' ');
        if (first != std::string_view::npos && raw[first] != '#') lines.push_back(ParseLine(src, number, raw));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    if (lines.empty() || lines[0].kind != "form" || lines[0].indent != 0)
        Fail(src, lines.empty() ? 1 : lines[0].number, "a layout starts with a form line");
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].indent == 0) Fail(src, lines[i].number, "only one form a layout");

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
            Control* parent = dynamic_cast<Control*>(up);
            MenuItem* parentItem = dynamic_cast<MenuItem*>(up);
            MainMenu* menu = dynamic_cast<MainMenu*>(up);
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

void LoadFormLayout(Form& form, std::string_view name) {
    std::string_view text = FindFormLayout(name);
    if (text.empty()) throw LayoutError("no embedded form layout " + std::string(name));
    LoadLayout(form, text, std::string(name) + ".form");
}

}  // namespace ui
