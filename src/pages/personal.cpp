/*
 * Calls the read-backs in list order and remembers whether one refused; an empty list counts as
 * agreement.
 */
#include "pages/personal.h"

namespace pages {

bool RunReadBacks(std::initializer_list<std::function<bool()>> readBacks, bool stopAtRefusal) {
    bool all = true;
    for (const auto& readBack : readBacks) {
        if (readBack()) continue;
        all = false;
        if (stopAtRefusal) break;
    }
    return all;
}

}  // namespace pages
