#pragma once

#include <irrlicht.h>

#include <string>

class Overlord;

// What the frame loop keeps from one frame to the next.
struct FrameClock {
    irr::u32 previousTime = 0;
    irr::s32 lastFPS = -1;
};

// The frame delta in seconds; the subtraction wraps with the 32-bit timer.
irr::f32 frameDelta(irr::u32 now, irr::u32 previous);

std::wstring makeCaption(const wchar_t *driverName, irr::s32 fps);

// One iteration of the frame loop: the updates, then the drawn frame and the caption.
void runFrame(Overlord &overlord, FrameClock &clock);
