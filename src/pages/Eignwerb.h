#pragma once
// The contact page TBr19: how to reach the research institute with questions. All its texts
// come from the Tags of its labels.

#include "navigation/frame.h"

namespace pages {

class TBr19 : public nav::TBr {
  public:
    explicit TBr19(nav::TFragefensterliste& seq);

  protected:
    void FormCreate() override;
};

}  // namespace pages
