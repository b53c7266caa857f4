#pragma once

#include <irrlicht.h>

// How the game answers a hit and a loss: how long each answer lasts (engine
// milliseconds, measured with a strict greater-than like every span of the
// game) and how large it is at an interface scale of 1. A destroyed rock's
// points have theirs in ui/RisingPoints.h.
namespace feedback
{

// A rock that holds out against a shot is drawn bright this long.
inline constexpr irr::u32 flashLength = 80;
// A lost ship shakes the view at most this many pixels, for this long.
inline constexpr irr::f32 shakePixels = 3.0f;
inline constexpr irr::u32 shakeLength = 200;
// And the HUD's ship count blinks, on and off every blinkPeriod, this long.
inline constexpr irr::u32 blinkLength = 1200;
inline constexpr irr::u32 blinkPeriod = 150;

} // namespace feedback
