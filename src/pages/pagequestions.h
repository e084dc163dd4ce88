#pragma once
// What the question pages share: their questions looked up in the catalogue by name and
// class, and the template controls whose handlers the built option controls take.

#include <string_view>

#include "navigation/frame.h"
#include "panels/templates.h"
#include "questions/catalogue.h"

namespace pages {

// The question of that name when it is of class T. A missing question has been reported by
// the catalogue; one of another class is a program error, reported here. Both give null, and
// the page then shows and reads nothing for it.
template <class T>
T* PageQuestion(nav::TBr& page, std::string_view name) {
    questions::TFrageliste* catalogue = page.Seq.Run().Catalogue.get();
    if (!catalogue) return nullptr;
    questions::TFrage* q = catalogue->Frage(name);
    if (!q) return nullptr;
    auto* typed = dynamic_cast<T*>(q);
    if (!typed)
        page.Texts.Boxes().Warn("Programmfehler: Frage " + ui::String(name) +
                                " hat nicht die erwartete Klasse");
    return typed;
}

// The templates of the run; without them no option panel can be built, which is a program
// error, reported once per call.
panels::Templates* PageTemplates(nav::TBr& page);

}  // namespace pages
