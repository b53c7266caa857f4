#include "shell/pacing.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include <time.h>

namespace
{

// An oversleep beyond this is the machine being busy, not the timer's habit.
constexpr FramePacer::Clock::duration mostEarly = std::chrono::milliseconds(2);

} // namespace

FramePacer::FramePacer(double framesPerSecond, SleepUntil sleepUntil, Now now)
    : period_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))),
      sleepUntil_(std::move(sleepUntil)), now_(std::move(now)), due_(now_() + period_)
{
}

void FramePacer::wait()
{
    const Clock::time_point now = now_();
    if (now >= due_) {
        due_ = now >= due_ + period_ ? now + period_ : due_ + period_;
        return;
    }
    const Clock::time_point wake = std::max(now, due_ - early_);
    if (wake > now) {
        sleepUntil_(wake);
        // What this sleep overslept, averaged over the last few.
        const Clock::duration late = std::clamp(now_() - wake, Clock::duration::zero(), mostEarly);
        early_ += (late - early_) / 8;
    }
    due_ += period_;
}

void FramePacer::sleepUntilTime(Clock::time_point until)
{
    // The steady clock is the monotonic one.
    const auto since = until.time_since_epoch();
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    timespec at{};
    at.tv_sec = static_cast<time_t>(seconds.count());
    at.tv_nsec =
        static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
    }
}
