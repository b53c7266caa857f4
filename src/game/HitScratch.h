#pragma once

#include "entities/Bullet.h"
#include "entities/collision.h"
#include "game/modes.h"

#include <irrlicht.h>

#include <list>
#include <vector>

// The hit test's lists of the frame, kept between frames so that the hit
// test allocates nothing once they have grown to the game's needs.
struct HitScratch {
    // A shot with its swept box: made once per frame, not once per pair.
    struct ShotBox {
        Bullet *shot;
        irr::core::vector3df at;
        SweptBox box;
    };
    // The player update's shots.
    std::vector<ShotBox> shotBoxes;
    // The world update's rocks that break up.
    std::vector<BrokenRock> brokenRocks;

    // The frame's shots and their boxes; none while no rock flies, as
    // there is nothing for them to hit.
    void boxShots(std::list<Bullet> &bullets, bool rocksFlying);
};
