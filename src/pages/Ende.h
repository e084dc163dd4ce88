#pragma once
// The end page TBr18: thanks, and the Ende button. When every question page was passed,
// Ende writes the answer file next to the program, says in the dispatch dialog where it lies
// and where to send it, and ends the program; otherwise it only ends the program.

#include <string>

#include "navigation/frame.h"

namespace pages {

// The answer file's path in the program's folder: the program file's path up to and
// including its last separator, then the file name. A program path without a folder gives
// the bare file name.
std::string AnswerFilePath(const std::string& exeName, const std::string& fileName);

class TBr18 : public nav::TBr {
  public:
    explicit TBr18(nav::TFragefensterliste& seq);

  protected:
    void FormCreate() override;
    void zeigen(int16_t subIndex) override;
    void KWeiterClick() override;
};

}  // namespace pages
