#pragma once

#include <irrlicht.h>

#include <cmath>

// The record of a timed run of the game that display_bench writes and
// display_floor replays: every body and effect on screen during the run, the
// frame before which it came and the frame before which it went, and what the
// engine needs to draw it. One line each, fields separated by spaces:
//
//   clock <engine ms before frame 0> <ms per frame, a decimal> <frames> <undrawn frames>
//   star|nebula <in> <out> <start ms> <duration ms> <x> <y> <z> <width> <height>
//   rock <in> <out> <start ms> <duration ms> <x> <y> <z> <model file> <rx> <ry> <rz> <scale> [<flash in>
//   <flash out>]... shot <in> <out> <start ms> <duration ms> <x> <y> <z> spray|explosion <in> <start ms> <x>
//   <y> <z> points <in> <start ms> <left> <top> <right> <bottom> <text>
//
// A rock's flashes are the frames it was drawn bright, from <flash in> to
// before <flash out>; points are a destroyed rock's number rising on screen,
// from the box it started in.
// <in> and <out> count frames from the first frame of the record; a body that
// was there before it has <in> 0, one still there after it <out> = <frames>.
// The first <undrawn frames> were the game's fast-forward: updated and
// animated, not drawn.
namespace schedule
{
// The engine's time at frame `frame` of a clock started at `start` that steps
// `periodMs` a frame: whole milliseconds, rounded, so that a period such as a
// 60 Hz display's keeps its average over the frames.
inline irr::u32 clockAt(irr::u32 start, double periodMs, int frame)
{
    return start + static_cast<irr::u32>(std::llround(periodMs * frame));
}

constexpr const char *clockKey = "clock";
constexpr const char *starKey = "star";
constexpr const char *nebulaKey = "nebula";
constexpr const char *rockKey = "rock";
constexpr const char *shotKey = "shot";
constexpr const char *sprayKey = "spray";
constexpr const char *explosionKey = "explosion";
constexpr const char *pointsKey = "points";
} // namespace schedule
