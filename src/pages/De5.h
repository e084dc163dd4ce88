#pragma once
// The page TBr15: closing questions.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr15 : public nav::TBr {
  public:
    explicit TBr15(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr15"); }
};

}  // namespace pages
