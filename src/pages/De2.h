#pragma once
// The page TBr12: the respondent's person.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr12 : public nav::TBr {
  public:
    explicit TBr12(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr12"); }
};

}  // namespace pages
