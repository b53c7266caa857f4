#pragma once

#include <irrlicht.h>

#include <list>
#include <memory>
#include <vector>

using NodeList = std::list<irr::scene::ISceneNode *>;

// A body that the engine carries along a path: from its first point at
// startTime to its last point duration milliseconds later. Copies share one
// node list; only deleteAnimated takes the nodes out of the scene.
class Animated
{
  public:
    Animated(unsigned startTime, unsigned duration);

    virtual std::shared_ptr<NodeList> createShots() = 0;
    virtual irr::core::array<irr::core::vector3df> calculateTragectory() = 0;
    virtual bool finished(unsigned now) = 0;

    void init();
    // A body without a node (a star that no view can show) stays where its path begins.
    irr::core::vector3df getPosition();
    // How fast the engine carries it along its path at now, in units per ms
    // (for a path of two points: the spline slows down and speeds up again).
    irr::f32 speedAt(unsigned now) const;
    irr::core::vector3df getOldPosition();
    void addPosition();
    void deleteAnimated();

    irr::core::array<irr::core::vector3df> points;
    std::shared_ptr<NodeList> nodes;
    irr::u32 startTime;
    irr::u32 duration;
    std::vector<irr::core::vector3df> positions;

  protected:
    // Sets the body's last node on its path (a body may make none).
    void follow();

    // Entities are held and destroyed only as their concrete kind, each of
    // them final, so no destructor is ever called through this base.
    ~Animated() = default;
    Animated(const Animated &) = default;
    Animated &operator=(const Animated &) = default;

    // The rule every kind of this game uses for finished().
    // Measured as a difference so that it survives the timer's wrap.
    bool timeIsOver(unsigned now) const { return now - startTime > duration; }
};

// How tight the engine's spline is drawn through the path's points.
constexpr irr::f32 pathTightness = 0.95f;

// The speed (units per ms) at which the engine's spline carries a body at
// share u (0 to 1) of a straight path `length` units long flown in duration
// ms. With the lead-in point mirrored about the first, the engine's tangents
// are 2t times the path at its start and -t times it at its end (the point
// after the last wraps round to the lead-in): the body runs a little past
// the end and comes back to it.
irr::f32 straightPathSpeed(irr::f32 length, irr::u32 duration, irr::f32 u);
// The fastest it goes on such a path, just after its start.
irr::f32 straightPathTopSpeed(irr::f32 length, irr::u32 duration);

// The animator start time that puts a body at the path's first point at
// startTime, given n animator points (the lead-in included).
irr::s32 animatorStartTime(irr::u32 startTime, irr::u32 duration, irr::u32 pointCount);
