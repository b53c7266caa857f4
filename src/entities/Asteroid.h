#pragma once

#include "entities/Animated.h"
#include "entities/Item.h"
#include "entities/outline.h"

#include <memory>

// A rock of random model, size and orientation, falling 1400 units: straight
// down, or slantwise with its end drift units to the side.
class Asteroid final : public Animated, public Item
{
  public:
    // The size draw, 0 to 1999: hit points, hit box, scale and points follow it.
    static constexpr int largestSize = 1999;
    // randomSize: drawn per rock, as every rock of a falling stream is.
    static constexpr int randomSize = -1;

    // How a rock's flight is drawn: a duration from `shortest` to 14999 ms,
    // but at least `atLeast`; its path falls `fall` units.
    struct Flight {
        unsigned shortest = 5000;
        unsigned atLeast = 0;
        irr::f32 fall = -1400.0f;
    };

    Asteroid(irr::core::vector3df startPosition, unsigned startTime);
    Asteroid(irr::core::vector3df startPosition, unsigned startTime, irr::f32 drift, int size = randomSize);
    Asteroid(irr::core::vector3df startPosition, unsigned startTime, irr::f32 drift, int size, Flight flight);
    Asteroid(const Asteroid &) = default;
    Asteroid &operator=(const Asteroid &) = default;
    ~Asteroid() = default;

    std::shared_ptr<NodeList> createShots() override;
    irr::core::array<irr::core::vector3df> calculateTragectory() override;
    bool finished(unsigned now) override;

    // As Item::isHit, and notes which kind of hit destroyed the rock.
    void hitBy(int damageNumber);

    // A hit that the rock holds out against shows: it is drawn bright,
    // lit or not, from `now` until endFlash.
    void flash(unsigned now);
    void endFlash();
    bool flashing = false;
    irr::u32 flashStart = 0;

    irr::core::vector3df startPosition;
    irr::f32 drift = 0.0f;
    irr::f32 fall = -1400.0f;
    int size = randomSize;
    // The damage type of the hit that destroyed it; 0 while it is whole.
    irr::s32 destroyedBy = 0;
    // One of the two pieces a Storm rock broke into.
    bool piece = false;
    // The model it is drawn with; null for the stand-in of a missing one.
    const char *modelFile = nullptr;
    // Its outline on the field (empty without a model), made the first time
    // it is asked for: the rock keeps its turn and scale.
    const Outline &outline();

  private:
    std::shared_ptr<Outline> outline_;
};
