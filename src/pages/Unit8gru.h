#pragma once
// The page TBr7: the equipment of the business and the private computer, and the browser.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr7 : public nav::TBr {
  public:
    explicit TBr7(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr7"); }
};

}  // namespace pages
