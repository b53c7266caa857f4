/*
 * Runs one iteration of the game: the controller's updates in a fixed order, then the drawing of
 * scene and GUI. runFrame reads the device's timer once and gives that time to both halves, so the
 * delta and the stored previousTime agree. FrameClock carries the time and the last shown frame
 * rate between calls, while a count of drawn scenes tells the next update whether anything was
 * drawn before it.
 */
#include "shell/frame.h"

#include "game/Overlord.h"
#include "shell/globals.h"
#include "shell/window_bound.h"

namespace
{

// Scenes drawn so far: a frame records whether the scene was animated
// between the updates before it and its own.
unsigned long scenesDrawn = 0;
unsigned long scenesDrawnAtUpdate = 0;

void mark(FrameMarks *marks, FrameMarks::Time FrameMarks::*at)
{
    if (marks)
        marks->*at = std::chrono::steady_clock::now();
}

} // namespace

irr::f32 frameDelta(irr::u32 now, irr::u32 previous)
{
    // Unsigned, so a wrapped timer still gives the short distance: 5 after 4294967290 is 11 ms, or
    // 0.011 s.
    const irr::u32 elapsed = now - previous;
    return static_cast<irr::f32>(elapsed) * 0.001f;
}

std::wstring makeCaption(const wchar_t *driverName, irr::s32 fps)
{
    std::wstring caption = L"Orbivane [";
    caption += driverName;
    caption += L"] fps: ";
    caption += std::to_wstring(fps);
    return caption;
}

void updateGame(Overlord &overlord, irr::u32 now, irr::f32 delta, FrameMarks *marks)
{
    // Read once, so a pause that begins or ends during this frame counts from the next one.
    const bool running = !overlord.Paused();
    mark(marks, &FrameMarks::updates);
    replay::Frame read = overlord.FrameInput(now, delta);
    read.animated = scenesDrawn != scenesDrawnAtUpdate;
    scenesDrawnAtUpdate = scenesDrawn;
    if (running)
        overlord.UpdateState(now, delta);
    mark(marks, &FrameMarks::world);
    if (running)
        overlord.UpdateWorld(now, delta);
    mark(marks, &FrameMarks::player);
    // The state is looked at after the two updates above, so a change made there counts at once.
    if (running && overlord.gameState == gamestate::playing)
        overlord.UpdatePlayer(now, delta);
    if (running)
        overlord.RecordFrame(read);
    // Last: the frame that pauses has run its updates, the one that resumes
    // runs none. A game played back does not pause.
    if (!overlord.playback.playing())
        overlord.UpdatePause(now, device->isWindowActive() && device->isWindowFocused());
    overlord.FinishRecording();
    mark(marks, &FrameMarks::updated);
}

void runFrame(Overlord &overlord, FrameClock &clock, FrameMarks *marks)
{
    const irr::u32 now = device->getTimer()->getTime();
    updateGame(overlord, now, frameDelta(now, clock.previousTime), marks);
    drawFrame(clock, now, marks);
}

void drawFrame(FrameClock &clock, irr::u32 now, FrameMarks *marks)
{
    // The time moves on even when nothing is drawn; otherwise the next delta would count this
    // frame's time again.
    if (!windowDrawable()) {
        clock.previousTime = now;
        return;
    }
    driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    mark(marks, &FrameMarks::scene);
    smgr->drawAll();
    ++scenesDrawn;
    mark(marks, &FrameMarks::sceneDrawn);
    env->drawAll();
    driver->endScene();

    const irr::s32 fps = driver->getFPS();
    // lastFPS starts at -1, so the first drawn frame sets the caption.
    if (fps != clock.lastFPS) {
        device->setWindowCaption(makeCaption(driver->getName(), fps).c_str());
        clock.lastFPS = fps;
    }
    clock.previousTime = now;
    mark(marks, &FrameMarks::end);
}
