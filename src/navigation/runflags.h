#pragma once
// Switching the run flags for the length of one step: whatever the step does, a fault that
// leaves it included, the flags are what they were before once it is over. A page left with
// its checks off or with the close question silenced would otherwise stay so for the rest of
// the run.

#include "texts/texts.h"

namespace nav {

class RunFlagsSwitch {
  public:
    explicit RunFlagsSwitch(texts::RunFlags& flags)
        : flags_(flags), validation_(flags.ValidationOn), closing_(flags.ClosingByProgram) {}
    ~RunFlagsSwitch() {
        if (keep_) return;
        flags_.ValidationOn = validation_;
        flags_.ClosingByProgram = closing_;
    }
    RunFlagsSwitch(const RunFlagsSwitch&) = delete;
    RunFlagsSwitch& operator=(const RunFlagsSwitch&) = delete;

    RunFlagsSwitch& Validation(bool on) {
        flags_.ValidationOn = on;
        return *this;
    }
    RunFlagsSwitch& ClosingByProgram(bool on) {
        flags_.ClosingByProgram = on;
        return *this;
    }
    // Leaves the flags as they are now: the program is ending, and no window that goes with it
    // may ask the close question.
    void Keep() { keep_ = true; }

  private:
    texts::RunFlags& flags_;
    const bool validation_;
    const bool closing_;
    bool keep_ = false;
};

}  // namespace nav
