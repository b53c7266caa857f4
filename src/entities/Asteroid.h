#pragma once

#include "entities/Animated.h"
#include "entities/Item.h"

// A rock of random model, size and orientation, falling 1400 units.
class Asteroid : public Animated, public Item
{
  public:
    Asteroid(irr::core::vector3df startPosition, unsigned startTime);
    Asteroid(const Asteroid &) = default;
    Asteroid &operator=(const Asteroid &) = default;
    ~Asteroid() = default;

    std::shared_ptr<NodeList> createShots() override;
    irr::core::array<irr::core::vector3df> calculateTragectory() override;
    bool finished(unsigned now) override;

    irr::core::vector3df startPosition;
};
