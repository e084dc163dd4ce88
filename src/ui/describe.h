#pragma once
// One line describing a component's state, as the scenario driver's transcript prints it:
// CLASS NAME tag=T at=X,Y,W,H visible=0|1 enabled=0|1 [checked=0|1] [caption="..."]
// [text="..."] [hint="..."] [bold]. Texts are printed as UTF-8.

#include <string>

#include "ui/components.h"

namespace ui {

std::string StateLine(const Component& c);
// Quotes a UTF-8 text: a line break is written \n, a double quote \", a backslash \\.
std::string Quote(std::string_view utf8);

}  // namespace ui
