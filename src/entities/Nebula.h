/*
 * Declares a backdrop body that supplies its own node and path to Animated and keeps the start
 * position from which the path is computed.
 */
#pragma once

#include "entities/Animated.h"

// A large additive cloud streaming 2400 units down in 17000 ms.
class Nebula final : public Animated
{
  public:
    Nebula(irr::core::vector3df startPosition, unsigned startTime);
    Nebula(const Nebula &) = default;
    Nebula &operator=(const Nebula &) = default;
    ~Nebula() = default;

    std::shared_ptr<NodeList> createShots() override;
    irr::core::array<irr::core::vector3df> calculateTragectory() override;
    bool finished(unsigned now) override;

    irr::core::vector3df startPosition;
};
