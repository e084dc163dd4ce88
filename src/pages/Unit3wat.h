#pragma once
// The page TFF23: hours of use and interests.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TFF23 : public nav::TBr {
  public:
    explicit TFF23(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TFF23"); }
};

}  // namespace pages
