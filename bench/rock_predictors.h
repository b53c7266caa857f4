#pragma once

// Where a rock will be, as the scripted players of the play benchmark see it:
// exactly, from the path the engine moves it along, or as a person would,
// from where it was a moment ago, carried on in a straight line.

#include "entities/Asteroid.h"

#include <irrlicht.h>

// A rock's place at any later draw time, from a copy of the very animator
// that moves it: what the engine will put there, to the last bit.
class ExactRockPath
{
  public:
    explicit ExactRockPath(Asteroid &rock);
    ~ExactRockPath();
    ExactRockPath(const ExactRockPath &) = delete;
    ExactRockPath &operator=(const ExactRockPath &) = delete;
    ExactRockPath(ExactRockPath &&other) noexcept;

    // False for a rock that has no path (its animator missing).
    bool known() const { return path_ != nullptr; }
    // Where the rock is drawn in a frame at engine time `time`.
    irr::core::vector3df at(irr::u32 time) const;

  private:
    irr::scene::ISceneNode *dummy_ = nullptr;
    irr::scene::ISceneNodeAnimator *path_ = nullptr;
};

// A rock as seen `delay` frames before the last drawn one, with its motion
// over the frame before that: a straight line through both.
struct SeenRock {
    bool seen = false;
    irr::core::vector3df at;
    irr::core::vector3df perMs; // units per millisecond
    irr::u32 time = 0;          // the draw time it was seen at

    irr::core::vector3df atTime(irr::u32 when) const
    {
        return at + perMs * static_cast<irr::f32>(static_cast<irr::s32>(when - time));
    }
};

// The rock's positions recorded by the world updates are those of the frames
// drawn before them, one per frame of `frameStep` ms; `lastDrawn` is the time
// of the latest drawn frame (whose place is the rock's getPosition()).
// `inView` tells whether a place was on the screen: a rock is seen only there.
template <typename InView>
SeenRock seeRock(Asteroid &rock, irr::u32 lastDrawn, irr::u32 frameStep, irr::u32 delay, InView inView)
{
    SeenRock seen;
    const std::size_t n = rock.positions.size();
    irr::core::vector3df now, before;
    if (delay == 0) {
        // The latest drawn place and the one recorded before it.
        if (n < 2)
            return seen;
        now = rock.getPosition();
        before = rock.positions[n - 1];
    } else {
        // positions[n - k] was drawn k frames before the latest; the first
        // one was recorded before the rock was ever drawn.
        if (n < delay + 2)
            return seen;
        now = rock.positions[n - delay];
        before = rock.positions[n - delay - 1];
    }
    if (!inView(now))
        return seen;
    seen.seen = true;
    seen.at = now;
    seen.perMs = (now - before) / static_cast<irr::f32>(frameStep);
    seen.time = lastDrawn - delay * frameStep;
    return seen;
}
