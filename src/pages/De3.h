#pragma once
// The page TBr13: income.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr13 : public nav::TBr {
  public:
    explicit TBr13(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr13"); }
};

}  // namespace pages
