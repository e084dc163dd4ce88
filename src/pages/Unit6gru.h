#pragma once
// The page TBr5: part in software purchase decisions.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr5 : public nav::TBr {
  public:
    explicit TBr5(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr5"); }
};

}  // namespace pages
