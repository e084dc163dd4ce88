#pragma once
// The page TBr2: position.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr2 : public nav::TBr {
  public:
    explicit TBr2(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr2"); }
};

}  // namespace pages
