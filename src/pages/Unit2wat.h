#pragma once
// The page TFF1: where and how long the respondent uses a PC.
// For now it shows only the page frame with its window title, so that the whole sequence
// can be walked.

#include "navigation/frame.h"

namespace pages {

class TFF1 : public nav::TBr {
  public:
    explicit TFF1(nav::TFragefensterliste& seq) : TBr(seq, "TFF1") { SetClassName("TFF1"); }
};

}  // namespace pages
