/*
 * Renders a component's state as a single line of text. StateLine starts with the fields that any
 * component has, then uses dynamic casts to add what its class offers, passing user-visible texts
 * through ToUtf8 and Quote. Quote escapes line breaks, so a multi-line text can't split the line.
 */
#include "ui/describe.h"

#include "ui/form.h"

namespace ui {

std::string Quote(std::string_view s) {
    std::string r = "\"";
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        // A CR LF pair counts as one break and a lone CR as another, so texts that differ just in
        // line-ending style print alike.
        if (c == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n') ++i;
            r += "\\n";
        } else if (c == '\n') {
            r += "\\n";
        } else if (c == '"') {
            r += "\\\"";
        } else if (c == '\\') {
            r += "\\\\";
        } else {
            r += c;
        }
    }
    return r + "\"";
}

std::string StateLine(const Component& c) {
    std::string r = std::string(c.ClassName()) + " " + (c.Name().empty() ? "-" : c.Name()) +
                    " tag=" + std::to_string(c.Tag());
    const auto* ctl = dynamic_cast<const Control*>(&c);
    // Components that aren't controls have no position or size, so they end here; menu items add
    // their own state first.
    if (!ctl) {
        if (auto* m = dynamic_cast<const MenuItem*>(&c)) {
            r += " visible=" + std::string(m->Visible() ? "1" : "0") +
                 " enabled=" + (m->Enabled() ? "1" : "0") +
                 " caption=" + Quote(ToUtf8(m->Caption()));
        }
        return r;
    }
    r += " at=" + std::to_string(ctl->Left()) + "," + std::to_string(ctl->Top()) + "," +
         std::to_string(ctl->Width()) + "," + std::to_string(ctl->Height());
    // A form reports the flag that ShowForm and HideForm maintain.
    bool visible =
        dynamic_cast<const Form*>(ctl) ? static_cast<const Form*>(ctl)->IsShown() : ctl->Visible();
    r += std::string(" visible=") + (visible ? "1" : "0") +
         " enabled=" + (ctl->Enabled() ? "1" : "0");
    if (auto* cb = dynamic_cast<const CheckBox*>(ctl))
        r += std::string(" checked=") + (cb->Checked() ? "1" : "0");
    if (auto* rb = dynamic_cast<const RadioButton*>(ctl))
        r += std::string(" checked=") + (rb->Checked() ? "1" : "0");
    // An edit prints its text even when empty, while other controls leave out an empty caption.
    if (dynamic_cast<const Edit*>(ctl))
        r += " text=" + Quote(ToUtf8(ctl->Text()));
    else if (!ctl->Caption().empty())
        r += " caption=" + Quote(ToUtf8(ctl->Caption()));
    if (!ctl->Hint().empty()) r += " hint=" + Quote(ToUtf8(ctl->Hint()));
    if (ctl->GetFont().bold) r += " bold";
    return r;
}

}  // namespace ui
