#pragma once
// The page TBr16: the respondent's address.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr16 : public nav::TBr {
  public:
    explicit TBr16(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr16"); }
};

}  // namespace pages
