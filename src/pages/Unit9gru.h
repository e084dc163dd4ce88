#pragma once
// The page TBr8: one computer magazine.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr8 : public nav::TBr {
  public:
    explicit TBr8(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr8"); }
};

}  // namespace pages
