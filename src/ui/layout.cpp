/*
 * Turns the text of a form layout into components on a form, in two stages. ParseLines cuts the
 * text into Line records, with keys split from values, texts converted and each key paired with
 * its entry in kHandlers. Build then walks those records with a stack of open parents, creates
 * each component through CreateKind, names it and runs its property handlers through Apply. The
 * records hold no reference to a form, so one parsed layout can be built on many forms, and
 * LoadFormLayout keeps such layouts by name. Errors found in either stage go through Fail, which
 * throws LayoutError with the source name and line number.
 */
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

// One component of the layout, free of any form. It owns its strings, so the layout text may go
// away once parsing is done. The indent counts levels, not blanks, and name stays empty when the
// line gives none.
struct Line {
    int number = 0;
    int indent = 0;
    std::string kind, name;
    struct Prop {
        std::string first, second;                // key, value (UTF-8)
        int priority = 3;                         // order of application, see Priority
        const struct Handler* handler = nullptr;  // nullptr for an unknown key
        String text;                              // the value in Windows-1252, for the text keys
    };
    // Kept in the order written. Apply keeps that order within one priority, so of two equal keys
    // the later one is applied last.
    std::vector<Prop> props;
};

// Every message has the form source:line: what. Being noreturn, it lets callers such as ToBool end
// on it without a return value.
[[noreturn]] void Fail(std::string_view src, int line, const std::string& what) {
    throw LayoutError(std::string(src) + ":" + std::to_string(line) + ": " + what);
}

// A number of a property with the range it may take; anything outside is refused.
struct Range {
    // Both ends are allowed values.
    long long lo, hi;
};
// Each range lies within int, which the cast at the end of Checked relies on. A new range must do
// the same.
constexpr Range kCoord{-32768, 32767}, kSize{0, 32767}, kTag{INT32_MIN, INT32_MAX},
    kColor{0, 0xFFFFFF}, kFontSize{1, 200}, kSmall{0, 255}, kInterval{0, INT32_MAX},
    kIncrement{1, 32767};

// Compares as long long before narrowing, so a value too big for int is refused instead of
// wrapping. With kSmall, 255 passes and 256 throws, naming the key, the range and the value.
int Checked(std::string_view src, int line, std::string_view key, long long v, Range r) {
    if (v < r.lo || v > r.hi)
        Fail(src, line,
             std::string(key) + " out of range " + std::to_string(r.lo) + ".." +
                 std::to_string(r.hi) + ": " + std::to_string(v));
    return static_cast<int>(v);
}

// Sizing switches and fonts go first, so that bounds and captions land on a label that
// already knows whether it sizes itself.
int Priority(const std::string& key) {
    // The result is the number of the pass in Apply that sets the property, so it must stay within
    // the 0 to 3 that Apply runs through.
    if (key == "autosize" || key == "wordwrap") return 0;
    // The prefix test takes in fontsize, fontname and fontcolor, and would take in any new key
    // that begins with font.
    if (key.rfind("font", 0) == 0 || key == "bold" || key == "underline" || key == "italic")
        return 1;
    // Form size and border come before the default group, so pos, which is in that group, reads a
    // width and height that are already set.
    if (key == "at" || key == "client" || key == "border") return 2;
    return 3;
}

// The handlers of these keys read prop.text instead of the raw value. A new handler that does so
// needs its key here, or it would find prop.text empty.
bool IsTextKey(const std::string& key) {
    return key == "caption" || key == "text" || key == "hint" || key == "title" ||
           key == "fontname";
}

String Text(std::string_view src, int line, const std::string& utf8);
long long ToLong(std::string_view src, int line, std::string_view v);
std::array<int, 4> ToInts(std::string_view src, int line, const std::string& v, std::size_t n);
struct Handler;
const Handler* FindHandler(std::string_view key);

