#pragma once

#include <irrlicht.h>

#include <vector>

// Hit data: a hit box, hit points, the damage type dealt and the damage taken
// per damage type (1 shot, 2 ship, 3 rock).
class Item
{
  public:
    int isHit(int damageNumber);

    irr::f32 width = 0.0f;
    irr::f32 height = 0.0f;
    irr::s32 health = 0;
    irr::s32 damageNumber = 0;
    std::vector<int> damage;
    bool destroyed = false;
    irr::s32 pointValue = 0;
};
