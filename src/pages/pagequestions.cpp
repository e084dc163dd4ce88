/*
 * Hands out the run's option-control templates; when there are none it warns and returns null.
 */
#include "pages/pagequestions.h"

namespace pages {

panels::Templates* PageTemplates(nav::TBr& page) {
    panels::Templates* t = page.Seq.Run().Templates.get();
    if (!t)
        page.Texts.Boxes().Warn(
            "Programmfehler: keine Vorlagen f\xFC"
            "r die Antwortfelder");
    return t;
}

}  // namespace pages
