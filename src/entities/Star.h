#pragma once

#include "entities/Animated.h"

// A small additive glow streaming 1400 units down in 15000 ms.
class Star final : public Animated
{
  public:
    Star(irr::core::vector3df startPosition, unsigned startTime);
    Star(const Star &) = default;
    Star &operator=(const Star &) = default;
    ~Star() = default;

    std::shared_ptr<NodeList> createShots() override;
    irr::core::array<irr::core::vector3df> calculateTragectory() override;
    bool finished(unsigned now) override;

    // A star that the view could not show when it came gets no node (most of
    // those streaming in beyond the view's sides); once a wider view can
    // show its way, this gives it one, on its path as if it had always had it.
    void reveal();

    irr::core::vector3df startPosition;
    // Drawn whether or not the star gets a node, so that every later draw of
    // rand() stays as it was.
    irr::f32 side = 0.0f;
};
