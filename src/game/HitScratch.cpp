/*
 * Refills shotBoxes from the bullets given; each entry points into that list, so it dies with its
 * bullet.
 */
#include "game/HitScratch.h"

void HitScratch::boxShots(std::list<Bullet> &bullets, bool rocksFlying)
{
    shotBoxes.clear();
    if (!rocksFlying)
        return;
    for (Bullet &shot : bullets)
        shotBoxes.push_back({&shot, shot.getPosition(),
                             sweptBox(shot.getPosition(), shot.getOldPosition(), shot.width, shot.height)});
}
