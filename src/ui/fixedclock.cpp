/*
 * Keeps simulated time in whole milliseconds and fires timers from a table of due moments, which
 * TimerChanged fills and Advance works through.
 */
#include "ui/fixedclock.h"

#include <algorithm>
#include <cmath>

#include "ui/components.h"

namespace ui {

void FixedClock::Set(const DateTime& t) {
    nowMs_ = std::llround(ToSerial(t) * 86400000.0);
}

DateTime FixedClock::Now() const {
    return FromSerial(static_cast<double>(nowMs_) / 86400000.0);
}

void FixedClock::TimerChanged(Timer& t) {
    if (t.Enabled() && t.Interval() > 0)
        due_[&t] = nowMs_ + t.Interval();
    else
        due_.erase(&t);
}

void FixedClock::Advance(const Application* app, long long ms,
                         const std::function<void(Timer*)>& fire) {
    const long long target = nowMs_ + ms;
    while (app) {
        Timer* next = nullptr;
        long long when = 0;
        for (Timer* t : app->Timers()) {
            auto it = due_.find(t);
            // The strict comparison leaves a tie with the timer listed first.
            if (it != due_.end() && it->second <= target && (!next || it->second < when)) {
                next = t;
                when = it->second;
            }
        }
        if (!next) break;
        nowMs_ = when;
        // Rescheduled before firing, since fire may destroy this timer and its entry must then
        // stay erased. Advancing 1000 ms with a 400 ms interval fires at 400 and 800, leaving 1200
        // due.
        due_[next] = when + std::max(1, next->Interval());
        fire(next);  // may destroy timers
    }
    nowMs_ = target;
}

}  // namespace ui
