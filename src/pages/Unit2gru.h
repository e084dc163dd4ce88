#pragma once
// The page TBr1: occupation.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr1 : public nav::TBr {
  public:
    explicit TBr1(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr1"); }
};

}  // namespace pages