// Reads one line left to right with a single cursor i: indentation, kind, optional name, then
// properties. The caller has already dropped blank lines, comment lines and the line end.
Line ParseLine(std::string_view src, int number, std::string_view text) {
    Line l;
    l.number = number;
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    // Two blanks make a level: four blanks give indent 2, three are refused.
    if (i % 2) Fail(src, number, "indentation must be a multiple of two spaces");
    l.indent = static_cast<int>(i / 2);
    // Stops before a blank or '=' without consuming it, so the caller can tell which one ended the
    // word. The result is empty when the cursor already stands on one of them or at the end.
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
    // Read on trial. In "label Label1 at=..." the word ends at a blank and becomes the name; in
    // "form client=..." it ends at '=', so the cursor goes back and the loop below reads it as a
    // key. A bare flag straight after the kind is therefore taken as the name.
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
        // Happens when '=' stands where a key should begin. Without this check the line would
        // yield a property with no key.
        if (key.empty()) Fail(src, number, "expected key=value");
        std::string value;
        if (i < text.size() && text[i] == '=') {
            ++i;
            // Quotes let a value hold blanks. Inside them a backslash takes the next character: \n
            // and \r become line breaks, and any other character stands for itself, which is how a
            // quote or a backslash gets into a text.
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
                // The loop also ends when the line runs out, so a quoted value cannot go on to the
                // next line. A line break in a text has to be written as \n.
                if (!closed) Fail(src, number, "unterminated string");
            } else {
                // An unquoted value ends at the first blank and knows no escapes, so number lists
                // are written without blanks: at=0,8,625,24.
                std::size_t s = i;
                while (i < text.size() && text[i] != ' ') ++i;
                value = std::string(text.substr(s, i - s));
            }
        } else {
            // Matches what ToBool takes as true, so "autosize" alone means autosize=1.
            value = "1";  // a bare flag
        }
        Line::Prop p;
        p.first = key;
        p.second = value;
        p.priority = Priority(key);
        // Looked up once here, so building a layout repeatedly needs no search by key. An unknown
        // key is stored as nullptr and reported by Apply, not while parsing.
        p.handler = FindHandler(key);
        // Texts are converted once, when the layout is read.
        if (IsTextKey(key)) p.text = Text(src, number, value);
        l.props.push_back(std::move(p));
    }
    return l;
}

// Reads a whole decimal number, or a hexadecimal one after '$': $FF gives 255. A minus sign is
// accepted, a plus sign is not.
long long ToLong(std::string_view src, int line, std::string_view v) {
    long long r = 0;
    const char* b = v.data();
    const char* e = v.data() + v.size();
    std::from_chars_result res;
    if (!v.empty() && v[0] == '$')
        res = std::from_chars(b + 1, e, r, 16);
    else
        res = std::from_chars(b, e, r);
    // An error code covers missing digits and values too big for long long; the pointer check
    // refuses trailing characters, as in 12px.
    if (res.ec != std::errc() || res.ptr != e || v.empty())
        Fail(src, line, "not a number: " + std::string(v));
    return r;
}

// Reads exactly n comma-separated numbers. The array has four places, so n must not exceed 4;
// unused places stay 0.
std::array<int, 4> ToInts(std::string_view src, int line, const std::string& v, std::size_t n) {
    std::array<int, 4> r{};
    std::string_view rest = v;
    std::size_t count = 0;
    while (true) {
        std::size_t c = rest.find(',');
        // Checked before storing, so a surplus number is refused before it could be written past
        // the n expected ones. Too few numbers are caught after the loop.
        if (count == n) Fail(src, line, "expected " + std::to_string(n) + " numbers: " + v);
        r[count++] = Checked(src, line, "number", ToLong(src, line, rest.substr(0, c)),
                             Range{INT32_MIN, INT32_MAX});
        if (c == std::string_view::npos) break;
        rest.remove_prefix(c + 1);
    }
    if (count != n) Fail(src, line, "expected " + std::to_string(n) + " numbers: " + v);
    return r;
}

