#pragma once

#include <irrlicht.h>

#include <chrono>
#include <string>

class Overlord;

// What the frame loop keeps from one frame to the next.
struct FrameClock {
    irr::u32 previousTime = 0;
    irr::s32 lastFPS = -1;
};

// When the parts of a frame began and ended, for a benchmark that times them:
// the updates, the world's and the player's among them, and the scene's drawAll.
struct FrameMarks {
    using Time = std::chrono::steady_clock::time_point;
    Time updates, world, player, updated, scene, sceneDrawn, end;
};

// The frame delta in seconds; the subtraction wraps with the 32-bit timer.
irr::f32 frameDelta(irr::u32 now, irr::u32 previous);

std::wstring makeCaption(const wchar_t *driverName, irr::s32 fps);

// The controller's updates of one frame, in their order; the player's only in play.
void updateGame(Overlord &overlord, irr::u32 now, irr::f32 delta, FrameMarks *marks = nullptr);

// The drawn frame of time `now`: cleared, scene and GUI, presented, the caption refreshed.
void drawFrame(FrameClock &clock, irr::u32 now, FrameMarks *marks = nullptr);

// One iteration of the frame loop: the updates, then the drawn frame and the
// caption. It never waits: the game loop paces the frames (see loop.h), and a
// benchmark times them unpaced.
void runFrame(Overlord &overlord, FrameClock &clock, FrameMarks *marks = nullptr);
