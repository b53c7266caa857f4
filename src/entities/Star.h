/*
 * Declares a backdrop body that supplies Animated with its look, path and end through overrides.
 */
#pragma once

#include "entities/Animated.h"

// A small additive glow streaming 1400 units down in 15000 ms.
class Star : public Animated
{
  public:
    Star(irr::core::vector3df startPosition, unsigned startTime);
    Star(const Star &) = default;
    Star &operator=(const Star &) = default;
    ~Star() = default;

    std::shared_ptr<NodeList> createShots() override;
    irr::core::array<irr::core::vector3df> calculateTragectory() override;
    bool finished(unsigned now) override;

    // calculateTragectory() reads this, so it must be set before the path is built.
    irr::core::vector3df startPosition;
};