// Only these four spellings count, in lower case; anything else is an error and not silently
// false.
bool ToBool(std::string_view src, int line, const std::string& v) {
    if (v == "1" || v == "true") return true;
    if (v == "0" || v == "false") return false;
    Fail(src, line, "not 0 or 1: " + v);
}

// The length is checked after conversion, so it counts Windows-1252 bytes: 200 letters é take 400
// bytes in UTF-8 but 200 here, and pass.
String Text(std::string_view src, int line, const std::string& utf8) {
    String s;
    if (!FromUtf8(utf8, s)) Fail(src, line, "text has a character without a Windows-1252 byte");
    if (s.size() > kMaxString) Fail(src, line, "text longer than 255 characters");
    return s;
}

// What a property handler works on.
struct Target {
    // Holds references and a view, so it is only good for the one handler call Apply makes it for.
    // Its methods read the current property's value and add the line number and key to any error.
    Form& form;
    Component* c;
    const Line& line;
    const Line::Prop& prop;
    std::string_view src;

    // The ui:: is needed because this member hides the free function of the same name.
    [[noreturn]] void Fail(const std::string& what) const { ui::Fail(src, line.number, what); }
    const std::string& Value() const { return prop.second; }
    bool Bool() const { return ToBool(src, line.number, prop.second); }
    int Int(Range r) const {
        return Checked(src, line.number, prop.first, ToLong(src, line.number, prop.second), r);
    }
    // Reads n numbers and checks them by position. With four, the first two must fit first and the
    // last two rest, so at= may have a negative left or top but not a negative width or height.
    // With two, both must fit first.
    std::array<int, 4> Ints(std::size_t n, Range first, Range rest) const {
        auto v = ToInts(src, line.number, prop.second, n);
        for (std::size_t i = 0; i < n; ++i)
            Checked(src, line.number, prop.first, v[i], i < n / 2 || n == 2 ? first : rest);
        return v;
    }
    // The component as T, or the message that the property does not apply to it.
    template <class T>
    T& As(const char* what) const {
        // The cast is checked at run time because one table of handlers serves every kind. A key
        // on the wrong component, such as maxlength on a label, becomes a LayoutError here.
        auto* t = dynamic_cast<T*>(c);
        if (!t) Fail(prop.first + " applies to " + what + " only");
        return *t;
    }
    Control& Ctl() const { return As<Control>("controls"); }
    Form& TheForm() const {
        // Form-only keys on any other component are reported as unknown, in the same words Apply
        // uses for a key that has no handler.
        if (c != &form) Fail("unknown property " + prop.first + " for " + line.kind);
        return form;
    }
    // One of the names, by its position in the list.
    template <class E, std::size_t N>
    E OneOf(const char* what, const std::array<std::pair<std::string_view, E>, N>& names) const {
        // Names must match exactly, including case.
        for (const auto& [name, e] : names)
            if (prop.second == name) return e;
        Fail(std::string("unknown ") + what + " " + prop.second);
    }
};

// Reads the whole font, lets set change one part and writes it back. That way fontsize and bold on
// the same line add up instead of replacing each other.
void SetFontPart(const Target& t, void (*set)(Font&, const Target&)) {
    Control& ctl = t.Ctl();
    Font f = ctl.GetFont();
    set(f, t);
    // Children created later take the parent's font, as the library's ParentFont does.
    ctl.SetFont(f);
}

