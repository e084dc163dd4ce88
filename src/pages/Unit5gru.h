#pragma once
// The page TBr4: the respondent's organisation.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr4 : public nav::TBr {
  public:
    explicit TBr4(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr4"); }
};

}  // namespace pages
