#pragma once
// The Tag pass: every component of a page carries a 32-bit Tag read as HHH x 100000 + CCCCC,
// hint text 6000 + HHH and caption text CCCCC. The pass pulls those texts from the text table
// into the components' captions and hints.

#include <cstdint>

#include "texts/texts.h"
#include "ui/form.h"

namespace nav {

enum class TagPassKind {
    Standard,             // captions and hints of labels, radio buttons, check boxes, panels and
                          // group boxes, hints of edits too; hints loaded raw
    HintsExpanded,        // as Standard, with the hints' placeholders expanded
    LabelsButtonsGroups,  // captions and hints of labels, buttons and group boxes only
};

struct TagTexts {
    ui::String Caption;
    ui::String Hint;
};

// The texts one Tag asks for; empty where it asks for none or the text does not exist.
TagTexts ReadTag(int32_t tag, texts::Texts& t, bool expandHint = false);

// Runs the pass over every component of the form in component order. An empty text is not
// applied, so the design-time caption or hint stays.
void TagPass(ui::Form& form, texts::Texts& t, TagPassKind kind = TagPassKind::Standard);

}  // namespace nav
