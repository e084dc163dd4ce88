#pragma once
// The clock of the scenario driver and the tests: it moves only when told, so a run's times and
// the timers' ticks are the same on every machine and in every view.

#include <functional>
#include <map>

#include "ui/application.h"
#include "ui/services.h"

namespace ui {

class FixedClock {
  public:
    void Set(const DateTime& t);
    DateTime Now() const;
    long long Millis() const { return nowMs_; }
    // A running timer is due one interval from now; a stopped one is not due.
    void TimerChanged(Timer& t);
    void TimerDestroyed(Timer& t) { due_.erase(&t); }
    // Lets ms milliseconds pass: the timers of app that fall due fire in time order (of timers
    // due at once, the one made first), each through fire, which may destroy timers.
    void Advance(const Application* app, long long ms, const std::function<void(Timer*)>& fire);

  private:
    long long nowMs_ = 0;  // milliseconds since 1899-12-30
    std::map<Timer*, long long> due_;
};

}  // namespace ui
