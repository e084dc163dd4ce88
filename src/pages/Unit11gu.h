#pragma once
// The page TBr10: the purchase plans of one product group.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr10 : public nav::TBr {
  public:
    explicit TBr10(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr10"); }
};

}  // namespace pages
