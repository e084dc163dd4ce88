#pragma once
// The page TBr16: name and address for the prize draw, and readiness for further surveys.
// Nothing on it is required.

#include <array>

#include "navigation/frame.h"
#include "questions/question.h"

namespace pages {

class TBr16 : public nav::TBr {
  public:
    explicit TBr16(nav::TFragefensterliste& seq) : TBr(seq, "TBr16") {}

  protected:
    void FormCreate() override;
    void zeigen(int16_t subIndex) override;
    bool Transfer(bool stopAtRefusal) override;

  private:
    // nachname, vorname, haus, plz, ort, email, bound to Edit1 ... Edit6.
    std::array<questions::TFFtext*, 6> address_{};
    questions::TFFq* umfragen_ = nullptr;
};

}  // namespace pages