// Options are only switched on; one that is not listed keeps the value the dialog already has.
void SetDialogOptions(const Target& t) {
    auto& d = t.As<OpenDialog>("file dialogs");
    const std::string& v = t.Value();
    std::size_t s = 0;
    // The <= lets an empty piece through to the tests below, so an empty value or a trailing comma
    // is refused as an unknown option.
    while (s <= v.size()) {
        std::size_t e = v.find(',', s);
        std::string o = v.substr(s, e == std::string::npos ? std::string::npos : e - s);
        if (o == "overwriteprompt")
            d.OverwritePrompt = true;
        else if (o == "filemustexist")
            d.FileMustExist = true;
        else if (o == "pathmustexist")
            d.PathMustExist = true;
        else if (o == "hidereadonly")
            d.HideReadOnly = true;
        else if (o == "noreadonlyreturn")
            d.NoReadOnlyReturn = true;
        else
            t.Fail("unknown dialog option " + o);
        if (e == std::string::npos) break;
        s = e + 1;
    }
}

// Shared by bevelouter and bevelinner, so both accept the same names.
constexpr std::array<std::pair<std::string_view, BevelCut>, 3> kBevels{
    {{"none", BevelCut::None}, {"raised", BevelCut::Raised}, {"lowered", BevelCut::Lowered}}};

// A plain function pointer is enough because the lambdas in the table capture nothing; all they
// need arrives in the Target.
struct Handler {
    std::string_view key;
    void (*apply)(const Target&);
};

