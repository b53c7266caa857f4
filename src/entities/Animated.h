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

    // Entities are held and destroyed only as their concrete kind.
    ~Animated() = default;
    Animated(const Animated &) = default;
    Animated &operator=(const Animated &) = default;

    // The rule every kind of this game uses for finished().
    // Measured as a difference so that it survives the timer's wrap.
    bool timeIsOver(unsigned now) const { return now - startTime > duration; }
};

// The animator start time that puts a body at the path's first point at
// startTime, given n animator points (the lead-in included).
irr::s32 animatorStartTime(irr::u32 startTime, irr::u32 duration, irr::u32 pointCount);
