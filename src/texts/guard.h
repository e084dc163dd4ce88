#pragma once
// The loop guard shared by the placeholder expansion and the product-group phrases.

#include "texts/texts.h"
#include "ui/application.h"

namespace texts {

// The closing line of every loop-guard warning.
extern const char* const kGuardTail;

// Shows the warning, marks the stop as the program's own and ends the program with run-time
// error 0. Headless the stop is only recorded, so callers return right after it.
void TripLoopGuard(ui::Application& app, RunFlags& flags, TStandardMessidschbox& boxes,
                   const String& message);

}  // namespace texts
