#pragma once

#include "entities/Animated.h"
#include "entities/Item.h"

// The player's shot: a glowing flat box with a small light, 700 units up in 1800 ms.
class Bullet final : public Animated, public Item
{
  public:
    Bullet(irr::core::vector3df startPosition, unsigned startTime);
    Bullet(const Bullet &) = default;
    Bullet &operator=(const Bullet &) = default;
    ~Bullet() = default;

    std::shared_ptr<NodeList> createShots() override;
    irr::core::array<irr::core::vector3df> calculateTragectory() override;
    bool finished(unsigned now) override;

    irr::core::vector3df startPosition;
};
