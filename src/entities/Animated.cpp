/*
 * Builds a body's scene nodes and path, then leaves the movement to an engine spline animator on
 * the last node. init must run first, from the concrete constructor, because it calls the virtuals
 * that fill nodes and points. Position is then read back from the node, while speed is computed
 * from the same spline.
 */
#include "entities/Animated.h"

#include "shell/globals.h"

#include <cmath>

Animated::Animated(unsigned start, unsigned length) : startTime(start), duration(length) {}

// The animator moves one point per duration / (n - 2) ms, so it starts that much early to reach
// points[1] at startTime: 5000, 2000 and 3 points give 3000. Needs at least three points.
irr::s32 animatorStartTime(irr::u32 startTime, irr::u32 duration, irr::u32 pointCount)
{
    // Extended precision from the exact unsigned values, truncated toward zero.
    const long double start =
        static_cast<long double>(startTime) + static_cast<long double>(duration) / (2.0L - pointCount);
    return static_cast<irr::s32>(static_cast<long long>(start));
}

void Animated::init()
{
    nodes = createShots();
    points = calculateTragectory();

    // A lead-in point mirrored about the first lets the spline pass P0 at startTime.
    const irr::core::vector3df leadIn = points[0] * 2.0f - points[1];
    points.insert(leadIn, 0);
    follow();
}

void Animated::follow()
{
    if (nodes->empty())
        return;
    const irr::u32 n = points.size();

    const irr::f32 speed = static_cast<irr::f32>((n - 2) * 1000.0 / duration);
    irr::scene::ISceneNodeAnimator *animator = smgr->createFollowSplineAnimator(
        animatorStartTime(startTime, duration, n), points, speed, pathTightness, false, false);
    nodes->back()->addAnimator(animator);
    // The node holds its own reference now.
    animator->drop();
}

namespace
{
// The path's derivative at u as a share of the path: a u^2 + b u + c.
const irr::f32 a = 3.0f * pathTightness - 6.0f;
const irr::f32 b = 6.0f - 6.0f * pathTightness;
const irr::f32 c = 2.0f * pathTightness;
} // namespace

irr::f32 straightPathSpeed(irr::f32 length, irr::u32 duration, irr::f32 u)
{
    return length * std::fabs((a * u + b) * u + c) / static_cast<irr::f32>(duration);
}

// As a is negative, the derivative peaks at u = -b / 2a, about 0.05, where it is about 1.91.
irr::f32 straightPathTopSpeed(irr::f32 length, irr::u32 duration)
{
    return length * (c - b * b / (4.0f * a)) / static_cast<irr::f32>(duration);
}

irr::f32 Animated::speedAt(unsigned now) const
{
    // points: the lead-in, then the path's own two.
    if (points.size() != 3 || duration == 0)
        return 0.0f;
    // The signed cast makes a time before the start negative, so it clamps to 0.
    const irr::f32 u =
        static_cast<irr::f32>(static_cast<irr::s32>(now - startTime)) / static_cast<irr::f32>(duration);
    const irr::f32 share = u < 0.0f ? 0.0f : (u > 1.0f ? 1.0f : u);
    return straightPathSpeed((points[2] - points[1]).getLength(), duration, share);
}

irr::core::vector3df Animated::getPosition()
{
    if (nodes->empty())
        return points.size() > 1 ? points[1] : irr::core::vector3df(0.0f, 0.0f, 0.0f);
    return nodes->back()->getAbsolutePosition();
}

irr::core::vector3df Animated::getOldPosition()
{
    return positions.size() < 2 ? positions[0] : positions[positions.size() - 2];
}

void Animated::addPosition()
{
    positions.push_back(getPosition());
}

void Animated::deleteAnimated()
{
    for (irr::scene::ISceneNode *node : *nodes)
        node->remove();
    // Copies share this list, so they see it empty too.
    nodes->clear();
}