// Every property a layout line may carry, and what it does. Sizing switches and fonts are
// applied first (see Priority), so bounds and captions land on a label that already knows
// whether it sizes itself.
const Handler kHandlers[] = {
    {"tag", [](const Target& t) { t.c->SetTag(t.Int(kTag)); }},
    {"class", [](const Target& t) { t.TheForm().SetClassName(t.Value()); }},
    {"at",
     [](const Target& t) {
         // Left, top, width and height, in that order.
         auto r = t.Ints(4, kCoord, kSize);
         t.Ctl().SetBounds(r[0], r[1], r[2], r[3]);
     }},
    {"client",
     [](const Target& t) {
         auto r = t.Ints(2, kSize, kSize);
         t.TheForm().SetClientSize(r[0], r[1]);
     }},
    {"pos",
     [](const Target& t) {
         Form& f = t.TheForm();
         auto r = t.Ints(2, kCoord, kCoord);
         // Moves the form and passes its present size back in. This relies on client and border
         // having been applied in an earlier pass.
         f.SetBounds(r[0], r[1], f.Width(), f.Height());
     }},
    {"border",
     [](const Target& t) {
         static constexpr std::array<std::pair<std::string_view, BorderStyle>, 4> kBorders{
             {{"dialog", BorderStyle::Dialog},
              {"single", BorderStyle::Single},
              {"none", BorderStyle::None},
              {"sizeable", BorderStyle::Sizeable}}};
         Form& f = t.TheForm();
         f.SetBorder(t.OneOf("border", kBorders));
     }},
    {"position", [](const Target& t) { t.TheForm().SetCenterOnScreen(t.Value() == "center"); }},
    {"minimizebox", [](const Target& t) { t.TheForm().SetMinimizeBox(t.Bool()); }},
    {"systemmenu", [](const Target& t) { t.TheForm().SetSystemMenu(t.Bool()); }},
    {"icon", [](const Target& t) { t.TheForm().SetIcon(t.Value()); }},
    {"caption",
     [](const Target& t) {
         // Menu items take their caption through their own class, so they are tried before Ctl(),
         // which throws for anything that is not a control.
         if (auto* m = dynamic_cast<MenuItem*>(t.c))
             m->SetCaption(t.prop.text);
         else
             t.Ctl().SetCaption(t.prop.text);
     }},
    {"text", [](const Target& t) { t.Ctl().SetCaption(t.prop.text); }},
    {"hint", [](const Target& t) { t.Ctl().SetHint(t.prop.text); }},
    {"visible",
     [](const Target& t) {
         // On the form's own line the key is accepted but has no effect, and its value is not
         // read.
         if (auto* m = dynamic_cast<MenuItem*>(t.c))
             m->SetVisible(t.Bool());
         else if (t.c != &t.form)
             t.Ctl().SetVisible(t.Bool());
     }},
    {"hidden", [](const Target& t) { t.Ctl().SetVisible(!t.Bool()); }},
    {"enabled",
     [](const Target& t) {
         // Menu items and timers have their own switch and are tried first; whatever is left must
         // be a control.
         if (auto* m = dynamic_cast<MenuItem*>(t.c))
             m->SetEnabled(t.Bool());
         else if (auto* tm = dynamic_cast<Timer*>(t.c))
             tm->SetEnabled(t.Bool());
         else
             t.Ctl().SetEnabled(t.Bool());
     }},
    {"disabled", [](const Target& t) { t.Ctl().SetEnabled(!t.Bool()); }},
    {"alignment",
     [](const Target& t) {
         static constexpr std::array<std::pair<std::string_view, Alignment>, 3> kAlign{
             {{"center", Alignment::Center},
              {"right", Alignment::Right},
              {"left", Alignment::Left}}};
         t.Ctl().SetAlignment(t.OneOf("alignment", kAlign));
     }},
    {"dock",
     [](const Target& t) {
         static constexpr std::array<std::pair<std::string_view, Align>, 6> kDock{
             {{"top", Align::Top},
              {"bottom", Align::Bottom},
              {"client", Align::Client},
              {"left", Align::Left},
              {"right", Align::Right},
              {"none", Align::None}}};
         t.Ctl().SetAlign(t.OneOf("dock", kDock));
     }},
    {"fontsize",
     [](const Target& t) {
         // The number goes straight into the font's height, which is in pixels, not points.
         SetFontPart(t, [](Font& f, const Target& t) { f.height = t.Int(kFontSize); });
     }},
    {"fontname",
     [](const Target& t) {
         SetFontPart(t, [](Font& f, const Target& t) { f.family = t.prop.text; });
     }},
    {"bold",
     [](const Target& t) { SetFontPart(t, [](Font& f, const Target& t) { f.bold = t.Bool(); }); }},
    {"underline",
     [](const Target& t) {
         SetFontPart(t, [](Font& f, const Target& t) { f.underline = t.Bool(); });
     }},
    {"italic",
     [](const Target& t) {
         SetFontPart(t, [](Font& f, const Target& t) { f.italic = t.Bool(); });
     }},
    {"fontcolor",
     [](const Target& t) {
         // The range keeps the number between 0 and 0xFFFFFF, so the cast to unsigned cannot
         // change it. $FF0000 is red, as the font colour is 0xRRGGBB.
         SetFontPart(
             t, [](Font& f, const Target& t) { f.color = static_cast<unsigned>(t.Int(kColor)); });
     }},
    {"color", [](const Target& t) { t.Ctl().SetColor(static_cast<unsigned>(t.Int(kColor))); }},
    {"autosize", [](const Target& t) { t.As<Label>("labels").SetAutoSize(t.Bool()); }},
    {"wordwrap", [](const Target& t) { t.As<Label>("labels").SetWordWrap(t.Bool()); }},
    {"transparent", [](const Target& t) { t.As<Label>("labels").SetTransparent(t.Bool()); }},
    {"maxlength", [](const Target& t) { t.As<Edit>("edits").SetMaxLength(t.Int(kSmall)); }},
    {"checked",
     [](const Target& t) {
         if (auto* cb = dynamic_cast<CheckBox*>(t.c))
             cb->SetChecked(t.Bool());
         else if (auto* rb = dynamic_cast<RadioButton*>(t.c))
             rb->SetChecked(t.Bool());
         else
             t.Fail("checked applies to check boxes and radio buttons only");
     }},
    {"bevelouter",
     [](const Target& t) { t.As<Panel>("panels").SetBevelOuter(t.OneOf("bevel", kBevels)); }},
    {"bevelinner",
     [](const Target& t) { t.As<Panel>("panels").SetBevelInner(t.OneOf("bevel", kBevels)); }},
    {"bevelwidth", [](const Target& t) { t.As<Panel>("panels").SetBevelWidth(t.Int(kSmall)); }},
    {"borderline", [](const Target& t) { t.As<Panel>("panels").SetBorder(t.Bool()); }},
    {"style", [](const Target& t) { t.As<Bevel>("bevels").SetRaised(t.Value() == "raised"); }},
    {"shape",
     [](const Target& t) {
         static constexpr std::array<std::pair<std::string_view, Bevel::Shape>, 6> kShapes{
             {{"box", Bevel::Shape::Box},
              {"frame", Bevel::Shape::Frame},
              {"topline", Bevel::Shape::TopLine},
              {"bottomline", Bevel::Shape::BottomLine},
              {"leftline", Bevel::Shape::LeftLine},
              {"rightline", Bevel::Shape::RightLine}}};
         // Fetched before the name is looked up, so shape on another kind of component is reported
         // as misplaced even when the shape name is wrong too.
         auto& b = t.As<Bevel>("bevels");
         b.SetShape(t.OneOf("shape", kShapes));
     }},
    {"picture", [](const Target& t) { t.As<Image>("images").SetPicture(t.Value()); }},
    {"stretch", [](const Target& t) { t.As<Image>("images").SetStretch(t.Bool()); }},
    {"center", [](const Target& t) { t.As<Image>("images").SetCenter(t.Bool()); }},
    {"default", [](const Target& t) { t.As<Button>("buttons").SetDefault(t.Bool()); }},
    {"cancel", [](const Target& t) { t.As<Button>("buttons").SetCancel(t.Bool()); }},
    {"modalresult", [](const Target& t) { t.As<Button>("buttons").SetModalResult(t.Int(kSmall)); }},
    {"interval", [](const Target& t) { t.As<Timer>("timers").SetInterval(t.Int(kInterval)); }},
    {"increment",
     [](const Target& t) { t.As<ScrollBox>("scroll boxes").SetIncrement(t.Int(kIncrement)); }},
    {"title", [](const Target& t) { t.As<OpenDialog>("file dialogs").Title = t.prop.text; }},
    {"defaultext",
     [](const Target& t) { t.As<OpenDialog>("file dialogs").DefaultExt = t.Value(); }},
    {"filter", [](const Target& t) { t.As<OpenDialog>("file dialogs").Filter = t.Value(); }},
    {"options", SetDialogOptions},
};

