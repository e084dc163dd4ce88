/*
 * Keeps a creator per page class name and calls it on request, handing the new form to the caller.
 */
#include "navigation/pagefactory.h"

namespace nav {

void PageFactory::Register(std::string className, Creator creator) {
    // Registering a name again replaces its earlier creator.
    creators_[std::move(className)] = std::move(creator);
}

bool PageFactory::Has(std::string_view className) const {
    return creators_.find(className) != creators_.end();
}

std::unique_ptr<ui::Form> PageFactory::Create(std::string_view className,
                                              TFragefensterliste& seq) const {
    auto it = creators_.find(className);
    if (it == creators_.end()) return nullptr;
    return it->second(seq);
}

}  // namespace nav
