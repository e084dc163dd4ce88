#pragma once
// What the personal pages share: finding their questions in the catalogue and running their
// read-backs in the page's order.

#include <functional>
#include <initializer_list>

#include "navigation/frame.h"
#include "panels/templates.h"

namespace pages {

// The catalogue question of that name as the class the page expects, or null (the catalogue
// has reported a missing one already).
template <class T>
T* CatalogueQuestion(nav::TFragefensterliste& seq, const char* name) {
    return seq.Run().Catalogue ? dynamic_cast<T*>(seq.Run().Catalogue->Frage(name)) : nullptr;
}

// Runs the read-backs in order. With stopAtRefusal the first refusal ends the run, so that
// only one message shows; otherwise every read-back runs. True when all that ran agreed.
bool RunReadBacks(std::initializer_list<std::function<bool()>> readBacks, bool stopAtRefusal);

}  // namespace pages