// The result points into a table that lives as long as the program, so parsed layouts may keep it.
// If a key were listed twice, the first entry would win.
const Handler* FindHandler(std::string_view key) {
    for (const Handler& h : kHandlers)
        if (h.key == key) return &h;
    return nullptr;
}

// Ties a kind's name to the function that makes it. Menus and menu items are not in the table
// because CreateKind has to link them to the form, the menu or the parent item.
struct Kind {
    std::string_view name;
    bool control;  // needs a parent control
    std::unique_ptr<Component> (*make)(Form&, Control*);
};

template <class T>
std::unique_ptr<Component> MakeControl(Form& f, Control* parent) {
    return std::make_unique<T>(&f, parent);
}
// Takes a parent only to share its signature with MakeControl, so both fit Kind::make, and ignores
// it.
template <class T>
std::unique_ptr<Component> MakeNonVisual(Form& f, Control*) {
    return std::make_unique<T>(&f);
}

const Kind kKinds[] = {
    {"label", true, MakeControl<Label>},
    {"panel", true, MakeControl<Panel>},
    {"groupbox", true, MakeControl<GroupBox>},
    {"button", true, MakeControl<Button>},
    {"bitbtn", true, MakeControl<BitBtn>},
    {"checkbox", true, MakeControl<CheckBox>},
    {"radiobutton", true, MakeControl<RadioButton>},
    {"edit", true, MakeControl<Edit>},
    {"scrollbox", true, MakeControl<ScrollBox>},
    {"bevel", true, MakeControl<Bevel>},
    {"image", true, MakeControl<Image>},
    {"timer", false, MakeNonVisual<Timer>},
    {"opendialog", false, MakeNonVisual<OpenDialog>},
    {"savedialog", false, MakeNonVisual<SaveDialog>},
};

