/*
 * Turns Tags into texts and applies them to a form. TagPass walks the components once; ReadTag
 * splits each Tag into a caption and a hint, and TakesText decides by control class and pass kind
 * whether each may be set. The texts are loaded before the class is checked, so a component that
 * takes none still causes the load.
 */
#include "navigation/tagpass.h"

namespace nav {

TagTexts ReadTag(int32_t tag, texts::Texts& t, bool expandHint) {
    TagTexts r;
    if (tag <= 0) return r;
    if (tag < 100000) {
        r.Caption = t.LoadText(tag);
        return r;
    }
    // Tag 1200345 gives caption text 345 and hint 12; Tag 1200000 gives hint 12 alone, as its
    // caption part is 0.
    const int32_t caption = tag % 100000;
    const int32_t hint = tag / 100000;
    if (caption > 0) r.Caption = t.LoadText(caption);
    r.Hint = expandHint ? t.LoadHintExpanded(hint) : t.LoadHint(hint);
    return r;
}

namespace {

bool TakesText(const ui::Component& c, TagPassKind kind, bool hint) {
    if (kind == TagPassKind::LabelsButtonsGroups)
        return dynamic_cast<const ui::Label*>(&c) || dynamic_cast<const ui::Button*>(&c) ||
               dynamic_cast<const ui::GroupBox*>(&c);
    if (dynamic_cast<const ui::Label*>(&c) || dynamic_cast<const ui::RadioButton*>(&c) ||
        dynamic_cast<const ui::CheckBox*>(&c) || dynamic_cast<const ui::Panel*>(&c) ||
        dynamic_cast<const ui::GroupBox*>(&c))
        return true;
    // Edits qualify for a hint alone; a caption text in an edit's Tag is dropped.
    return hint && dynamic_cast<const ui::Edit*>(&c);
}

}  // namespace

void TagPass(ui::Form& form, texts::Texts& t, TagPassKind kind) {
    for (ui::Component* c : form.Components()) {
        TagTexts texts = ReadTag(c->Tag(), t, kind == TagPassKind::HintsExpanded);
        auto* ctl = dynamic_cast<ui::Control*>(c);
        if (!ctl) continue;
        if (!texts.Caption.empty() && TakesText(*c, kind, false)) ctl->SetCaption(texts.Caption);
        if (!texts.Hint.empty() && TakesText(*c, kind, true)) ctl->SetHint(texts.Hint);
        // A tripped placeholder guard has stopped the program: no further texts.
        if (form.App().Terminated()) return;
    }
}

}  // namespace nav
