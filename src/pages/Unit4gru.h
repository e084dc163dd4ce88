#pragma once
// The page TBr3: work place.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr3 : public nav::TBr {
  public:
    explicit TBr3(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr3"); }
};

}  // namespace pages
