#pragma once
// Every page form class of the questionnaire, registered by the class name the page
// sequence uses.

#include "navigation/pagefactory.h"

namespace pages {

void RegisterPages(nav::PageFactory& factory);

}  // namespace pages
