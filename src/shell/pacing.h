#pragma once

#include <chrono>
#include <functional>

// Starts frames no faster than the display shows them: after each drawn
// frame the loop sleeps until the next one is due. Frames are due on a fixed
// grid of periods, so that the rate holds on average; a frame that ran late
// starts the next at once, and one more than a period late moves the grid.
// Sleeps end a little early, by what they were seen to oversleep, so that a
// frame starts on time without spinning for it.
class FramePacer
{
  public:
    using Clock = std::chrono::steady_clock;
    using SleepUntil = std::function<void(Clock::time_point)>;
    using Now = std::function<Clock::time_point()>;

    explicit FramePacer(double framesPerSecond, SleepUntil sleepUntil = sleepUntilTime, Now now = Clock::now);

    // After a drawn frame: returns when the next one is due.
    void wait();

    Clock::duration period() const { return period_; }
    // How much earlier than due a sleep now ends.
    Clock::duration early() const { return early_; }

    // The system's sleep to an absolute time of the monotonic clock.
    static void sleepUntilTime(Clock::time_point until);

  private:
    Clock::duration period_;
    SleepUntil sleepUntil_;
    Now now_;
    Clock::time_point due_;
    Clock::duration early_{};
};
