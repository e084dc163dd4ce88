#pragma once
// The page TBr9: the product questions of one product group.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr9 : public nav::TBr {
  public:
    explicit TBr9(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr9"); }
};

}  // namespace pages
