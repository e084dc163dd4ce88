#pragma once
// The page TBr6: decision phases and purchase criteria.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TBr6 : public nav::TBr {
  public:
    explicit TBr6(nav::TFragefensterliste& seq) : TBr(seq, "TBr") { SetClassName("TBr6"); }
};

}  // namespace pages
