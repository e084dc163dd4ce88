#pragma once
// The page TBr14: place of residence.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr14 : public nav::TBr {
  public:
    explicit TBr14(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr14"); }
};

}  // namespace pages