// Makes the component, hands it to the form and returns a plain pointer that the caller does not
// own. Of parent, parentItem and menu, Build sets at most one, according to what the enclosing
// line is.
Component* CreateKind(Form& form, const Line& l, Control* parent, MenuItem* parentItem,
                      MainMenu* menu, std::string_view src) {
    const std::string& k = l.kind;
    if (k == "mainmenu") {
        MainMenu* m = form.Create<MainMenu>();
        // The menu bar takes room outside the client area.
        form.SetMenu(m);
        return m;
    }
    if (k == "menuitem") {
        if (!parentItem && !menu) Fail(src, l.number, "menuitem outside a mainmenu");
        auto* item = form.Create<MenuItem>(parentItem);
        // A top-level item has no parent item and is added to the menu itself; a nested one gets
        // its parent through the constructor.
        if (!parentItem) menu->Add(item);
        return item;
    }
    for (const Kind& kind : kKinds) {
        if (kind.name != k) continue;
        if (kind.control && !parent) Fail(src, l.number, k + " needs a parent control");
        auto c = kind.make(form, parent);
        // Taken before the move, since c is empty once the form has adopted the component.
        Component* raw = c.get();
        form.Adopt(std::move(c));
        return raw;
    }
    Fail(src, l.number, "unknown kind " + k);
}

// Goes over the properties once for each priority, so "caption=... at=... autosize" is applied as
// autosize, at, caption, however the line orders them. Keys of equal priority run as written.
void Apply(Form& form, Component* c, const Line& l, std::string_view src) {
    for (int pass = 0; pass < 4; ++pass)
        for (const auto& kv : l.props) {
            if (kv.priority != pass) continue;
            // Unknown keys have the default priority 3, so they are reported after the earlier
            // passes have already been applied.
            if (!kv.handler) Fail(src, l.number, "unknown property " + kv.first + " for " + l.kind);
            kv.handler->apply(Target{form, c, l, kv, src});
        }
}

std::vector<Line> ParseLines(std::string_view text, std::string_view src) {
    std::vector<Line> lines;
    int number = 0;
    std::size_t pos = 0;
    // With <=, an empty text still counts as one line, and a final line break yields one more
    // empty line, which is skipped below.
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        std::string_view raw =
            text.substr(pos, end == std::string_view::npos ? text.npos : end - pos);
        // Counts blank and comment lines too, so the numbers in messages match the file.
        ++number;
        // Accepts files with CR LF line ends; otherwise the CR would end up in the last value of
        // the line.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::size_t first = raw.find_first_not_of(' ');
        // A '#' starts a comment only as the first character after the blanks, which leaves it
        // usable inside values. Skipped lines may have any indentation.
        if (first != std::string_view::npos && raw[first] != '#')
            lines.push_back(ParseLine(src, number, raw));
        if (end == std::string_view::npos) break;
        pos = end + 1;
    }
    // Build relies on this: it takes the first line as the form without looking at its kind.
    if (lines.empty() || lines[0].kind != "form" || lines[0].indent != 0)
        Fail(src, lines.empty() ? 1 : lines[0].number, "a layout starts with a form line");
    // With every later line at level 1 or deeper, the form is never popped from Build's stack and
    // remains the outermost parent.
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].indent == 0) Fail(src, lines[i].number, "only one form a layout");
    return lines;
}

