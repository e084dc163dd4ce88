#pragma once
// The page TBr11: advice on hardware and software purchases.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr11 : public nav::TBr {
  public:
    explicit TBr11(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr11"); }
};

}  // namespace pages
