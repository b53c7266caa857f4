// The game loop: frames paced to the display, and a pause that draws its
// picture only when it changed and otherwise sleeps until an event.
#include "harness.h"

#include "shell/loop.h"
#include "shell/pacing.h"
#include "shell/refresh_rate.h"
#include "shell/window_watch.h"

#include <X11/extensions/randr.h>

#include <chrono>
#include <vector>

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

TEST(RefreshRate, FromTheModesTimings)
{
    struct Case {
        unsigned long dotClock;
        unsigned hTotal, vTotal;
        unsigned long flags;
        double rate;
    } cases[] = {
        {148500000, 2200, 1125, 0, 60.0},                  // 1920 x 1080 at 60 Hz
        {138500000, 2080, 1111, 0, 59.934},                // a laptop panel's reduced blanking
        {297000000, 2200, 1125, 0, 120.0},                 //
        {74250000, 2200, 1125, RR_Interlace, 60.0},        // 1080i: a field each period
        {25175000 / 2, 800, 525 / 2, RR_DoubleScan, 30.0}, // each line drawn twice
        {0, 2200, 1125, 0, 0.0},                           // a virtual display's mode: no timings
        {148500000, 0, 1125, 0, 0.0},
        {148500000, 2200, 0, 0, 0.0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(modeRefreshRate(c.dotClock, c.hTotal, c.vTotal, c.flags), c.rate, 0.05)
            << c.dotClock << " " << c.hTotal << " x " << c.vTotal;
}

namespace
{

// A clock the test moves, and the sleeps asked of it.
struct FakeTime {
    Clock::time_point now{std::chrono::seconds(100)};
    microseconds oversleep{0};
    std::vector<Clock::time_point> sleeps;

    FramePacer pacer(double rate)
    {
        return FramePacer(
            rate,
            [this](Clock::time_point until) {
                sleeps.push_back(until);
                now = until + oversleep;
            },
            [this] { return now; });
    }
};

} // namespace

TEST(FramePacer, FramesStartOnAGridOfPeriods)
{
    FakeTime time;
    const Clock::time_point start = time.now;
    FramePacer pacer = time.pacer(50.0); // 20 ms
    const Clock::duration period = pacer.period();
    EXPECT_EQ(period, milliseconds(20));

    // Frames of 5 ms: the rest of each period is slept, to the grid.
    for (int i = 1; i <= 3; ++i) {
        time.now += milliseconds(5);
        pacer.wait();
        EXPECT_EQ(time.now, start + i * period);
    }
    ASSERT_EQ(time.sleeps.size(), 3u);

    // A frame late by less than a period: the next starts at once and the
    // grid holds, so the following one is due where it always was.
    time.now += milliseconds(27);
    pacer.wait();
    EXPECT_EQ(time.sleeps.size(), 3u);
    time.now += milliseconds(5);
    pacer.wait();
    EXPECT_EQ(time.now, start + 5 * period);

    // More than a period late: no burst of frames to catch up; a new grid.
    time.now += milliseconds(70);
    const Clock::time_point lateEnd = time.now;
    pacer.wait();
    time.now += milliseconds(5);
    pacer.wait();
    EXPECT_EQ(time.now, lateEnd + period);
}

TEST(FramePacer, SleepsEndEarlyByWhatTheyOverslept)
{
    FakeTime time;
    time.oversleep = microseconds(400);
    FramePacer pacer = time.pacer(60.0);
    Clock::time_point due = time.now + pacer.period();
    std::vector<Clock::duration> lateness;
    for (int i = 0; i < 60; ++i) {
        time.now += milliseconds(4);
        pacer.wait();
        lateness.push_back(time.now - due);
        due += pacer.period();
    }
    // The first sleeps start frames late by the whole oversleep; later ones
    // wake early enough that frames start on time.
    EXPECT_EQ(lateness.front(), microseconds(400));
    EXPECT_LT(lateness.back(), microseconds(20));
    EXPECT_GT(lateness.back(), -microseconds(20));
    const double early = std::chrono::duration<double, std::micro>(pacer.early()).count();
    EXPECT_NEAR(early, 400.0, 20.0);
}

namespace
{

// Counts the frames the GUI draws: drawn last of all, in every frame's env->drawAll.
class DrawCounter : public irr::gui::IGUIElement
{
  public:
    DrawCounter()
        : IGUIElement(irr::gui::EGUIET_ELEMENT, env, env->getRootGUIElement(), -1,
                      irr::core::recti(0, 0, 0, 0))
    {
    }
    void draw() override { ++drawn; }
    unsigned long drawn = 0;
};

} // namespace

class GameLoopTest : public GameTest
{
  protected:
    void start()
    {
        startGame();
        counter = new DrawCounter();
        counter->drop(); // the GUI holds it
        pacer = std::make_unique<FramePacer>(
            60.0,
            [this](Clock::time_point) {
                // Only between frames: the frame before was drawn whole, its time kept.
                EXPECT_EQ(counter->drawn, drawnBefore + 1);
                EXPECT_EQ(clock.previousTime, device->getTimer()->getTime());
                ++paceSleeps;
            },
            [] { return Clock::time_point{}; });
        watch = std::make_unique<WindowWatch>(driver, [this](int ms) {
            EXPECT_EQ(ms, GameLoop::pauseWakeMs);
            ++eventWaits;
        });
        loop = std::make_unique<GameLoop>(*game, clock, *pacer, *watch);
    }

    // One iteration of the loop, the game's time `ms` on where the timer runs.
    void step(irr::u32 ms = 16)
    {
        if (!timerHeld())
            device->getTimer()->setTime(device->getTimer()->getTime() + ms);
        drawnBefore = counter->drawn;
        ASSERT_TRUE(loop->step());
        EXPECT_EQ(loop->framesDrawn(), counter->drawn);
    }

    // Steps and returns the frames they drew.
    unsigned long steps(int n)
    {
        const unsigned long before = counter->drawn;
        for (int i = 0; i < n; ++i)
            step();
        return counter->drawn - before;
    }

    // Taps go through the loop, as the program's frames do.
    void nextFrame() override { step(); }

    DrawCounter *counter = nullptr;
    unsigned long drawnBefore = 0;
    int paceSleeps = 0;
    int eventWaits = 0;
    std::unique_ptr<FramePacer> pacer;
    std::unique_ptr<WindowWatch> watch;
    std::unique_ptr<GameLoop> loop;
};

TEST_F(GameLoopTest, EveryScreenThatMovesIsDrawnAndPacedEachIteration)
{
    start();
    EXPECT_FALSE(watch->watching()); // the null device has no window to watch
    EXPECT_EQ(steps(10), 10u);       // the menu
    tap(irr::KEY_KEY_N);
    ASSERT_EQ(game->gameState, 1);
    EXPECT_EQ(steps(10), 10u);
    keyDown(irr::KEY_ESCAPE);
    step();
    keyUp(irr::KEY_ESCAPE);
    step();
    ASSERT_EQ(game->gameState, 2); // the game-over picture, the stars streaming on
    EXPECT_EQ(steps(10), 10u);
    EXPECT_EQ(paceSleeps, static_cast<int>(counter->drawn));
    EXPECT_EQ(eventWaits, 0);
}

TEST_F(GameLoopTest, ThePacingWaitIsNeverPartOfTheFrame)
{
    start();
    for (irr::u32 t = 16; t <= 160; t += 16) {
        device->getTimer()->setTime(t);
        device->run();
        runFrame(*game, clock);
    }
    EXPECT_EQ(counter->drawn, 10u);
    EXPECT_EQ(paceSleeps, 0);
}

TEST_F(GameLoopTest, APausedGameDrawsItsPictureOnceAndThenWaitsForEvents)
{
    start();
    tap(irr::KEY_KEY_N);
    steps(5);
    keyDown(irr::KEY_KEY_P);
    const unsigned long before = counter->drawn;
    step();
    keyUp(irr::KEY_KEY_P);
    ASSERT_TRUE(game->Paused());
    EXPECT_EQ(counter->drawn, before + 1); // the frame the pause began in shows it
    const int sleptBefore = paceSleeps;

    EXPECT_EQ(steps(50), 0u);
    EXPECT_EQ(eventWaits, 50);
    EXPECT_EQ(paceSleeps, sleptBefore);

    // What changes the picture draws it, once.
    game->pauseState.requestRedraw();
    EXPECT_EQ(steps(5), 1u);
    driver->OnResize(irr::core::dimension2du(640, 480));
    EXPECT_EQ(steps(5), 1u);
    EXPECT_NE(imageAt(320 - 200, 240 - 60), nullptr); // laid out anew for it
    moveMouse(100, 100);
    keyDown(irr::KEY_KEY_X);
    keyUp(irr::KEY_KEY_X);
    EXPECT_EQ(steps(5), 0u);

    // Resumed: drawn and paced again, every iteration.
    const int waited = eventWaits;
    tap(irr::KEY_KEY_P);
    ASSERT_FALSE(game->Paused());
    EXPECT_EQ(steps(10), 10u);
    EXPECT_EQ(eventWaits, waited);
}

TEST_F(GameLoopTest, TheNamePromptKeepsDrawing)
{
    fullHighScoreTable = false;
    start();
    tap(irr::KEY_KEY_N);
    game->score = 500;
    keyDown(irr::KEY_ESCAPE);
    step();
    keyUp(irr::KEY_ESCAPE);
    steps(3);
    ASSERT_TRUE(game->pendingEntry.enteringName);
    EXPECT_EQ(steps(10), 10u);
    EXPECT_EQ(eventWaits, 0);
}
