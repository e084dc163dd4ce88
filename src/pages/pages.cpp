/*
 * Fills the page factory with the questionnaire's form classes, each under its class name as a
 * string, so that pages can be created from the names in the page sequence.
 */
#include "pages/pages.h"

#include "pages/De1.h"
#include "pages/De2.h"
#include "pages/De3.h"
#include "pages/De4.h"
#include "pages/De5.h"
#include "pages/De6.h"
#include "pages/Eignwerb.h"
#include "pages/Ende.h"
#include "pages/Preis.h"
#include "pages/Unit10gu.h"
#include "pages/Unit11gu.h"
#include "pages/Unit2gru.h"
#include "pages/Unit2wat.h"
#include "pages/Unit3gru.h"
#include "pages/Unit3wat.h"
#include "pages/Unit4gru.h"
#include "pages/Unit5gru.h"
#include "pages/Unit6gru.h"
#include "pages/Unit7gru.h"
#include "pages/Unit8gru.h"
#include "pages/Unit9gru.h"

namespace pages {

// A new page class needs its header included above and a line here. The compiler does not check
// that the string agrees with the template argument, so a mistyped name only shows at run time.
void RegisterPages(nav::PageFactory& f) {
    f.Register<TBr17>("TBr17");
    f.Register<TBr19>("TBr19");
    f.Register<TFF1>("TFF1");
    f.Register<TFF23>("TFF23");
    f.Register<TBr1>("TBr1");
    f.Register<TBr2>("TBr2");
    f.Register<TBr3>("TBr3");
    f.Register<TBr4>("TBr4");
    f.Register<TBr5>("TBr5");
    f.Register<TBr6>("TBr6");
    f.Register<TBr7>("TBr7");
    f.Register<TBr8>("TBr8");
    f.Register<TBr9>("TBr9");
    f.Register<TBr10>("TBr10");
    f.Register<TBr11>("TBr11");
    f.Register<TBr12>("TBr12");
    f.Register<TBr13>("TBr13");
    f.Register<TBr14>("TBr14");
    f.Register<TBr15>("TBr15");
    f.Register<TBr16>("TBr16");
    f.Register<TBr18>("TBr18");
}

}  // namespace pages