// Creates components in file order. The stack holds the path from the form to the previous line;
// after levels 0, 1, 2, a new line at level 1 pops two entries and finds the form as its parent.
// Nothing is undone here when a line fails: the exception leaves after the earlier lines have been
// built.
void Build(Form& form, const std::vector<Line>& lines, std::string_view src) {
    // Stack of (indent, component).
    std::vector<std::pair<int, Component*>> stack;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& l = lines[i];
        Component* c;
        if (i == 0) {
            // The name is optional for the form, which otherwise keeps the one it has; every other
            // component must have one.
            if (!l.name.empty()) form.SetName(l.name);
            c = &form;
        } else {
            while (!stack.empty() && stack.back().first >= l.indent) stack.pop_back();
            // After the popping, the top is shallower than this line, so it must be exactly one
            // level up. A line two levels deeper than the one before it has no parent to go to.
            if (stack.empty() || l.indent != stack.back().first + 1)
                Fail(src, l.number, "indentation jumps by more than one level");
            Component* up = stack.back().second;
            // Most parents are controls: look further only when it is not one.
            Control* parent = dynamic_cast<Control*>(up);
            MenuItem* parentItem = parent ? nullptr : dynamic_cast<MenuItem*>(up);
            MainMenu* menu = parent || parentItem ? nullptr : dynamic_cast<MainMenu*>(up);
            if (l.kind == "menuitem" && !parentItem && !menu)
                Fail(src, l.number, "menuitem outside a mainmenu");
            // These are the kinds that can do without a parent control. The list has to agree with
            // the entries in kKinds whose control flag is false: a new one missing here would be
            // refused under a menu or a timer.
            if (l.kind != "menuitem" && !parent && l.kind != "timer" && l.kind != "opendialog" &&
                l.kind != "savedialog" && l.kind != "mainmenu")
                Fail(src, l.number, l.kind + " cannot be placed inside a " + up->ClassName());
            c = CreateKind(form, l, parent, parentItem, menu, src);
            if (l.name.empty()) Fail(src, l.number, "a component needs a name");
            try {
                // A name the component refuses with invalid_argument is rethrown as a LayoutError,
                // so the message carries the line number.
                c->SetName(l.name);
            } catch (const std::invalid_argument& e) {
                Fail(src, l.number, e.what());
            }
        }
        // Runs before the next line is read, so children are created under a parent whose font and
        // other properties are already set.
        Apply(form, c, l, src);
        stack.emplace_back(l.indent, c);
    }
}

}  // namespace

// Stands outside the unnamed namespace because the header declares it by name, while Line itself
// stays private to the source.
struct LayoutLines {
    std::vector<Line> lines;
};

// Parses at once, so syntax errors show up here, before any form is involved. Copies of a
// ParsedLayout share the same read-only lines, and the source name is copied because src is only a
// view.
ParsedLayout::ParsedLayout(std::string_view text, std::string_view src)
    : source_(src), lines_(std::make_shared<LayoutLines>(LayoutLines{ParseLines(text, src)})) {}

void ParsedLayout::Build(Form& form) const {
    // Qualified because the member Build hides the free function.
    ui::Build(form, lines_->lines, source_);
}

// Parses and builds in one go and keeps nothing. All lines are parsed before the first component
// is made, so a syntax error leaves the form untouched.
void LoadLayout(Form& form, std::string_view text, std::string_view src) {
    Build(form, ParseLines(text, src), src);
}

void LoadFormLayout(Form& form, std::string_view name) {
    // Pages are made afresh on every move: each embedded layout is parsed once.
    static std::unordered_map<std::string, ParsedLayout> parsed;
    std::string key(name);
    // The cache is keyed by layout name and keeps its entries until the program ends.
    auto it = parsed.find(key);
    if (it == parsed.end()) {
        std::string_view text = FindFormLayout(name);
        if (text.empty()) throw LayoutError("no embedded form layout " + key);
        // The layout is parsed before it is stored, so one that fails to parse leaves no entry and
        // throws again on the next call. Messages name the source as the layout name plus .form.
        it = parsed.emplace(key, ParsedLayout(text, key + ".form")).first;
    }
    it->second.Build(form);
}

}  // namespace ui
